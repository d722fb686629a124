#include "cli/code_generator.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "decode/check_digit.h"
#include "decode/tax_code.h"

namespace zelvora::cli {
namespace {

// SplitMix64: small, fast, and the same numbers everywhere for a seed.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // 0 to bound - 1; the bias of a 64-bit remainder is far too small to see.
  std::uint32_t Below(std::uint32_t bound) {
    return static_cast<std::uint32_t>(Next() % bound);
  }

 private:
  std::uint64_t state_;
};

}  // namespace

void GenerateCodes(const GenerateRequest& request, OutputBuffer& out) {
  Random random(request.seed);
  const auto days =
      static_cast<std::uint32_t>(request.last_day - request.first_day + 1);
  // The code and its line end.
  std::array<char, kCodeLength + 1> line{};
  line[kCodeLength] = '\n';
  for (std::uint64_t i = 0; i < request.count && !out.Stopped(); ++i) {
    auto count =
        static_cast<std::uint32_t>(CountOfBirthDay(request.first_day)) +
        random.Below(days);
    for (std::size_t k = kDayCountLength; k-- > 0;) {
      line[kDayCountStart + k] = static_cast<char>('0' + count % 10);
      count /= 10;
    }
    // The serial digits between the day count and the sex digit.
    std::uint32_t serial = random.Below(1000);
    for (std::size_t k = kSexDigitIndex;
         k-- > kDayCountStart + kDayCountLength;) {
      line[k] = static_cast<char>('0' + serial % 10);
      serial /= 10;
    }
    const int sex_digit =
        request.sex
            ? SexDigitOf(*request.sex, static_cast<int>(random.Below(5)))
            : static_cast<int>(random.Below(10));
    line[kSexDigitIndex] = static_cast<char>('0' + sex_digit);
    line[kCheckDigitIndex] = static_cast<char>('0' + CheckDigitOf(line.data()));
    out.Append(std::string_view(line.data(), line.size()));
  }
}

}  // namespace zelvora::cli
