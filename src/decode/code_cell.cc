#include "decode/code_cell.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zelvora {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The byte count of the blank that starts `text` at `pos`, 0 if none.
std::size_t BlankAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == ' ' || text[pos] == '\t') return 1;
  return text.substr(pos, kNoBreakSpace.size()) == kNoBreakSpace
             ? kNoBreakSpace.size()
             : 0;
}

std::string_view TrimBlanks(std::string_view text) {
  while (const std::size_t n = BlankAt(text, 0)) text.remove_prefix(n);
  while (!text.empty()) {
    if (text.back() == ' ' || text.back() == '\t') {
      text.remove_suffix(1);
    } else if (text.ends_with(kNoBreakSpace)) {
      text.remove_suffix(kNoBreakSpace.size());
    } else {
      break;
    }
  }
  return text;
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
      } else if (const std::size_t n = BlankAt(text, end)) {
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
