#include "platform/web/web_process_platform.h"

#include <utility>

#include "app/guarded_procedure.h"
#include "decode/cp1251.h"
#include "platform/web/web_dialog.h"
#include "ui/dialog_layout.h"
#include "ui/dialog_manager.h"
#include "ui/win_constants.h"

namespace zelvora::web {

struct WebProcessPlatform::OpenDialog {
  OpenDialog(const DialogTemplate& layout, const PageBridge& page,
             DialogProcedure& procedure, FailureTrap* const& trap,
             DialogEnded then)
      : dialog(layout, page),
        guarded(procedure, trap),
        manager(layout, dialog, guarded),
        ended(std::move(then)) {}

  WebDialog dialog;
  GuardedProcedure guarded;
  DialogManager manager;
  DialogEnded ended;
};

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
  open_ = std::make_unique<OpenDialog>(*found, page_, procedure, trap_,
                                       std::move(ended));
  page_.Listen(*this);
  open_->manager.Initialize(init_param);
  // A dialog ended during its initialisation is never driven by the page.
  if (open_->dialog.Ended()) FinishDialog();
}

void WebProcessPlatform::OnPageMessage(const PageMessage& message) {
  // The report box is modal: the dialog behind it takes nothing.
  if (open_ == nullptr || box_closed_) return;
  const bool known =
      message.control >= 0 && message.control < open_->dialog.ControlCount();
  switch (message.kind) {
    case PageMessage::Kind::kCommand:
      if (known) open_->manager.Notify(message.control, message.code);
      break;
    case PageMessage::Kind::kKey:
      open_->manager.Key(known ? message.control : -1, message.code,
                         message.shift);
      break;
    case PageMessage::Kind::kNone:
      break;
  }
  if (open_ != nullptr && open_->dialog.Ended()) FinishDialog();
}

void WebProcessPlatform::FinishDialog() {
  const std::intptr_t result = open_->dialog.Result();
  const DialogEnded ended = std::move(open_->ended);
  open_.reset();  // its elements go as the dialog is destroyed
  ended(result);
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
