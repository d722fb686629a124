// Win32 back end: the process services over kernel32 and user32.
//
// Provides: every ProcessPlatform operation as the Windows call of the same
// name. DialogBoxParamA runs the dialog as a Unicode window
// (DialogBoxParamW), so its fields hold UTF-16; a dialog procedure
// trampoline hands each message from WM_INITDIALOG on to the
// DialogProcedure, and a window procedure trampoline serves the
// application class. A C++ exception never crosses user32's frames: the
// trampolines catch it and hand it to the installed FailureTrap while the
// dialog is still open; processor faults reach the same trap through
// FaultHandler. LoadStringA and MessageBoxA convert between CP1251 and UTF-16
// and call LoadStringW and MessageBoxW.
// Leaves out: the messages a dialog receives while it is being created,
// before WM_INITDIALOG (WM_SETFONT and the like), which the dialog logic does
// not handle; more than one live instance.
#ifndef ZELVORA_PLATFORM_WIN32_WIN32_PROCESS_PLATFORM_H_
#define ZELVORA_PLATFORM_WIN32_WIN32_PROCESS_PLATFORM_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "app/process_platform.h"
#include "platform/win32/fault_handler.h"

namespace zelvora::win32 {

class Win32ProcessPlatform final : public ProcessPlatform {
 public:
  Win32ProcessPlatform();
  Win32ProcessPlatform(const Win32ProcessPlatform&) = delete;
  Win32ProcessPlatform& operator=(const Win32ProcessPlatform&) = delete;
  ~Win32ProcessPlatform() override;

  InstanceHandle GetModuleHandleA(const char* module_name) override;
  std::uint16_t RegisterClassA(const WindowClassRecord& record) override;
  void DialogBoxParamA(InstanceHandle instance, const char* template_name,
                       WindowHandle owner, DialogProcedure& procedure,
                       LParam init_param, DialogEnded ended) override;
  bool UnregisterClassA(const char* class_name,
                        InstanceHandle instance) override;
  std::intptr_t DefWindowProcA(WindowHandle window, std::uint32_t message,
                               WParam wparam, LParam lparam) override;
  void PostQuitMessage(int exit_code) override;
  std::string LoadStringA(InstanceHandle instance, std::uint32_t id,
                          int capacity) override;
  void MessageBoxA(WindowHandle owner, std::string_view text,
                   std::string_view caption, std::uint32_t style,
                   MessageBoxClosed closed) override;
  [[noreturn]] void ExitProcess(std::uint32_t exit_code) override;
  void InstallFailureTrap(FailureTrap* trap) override;

  // For the trampolines: the failure trap in force (nullptr when none) and
  // the procedure of the application class.
  FailureTrap* Trap() const { return trap_; }
  WindowProcedure* ApplicationWindowProcedure() const {
    return window_procedure_;
  }

  // The one live instance, for the window procedure trampoline, whose class
  // record leaves no room for a pointer of its own.
  static Win32ProcessPlatform* Current() { return current_; }

 private:
  static Win32ProcessPlatform* current_;

  FailureTrap* trap_ = nullptr;
  WindowProcedure* window_procedure_ = nullptr;
  FaultHandler fault_handler_;
};

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_WIN32_PROCESS_PLATFORM_H_
