#include "platform/web/web_dialog_platform.h"

#include <string>

#include "decode/cp1251.h"
#include "platform/web/web_dialog.h"
#include "ui/screen_geometry.h"
#include "ui/win_constants.h"

namespace zelvora::web {

namespace {

// The control `id` of the dialog behind `dialog`, or nullptr.
const WebDialog::Control* ControlOf(WindowHandle dialog, int id) {
  const WebDialog* window = WebDialog::FromHandle(dialog);
  return window == nullptr ? nullptr : window->ControlById(id);
}

}  // namespace

WindowRect WebDialogPlatform::GetWindowRect(WindowHandle window) {
  if (window == nullptr) return {};
  const PixelRect outer = page_.DialogRect();
  return RectFromOrigin(outer.left, outer.top, outer.width, outer.height);
}

ToolkitDialogPlatform::ScreenSize WebDialogPlatform::PrimaryScreenSize() {
  return {page_.DesktopWidth(), page_.DesktopHeight()};
}

void WebDialogPlatform::SetWindowPos(WindowHandle window,
                                     WindowHandle /*insert_after*/,
                                     std::int32_t x, std::int32_t y,
                                     std::int32_t cx, std::int32_t cy,
                                     std::uint32_t flags) {
  if (window == nullptr) return;
  page_.PlaceDialog({x, y, cx, cy}, (flags & SWP_SHOWWINDOW) != 0);
}

void WebDialogPlatform::SetDlgItemTextA(WindowHandle dialog, int id,
                                        std::string_view text,
                                        TextEncoding encoding) {
  const WebDialog::Control* control = ControlOf(dialog, id);
  if (control == nullptr) return;
  page_.SetText(control->index, encoding == TextEncoding::kCp1251
                                    ? Cp1251ToUtf8(text)
                                    : std::string(text));
}

std::string WebDialogPlatform::GetDlgItemTextA(WindowHandle dialog, int id,
                                               int capacity) {
  const WebDialog::Control* control = ControlOf(dialog, id);
  if (control == nullptr || capacity <= 0) return {};
  // The buffer keeps one place for the end-of-text mark.
  return Utf8ToCp1251(page_.Text(control->index),
                      static_cast<std::size_t>(capacity - 1));
}

WindowHandle WebDialogPlatform::GetDlgItem(WindowHandle dialog, int id) {
  const WebDialog::Control* control = ControlOf(dialog, id);
  return control == nullptr ? nullptr
                            : WebDialog::FromHandle(dialog)->HandleOf(*control);
}

void WebDialogPlatform::SetFocus(WindowHandle window) {
  if (window == nullptr) return;
  page_.Focus(static_cast<const WebDialog::Control*>(window)->index);
}

void WebDialogPlatform::EndDialog(WindowHandle dialog, std::intptr_t result) {
  if (WebDialog* window = WebDialog::FromHandle(dialog)) window->End(result);
}

void WebDialogPlatform::OpenWithHandler(const char* file) {
  page_.OpenInNewTab(file);
}

}  // namespace zelvora::web
