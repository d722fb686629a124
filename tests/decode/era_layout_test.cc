#include "decode/era_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/locale_items.h"
#include "memory_locale.h"

namespace zelvora {
namespace {

using fakes::MemoryLocale;

struct Translation {
  std::optional<std::string_view> calendar_type;  // nullopt: the query fails
  std::uint16_t primary_language;
  std::string_view layout;
  std::string_view translated;
};

void PrintTo(const Translation& t, std::ostream* out) {
  *out << "calendar " << t.calendar_type.value_or("(fails)") << ", language "
       << t.primary_language << ", " << ::testing::PrintToString(t.layout);
}

class TranslateEraLayoutTest : public ::testing::TestWithParam<Translation> {};

TEST_P(TranslateEraLayoutTest, Translates) {
  const Translation& t = GetParam();
  MemoryLocale locale = MemoryLocale::English();
  if (t.calendar_type) {
    locale.items[LOCALE_ICALENDARTYPE] = *t.calendar_type;
  } else {
    locale.items.erase(LOCALE_ICALENDARTYPE);
  }
  DateSettings settings;
  settings.Locale = &locale;
  settings.PrimaryLanguageId = t.primary_language;
  settings.LeadByteSet.set(0x81);
  EXPECT_EQ(TranslateEraLayout(t.layout, settings), t.translated);
}

INSTANTIATE_TEST_SUITE_P(
    EraCalendars, TranslateEraLayoutTest,
    ::testing::Values(Translation{"3", 9, "yyyy/MM/dd", "ee/MM/dd"},
                      Translation{"3", 9, "gg yy", "ggg ee"},
                      Translation{"3", 9, "GG YYYY Yy y Y", "ggg ee ee e e"},
                      Translation{"3", 9, "yyy yyyyy yyyyyy", "eee eee eeee"},
                      Translation{"3", 9, "g ggg gGg", "g gggg gggg"},
                      // No quotes in this scan: quoted letters change too.
                      Translation{"3", 9, "'yy'", "'ee'"},
                      Translation{"4", 9, "yy", "ee"},
                      Translation{"5", 9, "yy", "ee"},
                      Translation{"03", 9, "yy", "ee"},
                      // The era calendar wins over the language rule.
                      Translation{"3", 4, "gg yy", "ggg ee"},
                      // A lead byte keeps the byte after it.
                      Translation{"3", 9, "\x81y y", "\x81y e"},
                      Translation{"3", 9, "y\x81", "e\x81"}));

INSTANTIATE_TEST_SUITE_P(
    OtherCalendars, TranslateEraLayoutTest,
    ::testing::Values(Translation{"1", 4, "gg yyyy", " yyyy"},
                      Translation{"1", 17, "Gg/GyG", "/y"},
                      Translation{"1", 18, "ggee", "ee"},
                      Translation{"1", 4, "\x81g g", "\x81g "},
                      Translation{"1", 34, "gg yy", "gg yy"},
                      Translation{"1", 9, "gg yy", "gg yy"},
                      Translation{"2", 9, "gg yy", "gg yy"},
                      Translation{"6", 17, "gg yy", " yy"},
                      // A failed or unreadable calendar type counts as 1.
                      Translation{std::nullopt, 4, "gg yy", " yy"},
                      Translation{std::nullopt, 9, "gg yy", "gg yy"},
                      Translation{"x", 9, "gg yy", "gg yy"},
                      Translation{"", 9, "gg yy", "gg yy"},
                      Translation{" 3", 9, "gg yy", "gg yy"}));

TEST(TranslateEraLayout, WithoutLocaleOnlyTheLanguageCounts) {
  DateSettings settings;
  EXPECT_EQ(TranslateEraLayout("gg yy", settings), "gg yy");
  settings.PrimaryLanguageId = 17;
  EXPECT_EQ(TranslateEraLayout("gg yy", settings), " yy");
}

TEST(TranslateEraLayout, AsksTheCurrentLocale) {
  MemoryLocale locale = MemoryLocale::English();
  locale.items[LOCALE_ICALENDARTYPE] = "3";
  DateSettings settings;
  settings.Locale = &locale;
  locale.locale_id = 0x0411;
  EXPECT_EQ(TranslateEraLayout("yy", settings), "ee");
  EXPECT_EQ(locale.queries, (std::vector<std::string>{MemoryLocale::ItemName(
                                "text", LOCALE_ICALENDARTYPE)}));
}

}  // namespace
}  // namespace zelvora
