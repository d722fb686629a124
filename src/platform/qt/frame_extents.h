// Qt back end: the window manager's frame, before a window is mapped and
// whenever the window manager announces it.
//
// Provides: on X11, the frame extents that the window manager announces for
// a created but unmapped window when asked (_NET_REQUEST_FRAME_EXTENTS), so
// that the dialog can be centred with its frame before it is shown, and the
// extents it has set on a window at any time (_NET_FRAME_EXTENTS).
// Leaves out: Wayland and other platforms and window managers without these
// properties: all of these give no margins, and Qt's own frame geometry
// holds once the window is mapped.
#ifndef ZELVORA_PLATFORM_QT_FRAME_EXTENTS_H_
#define ZELVORA_PLATFORM_QT_FRAME_EXTENTS_H_

#include <QMargins>
#include <QWindow>
#include <optional>

namespace zelvora::qt {

// `window` must have been created (QWidget::winId()). Asks the window
// manager and waits for its answer, a second at most; no margins without
// one.
QMargins ExpectedFrameMargins(const QWindow& window);

// The frame the window manager has announced on `window` (created), if it
// has announced one.
std::optional<QMargins> AnnouncedFrameMargins(const QWindow& window);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_FRAME_EXTENTS_H_
