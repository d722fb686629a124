/*
 * Writes a grid of cells as a new .xlsx package. The sizes of all sheets are read first, then the
 * judge picks the table from a sample of a sheet's rows, then the fixed parts are written, and
 * last each sheet, the chosen one with the added columns. The grid works on one selected sheet at
 * a time, so a Select has to come before the cells of a sheet are read. Text goes into the cells
 * themselves, so the package needs no shared string table. A failure leaves its reason in the
 * outcome and returns before the commit.
 */
#include "workbook/xls_workbook.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decode/iso_date.h"
#include "workbook/cell_reference.h"
#include "workbook/sheet_cells.h"
#include "workbook/xml_copy_edit.h"

namespace zelvora::workbook {
namespace {

constexpr std::size_t kSampleRows = 2000;
constexpr std::size_t kDateStyle = 1;  // the second cell format below

constexpr std::string_view kMain =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A part held whole, read once by the archive writer.
class TextSource final : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size) override {
    // Once all the text is given out, n is 0, which tells the reader that the source has ended.
    const std::size_t n = std::min(size, text_.size() - at_);
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::string Error() const override { return {}; }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// The judge gets a number in plain digits, so a code held as 3.190812358E9 reaches it as
// 3190812358. The cell written to the new sheet keeps the grid's own text.
CellText TextOf(const GridCell& cell) {
  if (cell.kind == GridCell::kNumber) return NumberText(cell.text);
  return cell.text;
}

void InlineString(std::string& out, const std::string& ref,
                  std::string_view text) {
  // Without xml:space, a spreadsheet program may drop blanks at the start or end of the text.
  out += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
  AppendEscaped(out, text);
  out += "</t></is></c>";
}

void DateCell(std::string& out, const std::string& ref, DayNumber day) {
  const auto serial = DateSerial(day, false);
  // A day that has no serial number is written as ISO text instead, so the date is still there to
  // read.
  if (!serial) {
    const std::string iso = IsoDateText(DayNumberToDate(day));
    InlineString(out, ref, iso);
    return;
  }
  out += "<c r=\"" + ref + "\" s=\"" + std::to_string(kDateStyle) + "\"><v>" +
         std::to_string(*serial) + "</v></c>";
}

void GridCellXml(std::string& out, const std::string& ref,
                 const GridCell& cell) {
  switch (cell.kind) {
    case GridCell::kEmpty:
      break;
    case GridCell::kNumber:
      out += "<c r=\"" + ref + "\"><v>" + cell.text + "</v></c>";
      break;
    case GridCell::kText:
      InlineString(out, ref, cell.text);
      break;
    case GridCell::kDate: {
      const auto date = ParseIsoDate(cell.text);
      if (date) {
        DateCell(out, ref, DateToDayNumber(*date));
      } else {
        // A date cell whose text does not parse as an ISO date keeps that text as it is.
        InlineString(out, ref, cell.text);
      }
      break;
    }
  }
}

// A cell of kind kNone writes nothing, and the cells after it keep their columns, because each one
// carries its own reference.
void AddedCellXml(std::string& out, const std::string& ref,
                  const AddedCell& cell) {
  switch (cell.kind) {
    case AddedCell::kNone:
      break;
    case AddedCell::kText:
      InlineString(out, ref, cell.text);
      break;
    case AddedCell::kBoolean:
      out += "<c r=\"" + ref + "\" t=\"b\"><v>" + (cell.flag ? "1" : "0") +
             "</v></c>";
      break;
    case AddedCell::kNumber:
      out +=
          "<c r=\"" + ref + "\"><v>" + std::to_string(cell.number) + "</v></c>";
      break;
    case AddedCell::kDate:
      DateCell(out, ref, cell.date);
      break;
  }
}

struct Sheet {
  std::string name;
  std::uint32_t rows = 0;
  std::uint32_t columns = 0;
};

// Builds the whole sheet as one string from the sheet selected in the grid. `columns` is null for
// a sheet that is only carried over; then nothing is judged or added.
std::string SheetXml(CellGrid& grid, const Sheet& sheet,
                     const SheetColumns* columns, TableJudge& judge) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" "
      "standalone=\"yes\"?>\n<worksheet xmlns=\"" +
      std::string(kMain) + "\"><sheetData>";
  const std::vector<std::string> header = judge.HeaderNames();
  bool header_done = false;
  std::vector<AddedCell> added;
  for (std::uint32_t r = 0; r < sheet.rows; ++r) {
    // The grid counts rows from 0 and the sheet from 1, so r = 0 is written as row 1.
    const std::string row = std::to_string(r + 1);
    std::string cells;
    bool any = false;
    CellText code, birth, sex;
    for (std::uint32_t c = 0; c < sheet.columns; ++c) {
      const GridCell cell = grid.Cell(r, c);
      if (cell.kind == GridCell::kEmpty) continue;
      any = true;
      GridCellXml(cells, ColumnName(c) + row, cell);
      if (columns != nullptr) {
        if (c == columns->code) code = TextOf(cell);
        if (c == columns->birth) birth = TextOf(cell);
        if (c == columns->sex) sex = TextOf(cell);
      }
    }
    // A row without cells is left out and is neither taken as the header nor judged. Later rows
    // keep their numbers, so the gap stays in the new sheet.
    if (!any) continue;
    if (columns != nullptr) {
      // The first row that has cells gets the added names if the table has a header; with no
      // header it is judged like the rest. Either way header_done is set after it, so the names
      // are written at most once.
      if (!header_done && columns->has_header) {
        for (std::size_t i = 0; i < header.size(); ++i) {
          // The added columns start just past the sheet's width, not past the row's last cell, so
          // they line up in each row. With a width of 5 (A to E), the first one is F.
          InlineString(cells, ColumnName(sheet.columns + i) + row, header[i]);
        }
      } else {
        judge.Judge(code, birth, sex, added);
        for (std::size_t i = 0; i < added.size(); ++i) {
          AddedCellXml(cells, ColumnName(sheet.columns + i) + row, added[i]);
        }
      }
      header_done = true;
    }
    AppendAll(out, {"<row r=\"", row, "\">", cells, "</row>"});
  }
  out += "</sheetData></worksheet>";
  return out;
}

// Gathers the rows on which the judge bases its choice of columns. Empty rows are skipped and do
// not count towards the limit. Each row is as wide as the sheet, with empty cells included, so an
// index in the sample is also a column of the grid. The sheet must be selected beforehand.
std::vector<std::vector<CellText>> Sample(CellGrid& grid, const Sheet& sheet) {
  std::vector<std::vector<CellText>> rows;
  for (std::uint32_t r = 0; r < sheet.rows && rows.size() < kSampleRows; ++r) {
    std::vector<CellText> row(sheet.columns);
    bool any = false;
    for (std::uint32_t c = 0; c < sheet.columns; ++c) {
      const GridCell cell = grid.Cell(r, c);
      any = any || cell.kind != GridCell::kEmpty;
      row[c] = TextOf(cell);
    }
    if (any) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

EditOutcome ConvertXls(CellGrid& grid, ArchiveWriter& out,
                       const SheetChoice& choice, TableJudge& judge) {
  EditOutcome outcome;
  std::string& error = outcome.error;
  std::vector<Sheet> sheets;
  for (std::size_t i = 0; i < grid.SheetCount(); ++i) {
    Sheet sheet;
    sheet.name = grid.SheetName(i);
    // This pass collects names and sizes for all sheets, since the workbook part lists them all
    // before any sheet is written.
    if (!grid.Select(i, sheet.rows, sheet.columns, error)) return outcome;
    sheets.push_back(sheet);
  }
  if (sheets.empty()) {
    error = "the workbook has no worksheet";
    return outcome;
  }
  std::optional<std::size_t> chosen;
  SheetColumns columns;
  std::string first_error;
  for (std::size_t i = 0; i < sheets.size() && !chosen; ++i) {
    const bool named = choice.number == i + 1 || sheets[i].name == choice.name;
    // With a number or a name given, other sheets are passed over; with neither, each sheet is
    // tried until the judge accepts one. Numbers count from 1, so 2 means sheets[1], and 0 means
    // that no number was given.
    if ((choice.number != 0 || !choice.name.empty()) && !named) continue;
    std::uint32_t rows = 0;
    std::uint32_t width = 0;
    // The first pass left the last sheet selected, so this one is selected again before it is
    // sampled.
    if (!grid.Select(i, rows, width, error)) return outcome;
    std::string sheet_error;
    if (judge.Choose(Sample(grid, sheets[i]), columns, sheet_error)) {
      chosen = i;
    } else if (first_error.empty() || named) {
      // The reason kept is that of the first sheet refused, unless a later sheet that matches the
      // choice is refused too.
      first_error = "sheet " + sheets[i].name + ": " + sheet_error;
    }
  }
  if (!chosen) {
    // No reason kept means that no sheet matched the choice: for number 7 without a name, the
    // message ends in "worksheet 7".
    error = first_error.empty()
                ? "the workbook has no worksheet " + choice.name +
                      (choice.number != 0 ? std::to_string(choice.number)
                                          : std::string())
                : first_error;
    return outcome;
  }
  outcome.sheet_name = sheets[*chosen].name;

  // The sources are held until the function returns, so they outlive the commit. They are held by
  // pointer because the vector moves its elements as it grows, while the writer is given a
  // reference to the source itself.
  std::vector<std::unique_ptr<TextSource>> parts;
  const auto add = [&](const std::string& name, std::string text) {
    parts.push_back(std::make_unique<TextSource>(std::move(text)));
    return out.Add(name, *parts.back(), error);
  };
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "content-types\"><Default Extension=\"rels\" ContentType=\"application/"
      "vnd.openxmlformats-package.relationships+xml\"/><Default "
      "Extension=\"xml\" ContentType=\"application/xml\"/><Override "
      "PartName=\"/xl/workbook.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  std::string book =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"" +
      std::string(kMain) + "\" xmlns:r=\"" + std::string(kRelationships) +
      "\"><sheets>";
  std::string rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships\"><Relationship Id=\"rIdStyles\" Type=\"" +
      std::string(kRelationships) + "/styles\" Target=\"styles.xml\"/>";
  // The three lists are built in one loop so that they agree on each sheet's number: the first
  // sheet is rId1 in the workbook part, and rId1 in the relationships leads to
  // worksheets/sheet1.xml. The name comes from the user's file and has to be escaped.
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    AppendAll(
        types,
        {"<Override PartName=\"/xl/worksheets/sheet", n,
         ".xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"});
    book += "<sheet name=\"";
    AppendEscaped(book, sheets[i].name);
    AppendAll(book, {"\" sheetId=\"", n, "\" r:id=\"rId", n, "\"/>"});
    AppendAll(rels, {"<Relationship Id=\"rId", n, "\" Type=\"", kRelationships,
                     "/worksheet\" Target=\"worksheets/sheet", n, ".xml\"/>"});
  }
  types += "</Types>";
  book += "</sheets></workbook>";
  rels += "</Relationships>";
  // kDateStyle is a position in cellXfs, counted from 0, so the order of the two formats matters:
  // the first is the default for cells without a style, the second uses the built-in date format
  // 14. The two fills are the ones spreadsheet programs expect in the first two places.
  const std::string styles =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<styleSheet xmlns=\"" +
      std::string(kMain) +
      "\"><fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/>"
      "</font></fonts><fills count=\"2\"><fill><patternFill "
      "patternType=\"none\"/></fill><fill><patternFill "
      "patternType=\"gray125\"/>"
      "</fill></fills><borders count=\"1\"><border><left/><right/><top/>"
      "<bottom/><diagonal/></border></borders><cellStyleXfs count=\"1\"><xf "
      "numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
      "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
      "borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"14\" fontId=\"0\" "
      "fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
      "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" "
      "xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>";
  // A reader of the package starts from this part, which leads it to the workbook.
  const std::string package_rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships\"><Relationship Id=\"rId1\" Type=\"" +
      std::string(kRelationships) +
      "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  if (!add("[Content_Types].xml", types) || !add("_rels/.rels", package_rels) ||
      !add("xl/workbook.xml", book) ||
      !add("xl/_rels/workbook.xml.rels", rels) ||
      !add("xl/styles.xml", styles)) {
    return outcome;
  }
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::uint32_t rows = 0;
    std::uint32_t width = 0;
    if (!grid.Select(i, rows, width, error)) return outcome;
    // Only the chosen sheet grows, so only its width plus the added columns is held against the
    // most a sheet may have.
    if (i == *chosen &&
        sheets[i].columns + judge.HeaderNames().size() > kMostColumns) {
      error = "no room for the added columns";
      return outcome;
    }
    if (!add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
             SheetXml(grid, sheets[i], i == *chosen ? &columns : nullptr,
                      judge))) {
      return outcome;
    }
  }
  // The commit comes after the last sheet has been added, and ok is set only once it succeeds.
  if (!out.Commit(error)) return outcome;
  outcome.ok = true;
  return outcome;
}

}  // namespace zelvora::workbook
