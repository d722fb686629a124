// Qt back end: the resources built into the program.
//
// Provides: the application icon, at the sizes a window and a task bar ask
// for, drawn from the same picture as the Windows icon.
// Leaves out: the dialog layout and the string table, which are code.
#ifndef ZELVORA_PLATFORM_QT_RESOURCES_H_
#define ZELVORA_PLATFORM_QT_RESOURCES_H_

#include <QIcon>

namespace zelvora::qt {

QIcon AppIcon();

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_RESOURCES_H_
