#include "platform/web/web_dialog.h"

#include <algorithm>
#include <string_view>

#include "ui/dialog_units.h"
#include "ui/win_constants.h"

namespace zelvora::web {

namespace {

PageControl KindOf(const ControlTemplate& control) {
  switch (control.control_class) {
    case ControlClass::kButton:
      return (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON
                 ? PageControl::kDefaultPushButton
                 : PageControl::kPushButton;
    case ControlClass::kEdit:
      return HasStyle(control.style, ES_READONLY) ? PageControl::kOutputField
                                                  : PageControl::kInputField;
    case ControlClass::kStatic:
      return HasStyle(control.style, SS_NOTIFY) ? PageControl::kPanel
                                                : PageControl::kLabel;
  }
  return PageControl::kLabel;
}

}  // namespace

WebDialog::WebDialog(const DialogTemplate& layout, const PageBridge& page)
    : layout_(layout), page_(page) {
  Build();
}

WebDialog::~WebDialog() { page_.RemoveDialog(); }

WebDialog* WebDialog::FromHandle(WindowHandle handle) {
  return static_cast<WebDialog*>(handle);
}

void WebDialog::Build() {
  const FontMeasures font = page_.MeasureFont();
  const DialogBaseUnits own_units =
      BaseUnitsFromMeasures(font.latin_letters_width, font.height);
  const TextWidthOf text_width = [this](std::string_view text) {
    return page_.TextWidth(text);
  };
  const DialogBaseUnits units =
      UnitsToFit(layout_, own_units, text_width, font.field_chrome);
  const DialogPixelRect client =
      DialogUnitsToPixels(units, 0, 0, layout_.cx, layout_.cy);
  page_.CreateDialog(layout_.caption, client.width, client.height);
  int index = 0;
  for (const ControlTemplate& control : layout_.controls) {
    const DialogPixelRect rect = DialogUnitsToPixels(
        units, control.x, control.y, control.cx, control.cy);
    const std::int32_t text_line =
        HoldsOnlyWhatFits(control)
            ? FieldTextLine(control, own_units, text_width, font.field_chrome)
            : 0;
    page_.AddControl(KindOf(control), control.text,
                     {rect.x, rect.y, rect.width, rect.height},
                     HasStyle(control.style, WS_TABSTOP), text_line);
    controls_.push_back({index++, &control});
  }
}

const WebDialog::Control* WebDialog::ControlById(int id) const {
  const auto found =
      std::find_if(controls_.begin(), controls_.end(),
                   [id](const Control& c) { return c.layout->id == id; });
  return found == controls_.end() ? nullptr : &*found;
}

WindowHandle WebDialog::HandleOf(const Control& control) const {
  return const_cast<Control*>(&control);
}

WindowHandle WebDialog::ControlHandle(int index) {
  if (index < 0 || index >= ControlCount()) return nullptr;
  return HandleOf(controls_[static_cast<std::size_t>(index)]);
}

void WebDialog::End(std::intptr_t result) {
  ended_ = true;
  result_ = result;
}

}  // namespace zelvora::web
