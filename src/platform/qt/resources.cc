#include "platform/qt/resources.h"

#include <QString>

// Registers the resources compiled into this static library; the macro has
// to be used outside any namespace.
static void RegisterZelvoraResources() { Q_INIT_RESOURCE(zelvora); }

namespace zelvora::qt {

QIcon AppIcon() {
  static const bool registered = (RegisterZelvoraResources(), true);
  static_cast<void>(registered);
  // The sizes a window manager and a task switcher show; the desktop's
  // launchers take the larger ones from the installed icon theme.
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    icon.addFile(QStringLiteral(":/zelvora/zelvora-%1.png").arg(size),
                 QSize(size, size));
  }
  return icon;
}

}  // namespace zelvora::qt
