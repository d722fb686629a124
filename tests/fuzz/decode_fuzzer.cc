// Any byte string as a piece for ParseCodeInteger and as a code text for the
// decoder. The only failure allowed is EConvertError with its exact message;
// every result is checked against a plain restatement of the rules.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/decoder.h"
#include "decode/exception.h"
#include "decode/parse_integer.h"
#include "decode/short_date.h"

namespace {

using zelvora::EConvertError;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "%s (input of %zu bytes)\n", what, input.size());
  std::abort();
}

std::string_view UpToEnd(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// The value the rules give, or nullopt where the text must fail: checks the
// whole value against the range instead of guarding each digit.
std::optional<std::int32_t> ExpectedValue(std::string_view text) {
  text = UpToEnd(text);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  const char mark = text.front();
  const bool hexadecimal = mark == '$';
  const bool negative = mark == '-';
  if (hexadecimal || negative || mark == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const std::int64_t largest = hexadecimal ? 0xFFFFFFFF : 0x7FFFFFFF;
  std::int64_t value = 0;
  for (const char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hexadecimal && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hexadecimal && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * (hexadecimal ? 16 : 10) + digit;
    if (value > largest) return std::nullopt;
  }
  if (hexadecimal) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

void CheckMessage(const EConvertError& failure, std::string_view piece,
                  std::string_view input) {
  const std::string expected =
      "'" + std::string(UpToEnd(piece)) + "' is not a valid integer value";
  if (failure.Message() != expected) Fail("wrong failure message", input);
}

void CheckParse(std::string_view text) {
  const std::optional<std::int32_t> expected = ExpectedValue(text);
  try {
    const std::int32_t value = zelvora::ParseCodeInteger(text);
    if (!expected || *expected != value) Fail("wrong value", text);
  } catch (const EConvertError& failure) {
    if (expected) Fail("valid text refused", text);
    CheckMessage(failure, text, text);
  }
}

void CheckDecode(std::string_view code) {
  zelvora::DateSettings settings;
  settings.ShortDateLayout = "dd.MM.yyyy";
  settings.DateSeparatorChar = '.';

  const std::string_view day_piece = code.substr(0, 5);
  const std::optional<std::int32_t> count = ExpectedValue(day_piece);
  try {
    const std::string date = zelvora::DecodeBirthDate(settings, code);
    if (!count || date != zelvora::FormatShortDate(settings, *count + 1)) {
      Fail("wrong birth date", code);
    }
  } catch (const EConvertError& failure) {
    if (count) Fail("valid day count refused", code);
    CheckMessage(failure, day_piece, code);
  }

  const std::string_view sex_piece =
      code.size() > 8 ? code.substr(8, 1) : std::string_view();
  const std::optional<std::int32_t> digit = ExpectedValue(sex_piece);
  try {
    const std::string_view sex = zelvora::DecodeSex(code);
    if (!digit || *digit < 0 || *digit > 9) Fail("sex without a digit", code);
    const std::string_view expected = *digit % 2 != 0
                                          ? "\xCC\xF3\xE6\xF1\xEA\xEE\xE9"
                                          : "\xC6\xE5\xED\xF1\xEA\xE8\xE9";
    if (sex != expected) Fail("wrong sex", code);
  } catch (const EConvertError& failure) {
    if (digit) Fail("valid sex digit refused", code);
    CheckMessage(failure, sex_piece, code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckParse(text);
  CheckDecode(text);
  return 0;
}
