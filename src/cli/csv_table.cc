#include "cli/csv_table.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_quoting.h"
#include "cli/csv_scanner.h"
#include "cli/record_writer.h"
#include "cli/table_encoding.h"
#include "cli/table_matches.h"
#include "cli/table_shape.h"
#include "decode/code_cell_stream.h"

namespace zelvora::cli {
namespace {

// The start of the table that decides its shape.
constexpr std::size_t kSampleSize = 4 * kReadChunkSize;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A short cell in UTF-8: its start, a longer one marked cut short.
class HeldText {
 public:
  // `piece` ends where a UTF-8 character ends; so does what is kept.
  void Add(std::string_view piece) {
    std::size_t room = kSize - text_.size();
    if (piece.size() > room) {
      cut_short_ = true;
      while (room > 0 &&
             (static_cast<unsigned char>(piece[room]) & 0xC0) == 0x80) {
        --room;
      }
      piece = piece.substr(0, room);
    }
    text_.append(piece);
  }
  std::string_view Text() const { return text_; }
  bool CutShort() const { return cut_short_; }
  void Clear() { text_.clear(), cut_short_ = false; }

 private:
  static constexpr std::size_t kSize = 256;
  std::string text_;
  bool cut_short_ = false;
};

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// One column's cells as UTF-8 into a holder.
template <typename Holder>
class ColumnCell {
 public:
  explicit ColumnCell(TableEncoding encoding) : reader_(encoding) {}
  void Add(std::string_view piece) {
    reader_.Feed(piece, [this](std::string_view text) { held.Add(text); });
  }
  void End() {
    reader_.Finish([this](std::string_view text) { held.Add(text); });
  }
  Holder held;

 private:
  CellReader reader_;
};

class TableWriter {
 public:
  TableWriter(const TableShape& shape, CliContext& context)
      : shape_(shape),
        context_(context),
        out_(context.out),
        code_(shape.encoding),
        birth_(shape.encoding),
        sex_(shape.encoding) {}

  void Raw(std::string_view bytes) {
    out_.Append(bytes);
    has_content_ = true;
  }
  void Value(std::string_view piece) {
    if (column_ == shape_.code_column) code_.Add(piece);
    if (column_ == shape_.birth_column) birth_.Add(piece);
    if (column_ == shape_.sex_column) sex_.Add(piece);
  }
  void FieldEnd() {
    if (column_ == shape_.code_column) code_.End();
    if (column_ == shape_.birth_column) birth_.End();
    if (column_ == shape_.sex_column) sex_.End();
    ++column_;
  }
  void RecordEnd(std::string_view line_ending) {
    // A blank line is no row: it stays as it is.
    if (has_content_) {
      if (records_ == 0 && shape_.has_header) {
        AddHeaderNames();
      } else {
        AddVerdict();
      }
      ++records_;
    }
    out_.Append(line_ending);
    column_ = 0;
    has_content_ = false;
    code_.held.Clear();
    birth_.held.Clear();
    sex_.held.Clear();
  }

 private:
  void AddHeaderNames() {
    const char d = shape_.delimiter;
    for (const std::string_view name : kVerdictFieldNames) {
      out_.Append(d);
      out_.Append(name);
    }
    if (shape_.birth_column) {
      out_.Append(d);
      out_.Append(kBirthMatchesName);
    }
    if (shape_.sex_column) {
      out_.Append(d);
      out_.Append(kSexMatchesName);
    }
  }

  // The birth date's text in the table's encoding, which JudgeTable has
  // made sure holds it.
  std::string_view DateText(const CodeVerdict& verdict) {
    const std::string_view text = context_.dates.Of(verdict);
    if (shape_.encoding == TableEncoding::kUtf8 || IsPrintableAscii(text)) {
      return text;
    }
    date_text_ = InTableEncoding(text, shape_.encoding).value_or("");
    return date_text_;
  }

