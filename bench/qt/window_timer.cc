// Starts a program and measures it as a user sees it: the time until its
// first top-level window is mapped, the time until it has ended after Esc is
// sent to that window at once, and its peak resident memory.
//
//   window_timer PROGRAM [ARGUMENTS...]
//   prints: map_ms exit_ms peak_kib exit_code
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern char** environ;

namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xFF1B;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

xcb_keycode_t EscapeKeycode(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_keycode_t first = setup->min_keycode;
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)>
      mapping(xcb_get_keyboard_mapping_reply(
                  connection,
                  xcb_get_keyboard_mapping(connection, first, count), nullptr),
              &std::free);
  if (!mapping) return 0;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int per_keycode = mapping->keysyms_per_keycode;
  for (int i = 0; i < count * per_keycode; ++i) {
    if (keysyms[i] == kEscapeKeysym) {
      return static_cast<xcb_keycode_t>(first + i / per_keycode);
    }
  }
  return 0;
}

void SendKey(xcb_connection_t* connection, xcb_window_t window,
             xcb_keycode_t keycode) {
  for (const int type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
    xcb_key_press_event_t event{};
    event.response_type = static_cast<std::uint8_t>(type);
    event.detail = keycode;
    event.time = XCB_CURRENT_TIME;
    event.root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    event.event = window;
    event.child = XCB_WINDOW_NONE;
    event.same_screen = 1;
    xcb_send_event(connection, 1, window, XCB_EVENT_MASK_KEY_PRESS,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_flush(connection);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_timer PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fprintf(stderr, "window_timer: no X display\n");
    return 2;
  }
  const xcb_window_t root =
      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_keycode_t escape = EscapeKeycode(connection);
  xcb_flush(connection);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "window_timer: cannot start %s\n", argv[1]);
    return 2;
  }
  double map_ms = -1;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool mapped =
        (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
        reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect ==
            0;
    const xcb_window_t window =
        reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    std::free(event);
    if (mapped) {
      map_ms = MillisecondsSince(start);
      SendKey(connection, window, escape);
      break;
    }
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double exit_ms = MillisecondsSince(start);
  xcb_disconnect(connection);
  std::printf("%.1f %.1f %ld %d\n", map_ms, exit_ms, usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
