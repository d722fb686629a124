#include "decode/code_verification.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/check_digit.h"
#include "decode/code_cell.h"
#include "decode/day_number.h"
#include "decode/folded_text.h"
#include "decode/tax_code.h"

namespace zelvora {
namespace {

int DigitAt(const std::array<char, kCodeLength>& code, std::size_t i) {
  return code[i] - '0';
}

}  // namespace

BirthDateTable::BirthDateTable() : dates_(kDayCountValues) {
  for (std::int32_t count = 0; count < kDayCountValues; ++count) {
    const CalendarDate date = DayNumberToDate(BirthDayOfCount(count));
    dates_[static_cast<std::size_t>(count)] = std::uint32_t{date.year} << 9 |
                                              std::uint32_t{date.month} << 5 |
                                              date.day;
  }
}

std::string_view StatusKeyword(CodeStatus status) {
  switch (status) {
    case CodeStatus::kValid:
      return "valid";
    case CodeStatus::kCheckDigit:
      return "check-digit";
    case CodeStatus::kFuture:
      return "future";
    case CodeStatus::kNineDigits:
      return "nine-digits";
    case CodeStatus::kPassport:
      return "passport";
    case CodeStatus::kLength:
      return "length";
    case CodeStatus::kNotDigits:
      return "not-digits";
    case CodeStatus::kEmpty:
      return "empty";
  }
  return "empty";
}

int AgeOn(const CalendarDate& birth, const CalendarDate& on) {
  const bool birthday_reached =
      on.month > birth.month ||
      (on.month == birth.month && on.day >= birth.day);
  return on.year - birth.year - (birthday_reached ? 0 : 1);
}

bool IsPassportOrRefusal(std::string_view text) {
  const FoldedText folded(text);
  if (!folded.Fits()) return false;
  if (folded.Equals(U"ВІДМОВА") || folded.Equals(U"ОТКАЗ")) return true;
  const std::size_t size = folded.size();
  if (size != 8 && size != 9) return false;
  if (!IsUpperCyrillicLetter(folded[0]) || !IsUpperCyrillicLetter(folded[1])) {
    return false;
  }
  std::size_t first_digit = 2;
  if (size == 9) {
    if (folded[2] != ' ') return false;
    first_digit = 3;
  }
  for (std::size_t i = first_digit; i < size; ++i) {
    if (folded[i] < '0' || folded[i] > '9') return false;
  }
  return true;
}

CodeVerdict VerifyCode(std::string_view cell,
                       const VerificationOptions& options, bool cut_short) {
  CodeVerdict verdict;
  if (cut_short) {
    verdict.status = CodeStatus::kLength;
    return verdict;
  }
  const CodeCell read = ReadCodeCell(cell);
  switch (read.kind) {
    case CellKind::kEmpty:
      verdict.status = CodeStatus::kEmpty;
      return verdict;
    case CellKind::kOther:
      verdict.status = IsPassportOrRefusal(read.text) ? CodeStatus::kPassport
                                                      : CodeStatus::kNotDigits;
      return verdict;
    case CellKind::kDigits:
      break;
  }
  if (read.digit_count == kCodeLength - 1) {
    if (!options.restore_zeros) {
      verdict.status = CodeStatus::kNineDigits;
      return verdict;
    }
    verdict.code[0] = '0';
    std::copy_n(read.digits.begin(), kCodeLength - 1, verdict.code.begin() + 1);
  } else if (read.digit_count == kCodeLength) {
    verdict.code = read.digits;
  } else {
    verdict.status = CodeStatus::kLength;
    return verdict;
  }

  verdict.has_code = true;
  const std::array<char, kCodeLength>& code = verdict.code;
  std::int32_t day_count = 0;
  for (std::size_t i = 0; i < kDayCountLength; ++i) {
    day_count = day_count * 10 + DigitAt(code, kDayCountStart + i);
  }
  verdict.birth_day = BirthDayOfCount(day_count);
  verdict.birth_date = options.birth_dates != nullptr
                           ? options.birth_dates->DateOfCount(day_count)
                           : DayNumberToDate(verdict.birth_day);
  verdict.sex = SexOfDigit(DigitAt(code, kSexDigitIndex));
  const bool future = verdict.birth_day > options.reference_day;
  if (!future) {
    verdict.age = AgeOn(verdict.birth_date, options.reference_date);
  }
  if (!HasRightCheckDigit(code.data())) {
    verdict.status = CodeStatus::kCheckDigit;
  } else if (future) {
    verdict.status = CodeStatus::kFuture;
  } else {
    verdict.status = CodeStatus::kValid;
  }
  return verdict;
}

}  // namespace zelvora
