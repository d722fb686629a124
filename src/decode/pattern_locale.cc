// Every locale item from the patterns and names of a PatternLocaleFacts.
#include "decode/pattern_locale.h"

#include <utility>

#include "decode/date_pattern.h"
#include "decode/locale_items.h"

namespace zelvora {

namespace {

std::string Flag(bool value) { return value ? "1" : "0"; }

// The name of `item` when it is one of the names from `first` on.
template <std::size_t kCount>
std::optional<std::string> NameIn(
    LocaleItem item, LocaleItem first,
    const std::array<std::string, kCount>& names) {
  if (item < first || item >= first + static_cast<LocaleItem>(kCount)) {
    return std::nullopt;
  }
  return names[item - first];
}

}  // namespace

PatternLocaleSource::PatternLocaleSource(PatternLocaleFacts facts)
    : facts_(std::move(facts)) {}

char PatternLocaleSource::SeparatorFor(LocaleItem item, char fallback) const {
  return QueryLocaleChar(facts_.locale_id, item).value_or(fallback);
}

std::optional<std::string> PatternLocaleSource::ItemText(
    LocaleItem item) const {
  const auto date = [this](const std::u16string& pattern,
                           TwoDigitYear two_digit_year) {
    return TranslateDatePattern(pattern, SeparatorFor(LOCALE_SDATE, '/'),
                                SeparatorFor(LOCALE_STIME, ':'),
                                two_digit_year);
  };
  const auto time = [this] { return TimeItemsOf(facts_.short_time); };
  switch (item) {
    case LOCALE_SSHORTDATE:
      // Many short formats write the year in two digits, which cannot tell
      // 1900 from 2000; a birth date keeps all four.
      return date(facts_.short_date, TwoDigitYear::kFourDigits);
    case LOCALE_SLONGDATE:
      return date(facts_.long_date, TwoDigitYear::kAsWritten);
    case LOCALE_SDATE:
      return FirstDateSeparator(facts_.short_date);
    case LOCALE_STIME:
      return time().separator;
    case LOCALE_ITIME:
      return Flag(!time().twelve_hour);
    case LOCALE_ITLZERO:
      return Flag(time().hour_leading_zero);
    case LOCALE_ITIMEMARKPOSN:
      return Flag(time().marker_first);
    case LOCALE_S1159:
      return facts_.am;
    case LOCALE_ICALENDARTYPE:
      return "1";  // Gregorian
    default:
      break;
  }
  if (auto name = NameIn(item, LOCALE_SDAYNAME1, facts_.day_names)) {
    return name;
  }
  if (auto name = NameIn(item, LOCALE_SABBREVDAYNAME1, facts_.day_abbrevs)) {
    return name;
  }
  if (auto name = NameIn(item, LOCALE_SMONTHNAME1, facts_.month_names)) {
    return name;
  }
  return NameIn(item, LOCALE_SABBREVMONTHNAME1, facts_.month_abbrevs);
}

}  // namespace zelvora
