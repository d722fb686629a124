#include "decode/code_generator.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "decode/check_digit.h"
#include "decode/tax_code.h"

namespace zelvora {

namespace {

// `value` as `width` decimal digits, with leading zeros, at `out`.
void WriteDigits(std::uint32_t value, char* out, std::size_t width) {
  for (std::size_t k = width; k-- > 0;) {
    out[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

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
  WriteDigits(first_count_ + Below(days_), code.data() + kDayCountStart,
              kDayCountLength);
  // The serial digits between the day count and the sex digit.
  constexpr std::size_t kSerialStart = kDayCountStart + kDayCountLength;
  WriteDigits(Below(1000), code.data() + kSerialStart,
              kSexDigitIndex - kSerialStart);
  const int sex_digit = sex_ ? SexDigitOf(*sex_, static_cast<int>(Below(5)))
                             : static_cast<int>(Below(10));
  code[kSexDigitIndex] = static_cast<char>('0' + sex_digit);
  code[kCheckDigitIndex] = static_cast<char>('0' + CheckDigitOf(code.data()));
  return code;
}

}  // namespace zelvora
