#include "platform/qt/window_watch.h"

#include <QCoreApplication>
#include <utility>

#if ZELVORA_HAVE_XCB
#include "platform/qt/x11_query.h"
#endif

namespace zelvora::qt {

WindowWatch::WindowWatch(const QWindow& window, Handlers handlers)
    : window_(window.winId()), handlers_(std::move(handlers)) {
#if ZELVORA_HAVE_XCB
  xcb_connection_t* connection = X11Query::QtConnection();
  if (connection == nullptr) return;
  frame_atom_ = X11Query(connection).Atom(kFrameExtents);
  QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

WindowWatch::~WindowWatch() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool WindowWatch::nativeEventFilter(const QByteArray& event_type, void* message,
                                    qintptr* /*result*/) {
#if ZELVORA_HAVE_XCB
  if (event_type != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const auto window = static_cast<xcb_window_t>(window_);
  switch (event->response_type & 0x7F) {
    case XCB_DESTROY_NOTIFY: {
      const auto* destroy =
          static_cast<const xcb_destroy_notify_event_t*>(message);
      if (destroy->window == window && !destroyed_) {
        destroyed_ = true;
        if (handlers_.destroyed) handlers_.destroyed();
      }
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* property =
          static_cast<const xcb_property_notify_event_t*>(message);
      if (property->window == window && property->atom == frame_atom_ &&
          property->state == XCB_PROPERTY_NEW_VALUE) {
        PlacementChanged();
      }
      break;
    }
    case XCB_CONFIGURE_NOTIFY:
      if (static_cast<const xcb_configure_notify_event_t*>(message)->window ==
          window) {
        PlacementChanged();
      }
      break;
    case XCB_REPARENT_NOTIFY:
      if (static_cast<const xcb_reparent_notify_event_t*>(message)->window ==
          window) {
        PlacementChanged();
      }
      break;
    default:
      break;
  }
#else
  static_cast<void>(event_type);
  static_cast<void>(message);
#endif
  // Qt handles every event as it would without the watch.
  return false;
}

void WindowWatch::PlacementChanged() {
  if (!destroyed_ && handlers_.placement_changed) {
    handlers_.placement_changed();
  }
}

std::optional<QPoint> PositionOnScreen(const QWindow& window) {
#if ZELVORA_HAVE_XCB
  xcb_connection_t* connection = X11Query::QtConnection();
  if (connection == nullptr) return std::nullopt;
  const xcb_window_t root =
      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const ReplyPtr<xcb_translate_coordinates_reply_t> reply(
      xcb_translate_coordinates_reply(
          connection,
          xcb_translate_coordinates(connection,
                                    static_cast<xcb_window_t>(window.winId()),
                                    root, 0, 0),
          nullptr));
  if (!reply) return std::nullopt;
  const qreal ratio = window.devicePixelRatio();
  return QPoint(qRound(reply->dst_x / ratio), qRound(reply->dst_y / ratio));
#else
  static_cast<void>(window);
  return std::nullopt;
#endif
}

}  // namespace zelvora::qt
