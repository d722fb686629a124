/*
 * Runs the whole edit of an .xlsx workbook and converts between day numbers and date serials.
 * EditXlsx finds the sheets, scans one to choose its columns, loads the shared strings those
 * columns use, then writes the styles and the sheet and commits. The sheet is parsed twice:
 * SheetScan learns its width, its filled rows and the strings to keep, and the sheet edit then
 * uses them. The shared strings are also loaded twice, first for the sample and then for the
 * chosen columns. A failure returns early, before the commit, with its reason in the outcome.
 */
#include "workbook/xlsx_workbook.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "decode/iso_date.h"
#include "workbook/bounded_entry.h"
#include "workbook/cell_reference.h"
#include "workbook/sheet_cells.h"
#include "workbook/xlsx_package.h"
#include "workbook/xlsx_shared_strings.h"
#include "workbook/xlsx_sheet_edit.h"
#include "workbook/xlsx_styles.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// The rows a sheet's columns are told from.
constexpr std::size_t kSampleRows = 2000;

// The one pass over a sheet before it is written: how wide it is, which
// rows hold values, and its first rows, from which the columns are chosen
// as soon as they are read; from then on the shared strings of the chosen
// columns are marked, so that only those are kept.
class SheetScan final : public XmlEvents {
 public:
  // Chooses the columns from the sample; false when there are none.
  std::function<bool()> choose;

  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan) override {
    cells_.Start(name, a);
    CheckError();
  }
  void End(std::string_view name, XmlSpan) override {
    switch (cells_.End(name)) {
      case SheetCells::Event::kCell:
        if (!cells_.Cell().has_value) break;
        // Until the columns are chosen, cells are buffered and their shared strings marked for the
        // sample; afterwards only the chosen columns' strings are marked and no cell is kept.
        if (chosen_) {
          MarkChosen(cells_.Cell());
        } else {
          row_cells_.push_back(cells_.Cell());
          if (const auto index = SharedIndex(cells_.Cell())) {
            Mark(sample_strings, *index);
          }
        }
        break;
      case SheetCells::Event::kRowEnd:
        if (cells_.RowHasValues()) {
          const std::uint32_t row = cells_.Row();
          // Indexed by the sheet's own row number, so row 7 needs a size of 8; rows skipped over
          // stay false.
          if (rows_with_values.size() <= row) {
            rows_with_values.resize(std::size_t{row} + 1);
          }
          rows_with_values[row] = true;
          if (!chosen_) {
            sample.push_back(row_cells_);
            // Choosing happens in the middle of the parse. "no columns" merely stops it; ScanSheet
            // reports the error that `choose` left instead.
            if (sample.size() == kSampleRows && !Choose()) {
              Fail("no columns");
            }
          }
        }
        row_cells_.clear();
        break;
      default:
        break;
    }
    CheckError();
  }
  void Text(std::string_view text, XmlSpan) override { cells_.Text(text); }

  std::size_t ColumnsUsed() const { return cells_.ColumnsUsed(); }
  bool Chosen() const { return chosen_; }
  bool NoColumns() const { return no_columns_; }

  // Once the sample is read (or the sheet ends before it is full).
  bool Choose() {
    if (!choose()) {
      no_columns_ = true;
      return false;
    }
    chosen_ = true;
    // The sample was read before the columns were known, so its cells are gone through again to
    // mark the strings they need.
    for (const std::vector<SheetCell>& row : sample) {
      for (const SheetCell& cell : row) MarkChosen(cell);
    }
    return true;
  }

  // Filled in through `choose`, and meaningful only once Chosen() is true.
  SheetColumns columns;
  std::vector<std::vector<SheetCell>> sample;
  std::vector<bool> sample_strings;
  std::vector<bool> wanted;  // the shared strings of the chosen columns
  std::vector<bool> rows_with_values;

 private:
  void MarkChosen(const SheetCell& cell) {
    if (cell.column != columns.code && cell.column != columns.birth &&
        cell.column != columns.sex) {
      return;
    }
    if (const auto index = SharedIndex(cell)) Mark(wanted, *index);
  }

  void CheckError() {
    if (!cells_.Error().empty()) Fail(cells_.Error());
  }
  SheetCells cells_;
  std::vector<SheetCell> row_cells_;
  bool chosen_ = false;
  bool no_columns_ = false;
};

