// Web back end: the program's entry in the page.
//
// Provides: the three platform objects over the page the module was started
// with, handed to the program's lifecycle, which never returns: at its end
// the page shows the exit code and the module's stack stays asleep.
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
  const zelvora::web::PageBridge page;
  zelvora::web::WebProcessPlatform process(page);
  zelvora::web::WebDialogPlatform dialog(page);
  const zelvora::PatternLocaleSource locale(
      zelvora::web::BrowserLocaleFacts(page));
  zelvora::Program(process, dialog, locale, zelvora::LocaleTextForm::kUtf8)
      .Main();
}
