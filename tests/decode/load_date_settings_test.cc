#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decode/date_settings.h"
#include "decode/locale_items.h"
#include "memory_locale.h"

namespace zelvora {
namespace {

using fakes::MemoryLocale;

TEST(LoadDateSettings, ReadsTheItemsInOrder) {
  const MemoryLocale locale = MemoryLocale::English();
  LoadDateSettings(locale);

  std::vector<std::string> expected = {"leads"};
  for (LocaleItem month = 0; month < 12; ++month) {
    expected.push_back(
        MemoryLocale::ItemName("text", LOCALE_SABBREVMONTHNAME1 + month));
    expected.push_back(
        MemoryLocale::ItemName("text", LOCALE_SMONTHNAME1 + month));
  }
  // Sunday is the locale's day 7; Monday to Saturday are days 1 to 6.
  for (const LocaleItem day : {6u, 0u, 1u, 2u, 3u, 4u, 5u}) {
    expected.push_back(
        MemoryLocale::ItemName("text", LOCALE_SABBREVDAYNAME1 + day));
    expected.push_back(MemoryLocale::ItemName("text", LOCALE_SDAYNAME1 + day));
  }
  for (const auto& [kind, item] :
       std::vector<std::pair<const char*, LocaleItem>>{
           {"char", LOCALE_SDATE},
           {"text", LOCALE_SSHORTDATE},
           {"text", LOCALE_ICALENDARTYPE},
           {"text", LOCALE_SLONGDATE},
           {"text", LOCALE_ICALENDARTYPE},
           {"char", LOCALE_STIME},
           {"text", LOCALE_S1159},
           {"text", LOCALE_ITLZERO},
           {"text", LOCALE_ITIME},
           {"text", LOCALE_ITIMEMARKPOSN},
       }) {
    expected.push_back(MemoryLocale::ItemName(kind, item));
  }
  EXPECT_EQ(locale.queries, expected);
}

TEST(LoadDateSettings, TakesTheLocalesTexts) {
  const MemoryLocale locale = MemoryLocale::English();
  const DateSettings settings = LoadDateSettings(locale, LocaleTextForm::kUtf8);
  EXPECT_EQ(settings.ShortDateLayout, "dd.MM.yyyy");
  EXPECT_EQ(settings.LongDateLayout, "d MMMM yyyy");
  EXPECT_EQ(settings.DateSeparatorChar, '.');
  EXPECT_EQ(settings.TimeSeparatorChar, ':');
  EXPECT_EQ(settings.AmText, "AM");
  EXPECT_EQ(settings.MonthAbbrevNames[0], "Jan");
  EXPECT_EQ(settings.MonthFullNames[11], "December");
  EXPECT_EQ(settings.WeekdayAbbrevNames[0], "Sun");
  EXPECT_EQ(settings.WeekdayFullNames[1], "Monday");
  EXPECT_EQ(settings.WeekdayFullNames[6], "Saturday");
  EXPECT_EQ(settings.PrimaryLanguageId, 9);
  EXPECT_EQ(settings.SubLanguageId, 1);
  EXPECT_EQ(settings.TextForm, LocaleTextForm::kUtf8);
  EXPECT_EQ(settings.Locale, &locale);
}

TEST(LoadDateSettings, FallbacksWhenEveryQueryFails) {
  MemoryLocale locale;
  const DateSettings settings = LoadDateSettings(locale);
  EXPECT_EQ(settings.ShortDateLayout, "m/d/yy");
  EXPECT_EQ(settings.LongDateLayout, "mmmm d, yyyy");
  EXPECT_EQ(settings.DateSeparatorChar, '/');
  EXPECT_EQ(settings.TimeSeparatorChar, ':');
  EXPECT_EQ(settings.AmText, "am");
  EXPECT_EQ(settings.ShortTimeLayout, "h:mm AMPM");
  EXPECT_EQ(settings.LongTimeLayout, "h:mm:ss AMPM");
  const std::array<std::string, 12> month_abbrev = {"Jan", "Feb", "Mar", "Apr",
                                                    "May", "Jun", "Jul", "Aug",
                                                    "Sep", "Oct", "Nov", "Dec"};
  EXPECT_EQ(settings.MonthAbbrevNames, month_abbrev);
  EXPECT_EQ(settings.MonthFullNames[0], "January");
  EXPECT_EQ(settings.MonthFullNames[8], "September");
  const std::array<std::string, 7> weekday_abbrev = {"Sun", "Mon", "Tue", "Wed",
                                                     "Thu", "Fri", "Sat"};
  EXPECT_EQ(settings.WeekdayAbbrevNames, weekday_abbrev);
  EXPECT_EQ(settings.WeekdayFullNames[0], "Sunday");
  EXPECT_EQ(settings.WeekdayFullNames[3], "Wednesday");
  EXPECT_TRUE(settings.LeadByteSet.none());
}

TEST(LoadDateSettings, EmptyTextsAreTakenExceptNames) {
  MemoryLocale locale = MemoryLocale::English();
  for (auto& [item, text] : locale.items) text.clear();
  const DateSettings settings = LoadDateSettings(locale);
  EXPECT_EQ(settings.ShortDateLayout, "");
  EXPECT_EQ(settings.LongDateLayout, "");
  EXPECT_EQ(settings.AmText, "");
  // The character query succeeds with the end-of-text mark alone.
  EXPECT_EQ(settings.DateSeparatorChar, '\0');
  EXPECT_EQ(settings.MonthFullNames[0], "January");
  EXPECT_EQ(settings.MonthAbbrevNames[6], "Jul");
  EXPECT_EQ(settings.WeekdayFullNames[0], "Sunday");
  // An empty number counts as 0: 12-hour time with the mark after it.
  EXPECT_EQ(settings.ShortTimeLayout, "h:mm AMPM");
}

TEST(LoadDateSettings, OneNameFallsBackAlone) {
  MemoryLocale locale = MemoryLocale::English();
  locale.items[LOCALE_SMONTHNAME1 + 1] = "";                   // February
  locale.items.erase(LOCALE_SABBREVMONTHNAME1 + 6);            // Jul
  locale.items.erase(LOCALE_SABBREVMONTHNAME1);                // Jan
  locale.items[LOCALE_SDAYNAME1 + 6] = std::string(256, 'S');  // too long
  const DateSettings settings = LoadDateSettings(locale);
  EXPECT_EQ(settings.MonthFullNames[1], "February");
  EXPECT_EQ(settings.MonthFullNames[2], "March");
  EXPECT_EQ(settings.MonthAbbrevNames[6], "Jul");
  EXPECT_EQ(settings.MonthAbbrevNames[0], "Jan");
  EXPECT_EQ(settings.WeekdayFullNames[0], "Sunday");
}

TEST(LoadDateSettings, SeparatorOfTwoCharactersFails) {
  MemoryLocale locale = MemoryLocale::English();
  locale.items[LOCALE_SDATE] = "--";
  locale.items[LOCALE_STIME] = "..";
  const DateSettings settings = LoadDateSettings(locale);
  EXPECT_EQ(settings.DateSeparatorChar, '/');
  EXPECT_EQ(settings.TimeSeparatorChar, ':');
}

TEST(LoadDateSettings, FallbackLayoutsPassTheEraTranslation) {
  MemoryLocale locale;
  locale.items[LOCALE_ICALENDARTYPE] = "3";
  const DateSettings settings = LoadDateSettings(locale);
  EXPECT_EQ(settings.ShortDateLayout, "m/d/ee");
  EXPECT_EQ(settings.LongDateLayout, "mmmm d, ee");
}

TEST(LoadDateSettings, LanguageFromTheLocaleId) {
  const struct {
    LocaleId id;
    std::uint16_t primary;
    std::uint16_t sub;
  } kCases[] = {
      {0x0409, 9, 1},
      {0x0422, 34, 1},
      {0x0804, 4, 2},
      {0x0404, 4, 1},
      {0x0411, 17, 1},
      {0x12340C0A, 0x0A, 3},
      {0xFFFF, 0x3FF, 0x3F},
      // No language in the low 16 bits: US English.
      {0x10000, 9, 1},
      {0, 9, 1},
  };
  for (const auto& c : kCases) {
    MemoryLocale locale;
    locale.locale_id = c.id;
    const DateSettings settings = LoadDateSettings(locale);
    EXPECT_EQ(settings.PrimaryLanguageId, c.primary) << std::hex << c.id;
    EXPECT_EQ(settings.SubLanguageId, c.sub) << std::hex << c.id;
    // Every query went to the thread's locale.
    for (const std::string& query : locale.queries) {
      EXPECT_EQ(query.find("wrong"), std::string::npos) << query;
    }
  }
}

TEST(LoadDateSettings, LeadBytesFromTheRanges) {
  auto lead_bytes = [](bool enabled, int count, std::vector<ByteRange> ranges) {
    MemoryLocale locale;
    locale.double_byte_leads.enabled = enabled;
    locale.double_byte_leads.range_count = count;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      locale.double_byte_leads.ranges[i] = ranges[i];
    }
    return LoadDateSettings(locale).LeadByteSet;
  };
  auto set_of = [](std::vector<ByteRange> ranges) {
    std::bitset<256> set;
    for (const ByteRange r : ranges) {
      for (unsigned b = r.first; b <= r.last; ++b) set.set(b);
    }
    return set;
  };
  const std::vector<ByteRange> shift_jis = {{0x81, 0x9F}, {0xE0, 0xFC}};
  EXPECT_EQ(lead_bytes(true, 2, shift_jis), set_of(shift_jis));
  EXPECT_EQ(lead_bytes(true, 2, shift_jis).count(), 31u + 29u);
  EXPECT_TRUE(lead_bytes(false, 2, shift_jis).none());
  EXPECT_EQ(lead_bytes(true, 1, shift_jis), set_of({{0x81, 0x9F}}));
  EXPECT_TRUE(lead_bytes(true, 0, shift_jis).none());
  EXPECT_TRUE(lead_bytes(true, -1, shift_jis).none());
  // A range whose last byte is below its first adds nothing.
  EXPECT_EQ(lead_bytes(true, 2, {{0x90, 0x80}, {0xFF, 0xFF}}),
            set_of({{0xFF, 0xFF}}));
  // At most six ranges are read.
  const std::vector<ByteRange> six = {{1, 1}, {2, 2}, {3, 3},
                                      {4, 4}, {5, 5}, {6, 6}};
  EXPECT_EQ(lead_bytes(true, 99, six), set_of(six));
}

TEST(LoadDateSettings, TimeLayouts) {
  const struct {
    std::optional<std::string_view> leading_zero, twenty_four_hour, mark_first;
    std::string_view short_layout, long_layout;
  } kCases[] = {
      {"0", "0", "0", "h:mm AMPM", "h:mm:ss AMPM"},
      {"1", "0", "0", "hh:mm AMPM", "hh:mm:ss AMPM"},
      {"0", "0", "1", "AMPM h:mm", "AMPM h:mm:ss"},
      {"0", "1", "0", "h:mm", "h:mm:ss"},
      {"1", "1", "1", "hh:mm", "hh:mm:ss"},
      {"2", "2", "0", "hh:mm", "hh:mm:ss"},
      {"01", "00", "007", "AMPM hh:mm", "AMPM hh:mm:ss"},
      // A failed query or a text that is no integer counts as 0.
      {std::nullopt, std::nullopt, std::nullopt, "h:mm AMPM", "h:mm:ss AMPM"},
      {"x", "1x", "-1", "h:mm AMPM", "h:mm:ss AMPM"},
  };
  for (const auto& c : kCases) {
    MemoryLocale locale = MemoryLocale::English();
    auto set = [&](LocaleItem item, std::optional<std::string_view> text) {
      if (text) {
        locale.items[item] = *text;
      } else {
        locale.items.erase(item);
      }
    };
    set(LOCALE_ITLZERO, c.leading_zero);
    set(LOCALE_ITIME, c.twenty_four_hour);
    set(LOCALE_ITIMEMARKPOSN, c.mark_first);
    const DateSettings settings = LoadDateSettings(locale);
    EXPECT_EQ(settings.ShortTimeLayout, c.short_layout);
    EXPECT_EQ(settings.LongTimeLayout, c.long_layout);
  }
}

}  // namespace
}  // namespace zelvora
