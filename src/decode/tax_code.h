// The facts of the taxpayer code itself, which the dialog's decoder, the
// verification and the generator of test codes all build on: which parity
// is which sex, where each digit stands, the weights of the check digit and
// how the day count maps to a day number.
#ifndef ZELVORA_DECODE_TAX_CODE_H_
#define ZELVORA_DECODE_TAX_CODE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "decode/day_number.h"

namespace zelvora {

enum class Sex : std::uint8_t { kFemale, kMale };

// An odd sex digit is a man, an even one (0 included) a woman.
constexpr Sex SexOfDigit(int digit) {
  return digit % 2 != 0 ? Sex::kMale : Sex::kFemale;
}

// The sex digit 2 * `pair` or 2 * `pair` + 1 that gives `sex`; `pair` runs
// from 0 to 4.
constexpr int SexDigitOf(Sex sex, int pair) {
  return pair * 2 + (sex == Sex::kMale ? 1 : 0);
}

// Positions in the code, counted from 0: digits 1 to 5 are the day count,
// digits 6 to 8 a serial number, digit 9 the sex digit and digit 10 the
// check digit.
inline constexpr std::size_t kCodeLength = 10;
inline constexpr std::size_t kDayCountStart = 0;
inline constexpr std::size_t kDayCountLength = 5;
inline constexpr std::size_t kSexDigitIndex = 8;
inline constexpr std::size_t kCheckDigitIndex = 9;

// The weights of digits 1 to 9 in the check digit's sum.
inline constexpr std::array<int, kCheckDigitIndex> kCheckDigitWeights = {
    -1, 5, 7, 9, 4, 6, 10, 5, 7};

// The day count N stands for the day number N + 1: count 00000 is
// 31 December 1899 (day 1) and 00001 is 1 January 1900 (day 2).
inline constexpr DayNumber kDayOfCountZero = 1;
constexpr DayNumber BirthDayOfCount(std::int32_t count) {
  return count + kDayOfCountZero;
}
constexpr std::int32_t CountOfBirthDay(DayNumber day) {
  return day - kDayOfCountZero;
}

// The days that five digits can count: 00000 to 99999, that is
// 31 December 1899 to 14 October 2173.
inline constexpr std::int32_t kDayCountValues = 100000;
inline constexpr DayNumber kFirstBirthDay = BirthDayOfCount(0);
inline constexpr DayNumber kLastBirthDay = BirthDayOfCount(kDayCountValues - 1);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_TAX_CODE_H_
