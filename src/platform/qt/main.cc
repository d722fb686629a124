// Qt back end: the Linux program's entry.
//
// Provides: the Qt application with Qt's own translations and the three
// platform objects, handed to the program's lifecycle, which never returns;
// the report step that a processor fault starts (see fault_report.h); and a
// display that cannot be opened as one line on standard error and exit code
// 1 (see qt_messages.h).
// Leaves out: the command line, Qt's own options included (the program reads
// none), and Qt's other diagnostic messages (the program writes no console
// output; fatal ones still reach standard error).
#include <QApplication>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/failure_report.h"
#include "app/program.h"
#include "decode/date_settings.h"
#include "platform/qt/fault_report.h"
#include "platform/qt/qt_dialog_platform.h"
#include "platform/qt/qt_locale_source.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_process_platform.h"
#include "platform/qt/qt_report_box.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/resources.h"

namespace {

// The report step: the faulting process waits, frozen, with its dialog on
// the screen; this copy shows the one failure report over it and ends.
[[noreturn]] void ReportFault() {
  zelvora::qt::FaultReport faults;
  zelvora::qt::QtReportBox report(&faults,
                                  zelvora::qt::FaultReport::ReportOwner());
  zelvora::ShowFailureReport(report, nullptr, [](std::uint32_t exit_code) {
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exit_code));
  });
  std::abort();  // not reached: the report's end leaves the process
}

}  // namespace

int main() {
  zelvora::qt::QtMessages messages;
  // Qt would read its own options from the command line; the program takes
  // none, and its windows are always of the class "zelvora".
  static char program_name[] = "zelvora";
  static int qt_argc = 1;
  static char* qt_argv[] = {program_name, nullptr};
  const QApplication application(qt_argc, qt_argv);
  messages.StartUpDone();
  QApplication::setApplicationName(QStringLiteral("Zelvora"));
  QApplication::setDesktopFileName(QStringLiteral("zelvora"));
  QApplication::setWindowIcon(zelvora::qt::AppIcon());
  const zelvora::qt::QtTranslations translations;

  if (zelvora::qt::FaultReport::IsReportProcess()) ReportFault();

  zelvora::qt::FaultReport faults;
  zelvora::qt::QtProcessPlatform process(&faults);
  zelvora::qt::QtDialogPlatform dialog;
  const zelvora::qt::QtLocaleSource locale(zelvora::qt::UserTimeLocale());
  zelvora::Program(process, dialog, locale, zelvora::LocaleTextForm::kUtf8)
      .Main();
}
