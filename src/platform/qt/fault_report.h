// Qt back end: processor faults during the dialog end in the failure report.
//
// Provides: while installed, handlers for SIGSEGV, SIGBUS, SIGFPE and SIGILL,
// on a stack of their own so that a stack overflow is caught too. A handler
// does only async-signal-safe things: it starts a fresh copy of the program
// in its report mode, waits for it and ends the process with exit code 1.
// The copy shows the failure report over the dialog, which stays on the
// screen, frozen, behind it; the exit code of the copy is not looked at.
// Leaves out: faults while the handlers are not installed (the system's
// default action ends the process), other signals, and faults in the copy
// itself (it has no handlers).
#ifndef ZELVORA_PLATFORM_QT_FAULT_REPORT_H_
#define ZELVORA_PLATFORM_QT_FAULT_REPORT_H_

#include <QWindow>
#include <array>
#include <string>
#include <vector>

namespace zelvora::qt {

class FaultReport {
 public:
  FaultReport();
  FaultReport(const FaultReport&) = delete;
  FaultReport& operator=(const FaultReport&) = delete;
  ~FaultReport();

  // One instance is installed in the process at a time.
  void Install();
  void Remove();

  // The window the report stands over: the dialog, once it exists.
  void SetOwnerWindow(WId window);

  // Whether this process is the copy started by a handler.
  static bool IsReportProcess();
  // The window of the faulting process that the report stands over, or 0.
  static WId ReportOwner();

  // Only for the signal handler.
  [[noreturn]] void Report() const;

 private:
  std::vector<std::string> environment_;
  std::vector<char*> environment_pointers_;
  std::array<char, 64> owner_entry_{};
  std::vector<char> signal_stack_;
  bool installed_ = false;
};

#if ZELVORA_TEST_HOOKS
// The test build's trigger: raises the signal that ZELVORA_TEST_FAULT names
// ("segv" or "fpe"), when it names one.
void RaiseTestFault();
#endif

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_FAULT_REPORT_H_
