// Web back end: the process services, and the dialog's modal run.
//
// Provides: DialogBoxParamA for the template ABOUTBOX (a WebDialog from the
// layout table, created hidden, WM_INITDIALOG once with the first tab stop,
// then a modal loop that sleeps until the page has the user's next action:
// every command of a control and every dialog key reaches the dialog
// procedure as WM_COMMAND with the control's identifier and notification
// code), the boundary at which a failure leaving the dialog procedure goes
// to the installed FailureTrap with the dialog still open, the string table
// of the failure report in CP1251, the modal report box, and the end of the
// program, which the page shows with its exit code. The class registration
// has no counterpart in a page and succeeds; there is no application
// window, so DefWindowProcA has nothing to do and returns 0.
// Leaves out: templates other than ABOUTBOX (the dialog cannot be created:
// -1 at once), message-box icons other than the error icon and buttons other
// than OK, a message queue (PostQuitMessage posts nothing), and faults of
// the WebAssembly machine itself (a trap stops the module; the browser
// reports it in its console).
#ifndef ZELVORA_PLATFORM_WEB_WEB_PROCESS_PLATFORM_H_
#define ZELVORA_PLATFORM_WEB_WEB_PROCESS_PLATFORM_H_

#include "app/classless_process_platform.h"
#include "platform/web/page_bridge.h"

namespace zelvora::web {

class WebDialog;

class WebProcessPlatform : public ClasslessProcessPlatform {
 public:
  explicit WebProcessPlatform(const PageBridge& page) : page_(page) {}

  std::intptr_t DialogBoxParamA(InstanceHandle instance,
                                const char* template_name, WindowHandle owner,
                                DialogProcedure& procedure,
                                LParam init_param) override;
  std::string LoadStringA(InstanceHandle instance, std::uint32_t id,
                          int capacity) override;
  int MessageBoxA(WindowHandle owner, std::string_view text,
                  std::string_view caption, std::uint32_t style) override;
  [[noreturn]] void ExitProcess(std::uint32_t exit_code) override;
  void InstallFailureTrap(FailureTrap* trap) override { trap_ = trap; }

 private:
  bool Deliver(DialogProcedure& procedure, WebDialog& dialog,
               std::uint32_t message, WParam wparam, LParam lparam);

  const PageBridge& page_;
  FailureTrap* trap_ = nullptr;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_WEB_PROCESS_PLATFORM_H_
