// The command a WM_COMMAND message carries.
#ifndef ZELVORA_UI_COMMAND_ID_H_
#define ZELVORA_UI_COMMAND_ID_H_

#include "ui/dialog_platform.h"

namespace zelvora {

// The identifier of the control or command: the low 16 bits of wParam. The
// high word holds the notification code, which names no command.
constexpr int CommandIdOf(WParam wparam) {
  return static_cast<int>(wparam & 0xFFFFu);
}

}  // namespace zelvora

#endif  // ZELVORA_UI_COMMAND_ID_H_
