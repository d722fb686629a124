#include "workbook/cell_reference.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora::workbook {

// Digits only, as std::from_chars reads them; a loop of its own since
// every cell reference of a sheet comes here, twice.
std::optional<std::uint32_t> ParseRowNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint32_t row = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + static_cast<std::uint32_t>(c - '0');
    if (row > kMostRows) return std::nullopt;
  }
  if (row == 0) return std::nullopt;
  return row;
}

std::optional<CellReference> ParseCellReference(std::string_view text) {
  if (text.starts_with('$')) text.remove_prefix(1);
  std::size_t letters = 0;
  std::size_t column = 0;
  while (letters < text.size() && letters < 3) {
    char c = text[letters];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    ++letters;
  }
  if (letters == 0 || column > kMostColumns) return std::nullopt;
  CellReference ref{column - 1, 0};
  text.remove_prefix(letters);
  if (text.starts_with('$')) text.remove_prefix(1);
  if (text.empty()) return ref;
  const auto row = ParseRowNumber(text);
  if (!row) return std::nullopt;
  ref.row = *row;
  return ref;
}

std::string ColumnName(std::size_t column) {
  std::string name;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
    name.push_back(static_cast<char>('A' + (n - 1) % 26));
  }
  std::reverse(name.begin(), name.end());
  return name;
}

}  // namespace zelvora::workbook
