// Valid codes for test data. Digits 1 to 5 are a birth day of the range,
// digits 6 to 8 are random, digit 9 has the parity of the sex and digit 10
// is the check digit. The same seed gives the same codes on every platform
// and in every program that makes them.
#ifndef ZELVORA_DECODE_CODE_GENERATOR_H_
#define ZELVORA_DECODE_CODE_GENERATOR_H_

#include <array>
#include <cstdint>
#include <optional>

#include "decode/code_verification.h"
#include "decode/day_number.h"
#include "decode/tax_code.h"

namespace zelvora {

struct GenerateRequest {
  std::uint64_t count = 0;
  DayNumber first_day = 1;  // birth days, both included, from 1 to 100000
  DayNumber last_day = 1;
  std::optional<Sex> sex;  // none: either
  std::uint64_t seed = 0;
};

// The codes of one request, one at a time; the count is the caller's to
// keep. Plain data, so that it may live in memory that is freed without
// running a destructor.
class CodeGenerator {
 public:
  explicit CodeGenerator(const GenerateRequest& request);

  std::array<char, kCodeLength> Next();

 private:
  // SplitMix64: small, fast, and the same numbers everywhere for a seed.
  std::uint64_t NextRandom();
  // 0 to bound - 1; the bias of a 64-bit remainder is far too small to see.
  std::uint32_t Below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(NextRandom() % bound);
  }

  std::uint64_t state_;
  std::uint32_t first_count_;  // the day count of the first birth day
  std::uint32_t days_;
  std::optional<Sex> sex_;
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CODE_GENERATOR_H_
