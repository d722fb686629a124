// A DialogPlatform that records every call in a CallLog and keeps the texts
// of the dialog's controls, so that a test sees what the user would see.
#ifndef ZELVORA_TESTS_LOGIC_RECORDING_DIALOG_PLATFORM_H_
#define ZELVORA_TESTS_LOGIC_RECORDING_DIALOG_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "call_log.h"
#include "ui/dialog_platform.h"

namespace zelvora::fakes {

class RecordingDialogPlatform : public DialogPlatform {
 public:
  explicit RecordingDialogPlatform(CallLog& log) : log_(log) {}

  // What GetWindowRect and GetSystemMetrics answer.
  WindowRect window_rect{0, 0, 441, 133};
  std::int32_t screen_width = 800;
  std::int32_t screen_height = 600;

  // The controls' texts by identifier, as single-byte texts.
  std::map<int, std::string> texts;

  // Runs inside GetDlgItemTextA before it answers: a platform call that
  // fails (throws) inside a command.
  std::function<void()> on_read_text;

  // Set by EndDialog: the modal loop is over.
  bool ended = false;
  std::intptr_t end_result = 0;

  void InitCommonControls() override;
  WindowRect GetWindowRect(WindowHandle window) override;
  std::int32_t GetSystemMetrics(int index) override;
  void SetWindowPos(WindowHandle window, WindowHandle insert_after,
                    std::int32_t x, std::int32_t y, std::int32_t cx,
                    std::int32_t cy, std::uint32_t flags) override;
  void SetDlgItemTextA(WindowHandle dialog, int id, std::string_view text,
                       TextEncoding encoding) override;
  std::string GetDlgItemTextA(WindowHandle dialog, int id,
                              int capacity) override;
  WindowHandle GetDlgItem(WindowHandle dialog, int id) override;
  void SetFocus(WindowHandle window) override;
  void EndDialog(WindowHandle dialog, std::intptr_t result) override;
  void PostQuitMessage(int exit_code) override;
  void ShellExecuteA(WindowHandle owner, const char* verb, const char* file,
                     const char* parameters, const char* directory,
                     int show_command) override;

 private:
  CallLog& log_;
};

}  // namespace zelvora::fakes

#endif  // ZELVORA_TESTS_LOGIC_RECORDING_DIALOG_PLATFORM_H_
