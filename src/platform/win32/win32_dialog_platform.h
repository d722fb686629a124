// Win32 back end: the dialog-manager operations over user32, comctl32 and
// shell32.
//
// Provides: every DialogPlatform operation as the Windows call of the same
// name. Texts go through the wide-character calls, converted explicitly
// (CP1251 or the ANSI code page to UTF-16 for SetDlgItemTextA, UTF-16 to
// CP1251 for GetDlgItemTextA), so the Russian texts show as written whatever
// the system's code page.
// ShellExecuteA initialises COM on its first use, as shell handlers may need.
// Leaves out: reporting results the dialog logic does not look at (the
// placement calls, the shell's answer).
#ifndef ZELVORA_PLATFORM_WIN32_WIN32_DIALOG_PLATFORM_H_
#define ZELVORA_PLATFORM_WIN32_WIN32_DIALOG_PLATFORM_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/dialog_platform.h"

namespace zelvora::win32 {

class Win32DialogPlatform final : public DialogPlatform {
 public:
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
  // `verb` and `file` are UTF-8 (ASCII in practice: "open" and the home
  // page's address) and are handed to ShellExecuteW.
  void ShellExecuteA(WindowHandle owner, const char* verb, const char* file,
                     const char* parameters, const char* directory,
                     int show_command) override;

 private:
  bool com_initialized_ = false;
};

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_WIN32_DIALOG_PLATFORM_H_
