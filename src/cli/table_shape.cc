#include "cli/table_shape.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_scanner.h"
#include "cli/table_encoding.h"
#include "decode/check_digit.h"
#include "decode/code_cell.h"
#include "decode/code_cell_stream.h"
#include "decode/folded_text.h"
#include "decode/tax_code.h"

namespace zelvora::cli {
namespace {

// Beyond these the sample says nothing more.
constexpr std::size_t kMaxColumns = 4096;
constexpr std::size_t kMaxRecords = 2000;
constexpr std::size_t kMaxHeaderBytes = 256;
// How much of a header a message repeats.
constexpr std::size_t kLabelCharacters = 40;

// Words of a header that name a code column, in upper case.
constexpr std::u32string_view kCodeWords[] = {
    U"РНОКПП", U"ІПН", U"ИНН", U"ДРФО", U"RNOKPP", U"IPN", U"INN"};
// Two words that do the same together: "Ідентифікаційний номер".
constexpr std::u32string_view kIdentifyingWords[] = {U"ІДЕНТИФІКАЦІЙНИЙ",
                                                     U"ИДЕНТИФИКАЦИОННЫЙ"};
constexpr std::u32string_view kNumberWords[] = {U"КОД", U"НОМЕР"};
// A header that names codes only as the whole cell.
constexpr std::u32string_view kCodeHeader = U"CODE";

bool IsLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0x0400 && c <= 0x04FF);
}

// The words of a header: runs of Latin and Cyrillic letters. A word cut by
// the end of a text too long to hold is left out.
std::vector<std::u32string_view> WordsOf(const FoldedText& folded) {
  const std::u32string_view text = folded.View();
  std::vector<std::u32string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsLetter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsLetter(text[end])) ++end;
    if (end < text.size() || folded.Fits()) {
      words.push_back(text.substr(i, end - i));
    }
    i = end;
  }
  return words;
}

bool NamesCodes(std::string_view header) {
  const FoldedText folded(header);
  if (folded.Equals(kCodeHeader)) return true;
  const std::vector<std::u32string_view> words = WordsOf(folded);
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (const std::u32string_view word : kCodeWords) {
      if (words[i] == word) return true;
    }
    if (i + 1 == words.size()) break;
    for (const std::u32string_view first : kIdentifyingWords) {
      for (const std::u32string_view second : kNumberWords) {
        if (words[i] == first && words[i + 1] == second) return true;
      }
    }
  }
  return false;
}

// What the sample's cells say about one column.
struct ColumnCells {
  std::size_t code_like = 0;  // nine or ten digits
  std::size_t passing = 0;    // of those, with a right check digit
};

struct CellJudgement {
  bool code_like = false;
  bool passing = false;
};

CellJudgement JudgeCell(std::string_view text) {
  const CodeCell read = ReadCodeCell(text);
  CellJudgement judged;
  if (read.kind != CellKind::kDigits) return judged;
  std::array<char, kCodeLength> code{};
  if (read.digit_count == kCodeLength) {
    code = read.digits;
  } else if (read.digit_count == kCodeLength - 1) {
    // A leading zero lost in a spreadsheet.
    code[0] = '0';
    for (std::size_t i = 0; i + 1 < kCodeLength; ++i) {
      code[i + 1] = read.digits[i];
    }
  } else {
    return judged;
  }
  judged.code_like = true;
  judged.passing = HasRightCheckDigit(code.data());
  return judged;
}

// The first row's cells (as UTF-8), and for every column what the later
// rows hold there.
class SampleHandler {
 public:
  explicit SampleHandler(TableEncoding encoding) : reader_(encoding) {}

