/*
 * Copies a sheet's XML while adding the judged cells to the rows that hold values. Input bytes
 * pass through until a tag must change or cells must go in; then the copy is brought up to that
 * point and new text is emitted. Cell ends collect a row's code, birth date and sex, and the row's
 * end hands them to the judge and writes the answer before the closing tag. Column numbers count
 * from 0, so `first_added` is both the number of columns used and the index of the first new one.
 */
#include "workbook/xlsx_sheet_edit.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "decode/iso_date.h"
#include "workbook/cell_reference.h"
#include "workbook/sheet_cells.h"
#include "workbook/xlsx_workbook.h"
#include "workbook/xml_copy_edit.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// The sheet with the added cells after its last column.
class SheetEdit final : public XmlCopyEdit {
 public:
  SheetEdit(std::unique_ptr<ByteSource> input, const SheetColumns& columns,
            std::size_t first_added, const std::vector<bool>& rows,
            const SharedStrings& strings, TableJudge& judge,
            std::optional<std::size_t> date_style, bool date1904)
      : XmlCopyEdit(std::move(input)),
        columns_(columns),
        first_added_(first_added),
        rows_(rows),
        strings_(strings),
        judge_(judge),
        date_style_(date_style),
        date1904_(date1904),
        header_(judge.HeaderNames()) {
    for (std::size_t i = 0; i < header_.size(); ++i) {
      names_.push_back(ColumnName(first_added_ + i));
    }
    // The boolean format must directly follow the date format, as StylesEdit writes them. Without
    // a date style the cell carries only its type and keeps the default look.
    boolean_attribute_ = " t=\"b\"";
    if (date_style_) {
      date_attribute_ = " s=\"" + std::to_string(*date_style_) + "\"";
      boolean_attribute_ =
          " s=\"" + std::to_string(*date_style_ + 1) + "\" t=\"b\"";
    }
  }

 private:
  void OnStart(std::string_view name, std::span<const XmlAttribute> a,
               XmlSpan span) override {
    const SheetCells::Event event = cells_.Start(name, a);
    if (!cells_.Error().empty()) return Stop(cells_.Error());
    if (event == SheetCells::Event::kDimension) {
      // Spans count columns from 1, so the last column's number equals the new width: with 5
      // columns used and 2 added, "1:5" becomes "1:7". Rows without values get no cells and keep
      // their spans.
      Dimension(a, span);
    } else if (event == SheetCells::Event::kRowStart &&
               HasAttribute(a, "spans") && RowHasValues(cells_.Row())) {
      std::string spans(AttributeValue(a, "spans"));
      const std::size_t colon = spans.rfind(':');
      if (colon != std::string::npos) {
        spans = spans.substr(0, colon + 1) +
                std::to_string(first_added_ + header_.size());
        // The order matters: copy what precedes the tag, emit its replacement, then skip the
        // original so that it is not copied as well.
        CopyTo(span.offset);
        Emit(WithAttribute(InputBytes(span), "spans", spans));
        SkipTo(span.End());
      }
    }
  }

  void OnEnd(std::string_view name, XmlSpan span) override {
    switch (cells_.End(name)) {
      case SheetCells::Event::kCell: {
        const SheetCell& cell = cells_.Cell();
        if (cell.column == columns_.code) {
          code_ = TextOf(cell, strings_, false, date1904_);
        }
        if (cell.column == columns_.birth) {
          birth_ = TextOf(cell, strings_, true, date1904_);
        }
        if (cell.column == columns_.sex) {
          sex_ = TextOf(cell, strings_, false, date1904_);
        }
        break;
      }
      case SheetCells::Event::kRowEnd:
        if (cells_.RowHasValues()) {
          // The input is copied up to the row's end tag first, so the new cells land inside the
          // row, after its own cells.
          CopyTo(span.offset);
          AddCells();
        }
        // Cleared after each row, since a cell the next row lacks would otherwise keep this row's
        // text and be judged with it.
        code_.clear();
        birth_.clear();
        sex_.clear();
        break;
      default:
        break;
    }
  }

  void OnText(std::string_view text, XmlSpan) override { cells_.Text(text); }

  // Answers from the earlier scan, because at a row's start tag its cells have not been read yet.
  bool RowHasValues(std::uint32_t row) const {
    return row < rows_.size() && rows_[row];
  }

  // Widens the range but never narrows it: with 5 columns used and 2 added, "A1:E10" becomes
  // "A1:G10", G being index 6. A single reference such as "A1" serves as both corners. A reference
  // that does not parse leaves the tag as it was.
  void Dimension(std::span<const XmlAttribute> a, XmlSpan span) {
    const std::string_view ref = AttributeValue(a, "ref");
    const std::size_t colon = ref.find(':');
    const auto first = ParseCellReference(ref.substr(0, colon));
    const auto last = colon == std::string_view::npos
                          ? first
                          : ParseCellReference(ref.substr(colon + 1));
    if (!first || !last) return;
    const std::size_t last_column =
        std::max(last->column, first_added_ + header_.size() - 1);
    const std::uint32_t last_row = std::max<std::uint32_t>(last->row, 1);
    const std::string value = std::string(ref.substr(0, colon)) + ":" +
                              ColumnName(last_column) +
                              std::to_string(last_row);
    CopyTo(span.offset);
    Emit(WithAttribute(InputBytes(span), "ref", value));
    SkipTo(span.End());
  }

