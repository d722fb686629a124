// --generate: the generator's codes, one a line.
#ifndef ZELVORA_CLI_CODE_GENERATOR_H_
#define ZELVORA_CLI_CODE_GENERATOR_H_

#include "cli/output_buffer.h"
#include "decode/code_generator.h"

namespace zelvora::cli {

void GenerateCodes(const GenerateRequest& request, OutputBuffer& out);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CODE_GENERATOR_H_
