// The layout language of the short-date text, against a locale in memory
// with English names, the separator "." and the long layout "d MMMM yyyy".
// Day 2 is Monday 1 January 1900; every time of day is midnight.
#include "decode/short_date.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/layout_parser.h"
#include "memory_locale.h"

namespace zelvora {
namespace {

using fakes::MemoryLocale;
using namespace std::string_view_literals;

constexpr DayNumber kMonday1January1900 = 2;

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

struct Expansion {
  std::string_view layout;
  std::string_view text;
  std::string_view long_layout = "d MMMM yyyy";
};

void PrintTo(const Expansion& expansion, std::ostream* out) {
  *out << ::testing::PrintToString(expansion.layout);
}

class LayoutLanguage : public ::testing::TestWithParam<Expansion> {
 protected:
  MemoryLocale locale_ = MemoryLocale::English();
};

TEST_P(LayoutLanguage, ExpandsForMonday1January1900) {
  DateSettings settings = LoadDateSettings(locale_);
  settings.ShortDateLayout = GetParam().layout;
  settings.LongDateLayout = GetParam().long_layout;
  EXPECT_EQ(FormatShortDate(settings, kMonday1January1900), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LayoutLanguage,
    ::testing::Values(
        Expansion{"DD.mm.YYYY", "01.01.1900"}, Expansion{"d/M/y", "1.1.00"},
        Expansion{"yy", "00"}, Expansion{"yyy", "1900"},
        Expansion{"yyyyyy", "1900"}, Expansion{"m", "1"}, Expansion{"mm", "01"},
        Expansion{"d", "1"}, Expansion{"dd", "01"},
        // A run is one byte repeated: "D" then "d" are two elements.
        Expansion{"Dd.MM.yy", "11.01.00"}, Expansion{"MmM", "111"}));

INSTANTIATE_TEST_SUITE_P(
    Names, LayoutLanguage,
    ::testing::Values(Expansion{"mmm", "Jan"}, Expansion{"mmmm", "January"},
                      Expansion{"MMMMMMM", "January"}, Expansion{"ddd", "Mon"},
                      Expansion{"dddd", "Monday"},
                      Expansion{"ddd, dd-MMM-yy", "Mon, 01-Jan-00"},
                      Expansion{"aaa", "Mon"}, Expansion{"AaA", "Mon"},
                      Expansion{"aaaa", "Monday"},
                      Expansion{"aaaaa", "Mondaya"}));

INSTANTIATE_TEST_SUITE_P(
    NestedLayouts, LayoutLanguage,
    ::testing::Values(
        Expansion{"dddddd", "1 January 1900"},
        Expansion{"ddddddddd", "1 January 1900"},
        // The nested expansion adds nothing for its own layout elements.
        Expansion{"x ddddd", "x x "}, Expansion{"[c]", "[[]]"},
        Expansion{"<dddddd>", "<<[][]>>", "<c[ddddd]dddddd[t]>"},
        Expansion{"t", "12:00 AM"}, Expansion{"tt", "12:00:00 AM"},
        Expansion{"tttt", "12:00:00 AM"},
        // A nested layout starts with no last letter: its "mm" is the month.
        Expansion{"h dddddd", "0 01", "mm"}));

INSTANTIATE_TEST_SUITE_P(
    TimeOfDay, LayoutLanguage,
    ::testing::Values(
        Expansion{"dd.MM.yyyy hh", "01.01.1900 00"}, Expansion{"h", "0"},
        Expansion{"hh:nn:ss", "00:00:00"}, Expansion{"h n s", "0 0 0"},
        // "m" right after an "h" element is minutes; other characters in
        // between leave the last letter alone, other letters change it.
        Expansion{"hmm", "000"}, Expansion{"h:mm", "0:00"},
        Expansion{"h'x'm", "0x0"}, Expansion{"hmmmm", "000"},
        Expansion{"hdmm", "0101"}, Expansion{"hxm", "0x1"},
        Expansion{"mm:hh:mm:mm", "01:00:00:01"}));

INSTANTIATE_TEST_SUITE_P(
    TwelveHourForm, LayoutLanguage,
    ::testing::Values(
        Expansion{"h:mm am/pm", "12:00 am"}, Expansion{"HH AM/PM", "12 AM"},
        Expansion{"aM/Pm h", "aM 12"}, Expansion{"h A/P", "12 A"},
        Expansion{"h a/p", "12 a"}, Expansion{"h ampm", "12 AM"},
        Expansion{"AMPM hh", "AM 12"},
        // The lookahead ends at the next "h" and skips quoted text; the
        // first "a" outside quotes decides.
        Expansion{"h h am/pm", "0 12 am"}, Expansion{"h 'am/pm'", "0 am/pm"},
        Expansion{"h 'a' am/pm", "12 a am"},
        Expansion{"h aaa am/pm", "0 Mon am"},
        Expansion{"h x a am/pm", "0 x a am"},
        // An "a" that begins no element is copied, and is the last letter.
        Expansion{"a", "a"}, Expansion{"am", "a1"}, Expansion{"am/p", "a1.p"}));

INSTANTIATE_TEST_SUITE_P(
    QuotesAndCharacters, LayoutLanguage,
    ::testing::Values(
        Expansion{"d 'day of' mmmm", "1 day of January"},
        Expansion{"'dd", "dd"}, Expansion{"dd'", "01"}, Expansion{"'", ""},
        Expansion{"\"quoted\"", "quoted"}, Expansion{"'it''s'", "its"},
        Expansion{"'a\"b' \"c'd\"", "a\"b c'd"},
        Expansion{"'yyyy'yyyy", "yyyy1900"}, Expansion{"/:", ".:"},
        Expansion{"%d #x Q", "%1 #x Q"},
        Expansion{"\xC4\xE5\xED\xFC d", "\xC4\xE5\xED\xFC 1"},
        Expansion{"a\0d"sv,
                  "a\0"
                  "1"sv},
        Expansion{"", ""},
        // Era elements add nothing without an alternative calendar.
        Expansion{"[g][gg][e][eee]", "[][][][]"}));

TEST(FormatShortDate, DayTable) {
  DateSettings settings;
  settings.ShortDateLayout = "dd.MM.yyyy";
  settings.DateSeparatorChar = '.';
  const struct {
    DayNumber day;
    std::string_view text;
  } kCases[] = {
      {2, "01.01.1900"},       {0, "30.12.1899"},       {1, "31.12.1899"},
      {60, "28.02.1900"},      {61, "01.03.1900"},      {36585, "29.02.2000"},
      {-9998, "15.08.1872"},   {100000, "14.10.2173"},  {65536, "05.06.2079"},
      {-693593, "01.01.0001"}, {2958465, "31.12.9999"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FormatShortDate(settings, c.day), c.text) << "day " << c.day;
  }
}

TEST(FormatShortDate, Separators) {
  DateSettings settings;
  settings.ShortDateLayout = "m/d/yy h:n";
  EXPECT_EQ(FormatShortDate(settings, kMonday1January1900), "1/1/00 0:0");
  // An empty separator item gives the end-of-text mark, which adds nothing.
  settings.DateSeparatorChar = '\0';
  settings.TimeSeparatorChar = '\0';
  EXPECT_EQ(FormatShortDate(settings, kMonday1January1900), "1100 00");
}

TEST(FormatShortDate, DefaultSettingsGiveEmptyTextAndNoEra) {
  DateSettings settings;
  EXPECT_EQ(FormatShortDate(settings, kMonday1January1900), "");
  settings.ShortDateLayout = "g gg e ee eee";
  EXPECT_EQ(FormatShortDate(settings, kMonday1January1900), "    ");
}

// The exported set of element letters is the parser's: a run of three of
// any other letter is copied, and a run of three of one of them never is.
TEST(FormatShortDate, ElementLettersAreTheParsersOwn) {
  const MemoryLocale locale = MemoryLocale::English();
  DateSettings settings = LoadDateSettings(locale);
  for (char upper = 'A'; upper <= 'Z'; ++upper) {
    for (const char letter : {upper, static_cast<char>(upper - 'A' + 'a')}) {
      settings.ShortDateLayout = std::string(3, letter);
      const bool copied = FormatShortDate(settings, kMonday1January1900) ==
                          settings.ShortDateLayout;
      EXPECT_EQ(IsElementLetter(letter), !copied) << letter;
    }
  }
  EXPECT_EQ(kElementLetters.size(), 11u);
}

TEST(FormatShortDate, LoadedEnglishLocale) {
  const MemoryLocale locale = MemoryLocale::English();
  EXPECT_EQ(FormatShortDate(LoadDateSettings(locale), 12346), "19.10.1933");
}

// The era elements, with an alternative calendar that answers.
class EraElements : public ::testing::Test {
 protected:
  EraElements() {
    locale_.alt_calendar = {{"gg", "Meiji"}, {"yy", "07"}, {"yyyy", "0007"}};
  }
  DateSettings Settings(std::string_view layout) const {
    DateSettings settings = LoadDateSettings(locale_, form_);
    settings.ShortDateLayout = layout;
    settings.PrimaryLanguageId = primary_;
    settings.SubLanguageId = sub_;
    settings.LeadByteSet = lead_bytes_;
    return settings;
  }
  std::string Format(std::string_view layout) const {
    return FormatShortDate(Settings(layout), kMonday1January1900);
  }

  MemoryLocale locale_ = MemoryLocale::English();
  LocaleTextForm form_ = LocaleTextForm::kAnsi;
  std::uint16_t primary_ = 9;
  std::uint16_t sub_ = 1;
  std::bitset<256> lead_bytes_;
};

TEST_F(EraElements, NameAndYear) {
  EXPECT_EQ(Format("g|gg|ggg|e|ee|eee|eeee"),
            "Meiji|Meiji|Meiji|7|07|0007|0007");
}

TEST_F(EraElements, AskTheCurrentLocaleWithTheDateAtEachUse) {
  const DateSettings settings = Settings("g e");
  locale_.queries.clear();
  locale_.locale_id = 0x0411;  // the thread's locale changed since the load
  const int asks_before = locale_.locale_id_asks;
  EXPECT_EQ(FormatShortDate(settings, kMonday1January1900), "Meiji 7");
  EXPECT_EQ(locale_.locale_id_asks - asks_before, 2);
  EXPECT_EQ(locale_.queries, (std::vector<std::string>{"alt gg", "alt yy"}));
  ASSERT_EQ(locale_.alt_dates.size(), 2u);
  EXPECT_EQ(locale_.alt_dates[0].year, 1900);
  EXPECT_EQ(locale_.alt_dates[0].month, 1);
  EXPECT_EQ(locale_.alt_dates[0].day, 1);
}

TEST_F(EraElements, YearWithoutLeadingZeroRemovesOnlyOne) {
  locale_.alt_calendar["yy"] = "00";
  EXPECT_EQ(Format("e|ee"), "0|00");
  locale_.alt_calendar["yy"] = "12";
  EXPECT_EQ(Format("e"), "12");
  locale_.alt_calendar["yy"] = "";
  EXPECT_EQ(Format("[e]"), "[]");
}

TEST_F(EraElements, FailedQueryAddsNothing) {
  locale_.alt_calendar.clear();
  EXPECT_EQ(Format("[g][gg][e][ee][eee]"), "[][][][][]");
}

TEST_F(EraElements, ShortenedName) {
  const struct {
    std::uint16_t primary;
    std::uint16_t sub;
    std::string_view name;
    std::string_view shortened;
  } kCases[] = {
      {9, 1, "ABCD", "ABCD"},
      {34, 1, "ABCD", "ABCD"},
      // Traditional Chinese: characters 3 and 4 of a four-character name.
      {4, 1, "ABCD", "CD"},
      {4, 1, "ABC", "ABC"},
      {4, 1, "ABCDE", "ABCDE"},
      {4, 2, "ABCD", "ABCD"},
      // Japanese: the first character.
      {17, 1, "ABCD", "A"},
      {17, 4, "", ""},
  };
  for (const auto& c : kCases) {
    primary_ = c.primary;
    sub_ = c.sub;
    locale_.alt_calendar["gg"] = c.name;
    EXPECT_EQ(Format("g"), c.shortened)
        << c.primary << "/" << c.sub << " " << c.name;
    EXPECT_EQ(Format("gg"), c.name);
  }
}

TEST_F(EraElements, ShortenedNameKeepsWholeCharacters) {
  for (unsigned byte = 0x81; byte <= 0x9F; ++byte) lead_bytes_.set(byte);
  primary_ = 17;
  locale_.alt_calendar["gg"] = "\x96\xBE\x8E\xA1";  // two double-byte chars
  EXPECT_EQ(Format("g"), "\x96\xBE");
  primary_ = 4;
  locale_.alt_calendar["gg"] = "\x81\x40\x82\x41\x83\x42\x84\x43";
  EXPECT_EQ(Format("g"), "\x83\x42\x84\x43");

  lead_bytes_.reset();
  form_ = LocaleTextForm::kUtf8;
  primary_ = 17;
  locale_.alt_calendar["gg"] = "\xE5\xB9\xB3\xE6\x88\x90";  // 平成
  EXPECT_EQ(Format("g"), "\xE5\xB9\xB3");
  primary_ = 4;
  locale_.alt_calendar["gg"] =
      "\xE4\xB8\xAD\xE8\x8F\xAF\xE6\xB0\x91\xE5\x9C\x8B";  // 中華民國
  EXPECT_EQ(Format("g"), "\xE6\xB0\x91\xE5\x9C\x8B");
}

// The 256-byte area: what does not fit is dropped, and a character that does
// not fit whole is dropped with everything after it.
class Area : public ::testing::Test {
 protected:
  std::string Format(std::string_view layout) const {
    DateSettings copy = settings_;
    copy.ShortDateLayout = layout;
    return FormatShortDate(copy, kMonday1January1900);
  }
  DateSettings settings_;
};

TEST_F(Area, KeepsExactlyTheFirst256Bytes) {
  EXPECT_EQ(Format(Repeat("x", 300)), Repeat("x", 256));
  EXPECT_EQ(Format(Repeat("x", 256)), Repeat("x", 256));
  EXPECT_EQ(Format("'" + Repeat("x", 300)), Repeat("x", 256));
  EXPECT_EQ(Format(Repeat("x", 254) + "yyyy"), Repeat("x", 254) + "19");
  EXPECT_EQ(Format(Repeat("x", 255) + "mm/dd"), Repeat("x", 255) + "0");

  settings_.MonthFullNames[0] = Repeat("N", 100);
  const std::string names = Format("mmmm mmmm mmmm");
  EXPECT_EQ(names, (Repeat("N", 100) + " ").append(Repeat("N", 100) + " ") +
                       Repeat("N", 54));

  settings_.LongDateLayout = Repeat("z", 200);
  EXPECT_EQ(Format("dddddd dddddd"), Repeat("z", 200) + " " + Repeat("z", 55));
}

TEST_F(Area, KeepsDoubleByteCharactersWhole) {
  settings_.LeadByteSet.set(0x81);
  EXPECT_EQ(Format(Repeat("x", 254) + "\x81\x40z"),
            Repeat("x", 254) + "\x81\x40");
  EXPECT_EQ(Format(Repeat("x", 255) + "\x81\x40z"), Repeat("x", 255));
  EXPECT_EQ(Format("'" + Repeat("x", 255) + "\x81\x40z'"), Repeat("x", 255));
  // Inside a locale text too: five of the ten characters fit.
  settings_.MonthFullNames[0] = Repeat("\x81\x40", 10);
  EXPECT_EQ(Format(Repeat("x", 245) + "mmmm"),
            Repeat("x", 245) + Repeat("\x81\x40", 5));

  // Without the lead byte, the same bytes are two characters.
  settings_.LeadByteSet.reset();
  EXPECT_EQ(Format(Repeat("x", 255) + "\x81\x40z"), Repeat("x", 255) + "\x81");
}

TEST_F(Area, KeepsUtf8CharactersWhole) {
  settings_.TextForm = LocaleTextForm::kUtf8;
  const std::string zhe = "\xD0\x96";           // Ж
  const std::string euro = "\xE2\x82\xAC";      // €
  const std::string face = "\xF0\x9F\x98\x80";  // four bytes
  EXPECT_EQ(Format(Repeat("x", 254) + zhe + "z"), Repeat("x", 254) + zhe);
  EXPECT_EQ(Format(Repeat("x", 255) + zhe + "z"), Repeat("x", 255));
  EXPECT_EQ(Format(Repeat("x", 253) + euro), Repeat("x", 253) + euro);
  EXPECT_EQ(Format(Repeat("x", 254) + euro), Repeat("x", 254));
  EXPECT_EQ(Format(Repeat("x", 253) + face), Repeat("x", 253));
  EXPECT_EQ(Format("'" + Repeat("x", 255) + zhe + "'"), Repeat("x", 255));
  settings_.MonthFullNames[0] = Repeat("x", 250) + Repeat(zhe, 3);
  EXPECT_EQ(Format("xmmmm"), Repeat("x", 251) + Repeat(zhe, 2));
  // A broken sequence is cut as far as its bytes go.
  EXPECT_EQ(Format(Repeat("x", 255) + "\xE2\x82z"), Repeat("x", 255));
  EXPECT_EQ(Format(Repeat("x", 255) + "\x82\x82"), Repeat("x", 255) + "\x82");
}

TEST_F(Area, DoubleByteCharactersAreNoElements) {
  settings_.LeadByteSet.set(0x81);
  // The trail bytes "d", "'" and "a" belong to their lead byte.
  EXPECT_EQ(Format("\x81"
                   "d d"),
            "\x81"
            "d 1");
  EXPECT_EQ(Format("\x81'd"), "\x81'1");
  EXPECT_EQ(Format("'\x81'd'd"), "\x81'd1");
  EXPECT_EQ(Format("h \x81"
                   "am/pm"),
            "0 \x81"
            "a0/p1");
}

}  // namespace
}  // namespace zelvora