  void AddVerdict() {
    const std::string_view cell = code_.held.Text();
    const CodeVerdict verdict = context_.judge.Judge(cell);
    const char d = shape_.delimiter;
    out_.Append(d);
    // The added columns are in the table's encoding: the input is repeated
    // only when it is plain ASCII, the same in every encoding.
    if (verdict.has_code) {
      out_.Append(std::string_view(verdict.code.data(), verdict.code.size()));
    } else if (code_.held.Whole() && IsPrintableAscii(cell)) {
      WriteAddedCsvField(out_, d, cell);
    }
    WriteCsvVerdictFields(
        out_, d, verdict,
        verdict.has_code ? DateText(verdict) : std::string_view());
    if (shape_.birth_column) {
      out_.Append(d);
      if (!birth_.held.CutShort()) {
        out_.Append(
            MatchKeyword(BirthDateMatches(birth_.held.Text(), verdict)));
      }
    }
    if (shape_.sex_column) {
      out_.Append(d);
      out_.Append(MatchKeyword(SexMatches(sex_.held.Text(), verdict)));
    }
  }

  const TableShape& shape_;
  CliContext& context_;
  OutputBuffer& out_;
  std::size_t column_ = 0;
  std::size_t records_ = 0;
  bool has_content_ = false;
  ColumnCell<CodeCellStream> code_;
  ColumnCell<HeldText> birth_;
  ColumnCell<HeldText> sex_;
  std::string date_text_;
};

// An error when the dates the options ask for hold a character that the
// table's encoding lacks.
std::string DatesFitError(BirthDateText& dates, TableEncoding encoding) {
  if (!dates.MayHoldNames() || encoding == TableEncoding::kUtf8) return {};
  bool fits = true;
  dates.ForEachKindOfDate([&](std::string_view text) {
    if (fits && !InTableEncoding(text, encoding)) fits = false;
  });
  if (fits) return {};
  return "the dates of --date hold characters that the table's encoding (" +
         std::string(EncodingName(encoding)) +
         ") lacks: choose a layout without them, or --date iso";
}

}  // namespace

RunEnd JudgeTable(InputBytes& input, std::string_view input_name,
                  const CliOptions& options, CliContext& context) {
  std::string error;
  std::string sample(kSampleSize, '\0');
  std::size_t sampled = 0;
  bool ended = false;
  while (sampled < sample.size()) {
    const std::ptrdiff_t got =
        input.Read(sample.data() + sampled, sample.size() - sampled, error);
    if (got < 0) {
      context.errors.Report(input_name, error);
      return RunEnd::kInputError;
    }
    if (got == 0) {
      ended = true;
      break;
    }
    sampled += static_cast<std::size_t>(got);
  }
  sample.resize(sampled);

  // A byte-order mark goes before the first record, not into its first
  // field, where it would hide the quote that may open it.
  std::string_view body = sample;
  const bool byte_order_mark = body.starts_with(kByteOrderMark);
  if (byte_order_mark) body.remove_prefix(kByteOrderMark.size());

  const TableShapeResult found =
      FindTableShape(body, ended, byte_order_mark, options);
  std::string problem = found.error;
  if (problem.empty()) {
    problem = DatesFitError(context.dates, found.shape.encoding);
  }
  if (!problem.empty()) {
    context.errors.Report(input_name, problem);
    return RunEnd::kInputError;
  }
  if (RunObserver* observer = context.judge.Observer()) {
    observer->TableFound(found.shape, body);
  }
  if (byte_order_mark) context.out.Append(kByteOrderMark);
  TableWriter writer(found.shape, context);
  CsvScanner scanner(found.shape.delimiter);
  scanner.Feed(body, writer);
  sample = std::string();
  std::vector<char> buffer(kReadChunkSize);
  while (!ended && !context.out.Stopped()) {
    const std::ptrdiff_t got = input.Read(buffer.data(), buffer.size(), error);
    if (got < 0) {
      context.errors.Report(input_name, error);
      return RunEnd::kInputError;
    }
    ended = got == 0;
    scanner.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                 writer);
  }
  if (!scanner.Finish(writer)) {
    context.errors.ReportAtLine(
        input_name, scanner.QuoteLine(),
        "the quote opened on this line is never closed: the rest of the "
        "input is copied unchanged, without added columns");
    return RunEnd::kInputError;
  }
  return RunEnd::kDone;
}

}  // namespace zelvora::cli
