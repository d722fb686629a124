// The tables, rows and cells of an OpenDocument spreadsheet's content.xml,
// read from its XML events with repeated rows and cells counted, and a
// cell's text as a CSV export shows it.
#ifndef ZELVORA_WORKBOOK_ODS_CELLS_H_
#define ZELVORA_WORKBOOK_ODS_CELLS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "workbook/added_columns.h"
#include "workbook/cell_reference.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {

// A count attribute (number-columns-repeated, text:c): 1 when absent or
// unreadable.
std::size_t RepeatCount(std::span<const XmlAttribute> a, std::string_view name);

struct OdsCell {
  std::size_t column = 0;
  std::size_t repeat = 1;
  std::string type;   // office:value-type
  std::string value;  // office:value, office:date-value or boolean-value
  std::string text;   // the paragraphs, joined by line breaks
  bool HasValue() const { return !type.empty() || !text.empty(); }
};

// A cell as a CSV export shows it; `as_date` for the birth-date column.
CellText TextOf(const OdsCell& cell, bool as_date);

// The tables, rows and cells of content.xml, repeats counted.
class OdsCells {
 public:
  // Enough of a cell's text for any code, date or header.
  static constexpr std::size_t kMostTextBytes = 1024;

  enum class Event : std::uint8_t {
    kNone,
    kTableStart,
    kRowStart,
    kCellStart,
    kCell,
    kRowEnd,
    kTableEnd,
  };

  Event Start(std::string_view name, std::span<const XmlAttribute> a) {
    const std::string_view local = LocalName(name);
    if (local == "table" && depth_ == 0) {
      ++depth_;
      table_name_ = AttributeValue(a, "name");
      ++table_;
      return Event::kTableStart;
    }
    if (depth_ == 0) return Event::kNone;
    if (local == "table") {  // a table within a cell: not the sheet's
      ++depth_;
      return Event::kNone;
    }
    if (depth_ > 1) return Event::kNone;
    if (local == "table-row") {
      row_repeat_ = RepeatCount(a, "number-rows-repeated");
      column_ = 0;
      row_used_ = 0;
      row_prefix_ = std::string(name.substr(0, name.size() - local.size()));
      return Event::kRowStart;
    }
    if (local == "table-cell" || local == "covered-table-cell") {
      cell_ = OdsCell();
      cell_.column = column_;
      cell_.repeat = RepeatCount(a, "number-columns-repeated");
      cell_.type = AttributeValue(a, "value-type");
      if (cell_.type == "date") {
        cell_.value = AttributeValue(a, "date-value");
      } else if (cell_.type == "boolean") {
        cell_.value = AttributeValue(a, "boolean-value");
      } else {
        cell_.value = AttributeValue(a, "value");
      }
      in_cell_ = true;
      paragraphs_ = 0;
      return Event::kCellStart;
    }
    if (!in_cell_) return Event::kNone;
    if (local == "annotation") ++skip_;
    if (skip_ > 0) return Event::kNone;
    if (local == "p" || local == "h") {
      if (paragraphs_++ > 0) Add("\n");
      in_text_ = true;
    } else if (local == "s") {
      Add(std::string(std::min<std::size_t>(RepeatCount(a, "c"), 64), ' '));
    } else if (local == "tab") {
      Add("\t");
    } else if (local == "line-break") {
      Add("\n");
    }
    return Event::kNone;
  }

  Event End(std::string_view name) {
    const std::string_view local = LocalName(name);
    if (depth_ == 0) return Event::kNone;
    if (local == "table") {
      --depth_;
      return depth_ == 0 ? Event::kTableEnd : Event::kNone;
    }
    if (depth_ > 1) return Event::kNone;
    if (local == "table-row") return Event::kRowEnd;
    if (local == "table-cell" || local == "covered-table-cell") {
      in_cell_ = false;
      in_text_ = false;
      column_ += cell_.repeat;
      if (cell_.HasValue()) {
        row_used_ = std::min(column_, kMostColumns * 4);
      }
      return Event::kCell;
    }
    if (local == "annotation" && skip_ > 0) --skip_;
    if (local == "p" || local == "h") in_text_ = false;
    return Event::kNone;
  }

  void Text(std::string_view text) {
    if (in_text_ && skip_ == 0) Add(text);
  }

  std::size_t Table() const { return table_; }  // 1-based; 0 before any
  const std::string& TableName() const { return table_name_; }
  std::size_t RowRepeat() const { return row_repeat_; }
  std::size_t Column() const { return column_; }  // where the next cell is
  std::size_t RowUsed() const { return row_used_; }
  const OdsCell& Cell() const { return cell_; }
  const std::string& RowPrefix() const { return row_prefix_; }

 private:
  void Add(std::string_view text) {
    if (cell_.text.size() < kMostTextBytes) {
      cell_.text.append(text.substr(0, kMostTextBytes - cell_.text.size()));
    }
  }

  std::size_t depth_ = 0;
  std::size_t table_ = 0;
  std::string table_name_;
  std::size_t row_repeat_ = 1;
  std::size_t column_ = 0;
  std::size_t row_used_ = 0;
  std::string row_prefix_;
  OdsCell cell_;
  bool in_cell_ = false;
  bool in_text_ = false;
  int skip_ = 0;
  std::size_t paragraphs_ = 0;
};

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_ODS_CELLS_H_
