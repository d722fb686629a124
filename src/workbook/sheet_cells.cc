/*
 * Turns the start, end and text calls of a worksheet's XML into row and cell events, holding one
 * cell at a time. Start checks that a row or cell comes in order and resets the state for it, Text
 * gathers the value, and End reports the cell once it is complete. A refusal sets the error text
 * and returns kNone, so the caller tells it from an ordinary element by Error(). The functions at
 * the end read a cell's text as a number.
 */
#include "workbook/sheet_cells.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/cell_reference.h"

namespace zelvora::workbook {
namespace {

// Enough of a value for any code, date or header.
constexpr std::size_t kMostValueBytes = 1024;

}  // namespace

SheetCells::Event SheetCells::Start(std::string_view name,
                                    std::span<const XmlAttribute> attributes) {
  const std::string_view local = LocalName(name);
  if (!in_sheet_data_) {
    if (local == "worksheet") {
      prefix_ = std::string(name.substr(0, name.size() - local.size()));
      return Event::kSheetStart;
    }
    if (local == "dimension") return Event::kDimension;
    if (local == "sheetData") in_sheet_data_ = true;
    return Event::kNone;
  }
  if (local == "row") {
    // A row without a number follows the last one: after row 4 it is row 5, and the first is row
    // 1, as row_ starts at 0.
    std::uint32_t row = row_ + 1;
    if (const XmlAttribute* r = FindAttribute(attributes, "r")) {
      const auto given = ParseRowNumber(r->value);
      if (!given) {
        error_ =
            "a row number is not one of 1 to 1048576: " + std::string(r->value);
        return Event::kNone;
      }
      row = *given;
    }
    if (row <= row_ || row > kMostRows) {
      error_ = "row " + std::to_string(row) + " comes after row " +
               std::to_string(row_) + ": rows out of order are refused";
      return Event::kNone;
    }
    row_ = row;
    next_column_ = 0;
    row_has_values_ = false;
    return Event::kRowStart;
  }
  if (local == "c") {
    // Every cell of the sheet comes here twice (scan, then edit): its
    // attributes are looked through once, for both the reference and
    // the type.
    const XmlAttribute* r = nullptr;
    // A null data pointer stands for no type seen yet, so the first `t` found is kept.
    std::string_view type;
    for (const XmlAttribute& a : attributes) {
      const std::string_view attribute = LocalName(a.name);
      if (attribute == "r") {
        if (r == nullptr) r = &a;
      } else if (attribute == "t" && type.data() == nullptr) {
        type = a.value;
      }
    }
    std::size_t column = next_column_;
    if (r != nullptr) {
      const auto ref = ParseCellReference(r->value);
      if (!ref) {
        error_ = "a cell reference cannot be read: " + std::string(r->value);
        return Event::kNone;
      }
      column = ref->column;
    }
    // next_column_ is one past the last cell's column: after column 2 it is 3, so a gap is fine,
    // but column 2 again or column 1 is refused.
    if (column < next_column_ || column >= kMostColumns) {
      error_ = "in row " + std::to_string(row_) + ", cell " +
               ColumnName(column) + " comes out of order";
      return Event::kNone;
    }
    next_column_ = column + 1;
    if (next_column_ > columns_used_) columns_used_ = next_column_;
    cell_.column = column;
    cell_.type.assign(type);
    cell_.value.clear();
    cell_.has_value = false;
    in_cell_ = true;
    return Event::kNone;
  }
  if (!in_cell_) return Event::kNone;
  // Phonetic runs carry a reading aid in a <t> of their own, which must not be mixed into the
  // cell's text.
  if (local == "rPh") {
    in_phonetic_ = true;
  } else if (local == "v" || (local == "t" && !in_phonetic_)) {
    in_value_ = true;
    cell_.has_value = true;
  }
  return Event::kNone;
}

SheetCells::Event SheetCells::End(std::string_view name) {
  const std::string_view local = LocalName(name);
  if (!in_sheet_data_) return Event::kNone;
  if (local == "sheetData") {
    in_sheet_data_ = false;
    return Event::kSheetDataEnd;
  }
  if (local == "row") return Event::kRowEnd;
  if (local == "c" && in_cell_) {
    in_cell_ = false;
    if (cell_.has_value) row_has_values_ = true;
    return Event::kCell;
  }
  if (local == "v" || local == "t") in_value_ = false;
  if (local == "rPh") in_phonetic_ = false;
  return Event::kNone;
}

void SheetCells::Text(std::string_view text) {
  // Text can come in pieces, and rich text has several <t>; they are joined up to the limit and
  // the rest is dropped.
  if (!in_value_ || cell_.value.size() >= kMostValueBytes) return;
  cell_.value.append(text.substr(0, kMostValueBytes - cell_.value.size()));
}

std::string NumberText(std::string_view value) {
  // Plain digits are returned untouched, which keeps leading zeros and digits beyond a double's
  // precision.
  if (value.find_first_of(".eE") == std::string_view::npos) {
    return std::string(value);
  }
  const std::optional<double> number = CellNumber(value);
  // Below 10^15 a double holds every whole number exactly and the cast cannot overflow. So 12.0
  // gives 12, while 1.5 stays as written.
  if (!number || std::fabs(*number) >= 1e15 || *number != std::floor(*number)) {
    return std::string(value);
  }
  return std::to_string(static_cast<long long>(*number));
}

std::optional<double> CellNumber(std::string_view text) {
  // strtod, not std::from_chars, which the web build's C++ library lacks
  // for floating point, nor a stream, whose locales would weigh on the
  // page's workbook module. What strtod takes beyond a decimal number
  // (blanks, a plus sign first, hexadecimal, infinity) is refused first, and
  // the point is the one of the C library's locale.
  if (text.empty() ||
      !(text[0] == '-' || text[0] == '.' ||
        (text[0] >= '0' && text[0] <= '9')) ||
      text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return std::nullopt;
  }
  std::string digits(text);
  const char point = *std::localeconv()->decimal_point;
  // strtod reads the locale's point: where that is a comma, 1.5 must be passed as 1,5.
  if (point != '.') std::replace(digits.begin(), digits.end(), '.', point);
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  char* end = nullptr;
  const double number = std::strtod(digits.c_str(), &end);
  // The whole text has to be consumed: 1-2 passes the character check, but strtod stops after the
  // 1. A number too large, such as 1e999, is refused by ERANGE.
  if (errno == ERANGE || end != digits.c_str() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

}  // namespace zelvora::workbook
