// Win32 back end: processor faults made into failures.
//
// Provides: a vectored exception handler that takes every processor fault
// (bad memory access, division by zero, overflow, stack overflow, privileged
// instruction, ...) raised in the program's own code before any frame
// handler can see it, and so before user32 could swallow one raised inside a
// window or dialog procedure; an unhandled-exception filter for faults
// raised elsewhere; both hand the fault to the installed FailureTrap as an
// EPlatformFault with its run-time error number. The report then runs on a
// stack of its own (a fiber made when the handler is installed), so a stack
// overflow still gets its message box.
// Leaves out: faults of other threads inside system code that their own
// handlers deal with; first-chance exceptions that are not faults.
#ifndef ZELVORA_PLATFORM_WIN32_FAULT_HANDLER_H_
#define ZELVORA_PLATFORM_WIN32_FAULT_HANDLER_H_

#include <windows.h>

#include <cstdint>

#include "app/failure_trap.h"

namespace zelvora::win32 {

// The run-time error number of an exception code: 216 memory access, 200
// division by zero, 201 array bounds, 202 stack overflow, 205 floating-point
// overflow, 206 underflow or denormal operand, 207 other floating-point
// faults, 215 integer overflow, 218 privileged instruction, 217 console
// interrupt, 255 anything else.
int RuntimeErrorNumberOf(std::uint32_t exception_code);

class FaultHandler {
 public:
  FaultHandler() = default;
  FaultHandler(const FaultHandler&) = delete;
  FaultHandler& operator=(const FaultHandler&) = delete;
  ~FaultHandler();

  // From now on hands every fault to `trap`; nullptr removes the handlers.
  // One handler is active in the process at a time.
  void Install(FailureTrap* trap);

 private:
  struct Fault {
    std::uint32_t code = 0;
    std::uintptr_t module_offset = 0;
    bool in_module = false;
  };

  void Start();
  void Stop();
  LONG Handle(const EXCEPTION_RECORD& record, bool last_chance);
  [[noreturn]] void Report();

  static LONG CALLBACK OnVectoredException(EXCEPTION_POINTERS* pointers);
  static LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers);
  static void CALLBACK ReportOnOwnStack(void* handler);

  // The C callbacks carry no context: they reach the installed handler here.
  static FaultHandler* active_;

  FailureTrap* trap_ = nullptr;
  HMODULE own_module_ = nullptr;
  DWORD thread_id_ = 0;
  void* vectored_handler_ = nullptr;
  LPTOP_LEVEL_EXCEPTION_FILTER previous_filter_ = nullptr;
  void* report_fiber_ = nullptr;
  bool converted_thread_ = false;
  bool reporting_ = false;
  Fault fault_;
};

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_FAULT_HANDLER_H_
