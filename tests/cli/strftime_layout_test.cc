#include "cli/strftime_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/short_date.h"

namespace zelvora::cli {
namespace {

// The C library's date formats of common locales, translated and expanded
// for 28 February 1948 with English names: the year always has four digits.
TEST(TranslateStrftimeFormat, ExpandsLikeTheCLibrary) {
  const struct {
    std::string_view format;
    std::string_view text;
  } kCases[] = {
      {"%d.%m.%y", "28.02.1948"},   // uk_UA
      {"%d.%m.%Y", "28.02.1948"},   // ru_RU, de_DE
      {"%m/%d/%Y", "02/28/1948"},   // en_US
      {"%m/%d/%y", "02/28/1948"},   // C
      {"%Y-%m-%d", "1948-02-28"},   // sv_SE
      {"%F", "1948-02-28"},         //
      {"%D", "02/28/1948"},         //
      {"%e %b %Y", "28 Feb 1948"},  //
      {"%A, %B %d", "Saturday, February 28"},
      {"%Ey %Od %%", "1948 28 %"},  // modifiers passed over
      {"%Yr. %H", "1948r. "},       // a letter stays literal, %H adds nothing
      {"'%d'", "'28'"},
      {"%Y年%m月%d日", "1948年02月28日"},  // ja_JP: no lone byte
      {"", ""},
  };
  for (const auto& c : kCases) {
    const TranslatedDateFormat translated = TranslateStrftimeFormat(c.format);
    DateSettings settings;
    settings.ShortDateLayout = translated.layout;
    // The settings' separator is one byte; a longer one fails the query.
    settings.DateSeparatorChar =
        translated.separator.size() == 1 ? translated.separator[0] : '/';
    settings.MonthAbbrevNames[1] = "Feb";
    settings.MonthFullNames[1] = "February";
    settings.WeekdayFullNames[6] = "Saturday";
    EXPECT_EQ(FormatShortDate(settings, DateToDayNumber({1948, 2, 28})), c.text)
        << c.format << " -> " << translated.layout;
  }
}

}  // namespace
}  // namespace zelvora::cli