struct ScannedSheet {
  std::size_t index = 0;  // of its entry
  SheetScan scan;
};

// kNoColumns lets EditXlsx try the next sheet; kBroken ends the run.
enum class Scanned : std::uint8_t { kColumns, kNoColumns, kBroken };

// A broken sheet ends the run; one without a code column may be passed by.
Scanned ScanSheet(ArchiveReader& archive, const Book& book,
                  const SheetEntry& sheet, SharedStrings& strings,
                  TableJudge& judge, ScannedSheet& out, std::string& error) {
  const auto index = archive.Find(sheet.part);
  if (!index) {
    error = "the sheet " + sheet.name + " is missing from the package";
    return Scanned::kBroken;
  }
  out.index = *index;
  SheetScan& scan = out.scan;
  std::string choose_error;
  // Captures this function's locals by reference, so it may be called only while ScanSheet runs,
  // though the scan itself lives on in `out`.
  scan.choose = [&] {
    if (book.shared_strings &&
        !strings.Load(archive, *book.shared_strings, scan.sample_strings,
                      choose_error)) {
      return false;
    }
    std::vector<std::vector<CellText>> rows;
    for (const std::vector<SheetCell>& cells : scan.sample) {
      std::vector<CellText>& row = rows.emplace_back();
      for (const SheetCell& cell : cells) {
        // Cells are placed by column, so a row with cells at 0 and 3 becomes four texts, the
        // middle two empty.
        if (row.size() <= cell.column) row.resize(cell.column + 1);
        // The birth-date column is not known yet, so date serials appear here as plain numbers.
        row[cell.column] = TextOf(cell, strings, false, book.date1904);
      }
    }
    if (!judge.Choose(rows, scan.columns, choose_error)) {
      // The prefix "sheet " also tells the return below that the judge found no columns, as
      // opposed to a failed load of the strings; change both together.
      choose_error = "sheet " + sheet.name + ": " + choose_error;
      return false;
    }
    return true;
  };
  const bool parsed = ParseEntry(archive, *index, scan, error);
  // A sheet with fewer rows than the sample size ends before the choice was made, so it is made
  // here.
  if (!parsed || (!scan.Chosen() && !scan.Choose())) {
    if (!scan.NoColumns()) return Scanned::kBroken;
    error = choose_error;
    // A shared strings table that cannot be read is no reason to pass on.
    return choose_error.starts_with("sheet ") ? Scanned::kNoColumns
                                              : Scanned::kBroken;
  }
  return Scanned::kColumns;
}

}  // namespace

// Day 2 is 1 January 1900. The 1900 system counts a 29 February 1900 that never was, as serial 60,
// so days up to 60 (28 February) are one ahead of their serial, and from 1 March day and serial
// agree: day 60 gives 59, day 61 gives 61. The 1904 system starts at 0 on 1 January 1904, day
// 1462.
std::optional<long long> DateSerial(DayNumber day, bool date1904) {
  if (date1904) {
    if (day < 1462) return std::nullopt;
    return day - 1462;
  }
  if (day < 2) return std::nullopt;  // serial 0 shows as 0 January 1900
  return day <= 60 ? day - 1 : day;
}

// The inverse of DateSerial, with a time of day dropped: 36526.75 gives day 36526, 1 January 2000.
// Serials 0 and 60 name no real day in the 1900 system and give none. The upper bound is one past
// 31 December 9999 in that system, and the negated test refuses NaN too.
std::optional<DayNumber> DayOfSerial(double serial, bool date1904) {
  if (!(serial >= 0 && serial < 2958466)) return std::nullopt;
  const auto whole = static_cast<DayNumber>(std::floor(serial));
  if (date1904) return whole + 1462;
  if (whole == 0 || whole == 60) return std::nullopt;
  return whole < 60 ? whole + 1 : whole;
}

bool IsOoxmlPackage(const ArchiveReader& archive) {
  return archive.Find("[Content_Types].xml").has_value();
}

