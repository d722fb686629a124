// What a platform's dialog manager calls for every message of the dialog.
#ifndef ZELVORA_UI_DIALOG_PROCEDURE_H_
#define ZELVORA_UI_DIALOG_PROCEDURE_H_

#include <cstdint>

#include "ui/dialog_platform.h"

namespace zelvora {

class DialogProcedure {
 public:
  virtual ~DialogProcedure() = default;

  // Called with every message the dialog receives, WM_INITDIALOG once after
  // all controls exist and before the dialog is shown. The result has the
  // platform's dialog-procedure meaning: TRUE handled, FALSE let the default
  // handling run (after WM_INITDIALOG, FALSE keeps the focus where the
  // procedure put it). Failures (Exception and its kin) propagate out of it:
  // the platform's caller catches them at its boundary and hands them to the
  // failure report without ending the dialog first.
  virtual bool HandleMessage(WindowHandle dialog, std::uint32_t message,
                             WParam wparam, LParam lparam) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_PROCEDURE_H_
