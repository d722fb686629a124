#include "platform/qt/frame_extents.h"

#if ZELVORA_HAVE_XCB
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/qt/x11_query.h"
#endif

namespace zelvora::qt {

#if ZELVORA_HAVE_XCB

namespace {

// An idle window manager answers within a millisecond, a busy one can take
// hundreds; an answer that comes later still places the dialog once it
// arrives (see DialogWindow::FrameKnown). The bound only matters for one
// that claims the request and never answers.
constexpr std::chrono::milliseconds kAnswerTimeout{1000};
constexpr std::chrono::milliseconds kPollInterval{1};

std::optional<QMargins> ReadFrameExtents(const X11Query& query,
                                         const QWindow& window) {
  const auto reply =
      query.Property(static_cast<xcb_window_t>(window.winId()),
                     query.Atom(kFrameExtents), XCB_ATOM_CARDINAL, 4);
  if (!reply || xcb_get_property_value_length(reply.get()) != 16) {
    return std::nullopt;
  }
  // Left, right, top, bottom, in device pixels.
  const auto* extents =
      static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const qreal ratio = window.devicePixelRatio();
  const auto scaled = [ratio](std::uint32_t pixels) {
    return qRound(static_cast<qreal>(pixels) / ratio);
  };
  return QMargins(scaled(extents[0]), scaled(extents[2]), scaled(extents[1]),
                  scaled(extents[3]));
}

}  // namespace

QMargins ExpectedFrameMargins(const QWindow& window) {
  xcb_connection_t* connection = X11Query::QtConnection();
  if (connection == nullptr) return {};
  const X11Query query(connection);
  if (!query.WindowManagerSupports(query.Atom(kRequestFrameExtents))) {
    return {};
  }
  query.SendToRoot(static_cast<xcb_window_t>(window.winId()),
                   query.Atom(kRequestFrameExtents));
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  do {
    if (const auto frame = ReadFrameExtents(query, window)) return *frame;
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

std::optional<QMargins> AnnouncedFrameMargins(const QWindow& window) {
  xcb_connection_t* connection = X11Query::QtConnection();
  if (connection == nullptr) return std::nullopt;
  return ReadFrameExtents(X11Query(connection), window);
}

#else

QMargins ExpectedFrameMargins(const QWindow& /*window*/) { return {}; }

std::optional<QMargins> AnnouncedFrameMargins(const QWindow& /*window*/) {
  return std::nullopt;
}

#endif

}  // namespace zelvora::qt
