// Comparing a table's own date of birth and sex with what the code says.
#ifndef ZELVORA_CLI_TABLE_MATCHES_H_
#define ZELVORA_CLI_TABLE_MATCHES_H_

#include <cstdint>
#include <string_view>

#include "decode/code_verification.h"

namespace zelvora::cli {

enum class Match : std::uint8_t {
  kUnknown,  // nothing to compare: the cell is empty or cannot be read, or
             // the code gives no date and sex
  kYes,
  kNo,  // a different value
};

// `cell` is UTF-8. Dates as dd.mm.yyyy, d.m.yy or yyyy-mm-dd ("." "/" or
// "-" between the parts; mm/dd/yyyy where dd/mm/yyyy would be no date, as
// 02/28/1948), each maybe followed by a time of day ("0:00:00",
// "T00:00:00", "12:00 AM"); as d MONTH yyyy or MONTH d, yyyy with a
// Ukrainian, Russian or English month name, whole or cut to three letters
// or more, maybe a weekday's name before and "р.", "року", "г." or "года"
// after (the long dates of those languages); or as a spreadsheet's
// serial day of five digits (the 1900 system, which counts days as the
// codes do: 17591 is 28 February 1948). Month names are the same whatever
// the user's locale, so that a table reads the same on every machine. A
// two-digit year matches the last two digits of the year.
Match BirthDateMatches(std::string_view cell, const CodeVerdict& verdict);

// `cell` is UTF-8. By the first letter: M or F, Ukrainian Ч or Ж, Russian
// М or Ж (either case), so male, female, чоловіча, жіноча, мужской,
// женский, м, ж and the like.
Match SexMatches(std::string_view cell, const CodeVerdict& verdict);

std::string_view MatchKeyword(Match match);  // "true", "false" or ""

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_TABLE_MATCHES_H_
