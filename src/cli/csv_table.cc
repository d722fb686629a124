#include "cli/csv_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_quoting.h"
#include "cli/csv_scanner.h"
#include "cli/record_writer.h"
#include "cli/table_matches.h"
#include "cli/table_shape.h"

namespace zelvora::cli {
namespace {

// The start of the table that decides its shape.
constexpr std::size_t kSampleSize = 4 * kReadChunkSize;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The start of one field's value; a longer value is marked cut short.
class HeldCell {
 public:
  void Add(std::string_view piece) {
    const std::size_t room = bytes_.size() - size_;
    if (piece.size() > room) cut_short_ = true;
    const std::size_t n = piece.size() < room ? piece.size() : room;
    std::copy_n(piece.data(), n, bytes_.data() + size_);
    size_ += n;
  }
  std::string_view Text() const { return {bytes_.data(), size_}; }
  bool CutShort() const { return cut_short_; }
  void Clear() { size_ = 0, cut_short_ = false; }

 private:
  std::array<char, 256> bytes_;
  std::size_t size_ = 0;
  bool cut_short_ = false;
};

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

class TableWriter {
 public:
  TableWriter(const TableShape& shape, CliContext& context)
      : shape_(shape), context_(context), out_(context.out) {}

  void Raw(std::string_view bytes) {
    out_.Append(bytes);
    has_content_ = true;
  }
  void Value(std::string_view piece) {
    if (column_ == shape_.code_column) code_.Add(piece);
    if (column_ == shape_.birth_column) birth_.Add(piece);
    if (column_ == shape_.sex_column) sex_.Add(piece);
  }
  void FieldEnd() { ++column_; }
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
    code_.Clear();
    birth_.Clear();
    sex_.Clear();
  }

 private:
  void AddHeaderNames() {
    const char d = shape_.delimiter;
    for (const std::string_view name :
         {"code", "valid", "status", "birth_date", "sex", "age"}) {
      out_.Append(d);
      out_.Append(name);
    }
    if (shape_.birth_column) {
      out_.Append(d);
      out_.Append("birth_date_matches");
    }
    if (shape_.sex_column) {
      out_.Append(d);
      out_.Append("sex_matches");
    }
  }

  void AddVerdict() {
    std::string_view cell = code_.Text();
    if (records_ == 0 && shape_.code_column == 0 &&
        cell.starts_with(kByteOrderMark)) {
      cell.remove_prefix(kByteOrderMark.size());
    }
    const CodeVerdict verdict = context_.judge.Judge(cell, code_.CutShort());
    const char d = shape_.delimiter;
    out_.Append(d);
    // The added columns are ASCII whatever the table's encoding: the input
    // is repeated only when it is plain ASCII.
    if (verdict.has_code) {
      out_.Append(std::string_view(verdict.code.data(), verdict.code.size()));
    } else if (!code_.CutShort() && IsPrintableAscii(cell)) {
      WriteCsvField(out_, d, cell);
    }
    WriteCsvVerdictFields(out_, d, verdict, context_.dates);
    if (shape_.birth_column) {
      out_.Append(d);
      out_.Append(MatchKeyword(BirthDateMatches(birth_.Text(), verdict)));
    }
    if (shape_.sex_column) {
      out_.Append(d);
      out_.Append(MatchKeyword(SexMatches(sex_.Text(), verdict)));
    }
  }

  const TableShape& shape_;
  CliContext& context_;
  OutputBuffer& out_;
  std::size_t column_ = 0;
  std::size_t records_ = 0;
  bool has_content_ = false;
  HeldCell code_;
  HeldCell birth_;
  HeldCell sex_;
};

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

  const TableShapeResult found = FindTableShape(sample, options);
  if (!found.error.empty()) {
    context.errors.Report(input_name, found.error);
    return RunEnd::kInputError;
  }
  if (RunObserver* observer = context.judge.Observer()) {
    observer->TableFound(found.shape, sample);
  }
  TableWriter writer(found.shape, context);
  CsvScanner scanner(found.shape.delimiter);
  scanner.Feed(sample, writer);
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
