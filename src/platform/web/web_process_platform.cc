#include "platform/web/web_process_platform.h"

#include <optional>

#include "app/failure_boundary.h"
#include "app/string_table.h"
#include "decode/cp1251.h"
#include "platform/web/web_dialog.h"
#include "ui/command_id.h"
#include "ui/dialog_layout.h"
#include "ui/win_constants.h"

namespace zelvora::web {

std::intptr_t WebProcessPlatform::DialogBoxParamA(InstanceHandle /*instance*/,
                                                  const char* template_name,
                                                  WindowHandle /*owner*/,
                                                  DialogProcedure& procedure,
                                                  LParam init_param) {
  const DialogTemplate* found = FindDialogTemplate(template_name);
  if (found == nullptr) return -1;
  const DialogTemplate& layout = *found;
  WebDialog dialog(layout, page_);
  WindowHandle focus = dialog.FirstTabStop();
  if (Deliver(procedure, dialog, WM_INITDIALOG, reinterpret_cast<WParam>(focus),
              init_param) &&
      focus != nullptr) {
    page_.Focus(static_cast<const WebDialog::Control*>(focus)->index);
  }
  // The modal loop: the program sleeps until the page has the next action.
  while (!dialog.Ended()) {
    const std::optional<WebDialog::Command> command =
        dialog.Translate(page_.WaitMessage());
    if (!command) continue;
    Deliver(procedure, dialog, WM_COMMAND,
            MakeCommandWParam(command->id, command->notification),
            reinterpret_cast<LParam>(command->control));
  }
  return dialog.Result();
}

bool WebProcessPlatform::Deliver(DialogProcedure& procedure, WebDialog& dialog,
                                 std::uint32_t message, WParam wparam,
                                 LParam lparam) {
  // A failure stops at the boundary of the dialog procedure, with the dialog
  // still open, and goes to the failure report.
  try {
    return procedure.HandleMessage(dialog.Handle(), message, wparam, lparam);
  } catch (...) {
    HandOverCurrentFailure(trap_, 0);
  }
}

std::string WebProcessPlatform::LoadStringA(InstanceHandle /*instance*/,
                                            std::uint32_t id, int capacity) {
  return StringTableCp1251(id, capacity);
}

int WebProcessPlatform::MessageBoxA(WindowHandle /*owner*/,
                                    std::string_view text,
                                    std::string_view caption,
                                    std::uint32_t /*style*/) {
  // Every box of the program is the report's: an error icon and OK, with the
  // rest of the page taking no input until it is closed.
  page_.ShowReport(Cp1251ToUtf8(text), Cp1251ToUtf8(caption));
  return IDOK;
}

void WebProcessPlatform::ExitProcess(std::uint32_t exit_code) {
  page_.EndProgram(exit_code);
}

}  // namespace zelvora::web
