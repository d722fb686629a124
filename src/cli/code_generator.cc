#include "cli/code_generator.h"

#include <array>
#include <cstdint>

#include "decode/check_digit.h"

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
  std::array<char, 11> line{};
  line[10] = '\n';
  for (std::uint64_t i = 0; i < request.count && !out.Stopped(); ++i) {
    // The day count of the code is the birth day's number less one.
    std::uint32_t count =
        static_cast<std::uint32_t>(request.first_day - 1) + random.Below(days);
    for (int k = 4; k >= 0; --k) {
      line[static_cast<std::size_t>(k)] = static_cast<char>('0' + count % 10);
      count /= 10;
    }
    std::uint32_t middle = random.Below(1000);
    for (int k = 7; k >= 5; --k) {
      line[static_cast<std::size_t>(k)] = static_cast<char>('0' + middle % 10);
      middle /= 10;
    }
    std::uint32_t sex_digit = 0;
    if (request.sex) {
      sex_digit = random.Below(5) * 2 + (*request.sex == Sex::kMale ? 1 : 0);
    } else {
      sex_digit = random.Below(10);
    }
    line[8] = static_cast<char>('0' + sex_digit);
    line[9] = static_cast<char>('0' + CheckDigitOf(line.data()));
    out.Append(std::string_view(line.data(), line.size()));
  }
}

}  // namespace zelvora::cli
