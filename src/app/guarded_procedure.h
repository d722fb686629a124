// A dialog procedure behind a platform's boundary (Qt's event loop, the web
// page's events), which carries no C++ exception: a failure that leaves the
// procedure goes to the trap in force, with the dialog still open, and no
// further.
#ifndef ZELVORA_APP_GUARDED_PROCEDURE_H_
#define ZELVORA_APP_GUARDED_PROCEDURE_H_

#include <cstdint>

#include "app/failure_boundary.h"
#include "app/failure_trap.h"
#include "ui/dialog_procedure.h"

namespace zelvora {

class GuardedProcedure final : public DialogProcedure {
 public:
  // `trap` is the platform's own record of the trap in force, read at each
  // failure.
  GuardedProcedure(DialogProcedure& procedure, FailureTrap* const& trap)
      : procedure_(procedure), trap_(trap) {}

  bool HandleMessage(WindowHandle dialog, std::uint32_t message, WParam wparam,
                     LParam lparam) override {
    try {
      return procedure_.HandleMessage(dialog, message, wparam, lparam);
    } catch (...) {
      HandOverCurrentFailure(trap_, 0);
    }
  }

 private:
  DialogProcedure& procedure_;
  FailureTrap* const& trap_;
};

}  // namespace zelvora

#endif  // ZELVORA_APP_GUARDED_PROCEDURE_H_
