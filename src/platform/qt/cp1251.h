// Qt back end: the CP1251 texts of the program as QStrings.
//
// Provides: CP1251 to QString and back, through the portable code page in
// the decoding core.
// Leaves out: everything about the code page itself, which is the core's.
#ifndef ZELVORA_PLATFORM_QT_CP1251_H_
#define ZELVORA_PLATFORM_QT_CP1251_H_

#include <QString>
#include <string>
#include <string_view>

namespace zelvora::qt {

QString Cp1251ToQString(std::string_view text);

// At most `max_chars` characters of `text`, one byte each, "?" for every
// character the code page lacks.
std::string QStringToCp1251(const QString& text, int max_chars);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_CP1251_H_
