// Win32 back end: the entry of zelvora-cli, a console program.
//
// Provides: wmain, which runs the program over the Win32 system interface
// (the arguments come from GetCommandLineW, not from wmain's own).
// Leaves out: everything else, which the portable program does.
#include "cli/cli_program.h"
#include "cli/win32/win32_console_system.h"

int wmain() {
  zelvora::cli::Win32ConsoleSystem system;
  return zelvora::cli::RunCli(system);
}
