/*
 * Turns a parsed cell into the text that columns are chosen and rows judged by. SharedIndex and
 * Mark serve the pass that decides which shared strings to load; TextOf needs those strings loaded
 * already, as an unmarked one comes back empty.
 */
#include "workbook/xlsx_shared_strings.h"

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
#include "workbook/bounded_entry.h"
#include "workbook/xlsx_workbook.h"

namespace zelvora::workbook {

// The whole value must be a number: "12" gives 12, while "12a", "-1" and an empty value give none.
std::optional<std::size_t> SharedIndex(const SheetCell& cell) {
  if (cell.type != "s") return std::nullopt;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(
      cell.value.data(), cell.value.data() + cell.value.size(), index);
  if (error != std::errc() || end != cell.value.data() + cell.value.size()) {
    return std::nullopt;
  }
  return index;
}

void Mark(std::vector<bool>& marks, std::size_t index) {
  // Bounded by the sheet: no real workbook has a shared string index
  // beyond the cells it could fill.
  if (index >= (std::size_t{1} << 28)) return;
  if (marks.size() <= index) marks.resize(index + 1);
  marks[index] = true;
}

CellText TextOf(const SheetCell& cell, const SharedStrings& strings,
                bool as_date, bool date1904) {
  if (!cell.has_value) return {};
  if (cell.type == "s") {
    const auto index = SharedIndex(cell);
    return index ? CellText(strings.Get(*index)) : CellText();
  }
  if (cell.type == "b") return cell.value == "1" ? "TRUE" : "FALSE";
  if (cell.type == "d") return cell.value.substr(0, kIsoDateLength);
  if (cell.type.empty() || cell.type == "n") {
    // A number that is no valid serial falls through to NumberText, so the cell's content is still
    // shown to the judge.
    if (as_date) {
      if (const std::optional<double> serial = CellNumber(cell.value)) {
        if (const auto day = DayOfSerial(*serial, date1904)) {
          return IsoDateText(DayNumberToDate(*day));
        }
      }
    }
    return NumberText(cell.value);
  }
  return cell.value;  // str, inlineStr, e
}

}  // namespace zelvora::workbook
