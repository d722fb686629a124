// LoadDateSettings: reads the user's date settings from the locale once, in a
// fixed order, with a fallback for every query that fails.
#include "decode/date_settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "decode/era_layout.h"
#include "decode/locale_integer.h"
#include "decode/locale_items.h"

namespace zelvora {
namespace {

// English names, for a locale that gives none.
constexpr std::array<std::string_view, 12> kBuiltInMonthAbbrevNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kBuiltInMonthFullNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kBuiltInWeekdayAbbrevNames = {
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kBuiltInWeekdayFullNames = {
    "Sunday",   "Monday", "Tuesday", "Wednesday",
    "Thursday", "Friday", "Saturday"};

class SettingsReader {
 public:
  explicit SettingsReader(const LocaleSource& locale)
      : locale_(locale), id_(locale.CurrentLocaleId()) {}

  LocaleId id() const { return id_; }

  std::string Text(LocaleItem item, std::string_view fallback) const {
    std::optional<std::string> text = locale_.QueryLocaleText(id_, item);
    return text ? std::move(*text) : std::string(fallback);
  }

  // A name: the built-in one also replaces an empty text.
  std::string Name(LocaleItem item, std::string_view built_in) const {
    std::optional<std::string> text = locale_.QueryLocaleText(id_, item);
    return text && !text->empty() ? std::move(*text) : std::string(built_in);
  }

  char Char(LocaleItem item, char fallback) const {
    return locale_.QueryLocaleChar(id_, item).value_or(fallback);
  }

  bool NonZero(LocaleItem item) const {
    return ReadLocaleInteger(locale_, id_, item, 0) != 0;
  }

 private:
  const LocaleSource& locale_;
  LocaleId id_;
};

void ReadLanguage(LocaleId id, DateSettings& settings) {
  const auto language = static_cast<std::uint16_t>(id & 0xFFFF);
  if (language == 0) {
    settings.PrimaryLanguageId = LANG_ENGLISH;
    settings.SubLanguageId = SUBLANG_ENGLISH_US;
  } else {
    settings.PrimaryLanguageId = static_cast<std::uint16_t>(language & 0x3FF);
    settings.SubLanguageId = static_cast<std::uint16_t>(language >> 10);
  }
}

void ReadLeadBytes(const LocaleSource& locale, DateSettings& settings) {
  const DoubleByteLeads leads = locale.QueryDoubleByteLeads();
  if (!leads.enabled) return;
  const auto count = static_cast<std::size_t>(
      std::clamp(leads.range_count, 0, static_cast<int>(leads.ranges.size())));
  for (std::size_t i = 0; i < count; ++i) {
    const ByteRange range = leads.ranges[i];
    // A range whose last byte is below its first adds nothing.
    for (unsigned byte = range.first; byte <= range.last; ++byte) {
      settings.LeadByteSet.set(byte);
    }
  }
}

void ReadNames(const SettingsReader& reader, DateSettings& settings) {
  for (std::size_t month = 0; month < 12; ++month) {
    const auto offset = static_cast<LocaleItem>(month);
    settings.MonthAbbrevNames[month] = reader.Name(
        LOCALE_SABBREVMONTHNAME1 + offset, kBuiltInMonthAbbrevNames[month]);
    settings.MonthFullNames[month] =
        reader.Name(LOCALE_SMONTHNAME1 + offset, kBuiltInMonthFullNames[month]);
  }
  // The locale numbers its days from Monday (1) to Sunday (7); the settings
  // keep them from Sunday.
  for (std::size_t weekday = 0; weekday < 7; ++weekday) {
    const auto offset = static_cast<LocaleItem>(weekday == 0 ? 6 : weekday - 1);
    settings.WeekdayAbbrevNames[weekday] = reader.Name(
        LOCALE_SABBREVDAYNAME1 + offset, kBuiltInWeekdayAbbrevNames[weekday]);
    settings.WeekdayFullNames[weekday] = reader.Name(
        LOCALE_SDAYNAME1 + offset, kBuiltInWeekdayFullNames[weekday]);
  }
}

void BuildTimeLayouts(const SettingsReader& reader, DateSettings& settings) {
  const bool leading_zero = reader.NonZero(LOCALE_ITLZERO);
  const bool twenty_four_hour = reader.NonZero(LOCALE_ITIME);
  const bool mark_first = reader.NonZero(LOCALE_ITIMEMARKPOSN);
  const std::string_view hour = leading_zero ? "hh" : "h";
  std::string_view prefix;
  std::string_view suffix;
  if (!twenty_four_hour) {
    if (mark_first) {
      prefix = "AMPM ";
    } else {
      suffix = " AMPM";
    }
  }
  settings.ShortTimeLayout =
      std::string(prefix) + std::string(hour) + ":mm" + std::string(suffix);
  settings.LongTimeLayout =
      std::string(prefix) + std::string(hour) + ":mm:ss" + std::string(suffix);
}

}  // namespace

DateSettings LoadDateSettings(const LocaleSource& locale,
                              LocaleTextForm text_form) {
  DateSettings settings;
  settings.TextForm = text_form;
  settings.Locale = &locale;
  const SettingsReader reader(locale);

  ReadLanguage(reader.id(), settings);
  ReadLeadBytes(locale, settings);
  ReadNames(reader, settings);

  settings.DateSeparatorChar = reader.Char(LOCALE_SDATE, '/');
  settings.ShortDateLayout =
      TranslateEraLayout(reader.Text(LOCALE_SSHORTDATE, "m/d/yy"), settings);
  settings.LongDateLayout = TranslateEraLayout(
      reader.Text(LOCALE_SLONGDATE, "mmmm d, yyyy"), settings);
  settings.TimeSeparatorChar = reader.Char(LOCALE_STIME, ':');
  settings.AmText = reader.Text(LOCALE_S1159, "am");

  BuildTimeLayouts(reader, settings);
  return settings;
}

}  // namespace zelvora
