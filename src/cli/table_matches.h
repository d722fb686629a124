// Comparing a table's own date of birth and sex with what the code says.
#ifndef ZELVORA_CLI_TABLE_MATCHES_H_
#define ZELVORA_CLI_TABLE_MATCHES_H_

#include <cstdint>
#include <string_view>

#include "decode/code_verification.h"

namespace zelvora::cli {

enum class Match : std::uint8_t {
  kUnknown,  // the cell is empty or the code gives no date and sex
  kYes,
  kNo,  // a different value, or one that cannot be read
};

// Dates as dd.mm.yyyy, yyyy-mm-dd or d.m.yy ("." "/" or "-" between the
// parts); a two-digit year matches the last two digits of the year.
Match BirthDateMatches(std::string_view cell, const CodeVerdict& verdict);

// By the first letter: M or F, Ukrainian Ч or Ж, Russian М or Ж (either
// case, UTF-8 or CP1251), so male, female, чоловіча, жіноча, мужской,
// женский, м, ж and the like.
Match SexMatches(std::string_view cell, const CodeVerdict& verdict);

std::string_view MatchKeyword(Match match);  // "true", "false" or ""

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_TABLE_MATCHES_H_
