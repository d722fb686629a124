// Qt back end: Windows locale identifiers for Qt's locales.
//
// Provides: the identifier of a QLocale, from the portable table by the
// locale's ISO language and territory codes.
// Leaves out: the table itself, which is the decoding core's.
#ifndef ZELVORA_PLATFORM_QT_LOCALE_IDS_H_
#define ZELVORA_PLATFORM_QT_LOCALE_IDS_H_

#include <QLocale>

#include "decode/locale_source.h"

namespace zelvora::qt {

LocaleId WindowsLocaleIdOf(const QLocale& locale);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_LOCALE_IDS_H_
