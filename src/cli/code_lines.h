// Codes given as arguments or read one a line, each written as a record.
#ifndef ZELVORA_CLI_CODE_LINES_H_
#define ZELVORA_CLI_CODE_LINES_H_

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_context.h"
#include "cli/console_system.h"
#include "cli/record_writer.h"

namespace zelvora::cli {

void JudgeArguments(const std::vector<std::string>& codes, RecordWriter& writer,
                    CliContext& context);

// Lines end with LF or CRLF; a last line without one counts too. A line
// longer than the read buffer is never held whole: it is judged `length`
// and its bytes are echoed as they stream through.
RunEnd JudgeLines(InputBytes& input, std::string_view input_name,
                  RecordWriter& writer, CliContext& context);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CODE_LINES_H_
