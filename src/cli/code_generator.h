// --generate: valid codes for test data. Digits 1 to 5 are a birth day of
// the range, digits 6 to 8 are random, digit 9 has the parity of the sex
// and digit 10 is the check digit. The same seed gives the same codes on
// every platform.
#ifndef ZELVORA_CLI_CODE_GENERATOR_H_
#define ZELVORA_CLI_CODE_GENERATOR_H_

#include <cstdint>
#include <optional>

#include "cli/output_buffer.h"
#include "decode/code_verification.h"
#include "decode/day_number.h"

namespace zelvora::cli {

struct GenerateRequest {
  std::uint64_t count = 0;
  DayNumber first_day = 1;  // birth days, both included, from 1 to 100000
  DayNumber last_day = 1;
  std::optional<Sex> sex;  // none: either
  std::uint64_t seed = 0;
};

// One code a line.
void GenerateCodes(const GenerateRequest& request, OutputBuffer& out);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CODE_GENERATOR_H_
