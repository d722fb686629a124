// Qt back end: processor faults during the dialog end in the failure report.
//
// Provides: while installed, handlers for SIGSEGV, SIGBUS, SIGFPE and SIGILL,
// on a stack of their own so that a stack overflow is caught too. A handler
// does only async-signal-safe things: it starts a fresh copy of the program
// in its report mode, waits for it and ends the process with exit code 1.
// The copy shows the failure report over the dialog, which stays on the
// screen, frozen, behind it, and the copy ends with the process. The copy
// learns that it is one over an inherited socket, whose other end this
// process holds and answers on while it waits: the environment alone never
// starts the report mode. When the copy cannot start or show the report, the
// report's text goes to standard error. Once a report is under way, in this
// process or in its copy, a fault ends that process at once with exit code
// 1: one report per run.
// Leaves out: faults while the handlers are not installed and no report is
// under way (the system's default action ends the process), and other
// signals.
#ifndef ZELVORA_PLATFORM_QT_FAULT_REPORT_H_
#define ZELVORA_PLATFORM_QT_FAULT_REPORT_H_

#include <sys/types.h>

#include <QWindow>
#include <array>
#include <atomic>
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

  // A report is showing in this process: from now on a fault only ends the
  // process, with exit code 1, whether or not the handlers were installed;
  // Remove no longer takes them away.
  void ReportStarted();

  // Whether this process is the copy that a handler of its parent started,
  // as the parent, the same program, confirms over the inherited socket.
  static bool IsReportProcess();
  // The window of the faulting process that the report stands over, or 0.
  static WId ReportOwner();

  // Only for the signal handlers.
  [[noreturn]] void OnFault();

 private:
  void InstallHandlers();
  [[noreturn]] void Report();
  [[noreturn]] void StartCopy(pid_t parent, int channel);

  std::vector<std::string> environment_;
  std::vector<char*> environment_pointers_;
  std::array<char, 64> owner_entry_{};
  // The copy's end of the socket, filled in by the child before it starts
  // the copy.
  std::array<char, 64> channel_entry_{};
  std::vector<char> signal_stack_;
  std::atomic<bool> reporting_{false};
  bool installed_ = false;
  bool handlers_installed_ = false;
};

#if ZELVORA_TEST_HOOKS
// The test build's trigger: raises the signal that ZELVORA_TEST_FAULT names
// ("segv" or "fpe"), when it names one.
void RaiseTestFault();
#endif

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_FAULT_REPORT_H_
