// The failure report as a step of its own: the two strings of the string
// table shown in one error box, after which the program ends with exit code
// 1. The program's lifecycle takes it for every failure once start-up has
// installed the report; a back end that shows the report from a process of
// its own takes it with nothing else.
#ifndef ZELVORA_APP_FAILURE_REPORT_H_
#define ZELVORA_APP_FAILURE_REPORT_H_

#include <cstdint>
#include <functional>

#include "app/report_platform.h"
#include "ui/resource.h"

namespace zelvora {

inline constexpr std::uint32_t kFailureTextId = IDS_FAILURE_TEXT;
inline constexpr std::uint32_t kFailureCaptionId = IDS_FAILURE_CAPTION;
inline constexpr std::uint32_t kAccessViolationTextId =
    IDS_ACCESS_VIOLATION_TEXT;

// The exit code of a program whose run ended in the failure report.
inline constexpr std::uint32_t kExitAfterReport = 1;

// What ends the program after the report, with its exit code.
using ReportDone = std::function<void(std::uint32_t exit_code)>;

// Loads the report's text and caption from `instance`'s string table and
// shows them in one task-modal error box with OK; once it is closed, or once
// the report itself failed (it was then shown as far as it could be), calls
// `done` with the exit code the program then ends with, kExitAfterReport.
// `done` is expected to end the program.
void ShowFailureReport(ReportPlatform& platform, InstanceHandle instance,
                       const ReportDone& done);

}  // namespace zelvora

#endif  // ZELVORA_APP_FAILURE_REPORT_H_
