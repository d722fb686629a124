// The rows and cells of an OOXML worksheet part, read from its XML events:
// each row's number (from `r` or counting on), each cell's column, type and
// value text. Rows out of order are refused, as are cells out of order
// within a row: no writer makes them, and a copy could not keep them.
#ifndef ZELVORA_WORKBOOK_SHEET_CELLS_H_
#define ZELVORA_WORKBOOK_SHEET_CELLS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "workbook/xml_stream.h"

namespace zelvora::workbook {

struct SheetCell {
  std::size_t column = 0;
  std::string type;   // the `t` attribute: s, n, b, str, inlineStr, e, d
  std::string value;  // <v>, or the text of <is>; its start only
  bool has_value = false;
};

class SheetCells {
 public:
  enum class Event : std::uint8_t {
    kNone,
    kSheetStart,
    kDimension,
    kRowStart,
    kCell,  // a cell is complete: Cell()
    kRowEnd,
    kSheetDataEnd,
  };

  Event Start(std::string_view name, std::span<const XmlAttribute> attributes);
  Event End(std::string_view name);
  void Text(std::string_view text);

  std::uint32_t Row() const { return row_; }
  const SheetCell& Cell() const { return cell_; }
  bool RowHasValues() const { return row_has_values_; }
  // One past the highest column of any cell so far.
  std::size_t ColumnsUsed() const { return columns_used_; }
  // The prefix of the sheet's elements ("x:" or empty).
  const std::string& Prefix() const { return prefix_; }
  const std::string& Error() const { return error_; }

 private:
  std::string prefix_;
  std::uint32_t row_ = 0;
  std::size_t next_column_ = 0;
  std::size_t columns_used_ = 0;
  bool in_sheet_data_ = false;
  bool in_cell_ = false;
  bool in_value_ = false;  // <v>, or <t> of <is> outside phonetic runs
  bool in_phonetic_ = false;
  bool row_has_values_ = false;
  SheetCell cell_;
  std::string error_;
};

// A number cell's text as a spreadsheet shows it in General format: whole
// numbers below 10^15 in plain digits (3.190812358E9 is 3190812358), any
// other as written.
std::string NumberText(std::string_view value);

// A cell's number as the XML writes it (digits, a point, an exponent, the
// sign minus), whole; nothing for any other text.
std::optional<double> CellNumber(std::string_view text);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_SHEET_CELLS_H_