  void Raw(std::string_view /*bytes*/) {}
  void Value(std::string_view piece) {
    if (column_ >= kMaxColumns) return;
    reader_.Feed(piece, [this](std::string_view text) { Take(text); });
  }
  void FieldEnd() {
    if (column_ < kMaxColumns) {
      reader_.Finish([this](std::string_view text) { Take(text); });
      const std::string_view text = cell_.Text();
      if (records_ == 0) {
        first_row.push_back(header_);
        first_row_judged.push_back(JudgeCell(text));
      } else {
        const CellJudgement judged = JudgeCell(text);
        if (judged.code_like) {
          if (columns.size() <= column_) columns.resize(column_ + 1);
          ++columns[column_].code_like;
          if (judged.passing) ++columns[column_].passing;
        }
      }
    }
    ++column_;
    cell_.Clear();
    header_.clear();
  }
  void RecordEnd(std::string_view /*line_ending*/) {
    ++records_;
    widest_ = std::max(widest_, column_);
    column_ = 0;
  }

  std::size_t Records() const { return records_; }
  // The most fields a record of the sample has.
  std::size_t Widest() const { return widest_; }

  std::vector<std::string> first_row;
  std::vector<CellJudgement> first_row_judged;
  std::vector<ColumnCells> columns;

 private:
  void Take(std::string_view text) {
    cell_.Add(text);
    if (records_ == 0 && header_.size() + text.size() <= kMaxHeaderBytes) {
      header_.append(text);
    }
  }

  CellReader reader_;
  CodeCellStream cell_;
  std::string header_;
  std::size_t records_ = 0;
  std::size_t column_ = 0;
  std::size_t widest_ = 0;
};

struct ColumnResult {
  std::optional<std::size_t> column;
  std::string error;
};

// "3 (Телефон)": a column as a message names it, by number and, when the
// first row is a header there, by the header too.
std::string ColumnLabel(const SampleHandler& sample, std::size_t column) {
  std::string label = std::to_string(column + 1);
  if (column >= sample.first_row.size() ||
      sample.first_row_judged[column].code_like) {
    return label;
  }
  std::string_view header = TrimBlanks(sample.first_row[column]);
  if (header.empty()) return label;
  std::size_t cut = 0;
  for (std::size_t n = 0; cut < header.size() && n < kLabelCharacters; ++n) {
    cut += FirstUtf8Sequence(header.substr(cut)).size;
  }
  label += " (";
  label += header.substr(0, cut);
  if (cut < header.size()) label += "...";
  label += ")";
  return label;
}

std::string ColumnList(const SampleHandler& sample,
                       const std::vector<std::size_t>& columns) {
  std::string list;
  for (const std::size_t column : columns) {
    if (!list.empty()) list += ", ";
    list += ColumnLabel(sample, column);
  }
  return list;
}

ColumnResult ColumnByName(const std::vector<std::string>& header,
                          const std::string& name, const char* option) {
  const FoldedText wanted(name);
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const FoldedText cell(TrimBlanks(header[i]));
    if (wanted.Fits() && cell.Equals(wanted.View())) found.push_back(i);
  }
  if (found.size() == 1) return {found[0], {}};
  return {std::nullopt,
          std::string(found.empty() ? "no column of the header is named "
                                    : "more than one column is named ") +
              name + " (" + option + ")"};
}

ColumnResult ChosenColumn(const SampleHandler& sample,
                          const ColumnChoice& choice, const char* option) {
  if (choice.number > sample.Widest()) {
    // Past every row's last field it would judge nothing but empty cells.
    return {std::nullopt, std::string(option) + " " +
                              std::to_string(choice.number) +
                              " is past the last column (the widest row has " +
                              std::to_string(sample.Widest()) + ")"};
  }
  if (choice.number != 0) return {choice.number - 1, {}};
  return ColumnByName(sample.first_row, choice.name, option);
}

