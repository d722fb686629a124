// Qt back end: the process services, and the dialog's modal run.
//
// Provides: DialogBoxParamA for the template ABOUTBOX (a DialogWindow from
// the layout table, created hidden, driven by the dialog manager of
// ui/dialog_manager.h from WM_INITDIALOG on, then Qt's modal loop, after
// which the continuation runs; a dialog window that another client destroys
// gives the cancel command, and a frame the window manager announces late
// places the dialog again), the boundary at which a failure leaving the
// dialog procedure goes to the installed FailureTrap with the dialog still
// open (app/guarded_procedure.h),
// the failure report's string table and message boxes (see qt_report_box.h),
// the end of the process, and the fault handlers of
// FaultReport while a trap is installed. The class registration has no
// counterpart on Linux and succeeds; there is no application window, so
// DefWindowProcA has nothing to do and returns 0.
// Leaves out: templates other than ABOUTBOX (the dialog cannot be created:
// -1 at once) and a message queue (PostQuitMessage posts nothing: nothing reads
// a queue after the dialog).
#ifndef ZELVORA_PLATFORM_QT_QT_PROCESS_PLATFORM_H_
#define ZELVORA_PLATFORM_QT_QT_PROCESS_PLATFORM_H_

#include <QWindow>

#include "app/classless_process_platform.h"
#include "platform/qt/qt_report_box.h"
#include "ui/dialog_layout.h"

namespace zelvora::qt {

class FaultReport;

class QtProcessPlatform : public ClasslessProcessPlatform {
 public:
  // With `faults`, processor faults are reported while a trap is installed.
  explicit QtProcessPlatform(FaultReport* faults = nullptr)
      : faults_(faults), report_box_(faults) {}

  void DialogBoxParamA(InstanceHandle instance, const char* template_name,
                       WindowHandle owner, DialogProcedure& procedure,
                       LParam init_param, DialogEnded ended) override;
  void MessageBoxA(WindowHandle owner, std::string_view text,
                   std::string_view caption, std::uint32_t style,
                   MessageBoxClosed closed) override;
  [[noreturn]] void ExitProcess(std::uint32_t exit_code) override;
  void InstallFailureTrap(FailureTrap* trap) override;

 private:
  std::intptr_t RunDialog(const DialogTemplate& layout, WindowHandle owner,
                          DialogProcedure& procedure, LParam init_param);
  FaultReport* faults_;
  QtReportBox report_box_;
  FailureTrap* trap_ = nullptr;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_PROCESS_PLATFORM_H_
