/*
 * Adds judged columns to one table of an OpenDocument spreadsheet. content.xml is read twice:
 * OdsScan collects each table's width and sample rows, from which the TableJudge picks the columns
 * to read; OdsEdit then copies the XML as a stream and inserts the new cells at the scanned width.
 * Both count repeats through OdsCells, so their column numbers agree. The edit is a pull source
 * that the archive writer reads during Commit, so the scan, the judge and the input archive must
 * last until then.
 */
#include "workbook/ods_workbook.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "decode/iso_date.h"
#include "workbook/bounded_entry.h"
#include "workbook/cell_reference.h"
#include "workbook/ods_cells.h"
#include "workbook/sheet_cells.h"
#include "workbook/xml_copy_edit.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// The most rows kept per table for the judge; it also bounds the memory that a row repeated a
// million times can take.
constexpr std::size_t kSampleRows = 2000;
// Has to match the cell style that kDateStyles declares, or the added dates lose their format.
constexpr std::string_view kDateCellStyle = "zelvora-date-cell";
// Comes after the row's element prefix and stops inside the quotes of the last attribute;
// AddedCells appends the value and the closing quote. kNumberCell works the same way.
constexpr std::string_view kBooleanCell =
    "table-cell table:style-name=\"zelvora-boolean-cell\" "
    "office:value-type=\"boolean\" office:boolean-value=\"";
constexpr std::string_view kNumberCell =
    "table-cell office:value-type=\"float\" office:value=\"";
constexpr std::string_view kDateStyles =
    // The date in the reader's own short-date layout (format-source
    // "language"); the elements are what an application without that
    // notion shows.
    "<number:date-style style:name=\"zelvora-short-date\" "
    "number:format-source=\"language\"><number:day number:style=\"long\"/>"
    "<number:text>.</number:text><number:month number:style=\"long\"/>"
    "<number:text>.</number:text><number:year number:style=\"long\"/>"
    "</number:date-style><style:style style:name=\"zelvora-date-cell\" "
    "style:family=\"table-cell\" "
    "style:data-style-name=\"zelvora-short-date\"/>"
    // TRUE and FALSE, where a cell without it shows 1 and 0.
    "<number:boolean-style style:name=\"zelvora-boolean\"><number:boolean/>"
    "</number:boolean-style><style:style style:name=\"zelvora-boolean-cell\" "
    "style:family=\"table-cell\" "
    "style:data-style-name=\"zelvora-boolean\"/>";

