#include "cli/table_matches.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decode/code_cell.h"
#include "decode/day_number.h"
#include "decode/folded_text.h"
#include "decode/iso_date.h"
#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

// Month names in upper case, January first: Ukrainian and Russian in the
// nominative and in the genitive that dates use, and English.
constexpr std::array<std::array<std::u32string_view, 12>, 5> kMonthNames{{
    {U"СІЧЕНЬ", U"ЛЮТИЙ", U"БЕРЕЗЕНЬ", U"КВІТЕНЬ", U"ТРАВЕНЬ", U"ЧЕРВЕНЬ",
     U"ЛИПЕНЬ", U"СЕРПЕНЬ", U"ВЕРЕСЕНЬ", U"ЖОВТЕНЬ", U"ЛИСТОПАД", U"ГРУДЕНЬ"},
    {U"СІЧНЯ", U"ЛЮТОГО", U"БЕРЕЗНЯ", U"КВІТНЯ", U"ТРАВНЯ", U"ЧЕРВНЯ", U"ЛИПНЯ",
     U"СЕРПНЯ", U"ВЕРЕСНЯ", U"ЖОВТНЯ", U"ЛИСТОПАДА", U"ГРУДНЯ"},
    {U"ЯНВАРЬ", U"ФЕВРАЛЬ", U"МАРТ", U"АПРЕЛЬ", U"МАЙ", U"ИЮНЬ", U"ИЮЛЬ",
     U"АВГУСТ", U"СЕНТЯБРЬ", U"ОКТЯБРЬ", U"НОЯБРЬ", U"ДЕКАБРЬ"},
    {U"ЯНВАРЯ", U"ФЕВРАЛЯ", U"МАРТА", U"АПРЕЛЯ", U"МАЯ", U"ИЮНЯ", U"ИЮЛЯ",
     U"АВГУСТА", U"СЕНТЯБРЯ", U"ОКТЯБРЯ", U"НОЯБРЯ", U"ДЕКАБРЯ"},
    {U"JANUARY", U"FEBRUARY", U"MARCH", U"APRIL", U"MAY", U"JUNE", U"JULY",
     U"AUGUST", U"SEPTEMBER", U"OCTOBER", U"NOVEMBER", U"DECEMBER"},
}};
// Weekday names, which a long date may begin with ("Saturday, February 28,
// 1948"): Ukrainian, Russian, English.
constexpr std::array<std::array<std::u32string_view, 7>, 3> kWeekdayNames{{
    {U"ПОНЕДІЛОК", U"ВІВТОРОК", U"СЕРЕДА", U"ЧЕТВЕР", U"ПЯТНИЦЯ", U"СУБОТА",
     U"НЕДІЛЯ"},
    {U"ПОНЕДЕЛЬНИК", U"ВТОРНИК", U"СРЕДА", U"ЧЕТВЕРГ", U"ПЯТНИЦА", U"СУББОТА",
     U"ВОСКРЕСЕНЬЕ"},
    {U"MONDAY", U"TUESDAY", U"WEDNESDAY", U"THURSDAY", U"FRIDAY", U"SATURDAY",
     U"SUNDAY"},
}};
// A cut name: "лют.", "Feb", "Sat".
constexpr std::size_t kShortestMonthPrefix = 3;

// Words after the year of a long date: "р.", "року", "г.", "года".
constexpr std::u32string_view kYearWords[] = {U"Р", U"РОКУ", U"Г", U"ГОДА",
                                              U"ГОД"};

// A spreadsheet's serial day of the 1900 system equals the day number for
// every day from 1 March 1900; five digits are 1927 to 2173.
constexpr std::size_t kSerialDigits = 5;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0x0400 && c <= 0x04FF);
}

// A date as a cell gives it; a two-digit year stands for any century.
struct ReadDate {
  unsigned year = 0;
  bool two_digit_year = false;
  unsigned month = 0;
  unsigned day = 0;
};

bool IsRealDate(const ReadDate& date) {
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  static constexpr unsigned kDays[] = {31, 29, 31, 30, 31, 30,
                                       31, 31, 30, 31, 30, 31};
  if (date.day > kDays[date.month - 1]) return false;
  if (date.month == 2 && date.day == 29 && !date.two_digit_year) {
    const unsigned y = date.year;
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  }
  return true;
}

