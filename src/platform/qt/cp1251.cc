#include "platform/qt/cp1251.h"

#include <algorithm>
#include <cstddef>

#include "decode/cp1251.h"
#include "platform/qt/qt_text.h"

namespace zelvora::qt {

QString Cp1251ToQString(std::string_view text) {
  return QStringOf(Cp1251ToUtf16(text));
}

std::string QStringToCp1251(const QString& text, int max_bytes) {
  return Utf16ToCp1251(ViewOf(text),
                       static_cast<std::size_t>(std::max(max_bytes, 0)));
}

}  // namespace zelvora::qt
