// Web back end: the dialog-manager operations over the page.
//
// Provides: every DialogPlatform operation on a WebDialog: the outer
// rectangle and its placement in pixels of the page's desktop area (the
// viewport, less the page's scroll bar), whose size stands for the screen;
// the control texts with their conversion from CP1251 or the locale's
// UTF-8, and back to CP1251; the focus; the end of the dialog; and the
// "open" verb as a new tab.
// Leaves out: Z-order placement other than the top and SetWindowPos flags
// other than SWP_SHOWWINDOW. What every toolkit back end answers alike (the
// screen metric, "open" as a new tab here, InitCommonControls and
// PostQuitMessage) is ui/toolkit_dialog_platform.h's.
#ifndef ZELVORA_PLATFORM_WEB_WEB_DIALOG_PLATFORM_H_
#define ZELVORA_PLATFORM_WEB_WEB_DIALOG_PLATFORM_H_

#include "platform/web/page_bridge.h"
#include "ui/toolkit_dialog_platform.h"

namespace zelvora::web {

class WebDialogPlatform final : public ToolkitDialogPlatform {
 public:
  explicit WebDialogPlatform(const PageBridge& page) : page_(page) {}

  WindowRect GetWindowRect(WindowHandle window) override;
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

 private:
  ScreenSize PrimaryScreenSize() override;
  void OpenWithHandler(const char* file) override;

  const PageBridge& page_;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_WEB_DIALOG_PLATFORM_H_
