// The program's lifecycle: start-up, RunProgram, the two failure reports and
// EndProgram.
#include "app/program.h"

#include <cinttypes>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "ui/win_constants.h"

namespace zelvora {

namespace {

constexpr std::uint32_t kExitNormal = 0;
constexpr std::uint32_t kExitClassRefused = 255;

// Run-time error numbers of the last-resort report for failures that are not
// platform faults (those carry their own number).
constexpr int kRaisedFailureNumber = 217;
constexpr int kOutOfMemoryNumber = 203;

// What std::bad_alloc becomes on its way to the failure handlers.
class EOutOfMemory : public Exception {
 public:
  EOutOfMemory() : Exception("Out of memory") {}
};

int RuntimeErrorNumber(const Exception& failure) {
  if (const auto* fault = dynamic_cast<const EPlatformFault*>(&failure)) {
    return fault->RuntimeErrorNumber();
  }
  if (dynamic_cast<const EOutOfMemory*>(&failure) != nullptr) {
    return kOutOfMemoryNumber;
  }
  return kRaisedFailureNumber;
}

// "Runtime error 217 at 0040A1B2": the number in three digits, the offset in
// the module in eight upper-case hexadecimal digits (more only where a 64-bit
// offset needs them).
std::string RuntimeErrorText(int number, std::uintptr_t module_offset) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %08" PRIXPTR, number,
                module_offset);
  return text;
}

}  // namespace

Program::Program(ProcessPlatform& process, DialogPlatform& dialog,
                 const LocaleSource& locale, LocaleTextForm text_form)
    : process_(process),
      dialog_(dialog),
      locale_(locale),
      text_form_(text_form) {
  window_class_.style = 0;
  window_class_.window_procedure = this;
  window_class_.class_extra_bytes = 0;
  window_class_.window_extra_bytes = 0;
  window_class_.icon = nullptr;
  window_class_.cursor = nullptr;
  window_class_.background_brush = nullptr;
  window_class_.menu_name = "";  // an empty name, not an absent one
  window_class_.class_name = kWindowClassName;
}

void Program::Main() {
  // The platform's own boundaries (the dialog procedure's caller, processor
  // faults) hand their failures to the trap; this catch takes those raised on
  // the way to the dialog and back.
  Guarded([this] {
    instance_ = process_.GetModuleHandleA(nullptr);
    trap_installed_ = true;
    process_.InstallFailureTrap(this);
    report_installed_ = true;
    settings_ = LoadDateSettings(locale_, text_form_);
    RunProgram([this] { EndProgram(kExitNormal); });
  });
}

void Program::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
    OnCurrentException(0);
  }
}

void Program::RunProgram(std::function<void()> then) {
  window_class_.instance = instance_;
  if (process_.RegisterClassA(window_class_) == 0) {
    EndProgram(kExitClassRefused);
  }
  // When the dialog cannot be created it ends at once, and the program goes
  // on as after a normal close.
  process_.DialogBoxParamA(
      instance_, kDialogTemplateName, nullptr, code_dialog_, 0,
      [this, then = std::move(then)](std::intptr_t /*result*/) {
        Guarded([this, &then] {
          process_.UnregisterClassA(kWindowClassName, instance_);
          then();
        });
      });
}

void Program::ReportFatalFailure(const Exception& /*failure*/,
                                 std::uintptr_t /*module_offset*/) {
  // At most one report in the life of the process.
  if (report_running_) {
    EndProgram(report_exit_code_);
  }
  report_running_ = true;
  report_exit_code_ = kExitAfterReport;
  ShowFailureReport(process_, instance_,
                    [this](std::uint32_t exit_code) { EndProgram(exit_code); });
  // Not reached where the box was shown: it goes on in the continuation.
  EndProgram(report_exit_code_);
}

void Program::EndProgram(std::uint32_t exit_code) {
  // The end steps of start-up in reverse order. Each is marked done before it
  // runs, so that a failure inside one, which comes back here through a
  // report, runs only the steps still left.
  report_installed_ = false;
  // Nothing is released by hand: the settings and the class record belong to
  // this object, and a dialog still open behind a report may read them until
  // the process ends.
  if (trap_installed_) {
    trap_installed_ = false;
    process_.InstallFailureTrap(nullptr);
  }
  process_.ExitProcess(exit_code);
  // ExitProcess does not return; should a platform's do so, the process must
  // end all the same.
  std::terminate();
}

std::intptr_t Program::AppWindowProc(WindowHandle window, std::uint32_t message,
                                     WParam wparam, LParam lparam) {
  if (message == WM_DESTROY) {
    process_.PostQuitMessage(0);
    return 0;
  }
  return process_.DefWindowProcA(window, message, wparam, lparam);
}

std::intptr_t Program::HandleMessage(WindowHandle window, std::uint32_t message,
                                     WParam wparam, LParam lparam) {
  return AppWindowProc(window, message, wparam, lparam);
}

void Program::OnFailure(const Exception& failure,
                        std::uintptr_t module_offset) {
  if (report_running_) {
    EndProgram(report_exit_code_);
  }
  if (report_installed_) {
    ReportFatalFailure(failure, module_offset);
  }
  // The last-resort report: before the failure report is installed, or after
  // EndProgram has removed it.
  const int number = RuntimeErrorNumber(failure);
  report_running_ = true;
  report_exit_code_ = static_cast<std::uint32_t>(number);
  try {
    process_.MessageBoxA(
        nullptr, RuntimeErrorText(number, module_offset), "Error", 0,
        [this](int /*answer*/) { EndProgram(report_exit_code_); });
  } catch (...) {
    // As in the failure report: only the end steps are left.
  }
  EndProgram(report_exit_code_);
}

void Program::OnCurrentException(std::uintptr_t module_offset) {
  if (!std::current_exception()) {
    // Called outside a catch block: there is nothing to rethrow.
    OnFailure(Exception("Unknown failure"), module_offset);
  }
  try {
    throw;
  } catch (const Exception& failure) {
    OnFailure(failure, module_offset);
  } catch (const std::bad_alloc&) {
    OnFailure(EOutOfMemory(), module_offset);
  } catch (...) {
    OnFailure(Exception("Raised failure"), module_offset);
  }
}

}  // namespace zelvora
