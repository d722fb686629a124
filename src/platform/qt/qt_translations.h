// Qt back end: Qt's own texts in the user's interface language.
//
// Provides: Qt's translations (qtbase) for the interface languages of the
// user's environment (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as every
// Qt program reads them), so that the standard buttons of the failure report
// read as in the desktop's other Qt boxes.
// Leaves out: the program's own texts, which are Russian whatever the
// language, and LC_TIME, which shapes only the date.
#ifndef ZELVORA_PLATFORM_QT_QT_TRANSLATIONS_H_
#define ZELVORA_PLATFORM_QT_QT_TRANSLATIONS_H_

#include <QLocale>
#include <QTranslator>

namespace zelvora::qt {

class QtTranslations {
 public:
  // Installs the translation for `languages` (their uiLanguages), when Qt has
  // one; without one Qt keeps its English texts.
  explicit QtTranslations(const QLocale& languages = QLocale::system());
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;
  ~QtTranslations();

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_TRANSLATIONS_H_
