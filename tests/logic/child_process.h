// Runs a piece of a test in a child process, so that the program's
// ExitProcess can really end a process. The child streams its CallLog to the
// parent line by line, so even a child that crashes leaves its record.
#ifndef ZELVORA_TESTS_LOGIC_CHILD_PROCESS_H_
#define ZELVORA_TESTS_LOGIC_CHILD_PROCESS_H_

#include <functional>
#include <string>
#include <vector>

#include "call_log.h"

namespace zelvora::fakes {

struct ChildRun {
  std::vector<std::string> calls;  // what the child recorded, in order
  int exit_code = -1;              // -1 when it did not exit by itself
  std::string ending;              // how it ended, for failure messages
};

// Forks; the child streams `log` to the parent and runs `body`, which is to
// end the process through CallLog::EndProcess. A body that returns, or a
// child that is killed (10 s at most), shows in `ending`.
ChildRun RunInChildProcess(CallLog& log, const std::function<void()>& body);

}  // namespace zelvora::fakes

#endif  // ZELVORA_TESTS_LOGIC_CHILD_PROCESS_H_
