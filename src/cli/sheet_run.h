// --sheet: a workbook read and written back, to --output, with the
// verdict's columns added to one of its sheets.
#ifndef ZELVORA_CLI_SHEET_RUN_H_
#define ZELVORA_CLI_SHEET_RUN_H_

#include <string_view>

#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/console_system.h"

namespace zelvora::cli {

// What a build without the workbook libraries says to --sheet.
inline constexpr std::string_view kNoWorkbooks =
    "this build reads CSV tables only: workbooks (.xlsx, .ods, .xls) are read "
    "by the Linux program and the web page";

RunEnd JudgeWorkbook(const CliOptions& options, ConsoleSystem& system,
                     CliContext& context);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_SHEET_RUN_H_
