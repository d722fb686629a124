// Web back end: the process services, and the dialog's run.
//
// Provides: DialogBoxParamA for the template ABOUTBOX (a WebDialog from the
// layout table, created hidden, WM_INITDIALOG once with the first tab stop;
// the call then returns, and the page's events drive the dialog: every
// command of a control and every dialog key reaches the dialog procedure as
// WM_COMMAND with the control's identifier and notification code, and the
// event that ends the dialog removes it and runs the continuation), the
// boundary at which a failure leaving the dialog procedure goes to the
// installed FailureTrap with the dialog still open, the string table of the
// failure report in CP1251, the modal report box (which leaves the
// program's stack for the page; its continuation runs once it is closed),
// and the end of the program, which the page shows with its exit code. The
// class registration has no counterpart in a page and succeeds; there is no
// application window, so DefWindowProcA has nothing to do and returns 0.
// Leaves out: templates other than ABOUTBOX (the dialog cannot be created:
// -1 at once), message-box icons other than the error icon and buttons
// other than OK, a message queue (PostQuitMessage posts nothing), and faults
// of the WebAssembly machine itself (a trap stops the module; the browser
// reports it in its console).
#ifndef ZELVORA_PLATFORM_WEB_WEB_PROCESS_PLATFORM_H_
#define ZELVORA_PLATFORM_WEB_WEB_PROCESS_PLATFORM_H_

#include <memory>

#include "app/classless_process_platform.h"
#include "platform/web/page_bridge.h"

namespace zelvora::web {

class WebProcessPlatform : public ClasslessProcessPlatform,
                           private PageListener {
 public:
  explicit WebProcessPlatform(const PageBridge& page);
  ~WebProcessPlatform() override;

  void DialogBoxParamA(InstanceHandle instance, const char* template_name,
                       WindowHandle owner, DialogProcedure& procedure,
                       LParam init_param, DialogEnded ended) override;
  void MessageBoxA(WindowHandle owner, std::string_view text,
                   std::string_view caption, std::uint32_t style,
                   MessageBoxClosed closed) override;
  [[noreturn]] void ExitProcess(std::uint32_t exit_code) override;
  void InstallFailureTrap(FailureTrap* trap) override { trap_ = trap; }

 private:
  struct OpenDialog;

  void OnPageMessage(const PageMessage& message) override;
  void OnReportClosed() override;
  // Once the dialog has ended: removes it and goes on in its continuation.
  void FinishDialog();

  const PageBridge& page_;
  FailureTrap* trap_ = nullptr;
  // The open dialog, with its dialog manager and its continuation.
  std::unique_ptr<OpenDialog> open_;
  // While the report box is open: what runs once it is closed.
  MessageBoxClosed box_closed_;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_WEB_PROCESS_PLATFORM_H_
