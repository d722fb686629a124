#include "platform/web/web_dialog.h"

#include <algorithm>
#include <string_view>

#include "ui/code_dialog.h"
#include "ui/dialog_keyboard.h"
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

// An input field without ES_AUTOHSCROLL holds only what its width shows.
bool HoldsOnlyWhatFits(const ControlTemplate& control) {
  return control.control_class == ControlClass::kEdit &&
         !HasStyle(control.style, ES_AUTOHSCROLL) &&
         !HasStyle(control.style, ES_READONLY);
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

// The page font's own units, widened where the page font is wider than the
// template's: a one-line label shows its whole text, and the input field
// holds the sample code, as the template's font fits them.
DialogBaseUnits WebDialog::UnitsForPage(const FontMeasures& font) const {
  DialogBaseUnits units =
      BaseUnitsFromMeasures(font.latin_letters_width, font.height);
  for (const ControlTemplate& control : layout_.controls) {
    int needed = 0;
    if (IsOneLineLabel(control)) {
      needed = page_.TextWidth(control.text);
    } else if (HoldsOnlyWhatFits(control)) {
      needed = page_.TextWidth(kSampleCode) + font.field_chrome;
    }
    if (needed > 0) {
      units.horizontal =
          std::max(units.horizontal, HorizontalUnitToFit(needed, control.cx));
    }
  }
  return units;
}

void WebDialog::Build() {
  const FontMeasures font = page_.MeasureFont();
  const DialogBaseUnits own_units =
      BaseUnitsFromMeasures(font.latin_letters_width, font.height);
  const DialogBaseUnits units = UnitsForPage(font);
  const DialogPixelRect client =
      DialogUnitsToPixels(units, 0, 0, layout_.cx, layout_.cy);
  page_.CreateDialog(layout_.caption, client.width, client.height);
  int index = 0;
  for (const ControlTemplate& control : layout_.controls) {
    const DialogPixelRect rect = DialogUnitsToPixels(
        units, control.x, control.y, control.cx, control.cy);
    // The field takes as much text as its width holds in the font's own
    // units: the widening for the labels gives it no more characters. The
    // sample code always fits, as it does in the template's font.
    const std::int32_t text_line =
        HoldsOnlyWhatFits(control)
            ? std::max(
                  DialogUnitsToPixels(own_units, 0, 0, control.cx, control.cy)
                          .width -
                      font.field_chrome,
                  page_.TextWidth(kSampleCode))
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

WindowHandle WebDialog::FirstTabStop() const {
  const int index = zelvora::FirstTabStop(layout_.controls);
  if (index < 0) return nullptr;
  return HandleOf(controls_[static_cast<std::size_t>(index)]);
}

std::optional<WebDialog::Command> WebDialog::Translate(
    const PageMessage& message) const {
  const auto command_of = [this](int id, std::uint16_t notification) {
    const Control* control = ControlById(id);
    return Command{id, notification,
                   control == nullptr ? nullptr : HandleOf(*control)};
  };
  const bool known = message.control >= 0 &&
                     message.control < static_cast<int>(controls_.size());
  switch (message.kind) {
    case PageMessage::Kind::kCommand: {
      if (!known) return std::nullopt;
      const Control& control =
          controls_[static_cast<std::size_t>(message.control)];
      return Command{control.layout->id, message.code, HandleOf(control)};
    }
    case PageMessage::Kind::kKey: {
      const DialogKeyOutcome outcome =
          DialogKey(layout_.controls, known ? message.control : -1,
                    message.code, message.shift);
      switch (outcome.action) {
        case DialogKeyOutcome::Action::kFocus:
          page_.Focus(outcome.control);
          return std::nullopt;
        case DialogKeyOutcome::Action::kCommand:
          return command_of(outcome.command, BN_CLICKED);
        case DialogKeyOutcome::Action::kNone:
          return std::nullopt;
      }
      return std::nullopt;
    }
    case PageMessage::Kind::kNone:
      return std::nullopt;
  }
  return std::nullopt;
}

void WebDialog::End(std::intptr_t result) {
  ended_ = true;
  result_ = result;
}

}  // namespace zelvora::web
