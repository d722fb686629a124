// The tenth digit of a taxpayer code, computed from the first nine, and the
// test of a code against it.
#ifndef ZELVORA_DECODE_CHECK_DIGIT_H_
#define ZELVORA_DECODE_CHECK_DIGIT_H_

#include <cstddef>

#include "decode/tax_code.h"

namespace zelvora {

// `digits` points at nine ASCII digits. The weighted sum (the weights of
// kCheckDigitWeights) can be negative (9000000000 sums to -9); its remainder
// by 11 is taken as a number from 0 to 10, and 10 gives 0.
inline int CheckDigitOf(const char* digits) {
  int sum = 0;
  for (std::size_t i = 0; i < kCheckDigitWeights.size(); ++i) {
    sum += kCheckDigitWeights[i] * (digits[i] - '0');
  }
  int remainder = sum % 11;
  if (remainder < 0) remainder += 11;
  return remainder % 10;
}

// `code` points at ten ASCII digits: whether the tenth is the check digit of
// the first nine.
inline bool HasRightCheckDigit(const char* code) {
  return CheckDigitOf(code) == code[kCheckDigitIndex] - '0';
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CHECK_DIGIT_H_
