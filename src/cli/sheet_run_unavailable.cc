// --sheet where the workbook libraries are not built (Windows, WebAssembly).
#include "cli/sheet_run.h"

namespace zelvora::cli {

RunEnd JudgeWorkbook(const CliOptions& /*options*/, ConsoleSystem& /*system*/,
                     CliContext& context) {
  context.errors.Report("--sheet", kNoWorkbooks);
  return RunEnd::kInputError;
}

}  // namespace zelvora::cli
