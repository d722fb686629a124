// Qt back end: what other X clients do to one of the program's windows.
//
// Provides: on X11, while it lives, a watch over one created window that
// reports its destruction by another client (DestroyNotify), every frame the
// window manager announces on it (_NET_FRAME_EXTENTS) and every change of its
// place (ConfigureNotify, ReparentNotify), as Qt receives them; Qt handles
// the events as before.
// Leaves out: Wayland and other platforms, where it reports nothing, and
// every other event.
// Also: where the X server has a window at the moment.
#ifndef ZELVORA_PLATFORM_QT_WINDOW_WATCH_H_
#define ZELVORA_PLATFORM_QT_WINDOW_WATCH_H_

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPoint>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <optional>

namespace zelvora::qt {

class WindowWatch : public QAbstractNativeEventFilter {
 public:
  struct Handlers {
    // The window is gone; called once.
    std::function<void()> destroyed;
    // The window manager has announced a frame for the window, or the
    // window has been moved, resized or reparented (framed).
    std::function<void()> placement_changed;
  };

  // `window` must have been created (QWidget::winId()) and outlive the watch.
  WindowWatch(const QWindow& window, Handlers handlers);
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  ~WindowWatch() override;

  bool nativeEventFilter(const QByteArray& event_type, void* message,
                         qintptr* result) override;

 private:
  void PlacementChanged();

  WId window_;
  Handlers handlers_;
  std::uint32_t frame_atom_ = 0;
  bool destroyed_ = false;
};

// Where the X server has the client area of `window` (created) now, in
// global coordinates: what the window manager and the user have made of the
// program's placement, whatever Qt has yet heard of it.
std::optional<QPoint> PositionOnScreen(const QWindow& window);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_WINDOW_WATCH_H_
