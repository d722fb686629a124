// Qt back end: the failure report's two services.
//
// Provides: the string table in CP1251, and message boxes (a box without an
// owner stands over the open dialog or, in the report step of a fault, over
// a window of the faulting process; one that another client destroys counts
// as closed; once one shows, a fault only ends the process).
// Leaves out: message-box icons other than the error icon and buttons other
// than OK.
#ifndef ZELVORA_PLATFORM_QT_QT_REPORT_BOX_H_
#define ZELVORA_PLATFORM_QT_QT_REPORT_BOX_H_

#include <QWindow>

#include "app/report_platform.h"

namespace zelvora::qt {

class FaultReport;

class QtReportBox : public ReportPlatform {
 public:
  // With `faults`, a box that shows tells it that a report is under way; with
  // `owner`, a box without an owner stands over that window of another
  // process.
  explicit QtReportBox(FaultReport* faults = nullptr, WId owner = 0)
      : faults_(faults), owner_(owner) {}

  std::string LoadStringA(InstanceHandle instance, std::uint32_t id,
                          int capacity) override;
  // Qt's modal loop blocks: `closed` runs once the box is closed.
  void MessageBoxA(WindowHandle owner, std::string_view text,
                   std::string_view caption, std::uint32_t style,
                   MessageBoxClosed closed) override;

 private:
  FaultReport* faults_;
  WId owner_;
};

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_QT_REPORT_BOX_H_
