#include "decode/code_generator.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "decode/check_digit.h"
#include "decode/tax_code.h"

namespace zelvora {

CodeGenerator::CodeGenerator(const GenerateRequest& request)
    : state_(request.seed),
      first_count_(
          static_cast<std::uint32_t>(CountOfBirthDay(request.first_day))),
      days_(
          static_cast<std::uint32_t>(request.last_day - request.first_day + 1)),
      sex_(request.sex) {}

std::uint64_t CodeGenerator::NextRandom() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::array<char, kCodeLength> CodeGenerator::Next() {
  std::array<char, kCodeLength> code{};
  std::uint32_t count = first_count_ + Below(days_);
  for (std::size_t k = kDayCountLength; k-- > 0;) {
    code[kDayCountStart + k] = static_cast<char>('0' + count % 10);
    count /= 10;
  }
  // The serial digits between the day count and the sex digit.
  std::uint32_t serial = Below(1000);
  for (std::size_t k = kSexDigitIndex;
       k-- > kDayCountStart + kDayCountLength;) {
    code[k] = static_cast<char>('0' + serial % 10);
    serial /= 10;
  }
  const int sex_digit = sex_ ? SexDigitOf(*sex_, static_cast<int>(Below(5)))
                             : static_cast<int>(Below(10));
  code[kSexDigitIndex] = static_cast<char>('0' + sex_digit);
  code[kCheckDigitIndex] = static_cast<char>('0' + CheckDigitOf(code.data()));
  return code;
}

}  // namespace zelvora
