// A1-style cell references of OOXML sheets: columns A to XFD, rows 1 to
// 1,048,576.
#ifndef ZELVORA_WORKBOOK_CELL_REFERENCE_H_
#define ZELVORA_WORKBOOK_CELL_REFERENCE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora::workbook {

inline constexpr std::size_t kMostColumns = 16384;
inline constexpr std::uint32_t kMostRows = 1048576;

struct CellReference {
  std::size_t column = 0;  // 0-based
  std::uint32_t row = 0;   // 1-based; 0 when the reference has none
};

// "B7", "$B$7" or "B" (a column alone); none for anything else or beyond
// the sheet's bounds.
std::optional<CellReference> ParseCellReference(std::string_view text);

// "A" for 0, "XFD" for 16383.
std::string ColumnName(std::size_t column);

std::optional<std::uint32_t> ParseRowNumber(std::string_view text);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_CELL_REFERENCE_H_
