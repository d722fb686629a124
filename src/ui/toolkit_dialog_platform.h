// The part of DialogPlatform that the back ends over a toolkit (Qt, the web
// page) answer the same way: no common control needs initialising, nothing
// reads a quit request from a queue once the dialog is over, the primary
// screen's size is the only system metric (screen_geometry.h), and of the
// shell's verbs only "open" does something: it opens the file or address
// with the user's own handler (other verbs do nothing).
#ifndef ZELVORA_UI_TOOLKIT_DIALOG_PLATFORM_H_
#define ZELVORA_UI_TOOLKIT_DIALOG_PLATFORM_H_

#include <cstdint>

#include "ui/dialog_platform.h"

namespace zelvora {

class ToolkitDialogPlatform : public DialogPlatform {
 public:
  void InitCommonControls() final {}
  std::int32_t GetSystemMetrics(int index) final;
  void PostQuitMessage(int /*exit_code*/) final {}
  void ShellExecuteA(WindowHandle owner, const char* verb, const char* file,
                     const char* parameters, const char* directory,
                     int show_command) final;

 protected:
  struct ScreenSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };

  // The primary screen's size in pixels (the page's desktop area on the web).
  virtual ScreenSize PrimaryScreenSize() = 0;

  // Opens `file` (UTF-8) with the user's handler; whether it opened is not
  // looked at.
  virtual void OpenWithHandler(const char* file) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_UI_TOOLKIT_DIALOG_PLATFORM_H_
