#include "cli/sheet_judge.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/record_writer.h"
#include "cli/table_matches.h"
#include "cli/table_shape.h"

namespace zelvora::cli {
namespace {

using workbook::AddedCell;

void AppendQuotedField(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
}

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

AddedCell Text(std::string_view text) {
  AddedCell cell;
  cell.kind = AddedCell::kText;
  cell.text = std::string(text);
  return cell;
}

AddedCell Boolean(bool flag) {
  AddedCell cell;
  cell.kind = AddedCell::kBoolean;
  cell.flag = flag;
  return cell;
}

AddedCell MatchCell(Match match) {
  return match == Match::kUnknown ? AddedCell() : Boolean(match == Match::kYes);
}

}  // namespace

bool SheetJudge::Choose(
    const std::vector<std::vector<workbook::CellText>>& rows,
    workbook::SheetColumns& columns, std::string& error) {
  // The rows as the CSV a spreadsheet exports, for the table's detection.
  std::string sample;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) sample += ',';
      AppendQuotedField(sample, row[i]);
    }
    sample += '\n';
  }
  if (rows.empty()) {
    error = "the sheet is empty";
    return false;
  }
  CliOptions options = options_;
  options.delimiter = ',';
  // The rows are whole records, and a workbook's cells are UTF-8, as a
  // table's are after a byte-order mark.
  const TableShapeResult found = FindTableShape(
      sample, /*whole_input=*/true, /*byte_order_mark=*/true, options);
  if (!found.error.empty()) {
    error = found.error;
    return false;
  }
  columns.code = found.shape.code_column;
  columns.birth = found.shape.birth_column;
  columns.sex = found.shape.sex_column;
  columns.has_header = found.shape.has_header;
  birth_ = columns.birth.has_value();
  sex_ = columns.sex.has_value();
  code_column_ = columns.code;
  code_header_ = columns.has_header && columns.code < rows.front().size()
                     ? rows.front()[columns.code]
                     : std::string();
  return true;
}

std::vector<std::string> SheetJudge::HeaderNames() const {
  std::vector<std::string> names(kVerdictFieldNames.begin(),
                                 kVerdictFieldNames.end());
  if (birth_) names.emplace_back(kBirthMatchesName);
  if (sex_) names.emplace_back(kSexMatchesName);
  return names;
}

void SheetJudge::Judge(const workbook::CellText& code,
                       const workbook::CellText& birth,
                       const workbook::CellText& sex,
                       std::vector<AddedCell>& cells) {
  // The cell is held whole, and judged whole as --csv mode judges it.
  const CodeVerdict verdict = judge_.Judge(code);
  cells.clear();
  if (verdict.has_code) {
    cells.push_back(
        Text(std::string_view(verdict.code.data(), verdict.code.size())));
  } else if (IsPrintableAscii(code) && !code.empty()) {
    cells.push_back(Text(code));
  } else {
    cells.emplace_back();
  }
  cells.push_back(Boolean(verdict.status == CodeStatus::kValid));
  cells.push_back(Text(StatusKeyword(verdict.status)));
  if (verdict.has_code) {
    AddedCell date;
    date.kind = AddedCell::kDate;
    date.date = verdict.birth_day;
    cells.push_back(date);
    cells.push_back(Text(SexKeyword(verdict.sex)));
  } else {
    cells.emplace_back();
    cells.emplace_back();
  }
  if (verdict.age >= 0) {
    AddedCell age;
    age.kind = AddedCell::kNumber;
    age.number = verdict.age;
    cells.push_back(age);
  } else {
    cells.emplace_back();
  }
  if (birth_) cells.push_back(MatchCell(BirthDateMatches(birth, verdict)));
  if (sex_) cells.push_back(MatchCell(SexMatches(sex, verdict)));
}

}  // namespace zelvora::cli
