// zelvora-cli from its arguments to its exit status, over the system
// interface: 0 when every code is valid, 1 when one is not, 2 for a usage
// or input/output error.
#ifndef ZELVORA_CLI_CLI_PROGRAM_H_
#define ZELVORA_CLI_CLI_PROGRAM_H_

#include "cli/console_system.h"

namespace zelvora::cli {

int RunCli(ConsoleSystem& system);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CLI_PROGRAM_H_
