// Qt back end: the user's locale for the date settings.
//
// Provides: every locale item the date settings read, from one QLocale (the
// user's LC_TIME locale in the program): the short and long date formats in
// the layout language (the short one with its two-digit year widened to four
// digits), the date separator (the first separator of the short
// format), the month and weekday names, the AM text, the time items derived
// from the locale's short time format, the Gregorian calendar type and a
// Windows locale identifier. Texts are UTF-8.
// Leaves out: double-byte lead bytes (UTF-8 has none), alternative calendars
// (FormatAltCalendar always fails, so era elements add nothing), native
// digits (numbers are written in ASCII digits), genitive month names apart
// from what Qt's format month names already are, and every other item (it
// fails).
#ifndef ZELVORA_PLATFORM_QT_QT_LOCALE_SOURCE_H_
#define ZELVORA_PLATFORM_QT_QT_LOCALE_SOURCE_H_

#include <QLocale>

#include "decode/locale_source.h"

namespace zelvora::qt {

// The locale of the LC_TIME category, as QLocale::system() takes its date
// formats and names from it: LC_ALL, else LC_TIME, else LANG; "C" when none
// is set.
QLocale UserTimeLocale();

class QtLocaleSource : public LocaleSource {
 public:
  explicit QtLocaleSource(const QLocale& locale);

  LocaleId CurrentLocaleId() const override { return locale_id_; }
  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const override;
  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const override;
  DoubleByteLeads QueryDoubleByteLeads() const override { return {}; }
  std::optional<std::string> FormatAltCalendar(
      LocaleId /*locale*/, const AltCalendarDate& /*date*/,
      const char* /*picture*/) const override {
    return std::nullopt;
  }

 private:
  std::optional<std::string> ItemText(LocaleItem item) const;
  char SeparatorFor(LocaleItem item, char fallback) const;

  QLocale locale_;
  LocaleId locale_id_;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_LOCALE_SOURCE_H_
