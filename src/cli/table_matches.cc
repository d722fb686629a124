#include "cli/table_matches.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "decode/folded_text.h"
#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct DatePart {
  unsigned value = 0;
  std::size_t digits = 0;
};

// Three runs of digits with one separator between them.
std::optional<std::array<DatePart, 3>> SplitDate(std::string_view text) {
  std::array<DatePart, 3> parts{};
  std::size_t part = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (++parts[part].digits > 4) return std::nullopt;
      parts[part].value =
          parts[part].value * 10 + static_cast<unsigned>(c - '0');
    } else if ((c == '.' || c == '/' || c == '-') && parts[part].digits > 0 &&
               part < 2) {
      ++part;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || parts[2].digits == 0) return std::nullopt;
  return parts;
}

}  // namespace

Match BirthDateMatches(std::string_view cell, const CodeVerdict& verdict) {
  cell = TrimBlanks(cell);
  if (cell.empty() || !verdict.has_code) return Match::kUnknown;
  const auto parts = SplitDate(cell);
  if (!parts) return Match::kNo;
  const CalendarDate& birth = verdict.birth_date;
  const auto& [a, b, c] = *parts;
  bool same = false;
  if (a.digits == 4) {  // yyyy-mm-dd
    same = a.value == birth.year && b.value == birth.month &&
           c.value == birth.day && b.digits <= 2 && c.digits <= 2;
  } else if (a.digits <= 2 && b.digits <= 2) {  // dd.mm.yyyy or d.m.yy
    const bool year_same = c.digits == 4   ? c.value == birth.year
                           : c.digits == 2 ? c.value == birth.year % 100u
                                           : false;
    same = year_same && a.value == birth.day && b.value == birth.month;
  }
  return same ? Match::kYes : Match::kNo;
}

Match SexMatches(std::string_view cell, const CodeVerdict& verdict) {
  cell = TrimBlanks(cell);
  if (cell.empty() || !verdict.has_code) return Match::kUnknown;
  // Enough for the first letter, cut where no UTF-8 character is split.
  const FoldedText folded(
      cell.substr(0, Utf8CutAtMost(cell, FoldedText::kCapacity)));
  const char32_t first = folded.size() > 0 ? folded[0] : 0;
  std::optional<Sex> sex;
  if (first == U'M' || first == U'М' || first == U'Ч') sex = Sex::kMale;
  if (first == U'F' || first == U'Ж') sex = Sex::kFemale;
  return sex == verdict.sex ? Match::kYes : Match::kNo;
}

std::string_view MatchKeyword(Match match) {
  switch (match) {
    case Match::kYes:
      return "true";
    case Match::kNo:
      return "false";
    case Match::kUnknown:
      break;
  }
  return "";
}

}  // namespace zelvora::cli
