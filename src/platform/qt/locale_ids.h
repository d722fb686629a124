// Qt back end: Windows locale identifiers for Qt's locales.
//
// Provides: the identifier of a locale's language and territory for the
// common languages, the language's main territory where the territory is
// not in the table, and English (United States) for every other language.
// Leaves out: sort orders and scripts (the identifier's sort bits stay 0).
#ifndef ZELVORA_PLATFORM_QT_LOCALE_IDS_H_
#define ZELVORA_PLATFORM_QT_LOCALE_IDS_H_

#include <QLocale>

#include "decode/locale_source.h"

namespace zelvora::qt {

LocaleId WindowsLocaleIdOf(const QLocale& locale);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_LOCALE_IDS_H_
