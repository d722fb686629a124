// Qt back end: the window manager's frame before a window is mapped.
//
// Provides: on X11, the frame extents that the window manager announces for
// a created but unmapped window when asked (_NET_REQUEST_FRAME_EXTENTS), so
// that the dialog can be centred with its frame before it is shown.
// Leaves out: Wayland and other platforms, window managers without the
// request, and frames that change after mapping: all of these give no
// margins, and Qt's own frame geometry holds once the window is mapped.
#ifndef ZELVORA_PLATFORM_QT_FRAME_EXTENTS_H_
#define ZELVORA_PLATFORM_QT_FRAME_EXTENTS_H_

#include <QMargins>
#include <QWindow>

namespace zelvora::qt {

// `window` must have been created (QWidget::winId()). Waits for the window
// manager's answer, a second at most.
QMargins ExpectedFrameMargins(const QWindow& window);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_FRAME_EXTENTS_H_
