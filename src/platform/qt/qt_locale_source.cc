#include "platform/qt/qt_locale_source.h"

#include <QByteArray>
#include <QString>

#include "decode/date_pattern.h"
#include "decode/locale_items.h"
#include "platform/qt/locale_ids.h"
#include "platform/qt/qt_text.h"

namespace zelvora::qt {

namespace {

// The platform's locale area holds 255 characters and the terminator.
constexpr std::size_t kMaxItemBytes = 255;
constexpr int kWeekdays = 7;
constexpr int kMonths = 12;

std::string Flag(bool value) { return value ? "1" : "0"; }

// `item` - `first` when `item` is one of `count` items from `first`.
std::optional<int> IndexIn(LocaleItem item, LocaleItem first, int count) {
  if (item < first || item >= first + static_cast<LocaleItem>(count)) {
    return std::nullopt;
  }
  return static_cast<int>(item - first);
}

}  // namespace

QLocale UserTimeLocale() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const QByteArray name = qgetenv(variable);
    if (!name.isEmpty()) return QLocale(QString::fromLatin1(name));
  }
  return QLocale::c();
}

QtLocaleSource::QtLocaleSource(const QLocale& locale)
    : locale_(locale), locale_id_(WindowsLocaleIdOf(locale)) {}

std::optional<std::string> QtLocaleSource::QueryLocaleText(
    LocaleId /*locale*/, LocaleItem item) const {
  std::optional<std::string> text = ItemText(item);
  if (text && text->size() > kMaxItemBytes) return std::nullopt;
  return text;
}

std::optional<char> QtLocaleSource::QueryLocaleChar(LocaleId locale,
                                                    LocaleItem item) const {
  // One byte and the terminator fit; a longer text (a multi-byte UTF-8
  // character among them) or an empty one gives no character.
  const std::optional<std::string> text = QueryLocaleText(locale, item);
  if (!text || text->size() != 1) return std::nullopt;
  return text->front();
}

char QtLocaleSource::SeparatorFor(LocaleItem item, char fallback) const {
  return QueryLocaleChar(locale_id_, item).value_or(fallback);
}

std::optional<std::string> QtLocaleSource::ItemText(LocaleItem item) const {
  const auto date_format = [this](QLocale::FormatType type,
                                  TwoDigitYear two_digit_year) {
    return TranslateDatePattern(
        ViewOf(locale_.dateFormat(type)), SeparatorFor(LOCALE_SDATE, '/'),
        SeparatorFor(LOCALE_STIME, ':'), two_digit_year);
  };
  // Read from the time format only for the items that come from it.
  const auto time = [this] {
    return TimeItemsOf(ViewOf(locale_.timeFormat(QLocale::ShortFormat)));
  };
  switch (item) {
    case LOCALE_SSHORTDATE:
      // Many short formats write the year in two digits, which cannot tell
      // 1900 from 2000; a birth date keeps all four.
      return date_format(QLocale::ShortFormat, TwoDigitYear::kFourDigits);
    case LOCALE_SLONGDATE:
      return date_format(QLocale::LongFormat, TwoDigitYear::kAsWritten);
    case LOCALE_SDATE:
      return FirstDateSeparator(
          ViewOf(locale_.dateFormat(QLocale::ShortFormat)));
    case LOCALE_STIME:
      return time().separator;
    case LOCALE_ITIME:
      return Flag(!time().twelve_hour);
    case LOCALE_ITLZERO:
      return Flag(time().hour_leading_zero);
    case LOCALE_ITIMEMARKPOSN:
      return Flag(time().marker_first);
    case LOCALE_S1159:
      return locale_.amText().toStdString();
    case LOCALE_S2359:
      return locale_.pmText().toStdString();
    case LOCALE_ICALENDARTYPE:
      return "1";  // Gregorian
    default:
      break;
  }
  // Qt counts weekdays from 1 = Monday, as the day-name items do.
  if (const auto day = IndexIn(item, LOCALE_SDAYNAME1, kWeekdays)) {
    return locale_.dayName(*day + 1, QLocale::LongFormat).toStdString();
  }
  if (const auto day = IndexIn(item, LOCALE_SABBREVDAYNAME1, kWeekdays)) {
    return locale_.dayName(*day + 1, QLocale::ShortFormat).toStdString();
  }
  if (const auto month = IndexIn(item, LOCALE_SMONTHNAME1, kMonths)) {
    return locale_.monthName(*month + 1, QLocale::LongFormat).toStdString();
  }
  if (const auto month = IndexIn(item, LOCALE_SABBREVMONTHNAME1, kMonths)) {
    return locale_.monthName(*month + 1, QLocale::ShortFormat).toStdString();
  }
  return std::nullopt;
}

}  // namespace zelvora::qt
