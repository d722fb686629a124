// ParseCodeInteger: decimal with one optional sign, or hexadecimal after "$".
#include "decode/parse_integer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "decode/exception.h"

namespace zelvora {
namespace {

constexpr std::uint32_t kLargestDecimal = 2147483647;
// A decimal value above this cannot take another digit and stay in range.
constexpr std::uint32_t kDecimalGuard = kLargestDecimal / 10;
// A hexadecimal value above this cannot take another digit in 32 bits.
constexpr std::uint32_t kHexadecimalGuard = 0x0FFFFFFF;

[[noreturn]] void RaiseNotAnInteger(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 32);
  message += '\'';
  message += text;
  message += "' is not a valid integer value";
  throw EConvertError(std::move(message));
}

// A character with code 0 ends the text, as it ends a C string; the message
// then quotes only what came before it. (Pieces are short: a loop is cheaper
// than a call to memchr.)
std::string_view UpToEndMark(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] != '\0') ++length;
  return text.substr(0, length);
}

// The value of one digit in base 10 or 16, or -1 when `c` is none.
int DigitValue(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hexadecimal && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hexadecimal && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::int32_t ParseCodeInteger(std::string_view text) {
  text = UpToEndMark(text);

  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  bool negative = false;
  bool hexadecimal = false;
  if (pos < text.size()) {
    switch (text[pos]) {
      case '-':
        negative = true;
        ++pos;
        break;
      case '+':
        ++pos;
        break;
      case '$':
        hexadecimal = true;
        ++pos;
        break;
      default:
        break;
    }
  }
  // At least one digit, and nothing but digits after the mark: a second
  // mark, a blank or any trailing character fails below.
  if (pos == text.size()) RaiseNotAnInteger(text);

  const std::uint32_t base = hexadecimal ? 16 : 10;
  const std::uint32_t guard = hexadecimal ? kHexadecimalGuard : kDecimalGuard;
  std::uint32_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos], hexadecimal);
    if (digit < 0 || value > guard) RaiseNotAnInteger(text);
    value = value * base + static_cast<std::uint32_t>(digit);
  }

  if (hexadecimal) {
    // The 32-bit pattern read as signed: $80000000 is -2147483648.
    return static_cast<std::int32_t>(value);
  }
  // So the decimal range is symmetric: -2147483648 fails.
  if (value > kLargestDecimal) RaiseNotAnInteger(text);
  const auto magnitude = static_cast<std::int32_t>(value);
  return negative ? -magnitude : magnitude;
}

}  // namespace zelvora