ColumnResult DetectCodeColumn(const SampleHandler& sample) {
  std::vector<std::size_t> named;
  for (std::size_t i = 0; i < sample.first_row.size(); ++i) {
    if (NamesCodes(TrimBlanks(sample.first_row[i]))) named.push_back(i);
  }
  if (named.size() == 1) return {named[0], {}};
  if (named.size() > 1) {
    return {std::nullopt, "more than one column's header names codes: " +
                              ColumnList(sample, named) +
                              "; choose one with --column"};
  }
  // By content: the rows after the first, or the first alone.
  std::vector<ColumnCells> columns = sample.columns;
  std::size_t rows = sample.Records() - 1;
  if (rows == 0) {
    rows = 1;
    columns.assign(sample.first_row.size(), {});
    for (std::size_t i = 0; i < sample.first_row.size(); ++i) {
      const CellJudgement judged = sample.first_row_judged[i];
      columns[i] = {judged.code_like ? 1u : 0u, judged.passing ? 1u : 0u};
    }
  }
  std::vector<std::size_t> mostly_codes;
  std::vector<std::size_t> mostly_passing;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].code_like * 2 <= rows) continue;
    mostly_codes.push_back(i);
    if (columns[i].passing * 2 > columns[i].code_like) {
      mostly_passing.push_back(i);
    }
  }
  if (mostly_codes.size() == 1) return {mostly_codes[0], {}};
  if (mostly_passing.size() == 1) return {mostly_passing[0], {}};
  if (mostly_codes.empty()) {
    return {std::nullopt,
            "no column holds codes by its header or its cells: use --column"};
  }
  return {std::nullopt,
          "more than one column holds codes: " +
              ColumnList(sample, mostly_passing.empty() ? mostly_codes
                                                        : mostly_passing) +
              "; choose one with --column"};
}

}  // namespace

char DetectDelimiter(std::string_view sample) {
  std::array<std::size_t, 3> counts{};  // , ; tab
  bool quoted = false;
  for (const char c : sample) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++counts[0];
    if (c == ';') ++counts[1];
    if (c == '\t') ++counts[2];
  }
  if (counts[1] > counts[0] && counts[1] >= counts[2]) return ';';
  if (counts[2] > counts[0] && counts[2] > counts[1]) return '\t';
  return ',';
}

TableShapeResult FindTableShape(std::string_view sample, bool whole_input,
                                bool byte_order_mark,
                                const CliOptions& options) {
  TableShapeResult result;
  TableShape& shape = result.shape;
  shape.delimiter = options.delimiter.value_or(DetectDelimiter(sample));
  shape.encoding = DecideTableEncoding(sample, byte_order_mark);

  SampleHandler handler(shape.encoding);
  CsvScanner scanner(shape.delimiter);
  // Whole records only, and no more than the sample needs: a record that
  // the end of the sample cuts is no row.
  std::size_t pos = 0;
  while (pos < sample.size() && handler.Records() < kMaxRecords) {
    const std::size_t end = sample.find('\n', pos);
    const std::size_t next =
        end == std::string_view::npos ? sample.size() : end + 1;
    scanner.Feed(sample.substr(pos, next - pos), handler);
    pos = next;
  }
  if (pos >= sample.size() && whole_input) scanner.Finish(handler);
  if (handler.Records() == 0) return result;  // an empty table

  const ColumnResult code =
      options.column ? ChosenColumn(handler, *options.column, "--column")
                     : DetectCodeColumn(handler);
  if (!code.column) {
    result.error = code.error;
    return result;
  }
  shape.code_column = *code.column;
  shape.has_header = shape.code_column >= handler.first_row.size() ||
                     !handler.first_row_judged[shape.code_column].code_like;

  const auto extra = [&](const std::optional<ColumnChoice>& choice,
                         const char* option,
                         std::optional<std::size_t>& column) {
    if (!choice || !result.error.empty()) return;
    const ColumnResult found = ChosenColumn(handler, *choice, option);
    if (!found.column) result.error = found.error;
    column = found.column;
  };
  extra(options.birth_column, "--birth-column", shape.birth_column);
  extra(options.sex_column, "--sex-column", shape.sex_column);
  return result;
}

}  // namespace zelvora::cli
