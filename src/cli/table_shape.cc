#include "cli/table_shape.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv_scanner.h"
#include "decode/code_cell.h"
#include "decode/folded_text.h"

namespace zelvora::cli {
namespace {

// Beyond these the sample says nothing more.
constexpr std::size_t kMaxColumns = 4096;
constexpr std::size_t kMaxRecords = 2000;
constexpr std::size_t kMaxCellBytes = 256;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Header names of a code column, in upper case.
constexpr std::u32string_view kCodeHeaders[] = {U"РНОКПП",
                                                U"ІПН",
                                                U"ИНН",
                                                U"ІДЕНТИФІКАЦІЙНИЙ КОД",
                                                U"ИДЕНТИФИКАЦИОННЫЙ КОД",
                                                U"CODE",
                                                U"RNOKPP",
                                                U"IPN",
                                                U"INN"};

bool LooksLikeCode(std::string_view cell) {
  const CodeCell read = ReadCodeCell(cell);
  return read.kind == CellKind::kDigits &&
         (read.digit_count == 9 || read.digit_count == 10);
}

std::string_view HeaderText(std::string_view cell) {
  if (cell.starts_with(kByteOrderMark)) cell.remove_prefix(3);
  const std::size_t first = cell.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

// The first row's cells, and for every column how many later rows hold a
// code-like number there.
class SampleHandler {
 public:
  void Raw(std::string_view /*bytes*/) {}
  void Value(std::string_view piece) {
    if (cell_.size() < kMaxCellBytes) cell_.append(piece);
  }
  void FieldEnd() {
    if (column_ < kMaxColumns) {
      if (records_ == 0) {
        first_row.push_back(cell_);
      } else if (LooksLikeCode(cell_)) {
        if (code_like.size() <= column_) code_like.resize(column_ + 1);
        ++code_like[column_];
      }
    }
    ++column_;
    cell_.clear();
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
  std::vector<std::size_t> code_like;

 private:
  std::size_t records_ = 0;
  std::size_t column_ = 0;
  std::size_t widest_ = 0;
  std::string cell_;
};

struct ColumnResult {
  std::optional<std::size_t> column;
  std::string error;
};

ColumnResult ColumnByName(const std::vector<std::string>& header,
                          const std::string& name, const char* option) {
  const FoldedText wanted(name);
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const FoldedText cell(HeaderText(header[i]));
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
    const FoldedText cell(HeaderText(sample.first_row[i]));
    for (const std::u32string_view header : kCodeHeaders) {
      if (cell.Equals(header)) named.push_back(i);
    }
  }
  if (named.size() == 1) return {named[0], {}};
  if (named.size() > 1) {
    return {std::nullopt,
            "more than one column's header names codes: use --column"};
  }
  // By content: the rows after the first, or the first alone.
  std::vector<std::size_t> counts = sample.code_like;
  std::size_t rows = sample.Records() - 1;
  if (rows == 0) {
    rows = 1;
    counts.assign(sample.first_row.size(), 0);
    for (std::size_t i = 0; i < sample.first_row.size(); ++i) {
      counts[i] = LooksLikeCode(HeaderText(sample.first_row[i])) ? 1 : 0;
    }
  }
  std::vector<std::size_t> mostly_codes;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] * 2 > rows) mostly_codes.push_back(i);
  }
  if (mostly_codes.size() == 1) return {mostly_codes[0], {}};
  return {std::nullopt,
          mostly_codes.empty()
              ? "no column holds codes by its header or its cells: use "
                "--column"
              : "more than one column holds codes: use --column"};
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

TableShapeResult FindTableShape(std::string_view sample,
                                const CliOptions& options) {
  TableShapeResult result;
  TableShape& shape = result.shape;
  shape.delimiter = options.delimiter.value_or(DetectDelimiter(sample));

  SampleHandler handler;
  CsvScanner scanner(shape.delimiter);
  // Whole records only, and no more than the sample needs.
  std::size_t pos = 0;
  while (pos < sample.size() && handler.Records() < kMaxRecords) {
    const std::size_t end = sample.find('\n', pos);
    const std::size_t next =
        end == std::string_view::npos ? sample.size() : end + 1;
    scanner.Feed(sample.substr(pos, next - pos), handler);
    pos = next;
  }
  if (pos >= sample.size()) scanner.Finish(handler);
  if (handler.Records() == 0) return result;  // an empty table

  const ColumnResult code =
      options.column ? ChosenColumn(handler, *options.column, "--column")
                     : DetectCodeColumn(handler);
  if (!code.column) {
    result.error = code.error;
    return result;
  }
  shape.code_column = *code.column;
  const std::vector<std::string>& first = handler.first_row;
  shape.has_header = shape.code_column >= first.size() ||
                     !LooksLikeCode(HeaderText(first[shape.code_column]));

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