// The text as tokens: runs of digits and runs of letters, with blanks and
// . , / - between them; nullopt for any other character.

// The apostrophes of П'ЯТНИЦЯ are left out of its word.
struct Token {
  std::u32string text;
  bool digits = false;
};

bool IsApostrophe(char32_t c) { return c == '\'' || c == U'\u2019'; }

std::optional<std::vector<Token>> Tokens(std::u32string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = text[i];
    if (c == ' ' || c == '.' || c == ',' || c == '/' || c == '-') {
      ++i;
      continue;
    }
    const bool digits = IsDigit(c);
    if (!digits && !IsLetter(c)) return std::nullopt;
    Token token{{}, digits};
    for (; i < text.size(); ++i) {
      if (digits ? IsDigit(text[i]) : IsLetter(text[i])) {
        token.text += text[i];
      } else if (digits || !IsApostrophe(text[i])) {
        break;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

unsigned NumberOf(std::u32string_view digits) {
  unsigned value = 0;
  for (const char32_t c : digits) value = value * 10 + (c - '0');
  return value;
}

// 1 to the count of names, for the name `word` is or begins; 0 for none or
// a cut name that fits more than one.
template <std::size_t kLanguages, std::size_t kCount>
unsigned NameNumberOf(const std::array<std::array<std::u32string_view, kCount>,
                                       kLanguages>& names,
                      std::u32string_view word) {
  if (word.size() < kShortestMonthPrefix) return 0;
  unsigned found = 0;
  for (const auto& language : names) {
    for (unsigned n = 0; n < kCount; ++n) {
      if (!language[n].starts_with(word)) continue;
      if (found != 0 && found != n + 1) return 0;
      found = n + 1;
    }
  }
  return found;
}

unsigned MonthOf(std::u32string_view word) {
  return NameNumberOf(kMonthNames, word);
}

// d MONTH yyyy or MONTH d, yyyy.
std::optional<ReadDate> ReadLongDate(std::u32string_view text) {
  std::optional<std::vector<Token>> tokens = Tokens(text);
  if (!tokens) return std::nullopt;
  while (!tokens->empty() && !tokens->back().digits &&
         std::find(std::begin(kYearWords), std::end(kYearWords),
                   tokens->back().text) != std::end(kYearWords)) {
    tokens->pop_back();
  }
  if (!tokens->empty() && !tokens->front().digits &&
      NameNumberOf(kWeekdayNames, tokens->front().text) != 0) {
    tokens->erase(tokens->begin());
  }
  if (tokens->size() != 3) return std::nullopt;
  const Token& a = (*tokens)[0];
  const Token& b = (*tokens)[1];
  const Token& c = (*tokens)[2];
  if (!c.digits || c.text.size() != 4) return std::nullopt;
  ReadDate date;
  date.year = NumberOf(c.text);
  if (a.digits && !b.digits && a.text.size() <= 2) {
    date.day = NumberOf(a.text);
    date.month = MonthOf(b.text);
  } else if (!a.digits && b.digits && b.text.size() <= 2) {
    date.month = MonthOf(a.text);
    date.day = NumberOf(b.text);
  } else {
    return std::nullopt;
  }
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

// Whether `text` is a time of day: h:mm, h:mm:ss or h:mm:ss.fff, maybe with
// AM or PM after a blank.
bool IsTimeOfDay(std::u32string_view text) {
  std::size_t i = 0;
  const auto digits = [&](std::size_t least, std::size_t most) {
    std::size_t n = 0;
    while (i < text.size() && IsDigit(text[i]) && n < most) ++i, ++n;
    return n >= least;
  };
  if (!digits(1, 2)) return false;
  if (i == text.size() || text[i++] != ':' || !digits(2, 2)) return false;
  if (i < text.size() && text[i] == ':') {
    ++i;
    if (!digits(2, 2)) return false;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
      ++i;
      if (!digits(1, 9)) return false;
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  const std::u32string_view mark = text.substr(i);
  return mark.empty() || mark == U"AM" || mark == U"PM";
}

// Three runs of digits with one separator between them, the same both
// times: dd.mm.yyyy, d.m.yy, yyyy-mm-dd, mm/dd/yyyy.
std::optional<ReadDate> ReadNumericDate(std::u32string_view text) {
  struct Part {
    unsigned value = 0;
    std::size_t digits = 0;
  };
  std::array<Part, 3> parts{};
  std::size_t part = 0;
  char32_t separator = 0;
  for (const char32_t c : text) {
    if (IsDigit(c)) {
      if (++parts[part].digits > 4) return std::nullopt;
      parts[part].value = parts[part].value * 10 + (c - '0');
    } else if ((c == '.' || c == '/' || c == '-') && parts[part].digits > 0 &&
               part < 2 && (separator == 0 || separator == c)) {
      separator = c;
      ++part;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || parts[2].digits == 0) return std::nullopt;
  const auto& [a, b, c] = parts;
  ReadDate date;
  if (a.digits == 4 && b.digits <= 2 && c.digits <= 2) {
    date = {a.value, false, b.value, c.value};
  } else if (a.digits <= 2 && b.digits <= 2 &&
             (c.digits == 4 || c.digits == 2)) {
    date = {c.value, c.digits == 2, b.value, a.value};
    if (!IsRealDate(date) && separator == '/') {
      std::swap(date.day, date.month);
    }
  } else {
    return std::nullopt;
  }
  if (!IsRealDate(date)) return std::nullopt;
  return date;
}

std::optional<ReadDate> ReadDateCell(std::u32string_view text) {
  if (text.size() == kSerialDigits &&
      std::all_of(text.begin(), text.end(), IsDigit)) {
    const CalendarDate day =
        DayNumberToDate(static_cast<DayNumber>(NumberOf(text)));
    return ReadDate{day.year, false, day.month, day.day};
  }
  // A date and a time of day: a blank or a T between them.
  std::size_t split = text.find(' ');
  if (split == std::u32string_view::npos && text.size() > kIsoDateLength &&
      text[kIsoDateLength] == 'T') {
    split = kIsoDateLength;
  }
  if (split != std::u32string_view::npos &&
      IsTimeOfDay(text.substr(split + 1))) {
    if (std::optional<ReadDate> date = ReadNumericDate(text.substr(0, split))) {
      return date;
    }
  }
  if (std::optional<ReadDate> date = ReadNumericDate(text)) return date;
  return ReadLongDate(text);
}

}  // namespace

Match BirthDateMatches(std::string_view cell, const CodeVerdict& verdict) {
  cell = TrimBlanks(cell);
  if (cell.empty() || !verdict.has_code) return Match::kUnknown;
  // Letters in upper case, and blanks of every kind as one space, for the
  // words of a long date; most cells are ASCII, read without decoding.
  std::array<char32_t, FoldedText::kCapacity> ascii{};
  std::size_t size = 0;
  bool plain = cell.size() <= ascii.size();
  for (std::size_t i = 0; plain && i < cell.size(); ++i) {
    const char c = cell[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      plain = false;
    } else if (c == ' ' || c == '\t') {
      if (size == 0 || ascii[size - 1] != ' ') ascii[size++] = ' ';
    } else {
      ascii[size++] =
          static_cast<char32_t>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
    }
  }
  std::optional<ReadDate> date;
  if (plain) {
    date = ReadDateCell(std::u32string_view(ascii.data(), size));
  } else {
    std::string spaced;
    for (std::size_t i = 0; i < cell.size();) {
      if (const std::size_t n = BlankSizeAt(cell, i)) {
        if (spaced.empty() || spaced.back() != ' ') spaced += ' ';
        i += n;
      } else {
        spaced += cell[i++];
      }
    }
    const FoldedText folded(spaced);
    if (!folded.Fits()) return Match::kUnknown;
    date = ReadDateCell(folded.View());
  }
  if (!date) return Match::kUnknown;
  const CalendarDate& birth = verdict.birth_date;
  const bool same_year = date->two_digit_year ? date->year == birth.year % 100u
                                              : date->year == birth.year;
  return same_year && date->month == birth.month && date->day == birth.day
             ? Match::kYes
             : Match::kNo;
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
  if (!sex) return Match::kUnknown;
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
