#include "platform/qt/qt_locale_source.h"

#include <QByteArray>
#include <QString>
#include <string>

#include "platform/qt/locale_ids.h"
#include "platform/qt/qt_text.h"

namespace zelvora::qt {

namespace {

std::u16string Units(const QString& text) {
  return std::u16string(ViewOf(text));
}

PatternLocaleFacts FactsOf(const QLocale& locale) {
  PatternLocaleFacts facts;
  facts.locale_id = WindowsLocaleIdOf(locale);
  facts.short_date = Units(locale.dateFormat(QLocale::ShortFormat));
  facts.long_date = Units(locale.dateFormat(QLocale::LongFormat));
  facts.short_time = Units(locale.timeFormat(QLocale::ShortFormat));
  facts.am = locale.amText().toStdString();
  facts.pm = locale.pmText().toStdString();
  // Qt counts months from 1 and weekdays from 1 = Monday, as the items do.
  for (int i = 0; i < 12; ++i) {
    const auto at = static_cast<std::size_t>(i);
    facts.month_names[at] =
        locale.monthName(i + 1, QLocale::LongFormat).toStdString();
    facts.month_abbrevs[at] =
        locale.monthName(i + 1, QLocale::ShortFormat).toStdString();
  }
  for (int i = 0; i < 7; ++i) {
    const auto at = static_cast<std::size_t>(i);
    facts.day_names[at] =
        locale.dayName(i + 1, QLocale::LongFormat).toStdString();
    facts.day_abbrevs[at] =
        locale.dayName(i + 1, QLocale::ShortFormat).toStdString();
  }
  return facts;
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
    : PatternLocaleSource(FactsOf(locale)) {}

}  // namespace zelvora::qt
