// POSIX back end: the entry of zelvora-cli.
//
// Provides: main, which ignores SIGPIPE (a closed pipe ends the output
// quietly instead of killing the process) and runs the program over the
// POSIX system interface.
// Leaves out: everything else, which the portable program does.
#include <csignal>

#include "cli/cli_program.h"
#include "cli/posix/posix_console_system.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  zelvora::cli::PosixConsoleSystem system(argc, argv);
  return zelvora::cli::RunCli(system);
}
