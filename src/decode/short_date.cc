// FormatShortDate: the expansion of the short-date layout for one day, at
// midnight (the day number carries no time of day).
#include "decode/short_date.h"

#include <optional>
#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/date_text_area.h"
#include "decode/day_number.h"
#include "decode/era_name.h"
#include "decode/layout_parser.h"
#include "decode/text_characters.h"

namespace zelvora {
namespace {

// Writes what each element of a layout adds into the shared area. A nested
// writer (inside "ddddd", "c", "t" and the like) expands no further layout.
class DateTextWriter {
 public:
  DateTextWriter(const DateSettings& settings, DayNumber day,
                 const CalendarDate& date, DateTextArea& area, bool nested)
      : settings_(settings),
        day_(day),
        date_(date),
        area_(area),
        nested_(nested) {}

  void OnText(std::string_view text) { area_.Append(text); }
  void OnDateSeparator() { AppendSeparator(settings_.DateSeparatorChar); }
  void OnTimeSeparator() { AppendSeparator(settings_.TimeSeparatorChar); }

  void OnYear(YearForm form) {
    if (form == YearForm::kTwoDigits) {
      area_.AppendNumber(date_.year % 100u, 2);
    } else {
      area_.AppendNumber(date_.year, 4);
    }
  }
  void OnMonthNumber(bool padded) {
    area_.AppendNumber(date_.month, padded ? 2 : 1);
  }
  void OnMonthName(bool full) {
    const auto& names =
        full ? settings_.MonthFullNames : settings_.MonthAbbrevNames;
    area_.Append(names[date_.month - 1u]);
  }
  void OnDayNumber(bool padded) {
    area_.AppendNumber(date_.day, padded ? 2 : 1);
  }
  void OnWeekdayName(bool full) {
    const auto& names =
        full ? settings_.WeekdayFullNames : settings_.WeekdayAbbrevNames;
    area_.Append(names[static_cast<std::size_t>(WeekdayOf(day_) - 1)]);
  }

  void OnLayout(NestedLayout which) {
    if (nested_) return;
    DateTextWriter inner(settings_, day_, date_, area_, /*nested=*/true);
    ParseLayout(LayoutText(which), CharacterRulesOf(settings_), inner);
  }

  void OnEraName(bool shortened) {
    const std::optional<std::string> name = AskAltCalendar("gg");
    if (!name) return;
    area_.Append(shortened ? ShortenedEraName(*name, settings_)
                           : std::string_view(*name));
  }
  void OnEraYear(EraYearForm form) {
    const std::optional<std::string> year =
        AskAltCalendar(form == EraYearForm::kFull ? "yyyy" : "yy");
    if (!year) return;
    std::string_view text = *year;
    if (form == EraYearForm::kNoLeadingZero && !text.empty() &&
        text.front() == '0') {
      text.remove_prefix(1);
    }
    area_.Append(text);
  }

  // The time is always midnight: hour 0, or 12 in the 12-hour form, and the
  // morning mark.
  void OnHour(bool padded, bool twelve_hour) {
    area_.Append(twelve_hour ? "12" : padded ? "00" : "0");
  }
  void OnMinute(bool padded) { area_.Append(padded ? "00" : "0"); }
  void OnSecond(bool padded) { area_.Append(padded ? "00" : "0"); }
  void OnAmPmMark(std::string_view morning_form) { area_.Append(morning_form); }
  void OnAmText() { area_.Append(settings_.AmText); }

 private:
  void AppendSeparator(char separator) {
    // A locale may give an empty separator; its end-of-text mark is no
    // character of the date.
    if (separator != '\0') area_.Append(std::string_view(&separator, 1));
  }

  std::string_view LayoutText(NestedLayout which) const {
    switch (which) {
      case NestedLayout::kShortDate:
        return settings_.ShortDateLayout;
      case NestedLayout::kLongDate:
        return settings_.LongDateLayout;
      case NestedLayout::kShortTime:
        return settings_.ShortTimeLayout;
      case NestedLayout::kLongTime:
        return settings_.LongTimeLayout;
    }
    return {};
  }

  // The alternative calendar is asked at each use, with the locale of the
  // moment; without a locale there is no era to write.
  std::optional<std::string> AskAltCalendar(const char* picture) const {
    if (settings_.Locale == nullptr) return std::nullopt;
    const LocaleSource& locale = *settings_.Locale;
    return locale.FormatAltCalendar(locale.CurrentLocaleId(),
                                    {date_.year, date_.month, date_.day},
                                    picture);
  }

  const DateSettings& settings_;
  DayNumber day_;
  const CalendarDate& date_;
  DateTextArea& area_;
  bool nested_;
};

}  // namespace

std::string FormatShortDate(const DateSettings& settings, DayNumber day) {
  const CalendarDate date = DayNumberToDate(day);
  DateTextArea area{CharacterRulesOf(settings)};
  DateTextWriter writer(settings, day, date, area, /*nested=*/false);
  ParseLayout(settings.ShortDateLayout, CharacterRulesOf(settings), writer);
  return area.Text();
}

}  // namespace zelvora
