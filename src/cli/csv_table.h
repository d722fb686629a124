// --csv: a table read and written back with the verdict's columns added to
// every row, every existing byte unchanged.
#ifndef ZELVORA_CLI_CSV_TABLE_H_
#define ZELVORA_CLI_CSV_TABLE_H_

#include <string_view>

#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "cli/console_system.h"

namespace zelvora::cli {

RunEnd JudgeTable(InputBytes& input, std::string_view input_name,
                  const CliOptions& options, CliContext& context);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CSV_TABLE_H_
