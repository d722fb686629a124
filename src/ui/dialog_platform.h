// The dialog-manager operations the dialog logic asks of a platform. The
// Windows back end maps each to the user32/comctl32/shell32 call of the same
// name; the Qt back end provides the same behaviour over Qt Widgets and the
// web back end over the page's elements (toolkit_dialog_platform.h holds
// what those two answer alike); tests record the calls.
//
// No operation reports a failure to the dialog logic: results that the logic
// does not look at are not returned.
#ifndef ZELVORA_UI_DIALOG_PLATFORM_H_
#define ZELVORA_UI_DIALOG_PLATFORM_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

// An opaque window handle: an HWND on Windows, a widget on Qt, a dialog or
// control object of the web back end's.
using WindowHandle = void*;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;

struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The encoding of a single-byte text handed to SetDlgItemTextA. The program's
// own texts are CP1251; the date text is in the locale's encoding (the ANSI
// code page on Windows, UTF-8 on Linux). The platform converts explicitly, so
// the Russian texts show as written whatever the system's code page.
enum class TextEncoding : std::uint8_t {
  kCp1251,
  kLocale,
};

class DialogPlatform {
 public:
  virtual ~DialogPlatform() = default;

  // First step of the dialog's initialisation. Nothing depends on its effect.
  virtual void InitCommonControls() = 0;

  // The window's outer rectangle, frame and caption included, in screen
  // pixels.
  virtual WindowRect GetWindowRect(WindowHandle window) = 0;

  // SM_CXSCREEN / SM_CYSCREEN: the primary screen's width / height in pixels.
  virtual std::int32_t GetSystemMetrics(int index) = 0;

  // Moves `window` so that its outer top-left corner is at (x, y), gives it
  // the outer size cx × cy and places it after `insert_after` in the Z order
  // (nullptr is HWND_TOP). `flags` SWP_SHOWWINDOW also shows it.
  virtual void SetWindowPos(WindowHandle window, WindowHandle insert_after,
                            std::int32_t x, std::int32_t y, std::int32_t cx,
                            std::int32_t cy, std::uint32_t flags) = 0;

  // Replaces the text of the dialog's control `id` by `text`.
  virtual void SetDlgItemTextA(WindowHandle dialog, int id,
                               std::string_view text,
                               TextEncoding encoding) = 0;

  // The text of the dialog's control `id`, cut to `capacity` - 1 characters
  // (the buffer keeps one place for the end-of-text mark), as CP1251; a
  // character CP1251 lacks becomes "?".
  virtual std::string GetDlgItemTextA(WindowHandle dialog, int id,
                                      int capacity) = 0;

  // The handle of the dialog's control `id`.
  virtual WindowHandle GetDlgItem(WindowHandle dialog, int id) = 0;

  // Gives `window` the keyboard focus.
  virtual void SetFocus(WindowHandle window) = 0;

  // Ends the dialog's modal loop with `result`; the dialog is then destroyed.
  virtual void EndDialog(WindowHandle dialog, std::intptr_t result) = 0;

  // Posts a quit request with `exit_code` to the thread's queue.
  virtual void PostQuitMessage(int exit_code) = 0;

  // Opens `file` with the user's handler for `verb`, synchronously. Null
  // `parameters` / `directory` mean none. The result is not reported.
  virtual void ShellExecuteA(WindowHandle owner, const char* verb,
                             const char* file, const char* parameters,
                             const char* directory, int show_command) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_PLATFORM_H_
