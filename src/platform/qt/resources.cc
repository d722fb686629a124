#include "platform/qt/resources.h"

#include <QDir>
#include <QString>

// Registers the resources compiled into this static library; the macro has
// to be used outside any namespace.
static void RegisterZelvoraResources() { Q_INIT_RESOURCE(zelvora); }

namespace zelvora::qt {

QIcon AppIcon() {
  static const bool registered = (RegisterZelvoraResources(), true);
  static_cast<void>(registered);
  // Every size the build put in the resources (the ones a window manager
  // and a task switcher show); each file's size is read from the file. The
  // desktop's launchers take the larger ones from the installed icon theme.
  QIcon icon;
  const QDir directory(QStringLiteral(":/zelvora"));
  for (const QString& name : directory.entryList(QDir::Files)) {
    icon.addFile(directory.filePath(name));
  }
  return icon;
}

}  // namespace zelvora::qt
