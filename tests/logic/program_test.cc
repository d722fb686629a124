// The lifecycle over recording fakes. Every run of Program::Main ends its
// process, so each runs in a child process (child_process.h) and the test
// reads the child's record of platform calls and its exit code.
#include "app/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/failure_trap.h"
#include "call_log.h"
#include "child_process.h"
#include "decode/exception.h"
#include "recording_dialog_platform.h"
#include "recording_process_platform.h"
#include "test_locale.h"
#include "ui/code_dialog.h"
#include "ui/win_constants.h"

namespace zelvora::fakes {
namespace {

using Calls = std::vector<std::string>;

Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

WParam Command(int id) { return static_cast<WParam>(id); }

std::string RegisterClassCall(const std::string& instance) {
  return "RegisterClassA(0, procedure, 0, 0, " + instance +
         ", null, null, null, \"\", \"Zelvora\")";
}

std::string LastResortBox(const std::string& text) {
  return "MessageBoxA(null, \"" + text + "\", \"Error\", 0x0)";
}

const Calls kStartUp = {"GetModuleHandleA(null)", "InstallFailureTrap(trap)",
                        "<locale read>", RegisterClassCall("module")};
const Calls kOpenDialog = {
    "DialogBoxParamA(module, \"ABOUTBOX\", null, 0)",
    "InitCommonControls()",
    "GetWindowRect(dialog)",
    "GetSystemMetrics(SM_CXSCREEN)",
    "GetSystemMetrics(SM_CYSCREEN)",
    "SetWindowPos(dialog, null, 179, 233, 441, 133, 0x40)",
    "SetDlgItemTextA(dialog, 325, \"3190812358\", cp1251)",
    "GetDlgItem(dialog, 325)",
    "SetFocus(item 325)"};
const Calls kReport = {
    "LoadStringA(module, 65511, 256)", "LoadStringA(module, 65512, 64)",
    "MessageBoxA(null, \"failure text\", \"Application Error\", 0x2010)"};

// The whole process: fakes, locale and the program bound to them.
struct World {
  ChildRun RunMain() {
    return RunInChildProcess(log, [this] { program.Main(); });
  }

