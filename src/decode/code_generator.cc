#include "decode/code_generator.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "decode/check_digit.h"

namespace zelvora {

CodeGenerator::CodeGenerator(const GenerateRequest& request)
    : state_(request.seed),
      // The day count of the code is the birth day's number less one.
      first_count_(static_cast<std::uint32_t>(request.first_day - 1)),
      days_(
          static_cast<std::uint32_t>(request.last_day - request.first_day + 1)),
      sex_(request.sex) {}

std::uint64_t CodeGenerator::NextRandom() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::array<char, 10> CodeGenerator::Next() {
  std::array<char, 10> code{};
  std::uint32_t count = first_count_ + Below(days_);
  for (int k = 4; k >= 0; --k) {
    code[static_cast<std::size_t>(k)] = static_cast<char>('0' + count % 10);
    count /= 10;
  }
  std::uint32_t middle = Below(1000);
  for (int k = 7; k >= 5; --k) {
    code[static_cast<std::size_t>(k)] = static_cast<char>('0' + middle % 10);
    middle /= 10;
  }
  const std::uint32_t sex_digit =
      sex_ ? Below(5) * 2 + (*sex_ == Sex::kMale ? 1 : 0) : Below(10);
  code[8] = static_cast<char>('0' + sex_digit);
  code[9] = static_cast<char>('0' + CheckDigitOf(code.data()));
  return code;
}

}  // namespace zelvora