// The namespaces the added cells and styles use, with their usual prefixes;
// a document that does not declare one gets it on its root element.
constexpr std::string_view kNamespaces[][2] = {
    {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
};

// width is one past the last column with a value in any row, and sample holds the first rows with
// values. The scan leaves columns at its default; the judge's Choose fills it.
struct TableScan {
  std::string name;
  std::size_t width = 0;
  std::vector<std::vector<CellText>> sample;
  SheetColumns columns;
};

// One pass over content.xml: every table's width and first rows.
class OdsScan final : public XmlEvents {
 public:
  void Start(std::string_view name, std::span<const XmlAttribute> a,
             XmlSpan) override {
    if (cells_.Start(name, a) == OdsCells::Event::kTableStart) {
      tables.push_back({cells_.TableName(), 0, {}, {}});
    }
  }
  void End(std::string_view name, XmlSpan) override {
    switch (cells_.End(name)) {
      case OdsCells::Event::kCell: {
        const OdsCell& cell = cells_.Cell();
        if (cell.HasValue() && tables.back().sample.size() < kSampleRows) {
          // A repeated value is kept for 64 columns at most: a cell at column 3 repeated 1000
          // times fills 3 to 66. The width comes from RowUsed and is not cut here.
          const std::size_t last =
              std::min(cell.column + cell.repeat, cell.column + 64);
          if (row_.size() < last) row_.resize(last);
          for (std::size_t c = cell.column; c < last; ++c) {
            row_[c] = TextOf(cell, false);
          }
        }
        break;
      }
      case OdsCells::Event::kRowEnd: {
        TableScan& table = tables.back();
        // Rows without values are neither sampled nor measured, so the first sampled row is the
        // first one with values, the same row in which OdsEdit writes the header names.
        if (cells_.RowUsed() > 0) {
          table.width = std::max(table.width, cells_.RowUsed());
          const std::size_t repeat = std::min(cells_.RowRepeat(), kSampleRows);
          for (std::size_t i = 0;
               i < repeat && table.sample.size() < kSampleRows; ++i) {
            table.sample.push_back(row_);
          }
        }
        // Cleared after every row, so that a shorter row does not inherit cells from the one
        // before.
        row_.clear();
        break;
      }
      default:
        break;
    }
  }
  void Text(std::string_view text, XmlSpan) override { cells_.Text(text); }

  std::vector<TableScan> tables;

 private:
  OdsCells cells_;
  std::vector<CellText> row_;
};

// In each row of the chosen table that has values, the cells are read for the judge and the added
// ones go in once: from SplitAt when a cell reaches the first added column, otherwise at the end
// of the row. columns_ and judge_ are references, so the scan and the judge must outlive the edit.
class OdsEdit final : public XmlCopyEdit {
 public:
  OdsEdit(std::unique_ptr<ByteSource> input, std::size_t table,
          const TableScan& scan, TableJudge& judge)
      : XmlCopyEdit(std::move(input)),
        table_(table),
        columns_(scan.columns),
        first_added_(scan.width),
        judge_(judge),
        header_(judge.HeaderNames()) {}

 private:
  void OnStart(std::string_view name, std::span<const XmlAttribute> a,
               XmlSpan span) override {
    const std::string_view local = LocalName(name);
    // The added markup is written with fixed prefixes, so the root element has to declare them
    // before any of it appears.
    if (local == "document-content") Declare(a, span);
    if (!styles_done_) {
      if (local == "automatic-styles") {
        // A self-closing styles element has no inside to add to, so it is reopened as a start and
        // an end tag with the styles between them. One with content gets them in OnEnd.
        const std::string_view tag = InputBytes(span);
        if (tag.ends_with("/>")) {
          CopyTo(span.offset);
          std::string open(tag.substr(0, tag.size() - 2));
          while (!open.empty() && open.back() == ' ') open.pop_back();
          Emit(open + ">" + std::string(kDateStyles) + "</" +
               std::string(name) + ">");
          SkipTo(span.End());
          styles_done_ = true;
        }
      } else if (local == "body") {
        // The automatic styles come before the body, so reaching the body first means that the
        // document has none. The element is made here, ahead of the cells that refer to it.
        CopyTo(span.offset);
        Emit("<office:automatic-styles>" + std::string(kDateStyles) +
             "</office:automatic-styles>");
        styles_done_ = true;
      }
    }
    // Told of every element, in other tables too, so that Table() gives the same 1-based position
    // as the scan.
    const OdsCells::Event event = cells_.Start(name, a);
    if (cells_.Table() != table_) return;
    if (event == OdsCells::Event::kRowStart) {
      // Without this reset, a row that lacks a birth-date cell would be judged with the date of
      // the row above.
      inserted_ = false;
      code_.clear();
      birth_.clear();
      sex_.clear();
    } else if (event == OdsCells::Event::kCellStart && !inserted_ &&
               cells_.RowUsed() > 0) {
      SplitAt(a, span);
    }
  }

  void OnEnd(std::string_view name, XmlSpan span) override {
    if (!styles_done_ && LocalName(name) == "automatic-styles") {
      CopyTo(span.offset);
      Emit(kDateStyles);
      styles_done_ = true;
    }
    const OdsCells::Event event = cells_.End(name);
    if (cells_.Table() != table_) return;
    if (event == OdsCells::Event::kCell) {
      const OdsCell& cell = cells_.Cell();
      // A repeated cell stands for several columns: one at column 3 repeated twice covers 3 and 4.
      // A column that was not found is covered by no cell.
      const auto covers = [&](std::optional<std::size_t> column) {
        return column && *column >= cell.column &&
               *column < cell.column + cell.repeat;
      };
      if (covers(columns_.code)) code_ = TextOf(cell, false);
      // The birth date is read from the cell's date value, not from its displayed text, whose
      // layout depends on the cell's format.
      if (covers(columns_.birth)) birth_ = TextOf(cell, true);
      if (covers(columns_.sex)) sex_ = TextOf(cell, false);
    } else if (event == OdsCells::Event::kRowEnd && cells_.RowUsed() > 0 &&
               !inserted_) {
      CopyTo(span.offset);
      std::string out;
      // A row that ends early is filled up so that the added cells line up: with the first added
      // column at 5 and the row ending at 3, an empty run of 2 goes in first.
      if (cells_.Column() < first_added_) {
        out = "<" + cells_.RowPrefix() +
              "table-cell table:number-columns-repeated=\"" +
              std::to_string(first_added_ - cells_.Column()) + "\"/>";
      }
      Emit(out + AddedCells());
    }
  }

  void OnText(std::string_view text, XmlSpan) override { cells_.Text(text); }

  // A cell that reaches the first added column, in a row with values
  // before it (none can follow: the table's values end before that
  // column). When it is an empty run, the added cells take their columns
  // out of it, so that the row keeps its width.
  void SplitAt(std::span<const XmlAttribute> a, XmlSpan span) {
    // Still the column of the cell now starting; OdsCells moves it on at the cell's end.
    const std::size_t at = cells_.Column();
    const std::size_t repeat = RepeatCount(a, "number-columns-repeated");
    if (at + repeat <= first_added_) return;
    const std::string_view tag = InputBytes(span);
    const bool empty = tag.ends_with("/>") && !HasAttribute(a, "value-type");
    if (!empty) {
      // A cell with content cannot be cut. One that starts exactly at the first added column is
      // kept whole and moves to the right of the added cells.
      if (at != first_added_) return;  // the end of the row will do
      CopyTo(span.offset);
      Emit(AddedCells());
      inserted_ = true;
      return;
    }
    CopyTo(span.offset);
    std::string out;
    // With 3 added cells from column 5, an empty run of 1021 at column 3 becomes a run of 2, the
    // added cells at 5 to 7 and a run of 1016, which is 1021 columns again.
    if (at < first_added_) {
      out += WithAttribute(tag, AttributeName(a),
                           std::to_string(first_added_ - at));
    }
    out += AddedCells();
    const std::size_t added = header_.size();
    // A run too short to hold the added cells leaves no remainder, and the row grows: a run of 4
    // at column 3 becomes 2 empty columns and 3 added ones.
    if (at + repeat > first_added_ + added) {
      out += WithAttribute(tag, AttributeName(a),
                           std::to_string(at + repeat - first_added_ - added));
    }
    Emit(out);
    SkipTo(span.End());
    inserted_ = true;
  }

  void Declare(std::span<const XmlAttribute> a, XmlSpan span) {
    std::string missing;
    for (const auto& [prefix, uri] : kNamespaces) {
      bool declared = false;
      for (const XmlAttribute& attribute : a) {
        // Compares the prefix, not the namespace: a document that binds another prefix to the same
        // namespace still needs the usual one, because the added markup spells it out.
        declared = declared || attribute.name == prefix;
      }
      if (!declared) {
        missing += " " + std::string(prefix) + "=\"" + std::string(uri) + "\"";
      }
    }
    if (missing.empty()) return;
    const std::string_view tag = InputBytes(span);
    // The declarations go before the closing bracket, or before the slash of a self-closing tag.
    const std::size_t close =
        tag.ends_with("/>") ? tag.size() - 2 : tag.size() - 1;
    CopyTo(span.offset);
    Emit(std::string(tag.substr(0, close)) + missing +
         std::string(tag.substr(close)));
    SkipTo(span.End());
  }

  // Keeps the document's own spelling of the attribute, prefix included, for the rewritten tag; a
  // cell without the attribute gets the usual prefix.
  static std::string AttributeName(std::span<const XmlAttribute> a) {
    for (const XmlAttribute& attribute : a) {
      if (LocalName(attribute.name) == "number-columns-repeated") {
        return std::string(attribute.name);
      }
    }
    return "table:number-columns-repeated";
  }

  // The added cells of the current row (the header's names in the first).
  std::string AddedCells() {
    const std::string p = cells_.RowPrefix();
    std::string out;
    const auto text = [&](std::string_view value) {
      out += "<" + p + "table-cell office:value-type=\"string\"><text:p>";
      AppendEscaped(out, value);
      out += "</text:p></" + p + "table-cell>";
    };
    // The first row with values sets header_done_ with or without a header, so the names are
    // written at most once and a table without a header is judged from its first row.
    if (!header_done_ && columns_.has_header) {
      header_done_ = true;
      for (const std::string& name : header_) text(name);
      return out;
    }
    header_done_ = true;
    // The three values are complete by now, since the table's values end before the first added
    // column. A repeated row is judged once, and its added cells repeat with it.
    judge_.Judge(code_, birth_, sex_, added_);
    for (const AddedCell& cell : added_) {
      switch (cell.kind) {
        case AddedCell::kNone:
          // Written even when empty, so that the cells after it stay in their columns.
          AppendAll(out, {"<", p, "table-cell/>"});
          break;
        case AddedCell::kText:
          text(cell.text);
          break;
        case AddedCell::kBoolean: {
          AppendAll(out, {"<", p, kBooleanCell, cell.flag ? "true" : "false",
                          "\"><text:p>", cell.flag ? "TRUE" : "FALSE",
                          "</text:p></", p, "table-cell>"});
          break;
        }
        case AddedCell::kNumber: {
          const std::string n = std::to_string(cell.number);
          AppendAll(out, {"<", p, kNumberCell, n, "\"><text:p>", n,
                          "</text:p></", p, "table-cell>"});
          break;
        }
        case AddedCell::kDate: {
          const std::string iso = IsoDateText(DayNumberToDate(cell.date));
          AppendAll(out,
                    {"<", p, "table-cell table:style-name=\"", kDateCellStyle,
                     "\" office:value-type=\"date\" office:date-value=\"", iso,
                     "\"><text:p>", iso, "</text:p></", p, "table-cell>"});
          break;
        }
      }
    }
    return out;
  }

  std::size_t table_;
  const SheetColumns& columns_;
  std::size_t first_added_;
  TableJudge& judge_;
  std::vector<std::string> header_;
  OdsCells cells_;
  CellText code_, birth_, sex_;
  std::vector<AddedCell> added_;
  bool styles_done_ = false;
  bool inserted_ = false;
  bool header_done_ = false;
};

// Also returns false when the manifest cannot be read, but then with error set, so the caller has
// to check both. A package without a manifest counts as not encrypted.
bool IsEncrypted(ArchiveReader& archive, std::string& error) {
  const auto manifest = archive.Find("META-INF/manifest.xml");
  if (!manifest) return false;
  std::string bytes;
  if (!ReadWholeEntry(archive, *manifest, bytes, error)) return false;
  return bytes.find("encryption-data") != std::string::npos;
}

}  // namespace

