// Qt back end: the Windows Cyrillic code page (CP1251), in which the
// program's own texts and the code text are single-byte strings.
//
// Provides: CP1251 to QString, and QString to CP1251 with "?" for every
// character the code page lacks, cut to a number of characters.
// Leaves out: best-fit mappings (a full-width digit is not a digit here) and
// every other code page.
#ifndef ZELVORA_PLATFORM_QT_CP1251_H_
#define ZELVORA_PLATFORM_QT_CP1251_H_

#include <QString>
#include <string>
#include <string_view>

namespace zelvora::qt {

QString Cp1251ToQString(std::string_view text);

// At most `max_chars` characters (code points, not UTF-16 units) of `text`,
// one byte each.
std::string QStringToCp1251(const QString& text, int max_chars);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_CP1251_H_
