// Day numbers: whole days counted from Saturday 30 December 1899 (day 0), in
// the proleptic Gregorian calendar.
#ifndef ZELVORA_DECODE_DAY_NUMBER_H_
#define ZELVORA_DECODE_DAY_NUMBER_H_

#include <cstdint>

namespace zelvora {

using DayNumber = std::int32_t;

struct CalendarDate {
  std::uint16_t year = 0;
  std::uint16_t month = 0;  // 1 to 12
  std::uint16_t day = 0;    // 1 to 31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Valid for every day whose date lies in the years 1 to 9999
// (-693593 to 2958465). Any other day gives some date, without overflow.
CalendarDate DayNumberToDate(DayNumber day);

// The day number of a proleptic Gregorian date; the inverse of
// DayNumberToDate for the years 1 to 9999. The date must exist.
DayNumber DateToDayNumber(const CalendarDate& date);

// 1 = Sunday .. 7 = Saturday; day 0 gives 7.
int WeekdayOf(DayNumber day);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_DAY_NUMBER_H_