EditOutcome EditXlsx(ArchiveReader& in, ArchiveWriter& out,
                     const SheetChoice& choice, TableJudge& judge) {
  EditOutcome outcome;
  std::string& error = outcome.error;
  Book book;
  if (!ReadBook(in, book, error)) return outcome;

  SharedStrings strings;
  auto scanned = std::make_unique<ScannedSheet>();
  const SheetEntry* sheet = nullptr;
  if (choice.number != 0 || !choice.name.empty()) {
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
      // Sheets are numbered from 1, so a number of 0 matches none and leaves the choice to the
      // name.
      if (choice.number == i + 1 || book.sheets[i].name == choice.name) {
        sheet = &book.sheets[i];
      }
    }
    if (sheet == nullptr) {
      error = choice.number != 0
                  ? "the workbook has " + std::to_string(book.sheets.size()) +
                        " worksheets, not " + std::to_string(choice.number)
                  : "the workbook has no worksheet named " + choice.name;
      return outcome;
    }
    // A sheet asked for by the caller is not passed by: having no columns is an error here.
    if (ScanSheet(in, book, *sheet, strings, judge, *scanned, error) !=
        Scanned::kColumns) {
      return outcome;
    }
  } else {
    for (const SheetEntry& candidate : book.sheets) {
      // A fresh scan for each sheet, so that no columns, sample or marks carry over from the one
      // before.
      scanned = std::make_unique<ScannedSheet>();
      const Scanned result =
          ScanSheet(in, book, candidate, strings, judge, *scanned, error);
      if (result == Scanned::kBroken) return outcome;
      if (result == Scanned::kColumns) {
        sheet = &candidate;
        break;
      }
    }
    if (sheet == nullptr) {
      // With a single sheet its own error says more, so it is kept.
      error = book.sheets.size() == 1
                  ? error
                  : "no worksheet has a column of codes, by its header or "
                    "its cells: choose one with --sheet-name and --column";
      return outcome;
    }
  }
  outcome.sheet_name = sheet->name;
  if (!CheckEveryEntry(in, scanned->index, error)) return outcome;

  // With 5 columns used the first new one is index 5, column F, and the error below names index 4,
  // column E.
  const std::size_t first_added = scanned->scan.ColumnsUsed();
  const std::size_t added = judge.HeaderNames().size();
  if (first_added + added > kMostColumns) {
    error = "sheet " + sheet->name + " has no room for " +
            std::to_string(added) + " more columns after column " +
            ColumnName(first_added - 1);
    return outcome;
  }

  // Replaces the sample's strings with those the chosen columns use over the whole sheet. It must
  // come before the sheet edit, which would otherwise find strings outside the sample empty.
  if (book.shared_strings &&
      !strings.Load(in, *book.shared_strings, scanned->scan.wanted, error)) {
    return outcome;
  }

  std::optional<std::size_t> date_style;
  std::unique_ptr<ByteSource> styles;
  if (book.styles) {
    StylesFacts facts;
    if (!ReadStylesFacts(in, *book.styles, facts, error)) return outcome;
    // Without a cell format to append to, the styles stay untouched and `date_style` unset, so
    // added dates are written as ISO text.
    if (facts.cell_xfs > 0) {
      auto source = OpenBounded(in, *book.styles, error);
      if (!source) return outcome;
      // The old number of formats is the index of the first one appended, the date's.
      date_style = facts.cell_xfs;
      styles = EditStyles(std::move(source), facts);
      if (!out.Replace(*book.styles, *styles, error)) return outcome;
    }
  }
  auto source = OpenBounded(in, scanned->index, error);
  if (!source) return outcome;
  // The edit refers to the scan's columns and rows, the strings and the judge, so they must live
  // until Replace is done with it.
  const auto edit = EditSheet(std::move(source), scanned->scan.columns,
                              first_added, scanned->scan.rows_with_values,
                              strings, judge, date_style, book.date1904);
  if (!out.Replace(scanned->index, *edit, error)) return outcome;
  // Comes last, after both replacements have succeeded; `ok` is set only when the commit has
  // succeeded too.
  if (!out.Commit(error)) return outcome;
  outcome.ok = true;
  return outcome;
}

}  // namespace zelvora::workbook
