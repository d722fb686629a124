// Qt back end: Qt's UTF-16 strings as the portable code takes them.
//
// Provides: a QString's units as a std::u16string_view, and a QString from
// UTF-16 units.
// Leaves out: every conversion; both sides are UTF-16.
#ifndef ZELVORA_PLATFORM_QT_QT_TEXT_H_
#define ZELVORA_PLATFORM_QT_QT_TEXT_H_

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

namespace zelvora::qt {

// Valid as long as the string it views.
inline std::u16string_view ViewOf(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}

inline QString QStringOf(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()),
                 static_cast<qsizetype>(text.size()));
}

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_TEXT_H_
