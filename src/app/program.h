// The program's lifecycle: start-up, RunProgram, the failure report and
// EndProgram, written once against ProcessPlatform.
#ifndef ZELVORA_APP_PROGRAM_H_
#define ZELVORA_APP_PROGRAM_H_

#include <cstdint>
#include <functional>

#include "app/failure_report.h"
#include "app/failure_trap.h"
#include "app/process_platform.h"
#include "decode/date_settings.h"
#include "decode/locale_source.h"
#include "ui/code_dialog.h"
#include "ui/dialog_platform.h"

namespace zelvora {

inline constexpr const char* kWindowClassName = "Zelvora";
inline constexpr const char* kDialogTemplateName = "ABOUTBOX";

// Holds all of the process's state: the instance handle, the window-class
// record, the one DateSettings record, the dialog's procedure and which
// failure handler is in force.
//
// Each step that waits for the user (the dialog, a message box) goes on in
// the continuation it hands the platform, and the program ends only through
// EndProgram. Where the platform's dialog blocks (Windows, Qt) nothing ever
// returns; on the web page, Main returns once the dialog is up, and the page's
// events carry the program on.
class Program final : public FailureTrap, private WindowProcedure {
 public:
  Program(ProcessPlatform& process, DialogPlatform& dialog,
          const LocaleSource& locale,
          LocaleTextForm text_form = LocaleTextForm::kAnsi);

  // The program entry: start-up, RunProgram, then EndProgram(0).
  void Main();

  // Registers the class and runs the dialog; once it is over, unregisters the
  // class and calls `then`. Ends the program with 255 when the class is
  // refused.
  void RunProgram(std::function<void()> then);

  // Shows the one failure message and ends the program with 1.
  [[noreturn]] void ReportFatalFailure(const Exception& failure,
                                       std::uintptr_t module_offset);

  // Runs the end steps in reverse order of start-up and ends the process.
  [[noreturn]] void EndProgram(std::uint32_t exit_code);

  std::intptr_t AppWindowProc(WindowHandle window, std::uint32_t message,
                              WParam wparam, LParam lparam);

  [[noreturn]] void OnFailure(const Exception& failure,
                              std::uintptr_t module_offset) override;
  [[noreturn]] void OnCurrentException(std::uintptr_t module_offset) override;

 private:
  // `step` with the catch of Main around it, for the steps that a platform
  // may run from its own events after Main has left.
  void Guarded(const std::function<void()>& step);

  std::intptr_t HandleMessage(WindowHandle window, std::uint32_t message,
                              WParam wparam, LParam lparam) override;

  ProcessPlatform& process_;
  DialogPlatform& dialog_;
  const LocaleSource& locale_;
  LocaleTextForm text_form_;
  InstanceHandle instance_ = nullptr;
  WindowClassRecord window_class_;
  DateSettings settings_;
  CodeDialog code_dialog_{dialog_, settings_};
  bool trap_installed_ = false;
  bool report_installed_ = false;
  // Set when a report (the failure report or the last-resort one) begins;
  // from then on a failure only runs the end steps, with this exit code.
  bool report_running_ = false;
  std::uint32_t report_exit_code_ = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_APP_PROGRAM_H_
