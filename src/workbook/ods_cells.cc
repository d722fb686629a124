/*
 * Turns OpenDocument repeat counts and typed cell values into a usable count and CSV text.
 */
#include "workbook/ods_cells.h"

#include <charconv>
#include <cstddef>
#include <span>
#include <string_view>
#include <system_error>

#include "decode/iso_date.h"
#include "workbook/sheet_cells.h"

namespace zelvora::workbook {

std::size_t RepeatCount(std::span<const XmlAttribute> a,
                        std::string_view name) {
  const std::string_view text = AttributeValue(a, name);
  std::size_t n = 1;
  if (!text.empty()) {
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be a number: 3x would otherwise pass as 3. Zero and overflow give 1
    // too, so every cell takes up a column.
    if (error != std::errc() || end != text.data() + text.size() || n == 0) {
      n = 1;
    }
  }
  return n;
}

CellText TextOf(const OdsCell& cell, bool as_date) {
  if (cell.type == "float" || cell.type == "percentage" ||
      cell.type == "currency") {
    return NumberText(cell.value);
  }
  if (cell.type == "boolean") {
    return cell.value == "true" ? "TRUE" : "FALSE";
  }
  // Cuts off a time: 1980-05-17T00:00:00 gives 1980-05-17.
  if (cell.type == "date" && as_date)
    return cell.value.substr(0, kIsoDateLength);
  return cell.text;
}

}  // namespace zelvora::workbook