  CallLog log;
  RecordingDialogPlatform dialog{log};
  RecordingProcessPlatform process{log, dialog};
  TestLocale locale{log};
  Program program{process, dialog, locale};
};

TEST(ProgramTest, ClosingTheDialogUnregistersTheClassAndEndsWithZero) {
  World world;
  world.process.dialog_script = {Send(WM_INITDIALOG),
                                 Send(WM_COMMAND, Command(IDC_GO)),
                                 Send(WM_COMMAND, Command(IDCANCEL))};
  const ChildRun run = world.RunMain();
  EXPECT_EQ(run.exit_code, 0) << run.ending;
  // The date is in the locale's layout: the settings were read at start-up.
  EXPECT_EQ(run.calls,
            Join({kStartUp,
                  kOpenDialog,
                  {"GetDlgItemTextA(dialog, 325, 10)",
                   "SetDlgItemTextA(dialog, 324, \"12.05.1987\", locale)",
                   "SetDlgItemTextA(dialog, 323, \"Мужской\", cp1251)",
                   "EndDialog(dialog, 2)", "PostQuitMessage(0)",
                   "UnregisterClassA(\"Zelvora\", module)",
                   "InstallFailureTrap(null)", "ExitProcess(0)"}}));
}

TEST(ProgramTest, DialogThatCannotBeCreatedEndsLikeANormalClose) {
  World world;
  world.process.dialog_creation_fails = true;
  const ChildRun run = world.RunMain();
  EXPECT_EQ(run.exit_code, 0) << run.ending;
  EXPECT_EQ(run.calls, Join({kStartUp,
                             {"DialogBoxParamA(module, \"ABOUTBOX\", null, 0)",
                              "UnregisterClassA(\"Zelvora\", module)",
                              "InstallFailureTrap(null)", "ExitProcess(0)"}}));
}

TEST(ProgramTest, RefusedClassEndsSilentlyWith255) {
  World world;
  world.process.register_class_result = 0;
  const ChildRun run = world.RunMain();
  EXPECT_EQ(run.exit_code, 255) << run.ending;
  EXPECT_EQ(run.calls,
            Join({kStartUp, {"InstallFailureTrap(null)", "ExitProcess(255)"}}));
}

TEST(ProgramTest, ClassRecordNamesAppWindowProc) {
  World world;
  world.process.dialog_creation_fails = true;
  world.program.RunProgram([] {});
  WindowProcedure* procedure = world.process.registered_class.window_procedure;
  ASSERT_NE(procedure, nullptr);
  world.process.default_window_proc_result = 77;
  EXPECT_EQ(procedure->HandleMessage(&dialog_tag, WM_DESTROY, 1, 2), 0);
  EXPECT_EQ(procedure->HandleMessage(&dialog_tag, WM_CLOSE, 3, 4), 77);
  EXPECT_EQ(world.log.Calls(),
            (Calls{RegisterClassCall("null"),
                   "DialogBoxParamA(null, \"ABOUTBOX\", null, 0)",
                   "UnregisterClassA(\"Zelvora\", null)", "PostQuitMessage(0)",
                   "DefWindowProcA(dialog, 0x10, 3, 4)"}));
}

// A failure that reaches the trap while the failure report is installed:
// one report with the fixed texts, then exit code 1. The dialog is not ended
// and the class stays registered.
struct ReportedFailure {
  const char* name;
  std::function<void(World&)> arrange;
  Calls before_report;
};

void PrintTo(const ReportedFailure& row, std::ostream* out) {
  *out << row.name;
}

class ReportedFailureTest : public ::testing::TestWithParam<ReportedFailure> {};

TEST_P(ReportedFailureTest, ShowsOneReportAndEndsWithOne) {
  World world;
  world.process.dialog_script = {Send(WM_INITDIALOG)};
  GetParam().arrange(world);
  const ChildRun run = world.RunMain();
  EXPECT_EQ(run.exit_code, 1) << run.ending;
  EXPECT_EQ(run.calls, Join({GetParam().before_report,
                             kReport,
                             {"InstallFailureTrap(null)", "ExitProcess(1)"}}));
}

void TypeAndGo(World& world, const char* code) {
  world.process.dialog_script.push_back(TypeCode(code));
  world.process.dialog_script.push_back(Send(WM_COMMAND, Command(IDC_GO)));
  world.process.dialog_script.push_back(Send(WM_COMMAND, Command(IDCANCEL)));
}

const Calls kRaisedInGo = {"GetDlgItemTextA(dialog, 325, 10)",
                           "<the dialog procedure raised a failure>"};

INSTANTIATE_TEST_SUITE_P(
    Failures, ReportedFailureTest,
    ::testing::Values(
        ReportedFailure{"UnreadableDate",
                        [](World& w) { TypeAndGo(w, "12a4567890"); },
                        Join({kStartUp, kOpenDialog, kRaisedInGo})},
        ReportedFailure{
            "EightCharactersWriteTheDateFirst",
            [](World& w) { TypeAndGo(w, "12345678"); },
            Join({kStartUp,
                  kOpenDialog,
                  {"GetDlgItemTextA(dialog, 325, 10)",
                   "SetDlgItemTextA(dialog, 324, \"19.10.1933\", locale)",
                   "<the dialog procedure raised a failure>"}})},
        ReportedFailure{"OutOfMemoryInTheDialog",
                        [](World& w) {
                          w.dialog.on_read_text = [] {
                            throw std::bad_alloc();
                          };
                          TypeAndGo(w, kSampleCode);
                        },
                        Join({kStartUp, kOpenDialog, kRaisedInGo})},
        ReportedFailure{"ForeignExceptionInTheDialog",
                        [](World& w) {
                          w.dialog.on_read_text = [] { throw 42; };
                          TypeAndGo(w, kSampleCode);
                        },
                        Join({kStartUp, kOpenDialog, kRaisedInGo})},
        ReportedFailure{
            "ProcessorFaultInTheDialog",
            [](World& w) { w.process.dialog_script.push_back(Fault(216)); },
            Join({kStartUp, kOpenDialog, {"<processor fault 216>"}})},
        ReportedFailure{"UnreadableLocale",
                        [](World& w) { w.locale.unreadable = true; },
                        {"GetModuleHandleA(null)", "InstallFailureTrap(trap)",
                         "<locale read>"}},
        ReportedFailure{"FailureOnTheWayToTheDialog",
                        [](World& w) {
                          w.process.on_register_class = [] {
                            throw std::runtime_error("no class");
                          };
                        },
                        kStartUp}),
    [](const ::testing::TestParamInfo<ReportedFailure>& row) {
      return std::string(row.param.name);
    });

// Whatever fails once the report has begun, no second box is shown: only the
// end steps run, with exit code 1.
struct FailureAfterTheReport {
  const char* name;
  std::function<void(World&)> arrange;
};

void PrintTo(const FailureAfterTheReport& row, std::ostream* out) {
  *out << row.name;
}

class FailureAfterTheReportTest
    : public ::testing::TestWithParam<FailureAfterTheReport> {};

TEST_P(FailureAfterTheReportTest, OnlyEndsTheProcess) {
  World world;
  world.locale.unreadable = true;  // the first failure
  GetParam().arrange(world);
  const ChildRun run = world.RunMain();
  EXPECT_EQ(run.exit_code, 1) << run.ending;
  EXPECT_EQ(run.calls, Join({{"GetModuleHandleA(null)",
                              "InstallFailureTrap(trap)", "<locale read>"},
                             kReport,
                             {"InstallFailureTrap(null)", "ExitProcess(1)"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureAfterTheReportTest,
    ::testing::Values(
        FailureAfterTheReport{
            "FaultWhileTheBoxIsShown",
            [](World& w) {
              w.process.on_message_box = [](FailureTrap* trap) {
                trap->OnFailure(EPlatformFault(216, "fault"), 0);
              };
            }},
        FailureAfterTheReport{"BoxThatThrows",
                              [](World& w) {
                                w.process.on_message_box = [](FailureTrap*) {
                                  throw std::bad_alloc();
                                };
                              }},
        FailureAfterTheReport{
            "FaultWhileTheTrapIsRemoved",
            [](World& w) {
              w.process.on_trap_removal = [](FailureTrap& trap) {
                trap.OnFailure(EPlatformFault(216, "fault"), 0);
              };
            }}),
    [](const ::testing::TestParamInfo<FailureAfterTheReport>& row) {
      return std::string(row.param.name);
    });

// A failure outside the failure report's lifetime: the last-resort box, the
// end steps still left, and the run-time error number as exit code.
struct LastResort {
  const char* name;
  std::function<void(World&)> arrange;
  Calls calls;
  int exit_code;
};

void PrintTo(const LastResort& row, std::ostream* out) { *out << row.name; }

class LastResortTest : public ::testing::TestWithParam<LastResort> {};

TEST_P(LastResortTest, ShowsTheRuntimeErrorAndEndsWithItsNumber) {
  World world;
  world.process.dialog_script = {Send(WM_INITDIALOG),
                                 Send(WM_COMMAND, Command(IDCANCEL))};
  GetParam().arrange(world);
  const ChildRun run = world.RunMain();
  EXPECT_EQ(run.exit_code, GetParam().exit_code) << run.ending;
  EXPECT_EQ(run.calls, GetParam().calls);
}

// Raises `failure` (or hands a fault to the trap) as soon as the trap is
// installed, before the failure report is.
template <typename Failure>
std::function<void(World&)> RaiseAtSetUp(Failure failure) {
  return [failure](World& w) {
    w.process.on_trap_installed = [failure](FailureTrap&) { throw failure; };
  };
}

std::function<void(World&)> FaultAtSetUp(int number,
                                         std::uintptr_t module_offset) {
  return [=](World& w) {
    w.process.on_trap_installed = [=](FailureTrap& trap) {
      trap.OnFailure(EPlatformFault(number, "fault"), module_offset);
    };
  };
}

Calls SetUpFailure(const std::string& text, int exit_code) {
  return {"GetModuleHandleA(null)", "InstallFailureTrap(trap)",
          LastResortBox(text), "InstallFailureTrap(null)",
          "ExitProcess(" + std::to_string(exit_code) + ")"};
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LastResortTest,
    ::testing::Values(
        LastResort{"RaisedFailure", RaiseAtSetUp(EConvertError("'x' is no")),
                   SetUpFailure("Runtime error 217 at 00000000", 217), 217},
        LastResort{"OutOfMemory", RaiseAtSetUp(std::bad_alloc()),
                   SetUpFailure("Runtime error 203 at 00000000", 203), 203},
        LastResort{"ForeignException", RaiseAtSetUp(7),
                   SetUpFailure("Runtime error 217 at 00000000", 217), 217},
        LastResort{"AccessViolation", FaultAtSetUp(216, 0x40A1B2),
                   SetUpFailure("Runtime error 216 at 0040A1B2", 216), 216},
        LastResort{"DivisionByZero", FaultAtSetUp(200, 0xDEADBEEF),
                   SetUpFailure("Runtime error 200 at DEADBEEF", 200), 200},
        LastResort{"AfterTheReportIsRemoved",
                   [](World& w) {
                     w.process.on_trap_removal = [](FailureTrap& trap) {
                       trap.OnFailure(EPlatformFault(202, "stack"), 0x10);
                     };
                   },
                   Join({kStartUp,
                         kOpenDialog,
                         {"EndDialog(dialog, 2)", "PostQuitMessage(0)",
                          "UnregisterClassA(\"Zelvora\", module)",
                          "InstallFailureTrap(null)",
                          LastResortBox("Runtime error 202 at 00000010"),
                          "ExitProcess(202)"}}),
                   202}),
    [](const ::testing::TestParamInfo<LastResort>& row) {
      return std::string(row.param.name);
    });

}  // namespace
}  // namespace zelvora::fakes
