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

// `text` as a Windows program reads it from a control: up to its first NUL,
// one byte for each UTF-16 unit ("?" for each unit of a character the code
// page lacks), at most `max_bytes` of them.
std::string QStringToCp1251(const QString& text, int max_bytes);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_CP1251_H_
