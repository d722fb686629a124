// The dialog manager's keyboard rules over a layout table: Tab and Shift+Tab
// through the tab stops in template order, the arrow keys between the
// controls of a button's group, Enter for the focused push button or else
// the default one, Esc for the cancel command. What each outcome does is
// dialog_manager.h's, which the Qt and web back ends use; the Windows
// program has the platform's own dialog manager.
#ifndef ZELVORA_UI_DIALOG_KEYBOARD_H_
#define ZELVORA_UI_DIALOG_KEYBOARD_H_

#include <cstdint>
#include <span>

#include "ui/dialog_layout.h"

namespace zelvora {

struct DialogKeyOutcome {
  enum class Action : std::uint8_t { kNone, kFocus, kCommand };
  Action action = Action::kNone;
  int control = -1;  // kFocus: the index of the control to focus
  int command = 0;   // kCommand: the identifier of the command
};

// What `key` does while the control at index `focused` (-1: none) has the
// focus. Controls are indexed in template order.
DialogKeyOutcome DialogKey(std::span<const ControlTemplate> controls,
                           int focused, std::uint16_t key, bool shift);

// The first tab stop in template order, or -1.
int FirstTabStop(std::span<const ControlTemplate> controls);

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_KEYBOARD_H_
