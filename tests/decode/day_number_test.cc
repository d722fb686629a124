#include "decode/day_number.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace zelvora {
namespace {

constexpr DayNumber kFirstDayOfYear1 = -693593;
constexpr DayNumber kLastDayOfYear9999 = 2958465;
// Day 0 is 30 December 1899, this many days before 1 January 1970.
constexpr int kDaysBefore1970 = 25569;

TEST(DayNumberToDate, KnownDays) {
  const struct {
    DayNumber day;
    CalendarDate date;
    int weekday;
  } kCases[] = {
      {0, {1899, 12, 30}, 7},
      {1, {1899, 12, 31}, 1},
      {2, {1900, 1, 1}, 2},
      {60, {1900, 2, 28}, 4},  // 1900 has no 29 February
      {61, {1900, 3, 1}, 5},
      {36585, {2000, 2, 29}, 3},
      {-9998, {1872, 8, 15}, 5},
      {100000, {2173, 10, 14}, 5},
      {65536, {2079, 6, 5}, 2},
      {kFirstDayOfYear1, {1, 1, 1}, 2},
      {kLastDayOfYear9999, {9999, 12, 31}, 6},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DayNumberToDate(c.day), c.date) << "day " << c.day;
    EXPECT_EQ(WeekdayOf(c.day), c.weekday) << "day " << c.day;
  }
}

// Every day of the years 1 to 9999 against the standard library's calendar.
TEST(DayNumberToDate, AgreesWithStdChronoForYears1To9999) {
  using std::chrono::days;
  using std::chrono::sys_days;
  for (DayNumber day = kFirstDayOfYear1; day <= kLastDayOfYear9999; ++day) {
    const sys_days moment{days{day - kDaysBefore1970}};
    const std::chrono::year_month_day expected{moment};
    const CalendarDate date = DayNumberToDate(day);
    const int expected_weekday =
        static_cast<int>(std::chrono::weekday{moment}.c_encoding()) + 1;
    const bool same = date.year == static_cast<int>(expected.year()) &&
                      date.month == static_cast<unsigned>(expected.month()) &&
                      date.day == static_cast<unsigned>(expected.day()) &&
                      WeekdayOf(day) == expected_weekday;
    if (!same) {
      FAIL() << "day " << day << ": " << date.year << "-" << date.month << "-"
             << date.day << " weekday " << WeekdayOf(day) << ", expected "
             << static_cast<int>(expected.year()) << "-"
             << static_cast<unsigned>(expected.month()) << "-"
             << static_cast<unsigned>(expected.day()) << " weekday "
             << expected_weekday;
    }
  }
}

TEST(DayNumberToDate, AnyDayIsSafe) {
  // Outside the years 1 to 9999 the date is not meaningful, but the month
  // and day stay in range and nothing overflows.
  for (const DayNumber day :
       {INT32_MIN, INT32_MIN + 1, -693594, 2958466, INT32_MAX - 1, INT32_MAX}) {
    const CalendarDate date = DayNumberToDate(day);
    EXPECT_GE(date.month, 1) << day;
    EXPECT_LE(date.month, 12) << day;
    EXPECT_GE(date.day, 1) << day;
    EXPECT_LE(date.day, 31) << day;
    EXPECT_GE(WeekdayOf(day), 1) << day;
    EXPECT_LE(WeekdayOf(day), 7) << day;
  }
}

}  // namespace
}  // namespace zelvora
