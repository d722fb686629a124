// Where a failure meets a boundary it must not cross: a platform's caller of
// a dialog or window procedure, or an event loop that does not carry C++
// exceptions. The failure goes to the installed trap there, while the dialog
// is still open.
#ifndef ZELVORA_APP_FAILURE_BOUNDARY_H_
#define ZELVORA_APP_FAILURE_BOUNDARY_H_

#include <cstdint>

#include "app/failure_trap.h"

namespace zelvora {

// Call only inside a catch block: hands the exception being handled to
// `trap`, which reports it and ends the process. With no trap installed the
// process ends at once. Never returns.
[[noreturn]] void HandOverCurrentFailure(FailureTrap* trap,
                                         std::uintptr_t module_offset);

}  // namespace zelvora

#endif  // ZELVORA_APP_FAILURE_BOUNDARY_H_
