#include "decode/iso_date.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decode/day_number.h"

namespace zelvora {
namespace {

// The value of `text` if it is all decimal digits (at most four).
std::optional<unsigned> DigitsValue(std::string_view text) {
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

}  // namespace

bool IsRealDate(const CalendarDate& date) {
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 ||
      date.day < 1) {
    return false;
  }
  static constexpr unsigned char kMonthDays[] = {31, 28, 31, 30, 31, 30,
                                                 31, 31, 30, 31, 30, 31};
  const bool leap =
      date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
  const unsigned last =
      kMonthDays[date.month - 1u] + (date.month == 2 && leap ? 1u : 0u);
  return date.day <= last;
}

std::optional<CalendarDate> ParseIsoDate(std::string_view text) {
  if (text.size() != kIsoDateLength || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const auto year = DigitsValue(text.substr(0, 4));
  const auto month = DigitsValue(text.substr(5, 2));
  const auto day = DigitsValue(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const CalendarDate date{static_cast<std::uint16_t>(*year),
                          static_cast<std::uint16_t>(*month),
                          static_cast<std::uint16_t>(*day)};
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

}  // namespace zelvora
