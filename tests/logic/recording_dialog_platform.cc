#include "recording_dialog_platform.h"

#include <string>

#include "ui/win_constants.h"

namespace zelvora::fakes {

void RecordingDialogPlatform::InitCommonControls() {
  log_.Record("InitCommonControls()");
}

WindowRect RecordingDialogPlatform::GetWindowRect(WindowHandle window) {
  log_.Record("GetWindowRect(" + HandleName(window) + ")");
  return window_rect;
}

std::int32_t RecordingDialogPlatform::GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      log_.Record("GetSystemMetrics(SM_CXSCREEN)");
      return screen_width;
    case SM_CYSCREEN:
      log_.Record("GetSystemMetrics(SM_CYSCREEN)");
      return screen_height;
    default:
      log_.Record("GetSystemMetrics(" + std::to_string(index) + ")");
      return 0;
  }
}

void RecordingDialogPlatform::SetWindowPos(WindowHandle window,
                                           WindowHandle insert_after,
                                           std::int32_t x, std::int32_t y,
                                           std::int32_t cx, std::int32_t cy,
                                           std::uint32_t flags) {
  log_.Record("SetWindowPos(" + HandleName(window) + ", " +
              HandleName(insert_after) + ", " + std::to_string(x) + ", " +
              std::to_string(y) + ", " + std::to_string(cx) + ", " +
              std::to_string(cy) + ", " + Hex(flags) + ")");
}

void RecordingDialogPlatform::SetDlgItemTextA(WindowHandle dialog, int id,
                                              std::string_view text,
                                              TextEncoding encoding) {
  log_.Record("SetDlgItemTextA(" + HandleName(dialog) + ", " +
              std::to_string(id) + ", " + Quoted(text) + ", " +
              (encoding == TextEncoding::kCp1251 ? "cp1251" : "locale") + ")");
  texts[id] = std::string(text);
}

std::string RecordingDialogPlatform::GetDlgItemTextA(WindowHandle dialog,
                                                     int id, int capacity) {
  log_.Record("GetDlgItemTextA(" + HandleName(dialog) + ", " +
              std::to_string(id) + ", " + std::to_string(capacity) + ")");
  if (on_read_text) on_read_text();
  if (capacity <= 0) return {};
  return texts[id].substr(0, static_cast<std::size_t>(capacity - 1));
}

WindowHandle RecordingDialogPlatform::GetDlgItem(WindowHandle dialog, int id) {
  log_.Record("GetDlgItem(" + HandleName(dialog) + ", " + std::to_string(id) +
              ")");
  if (id < 0 || static_cast<std::size_t>(id) >= sizeof item_tags) {
    return nullptr;
  }
  return &item_tags[id];
}

void RecordingDialogPlatform::SetFocus(WindowHandle window) {
  log_.Record("SetFocus(" + HandleName(window) + ")");
}

void RecordingDialogPlatform::EndDialog(WindowHandle dialog,
                                        std::intptr_t result) {
  log_.Record("EndDialog(" + HandleName(dialog) + ", " +
              std::to_string(result) + ")");
  ended = true;
  end_result = result;
}

void RecordingDialogPlatform::PostQuitMessage(int exit_code) {
  log_.Record("PostQuitMessage(" + std::to_string(exit_code) + ")");
}

void RecordingDialogPlatform::ShellExecuteA(WindowHandle owner,
                                            const char* verb, const char* file,
                                            const char* parameters,
                                            const char* directory,
                                            int show_command) {
  log_.Record("ShellExecuteA(" + HandleName(owner) + ", " + Quoted(verb) +
              ", " + Quoted(file) + ", " + Quoted(parameters) + ", " +
              Quoted(directory) + ", " + std::to_string(show_command) + ")");
}

}  // namespace zelvora::fakes
