// Dates written and read as yyyy-mm-dd, the one layout that needs no locale.
#ifndef ZELVORA_DECODE_ISO_DATE_H_
#define ZELVORA_DECODE_ISO_DATE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "decode/day_number.h"

namespace zelvora {

inline constexpr std::size_t kIsoDateLength = 10;

// Writes the ten characters of yyyy-mm-dd (years 1 to 9999) at `out`.
inline void WriteIsoDate(const CalendarDate& date, char* out) {
  unsigned year = date.year;
  for (int i = 3; i >= 0; --i) {
    out[i] = static_cast<char>('0' + year % 10);
    year /= 10;
  }
  out[4] = '-';
  out[5] = static_cast<char>('0' + date.month / 10);
  out[6] = static_cast<char>('0' + date.month % 10);
  out[7] = '-';
  out[8] = static_cast<char>('0' + date.day / 10);
  out[9] = static_cast<char>('0' + date.day % 10);
}

// The same ten characters as a string.
inline std::string IsoDateText(const CalendarDate& date) {
  std::string text(kIsoDateLength, '0');
  WriteIsoDate(date, text.data());
  return text;
}

// Whether the year, month and day name a day of the proleptic Gregorian
// calendar (years 1 to 9999).
bool IsRealDate(const CalendarDate& date);

// The date of exactly yyyy-mm-dd, when it exists; nullopt for anything else.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_ISO_DATE_H_
