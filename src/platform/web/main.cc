// Web back end: the program's entry in the page.
//
// Provides: the three platform objects over the page the module was started
// with, handed to the program's lifecycle. The program's Main returns once
// the dialog is up, and main returns with it to the page, which calls it
// (the runtime does not): the module is linked without exit steps, so the
// runtime stays alive and the page's events carry the program on, until it
// ends through the page, which shows the exit code.
// Leaves out: arguments (the program reads none) and console output (it
// writes none).
#include "app/program.h"
#include "decode/date_settings.h"
#include "decode/pattern_locale.h"
#include "platform/web/browser_locale.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_dialog_platform.h"
#include "platform/web/web_process_platform.h"

int main() {
  // The program's objects outlive main: the page's events reach them after
  // main has left.
  static const zelvora::web::PageBridge page;
  static zelvora::web::WebProcessPlatform process(page);
  static zelvora::web::WebDialogPlatform dialog(page);
  static const zelvora::PatternLocaleSource locale(
      zelvora::web::BrowserLocaleFacts(page));
  static zelvora::Program program(process, dialog, locale,
                                  zelvora::LocaleTextForm::kUtf8);
  program.Main();
  // A plain return, with nothing thrown through the stack to leave it.
  return 0;
}
