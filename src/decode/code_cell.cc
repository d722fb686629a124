#include "decode/code_cell.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zelvora {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The byte count of the blank that ends `text`, 0 if none.
std::size_t BlankSizeBefore(std::string_view text) {
  for (std::size_t n = 3; n > 0; --n) {
    if (text.size() >= n && BlankSizeAt(text, text.size() - n) == n) return n;
  }
  return 0;
}

std::string_view Unwrap(std::string_view text) {
  text = TrimBlanks(text);
  if (text.size() >= 3 && text.starts_with("=\"") && text.ends_with('"')) {
    text = TrimBlanks(text.substr(2, text.size() - 3));
  }
  if (text.starts_with('\'')) text = TrimBlanks(text.substr(1));
  return text;
}

}  // namespace

std::size_t BlankSizeAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  switch (byte(pos)) {
    case ' ':
    case '\t':
      return 1;
    case 0xA0:  // CP1251's no-break space, where it ends no UTF-8 sequence
      return pos == 0 || byte(pos - 1) < 0x80 || byte(pos - 1) == 0xA0 ? 1 : 0;
    case 0xC2:  // U+00A0
      return byte(pos + 1) == 0xA0 ? 2 : 0;
    case 0xE2:  // U+2009, U+202F
      return byte(pos + 1) == 0x80 &&
                     (byte(pos + 2) == 0x89 || byte(pos + 2) == 0xAF)
                 ? 3
                 : 0;
    default:
      return 0;
  }
}

std::string_view TrimBlanks(std::string_view text) {
  while (const std::size_t n = BlankSizeAt(text, 0)) text.remove_prefix(n);
  while (const std::size_t n = BlankSizeBefore(text)) text.remove_suffix(n);
  return text;
}

CodeCell ReadCodeCell(std::string_view cell) {
  CodeCell result;
  // Most cells are ten bare digits: no wrapping to take off.
  if (cell.size() == result.digits.size() &&
      std::all_of(cell.begin(), cell.end(), IsDigit)) {
    result.kind = CellKind::kDigits;
    result.text = cell;
    result.digit_count = cell.size();
    std::copy(cell.begin(), cell.end(), result.digits.begin());
    return result;
  }
  result.text = Unwrap(cell);
  const std::string_view text = result.text;
  if (text.empty()) return result;
  result.kind = CellKind::kDigits;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsDigit(c)) {
      if (result.digit_count < result.digits.size()) {
        result.digits[result.digit_count] = c;
      }
      ++result.digit_count;
      ++pos;
      continue;
    }
    // A run of blanks and hyphens counts only between two digits.
    const bool after_digit = pos > 0 && IsDigit(text[pos - 1]);
    std::size_t end = pos;
    while (end < text.size()) {
      if (text[end] == '-') {
        ++end;
      } else if (const std::size_t n = BlankSizeAt(text, end)) {
        end += n;
      } else {
        break;
      }
    }
    if (end == pos || !after_digit || end == text.size() ||
        !IsDigit(text[end])) {
      result.kind = CellKind::kOther;
      return result;
    }
    pos = end;
  }
  return result;
}

}  // namespace zelvora
