// The outermost failure trap: where every failure that nothing handles goes.
#ifndef ZELVORA_APP_FAILURE_TRAP_H_
#define ZELVORA_APP_FAILURE_TRAP_H_

#include <cstdint>

#include "decode/exception.h"

namespace zelvora {

// A fault raised by the processor or the platform rather than by the program
// (bad memory access, division by zero, ...), made into a failure object.
// The number is the run-time error number of the last-resort report.
class EPlatformFault : public Exception {
 public:
  EPlatformFault(int runtime_error_number, std::string message)
      : Exception(std::move(message)),
        runtime_error_number_(runtime_error_number) {}
  int RuntimeErrorNumber() const noexcept { return runtime_error_number_; }

 private:
  int runtime_error_number_;
};

class FailureTrap {
 public:
  virtual ~FailureTrap() = default;

  // `failure` arose at `module_offset`, counted from the base of the module
  // that holds the address (0 when unknown). Never returns.
  [[noreturn]] virtual void OnFailure(const Exception& failure,
                                      std::uintptr_t module_offset) = 0;

  // Call only inside a catch block: classifies the exception being handled
  // (Exception as it is, std::bad_alloc as out of memory, anything else as a
  // raised failure) and hands it to OnFailure.
  [[noreturn]] virtual void OnCurrentException(
      std::uintptr_t module_offset) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_APP_FAILURE_TRAP_H_
