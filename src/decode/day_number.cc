// Day numbers to proleptic Gregorian dates and weekdays.
#include "decode/day_number.h"

#include <cstdint>

namespace zelvora {
namespace {

// Days from 1 March of the year 0 to day 0 (30 December 1899). Counting from
// a 1 March puts each leap day at the end of its year, so the month lengths
// from March on follow one pattern.
constexpr std::uint32_t kDaysFromMarch0 = 693899;
constexpr std::uint32_t kDaysPer400Years = 146097;
// Days from 1 January of the year 1, counted from 1, to day 0.
constexpr std::int64_t kDaysFromJanuary1 = 693594;

}  // namespace

CalendarDate DayNumberToDate(DayNumber day) {
  // The ranges below hold for the years 1 to 9999 (day -693593 to 2958465).
  // Unsigned arithmetic, so that any other day wraps around to some date
  // instead of overflowing.
  const std::uint32_t z =
      static_cast<std::uint32_t>(day) + kDaysFromMarch0;  // [306, 3652364]
  const std::uint32_t era = z / kDaysPer400Years;         // [0, 24]
  const std::uint32_t day_of_era = z - era * kDaysPer400Years;  // [0, 146096]
  // Leaves out the last day of each 4-year cycle and of the era, and puts
  // back the leap day that each century skips, so that a plain division by
  // 365 gives the year of the era.
  const std::uint32_t year_of_era = (day_of_era - day_of_era / 1460 +
                                     day_of_era / 36524 - day_of_era / 146096) /
                                    365;  // [0, 399]
  const std::uint32_t day_of_year =
      day_of_era -
      (365 * year_of_era + year_of_era / 4 - year_of_era / 100);  // [0, 365]
  // Months from March: 0 is March, 11 is February; their lengths follow
  // (5 * d + 2) / 153.
  const std::uint32_t march_month = (5 * day_of_year + 2) / 153;  // [0, 11]
  const std::uint32_t day_of_month =
      day_of_year - (153 * march_month + 2) / 5 + 1;  // [1, 31]
  const std::uint32_t month =
      march_month < 10 ? march_month + 3 : march_month - 9;  // [1, 12]
  const std::uint32_t year =
      era * 400 + year_of_era + (month <= 2 ? 1 : 0);  // [1, 9999]
  return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
          static_cast<std::uint16_t>(day_of_month)};
}

DayNumber DateToDayNumber(const CalendarDate& date) {
  // The same count from 1 March of the year 0, run backwards.
  const std::int64_t year = std::int64_t{date.year} - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = year / 400;  // years 1 to 9999: never negative
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t march_month = (date.month + 9) % 12;  // 0 is March
  const std::int64_t day_of_year = (153 * march_month + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return static_cast<DayNumber>(era * kDaysPer400Years + day_of_era -
                                kDaysFromMarch0);
}

int WeekdayOf(DayNumber day) {
  // 1 January of the year 1 is day 1 of this count and a Monday, number 2.
  std::int64_t remainder = (std::int64_t{day} + kDaysFromJanuary1) % 7;
  if (remainder < 0) remainder += 7;  // only for days before the year 1
  return static_cast<int>(remainder) + 1;
}

}  // namespace zelvora
