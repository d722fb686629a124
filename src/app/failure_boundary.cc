#include "app/failure_boundary.h"

#include <cstdint>
#include <exception>

namespace zelvora {

void HandOverCurrentFailure(FailureTrap* trap, std::uintptr_t module_offset) {
  if (trap != nullptr) trap->OnCurrentException(module_offset);
  std::terminate();
}

}  // namespace zelvora
