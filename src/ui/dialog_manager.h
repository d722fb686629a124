// The part of the platform's dialog manager that a toolkit without one (Qt,
// the web page) lacks, written once over a small widget interface: the focus
// step after WM_INITDIALOG, Tab and Shift+Tab through the tab stops, the
// arrow keys within a button's group, Enter for the focused push button or
// else the default one, Esc and a close request as the cancel command, and
// each control's notifications as WM_COMMAND to the dialog procedure. The
// keyboard rules themselves are those of dialog_keyboard.h, from the styles
// of the layout table.
#ifndef ZELVORA_UI_DIALOG_MANAGER_H_
#define ZELVORA_UI_DIALOG_MANAGER_H_

#include <cstdint>

#include "ui/dialog_layout.h"
#include "ui/dialog_platform.h"
#include "ui/dialog_procedure.h"

namespace zelvora {

// Why a control gets the focus, for a toolkit whose field selects its text
// when the focus comes by Tab (as the platform's dialog manager does).
enum class FocusCause : std::uint8_t { kProgram, kTab, kShiftTab, kArrow };

// What the toolkit's dialog window does for the dialog manager. Controls are
// indexed in template order.
class DialogWidgets {
 public:
  virtual ~DialogWidgets() = default;
  virtual WindowHandle DialogHandle() = 0;
  // The handle of the control at `index`, as GetDlgItem gives it.
  virtual WindowHandle ControlHandle(int index) = 0;
  virtual void FocusControl(int index, FocusCause cause) = 0;
};

class DialogManager {
 public:
  // `procedure` gets every message; a platform that must stop failures at
  // its boundary hands in a guarded one (app/guarded_procedure.h).
  DialogManager(const DialogTemplate& layout, DialogWidgets& widgets,
                DialogProcedure& procedure)
      : layout_(layout), widgets_(widgets), procedure_(procedure) {}

  // WM_INITDIALOG with the first tab stop's handle as wParam; when the
  // procedure answers TRUE, that control gets the focus.
  void Initialize(LParam init_param);

  // The control at `index` sends `notification` (BN_CLICKED, STN_DBLCLK...).
  void Notify(int index, std::uint16_t notification);

  // A dialog key (VK_TAB, VK_RETURN, VK_ESCAPE or an arrow) while the
  // control at `focused` (-1: none) has the focus: moves the focus or sends
  // the command. False when the key is not the dialog manager's (the arrows
  // in an edit field): it then belongs to the control.
  bool Key(int focused, std::uint16_t key, bool shift);

  // A close request: the cancel command, as Esc gives it.
  void Cancel();

 private:
  void Command(int id, std::uint16_t notification);

  const DialogTemplate& layout_;
  DialogWidgets& widgets_;
  DialogProcedure& procedure_;
};

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_MANAGER_H_
