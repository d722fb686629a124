#include "platform/qt/qt_process_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/string_table.h"
#include "platform/qt/cp1251.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/fault_report.h"
#include "platform/qt/frame_extents.h"
#include "ui/code_dialog.h"
#include "ui/dialog_layout.h"
#include "ui/win_constants.h"

namespace zelvora::qt {

namespace {

constexpr int kIdOk = IDOK;
constexpr std::uint32_t kIconMask = 0x00F0;

}  // namespace

std::intptr_t QtProcessPlatform::DialogBoxParamA(InstanceHandle /*instance*/,
                                                 const char* template_name,
                                                 WindowHandle owner,
                                                 DialogProcedure& procedure,
                                                 LParam init_param) {
  const DialogTemplate* found = FindDialogTemplate(template_name);
  if (found == nullptr) return -1;
  const DialogTemplate& layout = *found;
  DialogWindow dialog(layout, static_cast<QWidget*>(owner));
  dialog.setModal(true);
  dialog.SetCommandSink([this, &procedure, &dialog](int id,
                                                    std::uint16_t notification,
                                                    QWidget* control) {
    Deliver(procedure, dialog, WM_COMMAND, MakeCommandWParam(id, notification),
            reinterpret_cast<LParam>(control));
  });
  // Created hidden, so that the window manager can tell its frame before
  // the dialog procedure centres the window.
  const WId window_id = dialog.winId();
  dialog.SetExpectedFrame(ExpectedFrameMargins(*dialog.windowHandle()));
  if (faults_ != nullptr) faults_->SetOwnerWindow(window_id);

  QWidget* focus = dialog.FirstTabStop();
  if (Deliver(procedure, dialog, WM_INITDIALOG, reinterpret_cast<WParam>(focus),
              init_param) &&
      focus != nullptr) {
    focus->setFocus(Qt::OtherFocusReason);
  }
  // A dialog ended during its initialisation gets no modal loop.
  const int result = dialog.Ended() ? dialog.result() : dialog.exec();
  if (faults_ != nullptr) faults_->SetOwnerWindow(0);
  return result;
}

bool QtProcessPlatform::Deliver(DialogProcedure& procedure,
                                DialogWindow& dialog, std::uint32_t message,
                                WParam wparam, LParam lparam) {
  // Qt's event loop does not carry exceptions: a failure stops here, with the
  // dialog still open, and goes to the failure report.
  try {
#if ZELVORA_TEST_HOOKS
    if (message == WM_COMMAND && (wparam & 0xFFFFu) == IDC_GO) {
      RaiseTestFault();
    }
#endif
    return procedure.HandleMessage(static_cast<QWidget*>(&dialog), message,
                                   wparam, lparam);
  } catch (...) {
    if (trap_ != nullptr) trap_->OnCurrentException(0);
    std::terminate();
  }
}

std::string QtProcessPlatform::LoadStringA(InstanceHandle /*instance*/,
                                           std::uint32_t id, int capacity) {
  const std::string_view text = StringTableText(id);
  return QStringToCp1251(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
      capacity - 1);
}

int QtProcessPlatform::MessageBoxA(WindowHandle owner, std::string_view text,
                                   std::string_view caption,
                                   std::uint32_t style) {
  // Without an owner the box stands over the open dialog, if there is one.
  QWidget* parent = static_cast<QWidget*>(owner);
  if (parent == nullptr) parent = QApplication::activeModalWidget();
  std::unique_ptr<QWindow> foreign_owner;
  QMessageBox box((style & kIconMask) == MB_ICONERROR ? QMessageBox::Critical
                                                      : QMessageBox::NoIcon,
                  Cp1251ToQString(caption), Cp1251ToQString(text),
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  // Every other window of the program takes no input meanwhile.
  box.setWindowModality(Qt::ApplicationModal);
  if (parent == nullptr && report_owner_ != 0) {
    foreign_owner.reset(QWindow::fromWinId(report_owner_));
    box.winId();
    box.windowHandle()->setTransientParent(foreign_owner.get());
  }
  box.exec();
  return kIdOk;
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
