// The tenth digit of a taxpayer code, computed from the first nine.
#ifndef ZELVORA_DECODE_CHECK_DIGIT_H_
#define ZELVORA_DECODE_CHECK_DIGIT_H_

namespace zelvora {

// `digits` points at nine ASCII digits. The weighted sum with the weights
// -1, 5, 7, 9, 4, 6, 10, 5, 7 can be negative (9000000000 sums to -9); its
// remainder by 11 is taken as a number from 0 to 10, and 10 gives 0.
inline int CheckDigitOf(const char* digits) {
  static constexpr int kWeights[9] = {-1, 5, 7, 9, 4, 6, 10, 5, 7};
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += kWeights[i] * (digits[i] - '0');
  int remainder = sum % 11;
  if (remainder < 0) remainder += 11;
  return remainder % 10;
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CHECK_DIGIT_H_
