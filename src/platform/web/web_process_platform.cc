#include "platform/web/web_process_platform.h"

#include <optional>
#include <utility>

#include "app/failure_boundary.h"
#include "app/string_table.h"
#include "decode/cp1251.h"
#include "ui/command_id.h"
#include "ui/dialog_layout.h"
#include "ui/win_constants.h"

namespace zelvora::web {

WebProcessPlatform::WebProcessPlatform(const PageBridge& page) : page_(page) {}

WebProcessPlatform::~WebProcessPlatform() = default;

void WebProcessPlatform::DialogBoxParamA(InstanceHandle /*instance*/,
                                         const char* template_name,
                                         WindowHandle /*owner*/,
                                         DialogProcedure& procedure,
                                         LParam init_param, DialogEnded ended) {
  const DialogTemplate* found = FindDialogTemplate(template_name);
  if (found == nullptr) {
    ended(-1);
    return;
  }
  dialog_ = std::make_unique<WebDialog>(*found, page_);
  procedure_ = &procedure;
  dialog_ended_ = std::move(ended);
  page_.Listen(*this);
  WindowHandle focus = dialog_->FirstTabStop();
  if (Deliver(WM_INITDIALOG, reinterpret_cast<WParam>(focus), init_param) &&
      focus != nullptr) {
    page_.Focus(static_cast<const WebDialog::Control*>(focus)->index);
  }
  // A dialog ended during its initialisation is never driven by the page.
  if (dialog_->Ended()) FinishDialog();
}

void WebProcessPlatform::OnPageMessage(const PageMessage& message) {
  // The report box is modal: the dialog behind it takes nothing.
  if (dialog_ == nullptr || box_closed_) return;
  const std::optional<WebDialog::Command> command = dialog_->Translate(message);
  if (command) {
    Deliver(WM_COMMAND, MakeCommandWParam(command->id, command->notification),
            reinterpret_cast<LParam>(command->control));
  }
  if (dialog_ != nullptr && dialog_->Ended()) FinishDialog();
}

void WebProcessPlatform::FinishDialog() {
  const std::intptr_t result = dialog_->Result();
  dialog_.reset();  // its elements go as the dialog is destroyed
  procedure_ = nullptr;
  std::exchange(dialog_ended_, nullptr)(result);
}

bool WebProcessPlatform::Deliver(std::uint32_t message, WParam wparam,
                                 LParam lparam) {
  // A failure stops at the boundary of the dialog procedure, with the dialog
  // still open, and goes to the failure report.
  try {
    return procedure_->HandleMessage(dialog_->Handle(), message, wparam,
                                     lparam);
  } catch (...) {
    HandOverCurrentFailure(trap_, 0);
  }
}

std::string WebProcessPlatform::LoadStringA(InstanceHandle /*instance*/,
                                            std::uint32_t id, int capacity) {
  return StringTableCp1251(id, capacity);
}

void WebProcessPlatform::MessageBoxA(WindowHandle /*owner*/,
                                     std::string_view text,
                                     std::string_view caption,
                                     std::uint32_t /*style*/,
                                     MessageBoxClosed closed) {
  // Every box of the program is the report's: an error icon and OK, with the
  // rest of the page taking no input until it is closed.
  box_closed_ = std::move(closed);
  page_.ShowReport(Cp1251ToUtf8(text), Cp1251ToUtf8(caption), *this);
  page_.LeaveToPage();
}

void WebProcessPlatform::OnReportClosed() {
  if (box_closed_) std::exchange(box_closed_, nullptr)(IDOK);
}

void WebProcessPlatform::ExitProcess(std::uint32_t exit_code) {
  page_.EndProgram(exit_code);
}

}  // namespace zelvora::web
