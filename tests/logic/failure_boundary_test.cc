// The boundary every back end puts between a dialog or window procedure and
// the caller that a C++ exception must not cross.
#include "app/failure_boundary.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "app/failure_trap.h"
#include "call_log.h"
#include "child_process.h"
#include "decode/exception.h"

namespace zelvora::fakes {
namespace {

// Notes what it is handed and ends the process with 1, as the failure
// report does.
class NotingTrap final : public FailureTrap {
 public:
  explicit NotingTrap(CallLog& log) : log_(log) {}

  [[noreturn]] void OnFailure(const Exception& failure,
                              std::uintptr_t module_offset) override {
    log_.Record("OnFailure(" + Quoted(failure.Message()) + ", " +
                Hex(module_offset) + ")");
    log_.EndProcess(1);
  }
  [[noreturn]] void OnCurrentException(std::uintptr_t module_offset) override {
    log_.Record("OnCurrentException(" + Hex(module_offset) + ")");
    try {
      throw;
    } catch (const Exception& failure) {
      OnFailure(failure, module_offset);
    }
  }

 private:
  CallLog& log_;
};

// A procedure that fails, behind the boundary as a back end writes it.
void FailingProcedureAtTheBoundary(FailureTrap* trap) {
  try {
    throw EConvertError("'x' is not a valid integer value");
  } catch (...) {
    HandOverCurrentFailure(trap, 0x1A2B);
  }
}

TEST(FailureBoundary, HandsTheFailureBeingHandledToTheTrap) {
  CallLog log;
  NotingTrap trap(log);
  const ChildRun run =
      RunInChildProcess(log, [&trap] { FailingProcedureAtTheBoundary(&trap); });
  EXPECT_EQ(run.calls,
            (std::vector<std::string>{
                "OnCurrentException(0x1A2B)",
                "OnFailure(\"'x' is not a valid integer value\", 0x1A2B)"}));
  EXPECT_EQ(run.exit_code, 1) << run.ending;
}

// Nothing may unwind past the boundary, even before a trap is installed.
TEST(FailureBoundary, WithoutATrapEndsTheProcessAtOnce) {
  CallLog log;
  const ChildRun run = RunInChildProcess(log, [&log] {
    try {
      FailingProcedureAtTheBoundary(nullptr);
    } catch (...) {
      log.Record("<the failure crossed the boundary>");
      log.EndProcess(2);
    }
  });
  EXPECT_TRUE(run.calls.empty());
  EXPECT_EQ(run.ending, "killed by signal " + std::to_string(SIGABRT));
}

}  // namespace
}  // namespace zelvora::fakes
