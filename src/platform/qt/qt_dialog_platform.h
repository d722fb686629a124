// Qt back end: the dialog-manager operations over Qt Widgets.
//
// Provides: every DialogPlatform operation on the windows of DialogWindow:
// the outer rectangle (window-manager frame included) and its placement in
// coordinates of the primary screen, whose top-left corner is (0, 0) as on
// the platform; the control texts with their conversion from CP1251 or the
// locale's UTF-8, and back to CP1251; the focus; the end of the dialog; and
// the "open" verb through an opener that tests replace.
// Leaves out: Z-order placement other than the top and SetWindowPos flags
// other than SWP_SHOWWINDOW. What every toolkit back end answers alike (the
// screen metric, "open", InitCommonControls and PostQuitMessage) is
// ui/toolkit_dialog_platform.h's.
#ifndef ZELVORA_PLATFORM_QT_QT_DIALOG_PLATFORM_H_
#define ZELVORA_PLATFORM_QT_QT_DIALOG_PLATFORM_H_

#include <QUrl>
#include <functional>

#include "ui/toolkit_dialog_platform.h"

namespace zelvora::qt {

// Opens a web address or a file with the desktop's handler; false when it
// could not.
using UrlOpener = std::function<bool(const QUrl&)>;

// QDesktopServices::openUrl (xdg-open on a Linux desktop).
UrlOpener DesktopUrlOpener();

class QtDialogPlatform : public ToolkitDialogPlatform {
 public:
  explicit QtDialogPlatform(UrlOpener opener = DesktopUrlOpener());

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

 protected:
  ScreenSize PrimaryScreenSize() override;
  void OpenWithHandler(const char* file) override;

 private:
  UrlOpener opener_;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_DIALOG_PLATFORM_H_
