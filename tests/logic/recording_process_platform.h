// A ProcessPlatform that records every call in a CallLog and plays a scripted
// dialog.
//
// ExitProcess really ends the process: the fake is meant to run inside a
// child process (see child_process.h), which ends with the exit code while
// its parent reads the record. So the program under test keeps its
// catch (...) blocks exactly as shipped, and no test-only exception has to
// find its way through them.
#ifndef ZELVORA_TESTS_LOGIC_RECORDING_PROCESS_PLATFORM_H_
#define ZELVORA_TESTS_LOGIC_RECORDING_PROCESS_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/process_platform.h"
#include "call_log.h"
#include "recording_dialog_platform.h"

namespace zelvora::fakes {

// The module offset the fake hands the trap with a failure from the dialog.
inline constexpr std::uintptr_t kDialogFailureOffset = 0x1A2B;

// One event of the scripted dialog: a message to the dialog procedure, the
// user typing a text into the input field, or a processor fault with its
// run-time error number, which the platform hands to the trap itself (a fault
// is no C++ exception).
struct DialogStep {
  enum class Kind : std::uint8_t { kMessage, kTypeCode, kFault };
  Kind kind = Kind::kMessage;
  std::uint32_t message = 0;
  WParam wparam = 0;
  std::string text;
  int fault_number = 0;
};
DialogStep Send(std::uint32_t message, WParam wparam = 0);
DialogStep TypeCode(std::string text);
DialogStep Fault(int runtime_error_number);

class RecordingProcessPlatform : public ProcessPlatform {
 public:
  RecordingProcessPlatform(CallLog& log, RecordingDialogPlatform& dialog)
      : log_(log), dialog_(dialog) {}

  // The dialog: its steps run in order until EndDialog. Each message is
  // handed to the procedure inside a catch-all boundary that passes the
  // failure to the installed trap, as a real platform does.
  std::vector<DialogStep> dialog_script;
  bool dialog_creation_fails = false;

  std::uint16_t register_class_result = 0xC001;
  std::intptr_t default_window_proc_result = 0;
  std::map<std::uint32_t, std::string> string_table{
      {65511, "failure text"}, {65512, "Application Error"}};

  // Hooks, each run inside the call named (they may throw, or hand a failure
  // to the trap they are given).
  std::function<void(FailureTrap&)> on_trap_installed;
  std::function<void(FailureTrap&)> on_trap_removal;
  std::function<void()> on_register_class;
  std::function<void(FailureTrap* installed)> on_message_box;

  // The record as RegisterClassA was handed it.
  WindowClassRecord registered_class;

  InstanceHandle GetModuleHandleA(const char* module_name) override;
  std::uint16_t RegisterClassA(const WindowClassRecord& record) override;
  // The continuation runs at once, after the script.
  void DialogBoxParamA(InstanceHandle instance, const char* template_name,
                       WindowHandle owner, DialogProcedure& procedure,
                       LParam init_param, DialogEnded ended) override;
  bool UnregisterClassA(const char* class_name,
                        InstanceHandle instance) override;
  std::intptr_t DefWindowProcA(WindowHandle window, std::uint32_t message,
                               WParam wparam, LParam lparam) override;
  void PostQuitMessage(int exit_code) override;
  std::string LoadStringA(InstanceHandle instance, std::uint32_t id,
                          int capacity) override;
  // Closed at once with OK.
  void MessageBoxA(WindowHandle owner, std::string_view text,
                   std::string_view caption, std::uint32_t style,
                   MessageBoxClosed closed) override;
  [[noreturn]] void ExitProcess(std::uint32_t exit_code) override;
  void InstallFailureTrap(FailureTrap* trap) override;

 private:
  std::intptr_t RunDialog(DialogProcedure& procedure);
  void RunDialogStep(DialogProcedure& procedure, const DialogStep& step);

  CallLog& log_;
  RecordingDialogPlatform& dialog_;
  FailureTrap* trap_ = nullptr;
};

}  // namespace zelvora::fakes

#endif  // ZELVORA_TESTS_LOGIC_RECORDING_PROCESS_PLATFORM_H_
