// The process services the lifecycle logic asks of a platform. The Windows
// back end maps each to the kernel32/user32 call of the same name; the Qt and
// web back ends provide the same behaviour; tests record the calls.
//
// The dialog and the message box hand their outcome to a continuation rather
// than return it, so that a platform whose events come from outside (the web
// page) can run them from its events without a blocking wait.
#ifndef ZELVORA_APP_PROCESS_PLATFORM_H_
#define ZELVORA_APP_PROCESS_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/failure_trap.h"
#include "app/report_platform.h"
#include "ui/dialog_platform.h"
#include "ui/dialog_procedure.h"

namespace zelvora {

// What a window of the application class would be handed its messages by.
class WindowProcedure {
 public:
  virtual ~WindowProcedure() = default;
  virtual std::intptr_t HandleMessage(WindowHandle window,
                                      std::uint32_t message, WParam wparam,
                                      LParam lparam) = 0;
};

// The fields of the platform's window-class record, in its order.
struct WindowClassRecord {
  std::uint32_t style = 0;
  WindowProcedure* window_procedure = nullptr;
  int class_extra_bytes = 0;
  int window_extra_bytes = 0;
  InstanceHandle instance = nullptr;
  void* icon = nullptr;
  void* cursor = nullptr;
  void* background_brush = nullptr;
  const char* menu_name = nullptr;
  const char* class_name = nullptr;
};

// What runs once the dialog is destroyed, with its EndDialog value (-1 when
// it could not be created).
using DialogEnded = std::function<void(std::intptr_t result)>;

// Besides the report's two services (ReportPlatform):
class ProcessPlatform : public ReportPlatform {
 public:
  // Start-up step 1: the program's own module (module_name is null).
  virtual InstanceHandle GetModuleHandleA(const char* module_name) = 0;

  // Registers the class; non-zero on success, 0 when the class is refused.
  virtual std::uint16_t RegisterClassA(const WindowClassRecord& record) = 0;

  // Creates the dialog `template_name` hidden, sends WM_INITDIALOG to
  // `procedure`, runs the modal loop with the dialog manager's keyboard
  // handling, and calls `ended` with the EndDialog value once the dialog is
  // destroyed; at once with -1 when the dialog cannot be created. Windows
  // and Qt run their blocking loop and call `ended` before they return; the
  // web page returns once the dialog is up and calls `ended` from the page's
  // event that ends it. `procedure` must outlive the dialog. A failure that
  // leaves `procedure` is caught at the platform's boundary and handed to
  // the installed FailureTrap, with the dialog still open.
  virtual void DialogBoxParamA(InstanceHandle instance,
                               const char* template_name, WindowHandle owner,
                               DialogProcedure& procedure, LParam init_param,
                               DialogEnded ended) = 0;

  // Removes the class; the result is not looked at by the logic.
  virtual bool UnregisterClassA(const char* class_name,
                                InstanceHandle instance) = 0;

  virtual std::intptr_t DefWindowProcA(WindowHandle window,
                                       std::uint32_t message, WParam wparam,
                                       LParam lparam) = 0;

  virtual void PostQuitMessage(int exit_code) = 0;

  // Ends the process at once with `exit_code`.
  [[noreturn]] virtual void ExitProcess(std::uint32_t exit_code) = 0;

  // From start-up step 2 until EndProgram removes it (nullptr): the platform
  // hands every failure that reaches one of its own boundaries (an exception
  // leaving a dialog procedure, a processor fault) to `trap`.
  virtual void InstallFailureTrap(FailureTrap* trap) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_APP_PROCESS_PLATFORM_H_
