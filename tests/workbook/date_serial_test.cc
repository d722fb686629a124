#include <gtest/gtest.h>

#include <optional>

#include "decode/day_number.h"
#include "workbook/xlsx_workbook.h"

namespace zelvora::workbook {
namespace {

DayNumber Day(int year, int month, int day) {
  return DateToDayNumber({static_cast<std::uint16_t>(year),
                          static_cast<std::uint16_t>(month),
                          static_cast<std::uint16_t>(day)});
}

// The serials spreadsheets show for these days, around the 1900 system's
// fictitious 29 February and at the start of each system.
TEST(DateSerial, MatchesSpreadsheetsOnBothSidesOfTheFictitiousLeapDay) {
  struct Case {
    DayNumber day;
    bool date1904;
    long long serial;
  };
  const Case cases[] = {
      {Day(1900, 1, 1), false, 1},     {Day(1900, 2, 28), false, 59},
      {Day(1900, 3, 1), false, 61},    {Day(1948, 2, 28), false, 17591},
      {Day(2026, 1, 1), false, 46023}, {Day(1904, 1, 1), true, 0},
      {Day(1948, 2, 28), true, 16129},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateSerial(c.day, c.date1904), c.serial) << c.serial;
    EXPECT_EQ(DayOfSerial(static_cast<double>(c.serial) + 0.75, c.date1904),
              c.day)
        << c.serial;
  }
}

TEST(DateSerial, NoneWhereTheSystemHasNoDay) {
  EXPECT_FALSE(DayOfSerial(60, false).has_value());  // 29 February 1900
  EXPECT_FALSE(DayOfSerial(0, false).has_value());   // 0 January 1900
  EXPECT_FALSE(DayOfSerial(-1, true).has_value());
  EXPECT_FALSE(DateSerial(Day(1899, 12, 31), false).has_value());
  EXPECT_FALSE(DateSerial(Day(1903, 12, 31), true).has_value());
}

}  // namespace
}  // namespace zelvora::workbook
