// The main dialog's behaviour: initialisation, "Go", "X"/Esc and the credits
// panel, written once against DialogPlatform.
#ifndef ZELVORA_UI_CODE_DIALOG_H_
#define ZELVORA_UI_CODE_DIALOG_H_

#include <cstdint>

#include "decode/date_settings.h"
#include "ui/dialog_platform.h"
#include "ui/dialog_procedure.h"
#include "ui/resource.h"

namespace zelvora {

// The text put into the input field when the dialog opens.
extern const char* const kSampleCode;
// The home page the credits panel opens.
extern const char* const kHomePageAddress;

bool CodeDialogProc(DialogPlatform& platform, const DateSettings& settings,
                    WindowHandle dialog, std::uint32_t message, WParam wparam,
                    LParam lparam);

// CodeDialogProc bound to its platform and the process's date settings.
class CodeDialog : public DialogProcedure {
 public:
  CodeDialog(DialogPlatform& platform, const DateSettings& settings)
      : platform_(platform), settings_(settings) {}

  bool HandleMessage(WindowHandle dialog, std::uint32_t message, WParam wparam,
                     LParam lparam) override {
    return CodeDialogProc(platform_, settings_, dialog, message, wparam,
                          lparam);
  }

 private:
  DialogPlatform& platform_;
  const DateSettings& settings_;
};

}  // namespace zelvora

#endif  // ZELVORA_UI_CODE_DIALOG_H_
