// The verification of one taxpayer code: its status, and the birth date, sex
// and age it stands for, read by the rules of tax_code.h, as the dialog's
// decoder reads them.
#ifndef ZELVORA_DECODE_CODE_VERIFICATION_H_
#define ZELVORA_DECODE_CODE_VERIFICATION_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "decode/day_number.h"
#include "decode/tax_code.h"

namespace zelvora {

// In order of precedence: a cell is judged by the first that applies, from
// kEmpty up, and a ten-digit code then from kCheckDigit down to kValid.
enum class CodeStatus : std::uint8_t {
  kValid,
  kCheckDigit,  // the tenth digit is wrong; date, sex and age still given
  kFuture,      // born after the reference day; no age
  kNineDigits,  // a leading zero may have been lost
  kPassport,    // a passport number or the word of a refusal
  kLength,
  kNotDigits,
  kEmpty,
};
inline constexpr int kCodeStatusCount = 8;

// The fixed keyword of each status: valid, check-digit, future,
// nine-digits, passport, length, not-digits, empty.
std::string_view StatusKeyword(CodeStatus status);

// The fixed keyword of each sex, as records are written and options and
// arguments name it: female, male.
constexpr std::string_view SexKeyword(Sex sex) {
  return sex == Sex::kMale ? "male" : "female";
}

// The sex that `keyword` names, or none.
constexpr std::optional<Sex> SexOfKeyword(std::string_view keyword) {
  for (const Sex sex : {Sex::kFemale, Sex::kMale}) {
    if (keyword == SexKeyword(sex)) return sex;
  }
  return std::nullopt;
}

// The birth date of every day count 00000 to 99999, computed once with
// DayNumberToDate, for callers that judge many codes. Each date is packed
// in 32 bits, so that the whole table stays in a core's cache.
class BirthDateTable {
 public:
  BirthDateTable();
  CalendarDate DateOfCount(int day_count) const {
    const std::uint32_t packed = dates_[static_cast<std::size_t>(day_count)];
    return {static_cast<std::uint16_t>(packed >> 9),
            static_cast<std::uint16_t>((packed >> 5) & 0xF),
            static_cast<std::uint16_t>(packed & 0x1F)};
  }

 private:
  std::vector<std::uint32_t> dates_;  // year << 9 | month << 5 | day
};

struct VerificationOptions {
  // Implicit, so that options can be written {day, restore}.
  VerificationOptions(DayNumber reference, bool restore = false,
                      const BirthDateTable* table = nullptr)
      : reference_day(reference),
        reference_date(DayNumberToDate(reference)),
        restore_zeros(restore),
        birth_dates(table) {}

  DayNumber reference_day;      // for the age and for kFuture
  CalendarDate reference_date;  // the same day, converted once
  bool restore_zeros;           // nine digits are a code that lost its zero
  const BirthDateTable* birth_dates;  // optional; must outlive the options
};

struct CodeVerdict {
  CodeStatus status = CodeStatus::kEmpty;
  // The ten digits, when the cell held a code of ten (or, restored, nine);
  // the birth date and sex are given exactly then.
  bool has_code = false;
  std::array<char, kCodeLength> code{};
  DayNumber birth_day = 0;
  CalendarDate birth_date;
  Sex sex = Sex::kFemale;
  int age = -1;  // whole years on the reference day; -1 for none
};

// Judges one cell or line. `cut_short` says that the cell went on beyond
// `cell` (a reader keeps only the start of a long one): such a cell is too
// long to be anything but kLength.
CodeVerdict VerifyCode(std::string_view cell,
                       const VerificationOptions& options,
                       bool cut_short = false);

// Whole years from `birth` to `on`. A birthday on 29 February is reached on
// 1 March in a common year: the day must have come, and 28 February has not
// yet reached it.
int AgeOn(const CalendarDate& birth, const CalendarDate& on);

// Whether a cell is a passport number (two Cyrillic letters and six digits,
// a blank between them allowed) or the word ВІДМОВА or ОТКАЗ, in UTF-8 or
// CP1251, in any case.
bool IsPassportOrRefusal(std::string_view text);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CODE_VERIFICATION_H_
