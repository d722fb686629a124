#include "recording_process_platform.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "app/failure_boundary.h"
#include "app/failure_trap.h"
#include "ui/code_dialog.h"

namespace zelvora::fakes {

DialogStep Send(std::uint32_t message, WParam wparam) {
  DialogStep step;
  step.message = message;
  step.wparam = wparam;
  return step;
}

DialogStep TypeCode(std::string text) {
  DialogStep step;
  step.kind = DialogStep::Kind::kTypeCode;
  step.text = std::move(text);
  return step;
}

DialogStep Fault(int runtime_error_number) {
  DialogStep step;
  step.kind = DialogStep::Kind::kFault;
  step.fault_number = runtime_error_number;
  return step;
}

InstanceHandle RecordingProcessPlatform::GetModuleHandleA(
    const char* module_name) {
  log_.Record("GetModuleHandleA(" + Quoted(module_name) + ")");
  return &module_tag;
}

std::uint16_t RecordingProcessPlatform::RegisterClassA(
    const WindowClassRecord& record) {
  log_.Record(
      "RegisterClassA(" + std::to_string(record.style) + ", " +
      (record.window_procedure == nullptr ? "null" : "procedure") + ", " +
      std::to_string(record.class_extra_bytes) + ", " +
      std::to_string(record.window_extra_bytes) + ", " +
      HandleName(record.instance) + ", " + HandleName(record.icon) + ", " +
      HandleName(record.cursor) + ", " + HandleName(record.background_brush) +
      ", " + Quoted(record.menu_name) + ", " + Quoted(record.class_name) + ")");
  registered_class = record;
  if (on_register_class) on_register_class();
  return register_class_result;
}

void RecordingProcessPlatform::DialogBoxParamA(
    InstanceHandle instance, const char* template_name, WindowHandle owner,
    DialogProcedure& procedure, LParam init_param, DialogEnded ended) {
  log_.Record("DialogBoxParamA(" + HandleName(instance) + ", " +
              Quoted(template_name) + ", " + HandleName(owner) + ", " +
              std::to_string(init_param) + ")");
  ended(dialog_creation_fails ? -1 : RunDialog(procedure));
}

std::intptr_t RecordingProcessPlatform::RunDialog(DialogProcedure& procedure) {
  for (const DialogStep& step : dialog_script) {
    if (dialog_.ended) break;
    RunDialogStep(procedure, step);
  }
  if (!dialog_.ended) {
    log_.Record("<the dialog script ran out without EndDialog>");
    return 0;
  }
  return dialog_.end_result;
}

void RecordingProcessPlatform::RunDialogStep(DialogProcedure& procedure,
                                             const DialogStep& step) {
  switch (step.kind) {
    case DialogStep::Kind::kTypeCode:
      dialog_.texts[IDC_CODE] = step.text;
      return;
    case DialogStep::Kind::kFault:
      log_.Record("<processor fault " + std::to_string(step.fault_number) +
                  ">");
      if (trap_ == nullptr) std::abort();
      trap_->OnFailure(EPlatformFault(step.fault_number, "fault"),
                       kDialogFailureOffset);
    case DialogStep::Kind::kMessage:
      break;
  }
  try {
    procedure.HandleMessage(&dialog_tag, step.message, step.wparam, 0);
  } catch (...) {
    log_.Record("<the dialog procedure raised a failure>");
    HandOverCurrentFailure(trap_, kDialogFailureOffset);
  }
}

bool RecordingProcessPlatform::UnregisterClassA(const char* class_name,
                                                InstanceHandle instance) {
  log_.Record("UnregisterClassA(" + Quoted(class_name) + ", " +
              HandleName(instance) + ")");
  return true;
}

std::intptr_t RecordingProcessPlatform::DefWindowProcA(WindowHandle window,
                                                       std::uint32_t message,
                                                       WParam wparam,
                                                       LParam lparam) {
  log_.Record("DefWindowProcA(" + HandleName(window) + ", " + Hex(message) +
              ", " + std::to_string(wparam) + ", " + std::to_string(lparam) +
              ")");
  return default_window_proc_result;
}

void RecordingProcessPlatform::PostQuitMessage(int exit_code) {
  log_.Record("PostQuitMessage(" + std::to_string(exit_code) + ")");
}

std::string RecordingProcessPlatform::LoadStringA(InstanceHandle instance,
                                                  std::uint32_t id,
                                                  int capacity) {
  log_.Record("LoadStringA(" + HandleName(instance) + ", " +
              std::to_string(id) + ", " + std::to_string(capacity) + ")");
  if (capacity <= 0) return {};
  return string_table[id].substr(0, static_cast<std::size_t>(capacity - 1));
}

void RecordingProcessPlatform::MessageBoxA(WindowHandle owner,
                                           std::string_view text,
                                           std::string_view caption,
                                           std::uint32_t style,
                                           MessageBoxClosed closed) {
  log_.Record("MessageBoxA(" + HandleName(owner) + ", " + Quoted(text) + ", " +
              Quoted(caption) + ", " + Hex(style) + ")");
  if (on_message_box) on_message_box(trap_);
  closed(1);  // IDOK
}

void RecordingProcessPlatform::ExitProcess(std::uint32_t exit_code) {
  log_.Record("ExitProcess(" + std::to_string(exit_code) + ")");
  log_.EndProcess(exit_code);
}

void RecordingProcessPlatform::InstallFailureTrap(FailureTrap* trap) {
  log_.Record(std::string("InstallFailureTrap(") +
              (trap == nullptr ? "null" : "trap") + ")");
  if (trap != nullptr) {
    trap_ = trap;
    if (on_trap_installed) on_trap_installed(*trap);
  } else {
    if (on_trap_removal && trap_ != nullptr) on_trap_removal(*trap_);
    trap_ = nullptr;
  }
}

}  // namespace zelvora::fakes
