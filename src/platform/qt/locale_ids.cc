#include "platform/qt/locale_ids.h"

#include <QString>
#include <string>

#include "decode/language_ids.h"

namespace zelvora::qt {

LocaleId WindowsLocaleIdOf(const QLocale& locale) {
  const std::string language =
      QLocale::languageToCode(locale.language()).toStdString();
  // A locale without a territory gives an empty code.
  const std::string territory =
      locale.territory() == QLocale::AnyTerritory
          ? std::string()
          : QLocale::territoryToCode(locale.territory()).toStdString();
  return zelvora::WindowsLocaleIdOf(language, territory);
}

}  // namespace zelvora::qt
