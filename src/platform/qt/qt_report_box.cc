#include "platform/qt/qt_report_box.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "app/string_table.h"
#include "platform/qt/cp1251.h"
#include "platform/qt/fault_report.h"
#include "platform/qt/window_watch.h"
#include "ui/win_constants.h"

namespace zelvora::qt {

namespace {

constexpr int kIdOk = IDOK;
constexpr std::uint32_t kIconMask = 0x00F0;

}  // namespace

std::string QtReportBox::LoadStringA(InstanceHandle /*instance*/,
                                     std::uint32_t id, int capacity) {
  return StringTableCp1251(id, capacity);
}

void QtReportBox::MessageBoxA(WindowHandle owner, std::string_view text,
                              std::string_view caption, std::uint32_t style,
                              MessageBoxClosed closed) {
  // Every message box is a report, and there is one report per run: from
  // here on a fault only ends the process.
  if (faults_ != nullptr) faults_->ReportStarted();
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
  box.winId();
  if (parent == nullptr && owner_ != 0) {
    foreign_owner.reset(QWindow::fromWinId(owner_));
    box.windowHandle()->setTransientParent(foreign_owner.get());
  }
  // A box that another client destroys counts as closed.
  const WindowWatch watch(
      *box.windowHandle(),
      {.destroyed = [&box] { box.reject(); }, .placement_changed = {}});
  box.exec();
  closed(kIdOk);
}

}  // namespace zelvora::qt
