// SQL dates as the core's day numbers and back. A PostgreSQL date counts
// days from 1 January 2000, the core's from 30 December 1899: the two differ
// by a constant, so no calendar is needed between them.
#ifndef ZELVORA_POSTGRES_SQL_DAYS_H_
#define ZELVORA_POSTGRES_SQL_DAYS_H_

#include <cstdint>

#include "decode/day_number.h"

namespace zelvora::postgres {

// The core's number of 1 January 2000.
inline constexpr DayNumber kPostgresEpochDay = 36526;

// The days the core's calendar covers: 1 January 1 to 31 December 9999.
inline constexpr DayNumber kFirstCalendarDay = -693593;
inline constexpr DayNumber kLastCalendarDay = 2958465;

inline std::int32_t SqlDateOfDay(DayNumber day) {
  return day - kPostgresEpochDay;
}

// Whether an SQL date (infinite ones included) lies in [first, last].
inline bool SqlDateWithin(std::int32_t sql_date, DayNumber first,
                          DayNumber last) {
  return sql_date >= SqlDateOfDay(first) && sql_date <= SqlDateOfDay(last);
}

inline DayNumber DayOfSqlDate(std::int32_t sql_date) {
  return sql_date + kPostgresEpochDay;
}

}  // namespace zelvora::postgres

#endif  // ZELVORA_POSTGRES_SQL_DAYS_H_
