// The command a WM_COMMAND message carries.
#ifndef ZELVORA_UI_COMMAND_ID_H_
#define ZELVORA_UI_COMMAND_ID_H_

#include <cstdint>

#include "ui/dialog_platform.h"

namespace zelvora {

// The identifier of the control or command: the low 16 bits of wParam. The
// high word holds the notification code, which names no command.
constexpr int CommandIdOf(WParam wparam) {
  return static_cast<int>(wparam & 0xFFFFu);
}

// The WM_COMMAND wParam of a control's command: its identifier in the low
// 16 bits, the notification code in the high ones.
constexpr WParam MakeCommandWParam(int id, std::uint16_t notification) {
  return (WParam{notification} << 16) | (static_cast<WParam>(id) & 0xFFFFu);
}

}  // namespace zelvora

#endif  // ZELVORA_UI_COMMAND_ID_H_
