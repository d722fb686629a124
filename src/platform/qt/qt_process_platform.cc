#include "platform/qt/qt_process_platform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "app/guarded_procedure.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/fault_report.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/window_watch.h"
#include "ui/command_id.h"
#include "ui/dialog_layout.h"
#include "ui/dialog_manager.h"
#include "ui/resource.h"
#include "ui/win_constants.h"

namespace zelvora::qt {

namespace {

// What other X clients do to the dialog's window.
WindowWatch::Handlers DialogWatchHandlers(DialogWindow& dialog) {
  return {
      .destroyed =
          [&dialog] {
            // Gone from the screen: ended as a close request would end it,
            // unless a report stands over it and decides the end.
            if (QApplication::activeModalWidget() == &dialog) dialog.reject();
          },
      .placement_changed =
          [&dialog] {
            // A busy window manager's late answer still centres the dialog.
            // The frame is read again whenever the window moves, since the
            // answer may come while the window is being framed.
            if (!dialog.MayPlaceAgain()) return;
            const QWindow& window = *dialog.windowHandle();
            const auto frame = AnnouncedFrameMargins(window);
            const auto client_at = PositionOnScreen(window);
            if (frame && client_at) dialog.FrameKnown(*frame, *client_at);
          },
  };
}

#if ZELVORA_TEST_HOOKS
// The test build's fault trigger: "Go" raises a processor fault inside the
// dialog procedure's boundary.
class FaultOnGo final : public DialogProcedure {
 public:
  explicit FaultOnGo(DialogProcedure& procedure) : procedure_(procedure) {}
  bool HandleMessage(WindowHandle dialog, std::uint32_t message, WParam wparam,
                     LParam lparam) override {
    if (message == WM_COMMAND && CommandIdOf(wparam) == IDC_GO) {
      RaiseTestFault();
    }
    return procedure_.HandleMessage(dialog, message, wparam, lparam);
  }

 private:
  DialogProcedure& procedure_;
};
#endif

}  // namespace

void QtProcessPlatform::DialogBoxParamA(InstanceHandle /*instance*/,
                                        const char* template_name,
                                        WindowHandle owner,
                                        DialogProcedure& procedure,
                                        LParam init_param, DialogEnded ended) {
  const DialogTemplate* found = FindDialogTemplate(template_name);
  // Qt's modal loop blocks; the program goes on once the dialog is gone.
  ended(found == nullptr ? -1
                         : RunDialog(*found, owner, procedure, init_param));
}

std::intptr_t QtProcessPlatform::RunDialog(const DialogTemplate& layout,
                                           WindowHandle owner,
                                           DialogProcedure& procedure,
                                           LParam init_param) {
  DialogWindow dialog(layout, static_cast<QWidget*>(owner));
  dialog.setModal(true);
#if ZELVORA_TEST_HOOKS
  FaultOnGo hooked(procedure);
  GuardedProcedure guarded(hooked, trap_);
#else
  GuardedProcedure guarded(procedure, trap_);
#endif
  DialogManager manager(layout, dialog, guarded);
  dialog.SetManager(&manager);
  // Created hidden, so that the window manager can tell its frame before
  // the dialog procedure centres the window.
  const WId window_id = dialog.winId();
  QWindow& window = *dialog.windowHandle();
  dialog.SetExpectedFrame(ExpectedFrameMargins(window));
  if (faults_ != nullptr) faults_->SetOwnerWindow(window_id);
  const WindowWatch watch(window, DialogWatchHandlers(dialog));

  manager.Initialize(init_param);
  // A dialog ended during its initialisation gets no modal loop.
  const int result = dialog.Ended() ? dialog.result() : dialog.exec();
  if (faults_ != nullptr) faults_->SetOwnerWindow(0);
  return result;
}

void QtProcessPlatform::MessageBoxA(WindowHandle owner, std::string_view text,
                                    std::string_view caption,
                                    std::uint32_t style,
                                    MessageBoxClosed closed) {
  report_box_.MessageBoxA(owner, text, caption, style, std::move(closed));
}

void QtProcessPlatform::ExitProcess(std::uint32_t exit_code) {
  std::fflush(nullptr);
  std::_Exit(static_cast<int>(exit_code));
}

void QtProcessPlatform::InstallFailureTrap(FailureTrap* trap) {
  trap_ = trap;
  if (faults_ == nullptr) return;
  if (trap != nullptr) {
    faults_->Install();
  } else {
    faults_->Remove();
  }
}

}  // namespace zelvora::qt
