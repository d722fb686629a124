// zelvora-cli from its arguments to its exit status, over the system
// interface: 0 when every code is valid, 1 when one is not, 2 for a usage
// or input/output error.
#ifndef ZELVORA_CLI_CLI_PROGRAM_H_
#define ZELVORA_CLI_CLI_PROGRAM_H_

#include "cli/console_system.h"
#include "cli/run_observer.h"

namespace zelvora::cli {

// `observer`, when given, watches the verdicts as they are made.
int RunCli(ConsoleSystem& system, RunObserver* observer = nullptr);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CLI_PROGRAM_H_
