// Web back end: the workbook module's way into the program, for the list
// part of the page.
//
// Provides: zv_check_sheet, which runs zelvora-cli --sheet over a workbook
// (.xlsx, .xlsm, .ods or .xls) in a block of bytes and hands the page the
// workbook written back, the messages and exit status, the rows of the
// verdicts and the code column found with its sheet, in the block of
// run_result.h, as zv_check_list does for a list.
// Leaves out: the options other than the sheet's name; the workbook's
// temporary files stay in the module's memory file system.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/list_observer.h"
#include "platform/web/run_result.h"

// `sheet_name` "" takes the first sheet with a column of codes.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* zv_check_sheet(
    const char* input, std::size_t size, int year, int month, int day,
    const char* language, const char* sheet_name) {
  std::vector<std::string> arguments = {"--sheet", "-", "--output", "-"};
  if (*sheet_name != '\0') {
    arguments.emplace_back("--sheet-name");
    arguments.emplace_back(sheet_name);
  }
  return zelvora::web::RunInPage<zelvora::web::SheetObserver>(
      std::move(arguments), std::string_view(input, size), year, month, day,
      language);
}
