#include "platform/qt/frame_extents.h"

#include <QGuiApplication>

#if ZELVORA_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#endif

namespace zelvora::qt {

#if ZELVORA_HAVE_XCB

namespace {

// An idle window manager answers within a millisecond, a busy one can take
// hundreds; without the answer the dialog would be centred without its frame.
// The bound only matters for one that claims the request and never answers.
constexpr std::chrono::milliseconds kAnswerTimeout{1000};
constexpr std::chrono::milliseconds kPollInterval{1};

struct FreeDeleter {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

enum AtomIndex : std::uint8_t {
  kSupported,
  kSupportingWmCheck,
  kRequestFrameExtents,
  kFrameExtents,
  kAtomCount,
};
constexpr std::array<const char*, kAtomCount> kAtomNames{
    "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS"};

class X11Query {
 public:
  explicit X11Query(xcb_connection_t* connection)
      : connection_(connection),
        root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {
    std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      cookies[i] = xcb_intern_atom(
          connection_, 0,
          static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
          kAtomNames[i]);
    }
    for (std::size_t i = 0; i < kAtomCount; ++i) {
      const ReplyPtr<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(connection_, cookies[i], nullptr));
      atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
  }

  xcb_window_t Root() const { return root_; }
  xcb_atom_t Atom(AtomIndex index) const { return atoms_[index]; }

  ReplyPtr<xcb_get_property_reply_t> Property(xcb_window_t window,
                                              xcb_atom_t property,
                                              xcb_atom_t type,
                                              std::uint32_t length) const {
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, property, type, 0, length),
        nullptr));
  }

  // The one window the running window manager names on the root window and
  // on itself; none when no window manager runs.
  xcb_window_t WindowManagerCheck(xcb_window_t window) const {
    const auto reply =
        Property(window, Atom(kSupportingWmCheck), XCB_ATOM_WINDOW, 1);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
      return XCB_WINDOW_NONE;
    }
    return *static_cast<const xcb_window_t*>(
        xcb_get_property_value(reply.get()));
  }

  bool WindowManagerSupports(xcb_atom_t feature) const {
    const xcb_window_t check = WindowManagerCheck(root_);
    if (check == XCB_WINDOW_NONE || WindowManagerCheck(check) != check) {
      return false;
    }
    const auto reply = Property(root_, Atom(kSupported), XCB_ATOM_ATOM, 4096);
    if (!reply) return false;
    const auto* atoms =
        static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
  }

  void SendToRoot(xcb_window_t window, xcb_atom_t message) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = message;
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::array<xcb_atom_t, kAtomCount> atoms_{};
};

}  // namespace

QMargins ExpectedFrameMargins(const QWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  const X11Query query(x11->connection());
  if (!query.WindowManagerSupports(query.Atom(kRequestFrameExtents))) {
    return {};
  }
  const auto id = static_cast<xcb_window_t>(window.winId());
  query.SendToRoot(id, query.Atom(kRequestFrameExtents));
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  do {
    const auto reply =
        query.Property(id, query.Atom(kFrameExtents), XCB_ATOM_CARDINAL, 4);
    if (reply && xcb_get_property_value_length(reply.get()) == 16) {
      // Left, right, top, bottom, in device pixels.
      const auto* extents = static_cast<const std::uint32_t*>(
          xcb_get_property_value(reply.get()));
      const qreal ratio = window.devicePixelRatio();
      const auto scaled = [ratio](std::uint32_t pixels) {
        return qRound(static_cast<qreal>(pixels) / ratio);
      };
      return {scaled(extents[0]), scaled(extents[2]), scaled(extents[1]),
              scaled(extents[3])};
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return {};
}

#else

QMargins ExpectedFrameMargins(const QWindow& /*window*/) { return {}; }

#endif

}  // namespace zelvora::qt