  // Builds one row's cells in `out_` and emits them together. With a header, the first row that
  // holds values gets the column names and is not judged; every later one is judged.
  void AddCells() {
    row_ = std::to_string(cells_.Row());
    // The sheet may use a namespace prefix on its tags, and the added tags must carry the same one
    // to belong to the sheet.
    p_ = &cells_.Prefix();
    out_.clear();
    last_ = kNoCell;
    if (!header_done_ && columns_.has_header) {
      header_done_ = true;
      for (std::size_t i = 0; i < header_.size(); ++i) {
        InlineString(i, header_[i]);
      }
      Emit(out_);
      return;
    }
    header_done_ = true;
    judge_.Judge(code_, birth_, sex_, added_);
    // Cells beyond the header's names are dropped, as OpenCell looks up the column's letters in
    // `names_`.
    for (std::size_t i = 0; i < added_.size() && i < names_.size(); ++i) {
      const AddedCell& cell = added_[i];
      switch (cell.kind) {
        case AddedCell::kNone:
          break;
        case AddedCell::kText:
          InlineString(i, cell.text);
          break;
        case AddedCell::kBoolean:
          ValueCell(i, boolean_attribute_, cell.flag ? "1" : "0");
          break;
        case AddedCell::kNumber:
          ValueCell(i, {}, std::to_string(cell.number));
          break;
        case AddedCell::kDate: {
          // A date the workbook's date system cannot hold, or one with no date format to show it,
          // is written as ISO text; a bare serial would read as a plain number.
          const auto serial = DateSerial(cell.date, date1904_);
          if (!serial || !date_style_) {
            const std::string iso = IsoDateText(DayNumberToDate(cell.date));
            InlineString(i, iso);
            break;
          }
          ValueCell(i, date_attribute_, std::to_string(*serial));
          break;
        }
      }
    }
    Emit(out_);
  }

  // <c r="REF" ATTRIBUTES>: the reference is left out where the cell
  // follows the one written before it, as a reader then counts on.
  void OpenCell(std::size_t i, std::string_view attributes) {
    out_ += '<';
    out_ += *p_;
    out_ += 'c';
    // Cells 0, 1 and 3 get a reference on 0 and 3 only. The test for kNoCell is needed on its own:
    // kNoCell + 1 wraps to 0, so without it cell 0 would lose its reference and could land right
    // after the row's last cell, short of its column.
    if (last_ == kNoCell || last_ + 1 != i) {
      out_ += " r=\"";
      out_ += names_[i];
      out_ += row_;
      out_ += '"';
    }
    last_ = i;
    out_ += attributes;
    out_ += '>';
  }

  void CloseTag(std::string_view local) {
    out_ += "</";
    out_ += *p_;
    out_ += local;
    out_ += '>';
  }

  void ValueCell(std::size_t i, std::string_view attributes,
                 std::string_view value) {
    OpenCell(i, attributes);
    out_ += '<';
    out_ += *p_;
    out_ += "v>";
    out_ += value;
    CloseTag("v");
    CloseTag("c");
  }

  void InlineString(std::size_t i, std::string_view text) {
    OpenCell(i, " t=\"inlineStr\"");
    out_ += '<';
    out_ += *p_;
    out_ += "is><";
    out_ += *p_;
    out_ += 't';
    // Without this attribute a reader may drop the leading or trailing space.
    if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
      out_ += " xml:space=\"preserve\"";
    }
    out_ += '>';
    AppendEscaped(out_, text);
    CloseTag("t");
    CloseTag("is");
    CloseTag("c");
  }

  static constexpr std::size_t kNoCell = static_cast<std::size_t>(-1);

  const SheetColumns& columns_;
  std::size_t first_added_;
  const std::vector<bool>& rows_;
  const SharedStrings& strings_;
  TableJudge& judge_;
  std::optional<std::size_t> date_style_;
  bool date1904_;
  std::vector<std::string> header_;
  std::vector<std::string> names_;  // the added columns' letters
  SheetCells cells_;
  CellText code_, birth_, sex_;
  std::vector<AddedCell> added_;
  std::string out_;
  std::string row_;
  const std::string* p_ = nullptr;
  std::size_t last_ = kNoCell;
  std::string date_attribute_;
  std::string boolean_attribute_;
  bool header_done_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> EditSheet(
    std::unique_ptr<ByteSource> input, const SheetColumns& columns,
    std::size_t first_added, const std::vector<bool>& rows,
    const SharedStrings& strings, TableJudge& judge,
    std::optional<std::size_t> date_style, bool date1904) {
  return std::make_unique<SheetEdit>(std::move(input), columns, first_added,
                                     rows, strings, judge, date_style,
                                     date1904);
}

}  // namespace zelvora::workbook
