// Qt back end: the user's locale for the date settings.
//
// Provides: the facts of a PatternLocaleSource (decode/pattern_locale.h)
// from one QLocale (the user's LC_TIME locale in the program): its short
// and long date formats and short time format, its AM text, its
// month names (Qt's format names) and weekday names, and the Windows locale
// identifier of its language and territory; every locale item the date
// settings read follows from them, as that header says.
// Leaves out: genitive month names apart from what Qt's format month names
// already are, and what PatternLocaleSource leaves out.
#ifndef ZELVORA_PLATFORM_QT_QT_LOCALE_SOURCE_H_
#define ZELVORA_PLATFORM_QT_QT_LOCALE_SOURCE_H_

#include <QLocale>

#include "decode/pattern_locale.h"

namespace zelvora::qt {

// The locale of the LC_TIME category, as QLocale::system() takes its date
// formats and names from it: LC_ALL, else LC_TIME, else LANG; "C" when none
// is set.
QLocale UserTimeLocale();

class QtLocaleSource : public PatternLocaleSource {
 public:
  explicit QtLocaleSource(const QLocale& locale);
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_LOCALE_SOURCE_H_
