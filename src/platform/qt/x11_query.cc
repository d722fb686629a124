#include "platform/qt/x11_query.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstring>

namespace zelvora::qt {

namespace {

constexpr std::array<const char*, kAtomCount> kAtomNames{
    "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS"};

}  // namespace

X11Query::X11Query(xcb_connection_t* connection)
    : connection_(connection),
      root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    cookies[i] = xcb_intern_atom(
        connection_, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
        kAtomNames[i]);
  }
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection_, cookies[i], nullptr));
    atoms_[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
}

xcb_connection_t* X11Query::QtConnection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 == nullptr ? nullptr : x11->connection();
}

ReplyPtr<xcb_get_property_reply_t> X11Query::Property(
    xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
    std::uint32_t length) const {
  return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection_,
      xcb_get_property(connection_, 0, window, property, type, 0, length),
      nullptr));
}

xcb_window_t X11Query::WindowManagerCheck(xcb_window_t window) const {
  const auto reply =
      Property(window, Atom(kSupportingWmCheck), XCB_ATOM_WINDOW, 1);
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
    return XCB_WINDOW_NONE;
  }
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

bool X11Query::WindowManagerSupports(xcb_atom_t feature) const {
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

void X11Query::SendToRoot(xcb_window_t window, xcb_atom_t message) const {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = message;
  xcb_send_event(
      connection_, 0, root_,
      XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
      reinterpret_cast<const char*>(&event));
  xcb_flush(connection_);
}

}  // namespace zelvora::qt
