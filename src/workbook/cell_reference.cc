#include "workbook/cell_reference.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zelvora::workbook {

std::optional<std::uint32_t> ParseRowNumber(std::string_view text) {
  std::uint32_t row = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), row);
  if (text.empty() || error != std::errc() ||
      end != text.data() + text.size() || row == 0 || row > kMostRows) {
    return std::nullopt;
  }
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
