// The dialog manager's steps, each ending in a focus change or a message.
#include "ui/dialog_manager.h"

#include <cstddef>

#include "ui/command_id.h"
#include "ui/dialog_keyboard.h"
#include "ui/win_constants.h"

namespace zelvora {

void DialogManager::Initialize(LParam init_param) {
  const int first = FirstTabStop(layout_.controls);
  const WindowHandle focus =
      first < 0 ? nullptr : widgets_.ControlHandle(first);
  if (procedure_.HandleMessage(widgets_.DialogHandle(), WM_INITDIALOG,
                               reinterpret_cast<WParam>(focus), init_param) &&
      first >= 0) {
    widgets_.FocusControl(first, FocusCause::kProgram);
  }
}

void DialogManager::Notify(int index, std::uint16_t notification) {
  if (index < 0 || static_cast<std::size_t>(index) >= layout_.controls.size()) {
    return;
  }
  procedure_.HandleMessage(
      widgets_.DialogHandle(), WM_COMMAND,
      MakeCommandWParam(layout_.controls[static_cast<std::size_t>(index)].id,
                        notification),
      reinterpret_cast<LParam>(widgets_.ControlHandle(index)));
}

bool DialogManager::Key(int focused, std::uint16_t key, bool shift) {
  const DialogKeyOutcome outcome =
      DialogKey(layout_.controls, focused, key, shift);
  switch (outcome.action) {
    case DialogKeyOutcome::Action::kFocus:
      widgets_.FocusControl(outcome.control, key != VK_TAB ? FocusCause::kArrow
                                             : shift ? FocusCause::kShiftTab
                                                     : FocusCause::kTab);
      return true;
    case DialogKeyOutcome::Action::kCommand:
      Command(outcome.command, BN_CLICKED);
      return true;
    case DialogKeyOutcome::Action::kNone:
      break;
  }
  // A key of the dialog manager's with nowhere to go is still its own.
  return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE ||
         (focused >= 0 &&
          static_cast<std::size_t>(focused) < layout_.controls.size() &&
          layout_.controls[static_cast<std::size_t>(focused)].control_class ==
              ControlClass::kButton);
}

void DialogManager::Cancel() { Command(IDCANCEL, BN_CLICKED); }

// A command by identifier carries the handle of the first control with it,
// as the platform's dialog manager sends it.
void DialogManager::Command(int id, std::uint16_t notification) {
  WindowHandle control = nullptr;
  for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
    if (layout_.controls[i].id == id) {
      control = widgets_.ControlHandle(static_cast<int>(i));
      break;
    }
  }
  procedure_.HandleMessage(widgets_.DialogHandle(), WM_COMMAND,
                           MakeCommandWParam(id, notification),
                           reinterpret_cast<LParam>(control));
}

}  // namespace zelvora