// The match is exact, so a spreadsheet template, whose type ends in -template, does not count. A
// mimetype entry that cannot be read gives false without a message.
bool IsOdsPackage(ArchiveReader& archive) {
  const auto index = archive.Find("mimetype");
  if (!index) return false;
  std::string bytes;
  std::string error;
  return ReadWholeEntry(archive, *index, bytes, error) &&
         bytes == "application/vnd.oasis.opendocument.spreadsheet";
}

EditOutcome EditOds(ArchiveReader& in, ArchiveWriter& out,
                    const SheetChoice& choice, TableJudge& judge) {
  EditOutcome outcome;
  // Refers into outcome, so each early return carries the message along; ok turns true only after
  // Commit.
  std::string& error = outcome.error;
  if (IsEncrypted(in, error)) {
    error = "the workbook is password-protected";
    return outcome;
  }
  const auto content = in.Find("content.xml");
  // Catches the manifest that IsEncrypted could not read.
  if (!error.empty()) return outcome;
  if (!content) {
    error = "the spreadsheet has no content.xml";
    return outcome;
  }
  if (!CheckEveryEntry(in, *content, error)) return outcome;
  OdsScan scan;
  if (!ParseEntry(in, *content, scan, error)) return outcome;
  if (scan.tables.empty()) {
    error = "the spreadsheet has no table";
    return outcome;
  }
  std::size_t chosen = 0;  // 1-based
  if (choice.number != 0 || !choice.name.empty()) {
    for (std::size_t i = 0; i < scan.tables.size(); ++i) {
      if (choice.number == i + 1 || scan.tables[i].name == choice.name) {
        chosen = i + 1;
      }
    }
    if (chosen == 0) {
      error = choice.number != 0
                  ? "the workbook has " + std::to_string(scan.tables.size()) +
                        " worksheets, not " + std::to_string(choice.number)
                  : "the workbook has no worksheet named " + choice.name;
      return outcome;
    }
    TableScan& table = scan.tables[chosen - 1];
    if (!judge.Choose(table.sample, table.columns, error)) {
      error = "sheet " + table.name + ": " + error;
      return outcome;
    }
  } else {
    // With no sheet asked for, the first table that the judge accepts is taken. The first refusal
    // is kept and reported as it is when there is only one table; several tables get the general
    // message below.
    for (std::size_t i = 0; i < scan.tables.size() && chosen == 0; ++i) {
      TableScan& table = scan.tables[i];
      std::string table_error;
      if (judge.Choose(table.sample, table.columns, table_error)) {
        chosen = i + 1;
      } else if (error.empty()) {
        error = "sheet " + table.name + ": " + table_error;
      }
    }
    if (chosen == 0) {
      if (scan.tables.size() > 1) {
        error =
            "no worksheet has a column of codes, by its header or its "
            "cells: choose one with --sheet-name and --column";
      }
      return outcome;
    }
    // Drops the refusal of an earlier table, which would otherwise come back with a successful
    // outcome.
    error.clear();
  }
  const TableScan& table = scan.tables[chosen - 1];
  outcome.sheet_name = table.name;
  // The scan caps a width at four times kMostColumns, so a table that is too wide still fails
  // here, before anything is handed to the writer.
  if (table.width + judge.HeaderNames().size() > kMostColumns) {
    error = "sheet " + table.name + " has no room for more columns";
    return outcome;
  }
  // Opened anew, because the scan has read its own stream to the end.
  auto source = OpenBounded(in, *content, error);
  if (!source) return outcome;
  OdsEdit edit(std::move(source), chosen, table, judge);
  // ZipWriter's Replace keeps only a pointer to edit and Commit reads from it, so edit has to stay
  // alive across both calls.
  if (!out.Replace(*content, edit, error) || !out.Commit(error)) {
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace zelvora::workbook
