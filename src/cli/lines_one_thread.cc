// JudgeInputLines where the toolchain has no threads (the 32-bit Windows
// build): every line is judged on the program's one thread.
#include "cli/code_lines.h"

namespace zelvora::cli {

RunEnd JudgeInputLines(InputBytes& input, std::string_view input_name,
                       RecordWriter& writer, const RecordWriterMaker& /*make*/,
                       CliContext& context) {
  return JudgeLines(input, input_name, writer, context);
}

}  // namespace zelvora::cli
