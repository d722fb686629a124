// Writes the check-digit verdict of the verification for every check digit
// of many random nine-digit prefixes, and for the sums that published
// validators get wrong (negative sums, remainders of 10, ninth digit 0), one
// "<code> <valid|invalid>" a line, for the comparison with python-stdnum.
//   usage: check_digit_cases PREFIX_COUNT SEED
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "decode/code_verification.h"

namespace {

void WriteAllCheckDigits(const std::string& prefix, std::FILE* out) {
  // Judged on a day after every birth date, so that only the check digit
  // decides between valid and check-digit.
  const zelvora::VerificationOptions options{200000, false};
  for (char check = '0'; check <= '9'; ++check) {
    const std::string code = prefix + check;
    const zelvora::CodeStatus status =
        zelvora::VerifyCode(code, options).status;
    std::fprintf(out, "%s %s\n", code.c_str(),
                 status == zelvora::CodeStatus::kValid ? "valid" : "invalid");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_digit_cases PREFIX_COUNT SEED\n");
    return 2;
  }
  const long count = std::strtol(argv[1], nullptr, 10);
  std::mt19937_64 random(std::strtoull(argv[2], nullptr, 10));
  std::uniform_int_distribution<std::uint32_t> nine_digits(0, 999999999);
  for (long i = 0; i < count; ++i) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%09u",
                  static_cast<unsigned>(nine_digits(random)));
    WriteAllCheckDigits(prefix, stdout);
  }
  // Every prefix whose only non-zero digits are the first and at most one
  // other: the sums from -9 up, the negative ones included, and many
  // remainders of 10 and ninth digits 0.
  for (int first = 0; first <= 9; ++first) {
    for (int position = 1; position < 9; ++position) {
      for (int digit = 0; digit <= 9; ++digit) {
        std::string prefix(9, '0');
        prefix[0] = static_cast<char>('0' + first);
        prefix[static_cast<std::size_t>(position)] =
            static_cast<char>('0' + digit);
        WriteAllCheckDigits(prefix, stdout);
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
