// Qt back end: the few X11 requests the back end makes itself, on Qt's own
// connection.
//
// Provides: the atoms of the window manager's frame, property reads, whether
// the running window manager supports a feature, and client messages to the
// root window. Only for builds with xcb (ZELVORA_HAVE_XCB).
// Leaves out: everything Qt does itself.
#ifndef ZELVORA_PLATFORM_QT_X11_QUERY_H_
#define ZELVORA_PLATFORM_QT_X11_QUERY_H_

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace zelvora::qt {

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

class X11Query {
 public:
  explicit X11Query(xcb_connection_t* connection);

  // Qt's connection, when the program runs on X11; otherwise nullptr.
  static xcb_connection_t* QtConnection();

  xcb_window_t Root() const { return root_; }
  xcb_atom_t Atom(AtomIndex index) const { return atoms_[index]; }

  ReplyPtr<xcb_get_property_reply_t> Property(xcb_window_t window,
                                              xcb_atom_t property,
                                              xcb_atom_t type,
                                              std::uint32_t length) const;

  // The one window the running window manager names on the root window and
  // on itself; none when no window manager runs.
  xcb_window_t WindowManagerCheck(xcb_window_t window) const;

  bool WindowManagerSupports(xcb_atom_t feature) const;

  void SendToRoot(xcb_window_t window, xcb_atom_t message) const;

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::array<xcb_atom_t, kAtomCount> atoms_{};
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_X11_QUERY_H_
