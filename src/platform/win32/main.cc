// Win32 back end: the program entry.
//
// Provides: WinMain, which builds the three platform objects and runs the
// program's lifecycle over them; the locale's texts are in the ANSI code
// page.
// Leaves out: the command line and the start-up information, which the
// program does not read.
#include <windows.h>

#include "app/program.h"
#include "platform/win32/base/win32_locale_source.h"
#include "platform/win32/win32_dialog_platform.h"
#include "platform/win32/win32_process_platform.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/,
                   LPSTR /*command_line*/, int /*show_command*/) {
  zelvora::win32::Win32ProcessPlatform process;
  zelvora::win32::Win32DialogPlatform dialog;
  const zelvora::win32::Win32LocaleSource locale(
      zelvora::LocaleTextForm::kAnsi);
  zelvora::Program program(process, dialog, locale, locale.TextForm());
  program.Main();
  return 0;  // not reached: the program ends through EndProgram
}
