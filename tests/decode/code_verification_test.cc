#include "decode/code_verification.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "decode/check_digit.h"
#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/decoder.h"
#include "decode/iso_date.h"
#include "decode/locale_items.h"
#include "memory_locale.h"

namespace zelvora {
namespace {

using namespace std::string_view_literals;

constexpr CalendarDate kReference{2026, 12, 22};

VerificationOptions OptionsOn(CalendarDate on, bool restore_zeros = false) {
  return {DateToDayNumber(on), restore_zeros};
}

std::string IsoOf(const CalendarDate& date) {
  std::string text(kIsoDateLength, ' ');
  WriteIsoDate(date, text.data());
  return text;
}

TEST(CheckDigit, NegativeSumsRemaindersOfTenAndNinthDigitZero) {
  const struct {
    std::string_view nine_digits;
    int check_digit;
  } kCases[] = {
      {"175901377", 6},  // a published example
      {"900000000", 2},  // sum -9: the remainder is 2, not -9
      {"200000000", 9},  // sum -2
      {"100000000", 0},  // sum -1: remainder 10 gives 0
      {"700001000", 0},  // sum -1 again, other digits
      {"791832250", 0},  // sum 186: remainder 10, ninth digit 0
      {"075942400", 0},  // sum 219: remainder 10, ninth digit 0
      {"123456780", 1},  // ninth digit 0, an ordinary remainder
      {"000000000", 0}, {"999999999", 6},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CheckDigitOf(c.nine_digits.data()), c.check_digit)
        << c.nine_digits;
  }
}

TEST(VerifyCode, StatusCodeAndAgeOfCells) {
  const struct {
    std::string_view cell;
    CodeStatus status;
    std::string_view code;  // empty: no ten digits
    int age;
  } kCases[] = {
      {"1759013776", CodeStatus::kValid, "1759013776", 78},
      {"  1759013776\t", CodeStatus::kValid, "1759013776", 78},
      {"'1759013776", CodeStatus::kValid, "1759013776", 78},
      {"=\"1759013776\"", CodeStatus::kValid, "1759013776", 78},
      {" =\" '1759013776 \" ", CodeStatus::kValid, "1759013776", 78},
      {"17590 13776", CodeStatus::kValid, "1759013776", 78},
      {"1759-013-776", CodeStatus::kValid, "1759013776", 78},
      {"1 7 5 9 0 1 3 7 7 6", CodeStatus::kValid, "1759013776", 78},
      {"\xC2\xA0"
       "1759013776\xC2\xA0",
       CodeStatus::kValid, "1759013776", 78},
      {"1759013770", CodeStatus::kCheckDigit, "1759013770", 78},
      {"9000000002", CodeStatus::kFuture, "9000000002", -1},
      {"1000000000", CodeStatus::kValid, "1000000000", 99},
      // Day 99999 + 1 is 14 October 2173: born after the reference day.
      {"9999900007", CodeStatus::kFuture, "9999900007", -1},
      // Wrong check digit and future: the check digit comes first.
      {"9999900004", CodeStatus::kCheckDigit, "9999900004", -1},
      {"175901377", CodeStatus::kNineDigits, "", -1},
      {"'075942400", CodeStatus::kNineDigits, "", -1},
      {"12345678901", CodeStatus::kLength, "", -1},
      {"12345", CodeStatus::kLength, "", -1},
      {"1", CodeStatus::kLength, "", -1},
      {"-1759013776", CodeStatus::kNotDigits, "", -1},
      {"1759013776-", CodeStatus::kNotDigits, "", -1},
      {"1759013776x", CodeStatus::kNotDigits, "", -1},
      {"17590\x00"
       "13776"sv,
       CodeStatus::kNotDigits, "", -1},
      {"1759\xD0\x96"
       "13776",
       CodeStatus::kNotDigits, "", -1},
      {"AB123456", CodeStatus::kNotDigits, "", -1},  // Latin letters
      {"\xD0\x90\xD0\x91"
       "123456",
       CodeStatus::kPassport, "", -1},                             // АБ
      {"\xD0\xBA\xD0\xB5 123456", CodeStatus::kPassport, "", -1},  // ке
      {"\xC0\xC1"
       "123456",
       CodeStatus::kPassport, "", -1},  // АБ in CP1251
      {"\xD0\x90\xD0\x91"
       "12345",
       CodeStatus::kNotDigits, "", -1},
      {"\xD0\x92\xD0\x86\xD0\x94\xD0\x9C\xD0\x9E\xD0\x92\xD0\x90",
       CodeStatus::kPassport, "", -1},  // ВІДМОВА
      {"\xD0\xBE\xD1\x82\xD0\xBA\xD0\xB0\xD0\xB7", CodeStatus::kPassport, "",
       -1},                                                     // отказ
      {"\xCE\xD2\xCA\xC0\xC7", CodeStatus::kPassport, "", -1},  // ОТКАЗ, CP1251
      {"", CodeStatus::kEmpty, "", -1},
      {" \t ", CodeStatus::kEmpty, "", -1},
      {"=\"\"", CodeStatus::kEmpty, "", -1},
      {"'", CodeStatus::kEmpty, "", -1},
      {"-", CodeStatus::kNotDigits, "", -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.cell)));
    const CodeVerdict v = VerifyCode(c.cell, OptionsOn(kReference));
    EXPECT_EQ(StatusKeyword(v.status), StatusKeyword(c.status));
    EXPECT_EQ(v.has_code, !c.code.empty());
    if (v.has_code) {
      EXPECT_EQ(std::string_view(v.code.data(), v.code.size()), c.code);
    }
    EXPECT_EQ(v.age, c.age);
  }
}

TEST(VerifyCode, RestoredZeroIsJudgedAsTenDigits) {
  const VerificationOptions restore = OptionsOn(kReference, true);
  CodeVerdict v = VerifyCode("075942407", restore);
  EXPECT_EQ(v.status, CodeStatus::kValid);
  EXPECT_EQ(std::string_view(v.code.data(), 10), "0075942407");
  EXPECT_EQ(IsoOf(v.birth_date), "1902-01-29");
  EXPECT_EQ(v.sex, Sex::kFemale);
  v = VerifyCode("075942401", restore);
  EXPECT_EQ(v.status, CodeStatus::kCheckDigit);
  EXPECT_EQ(VerifyCode("12345678", restore).status, CodeStatus::kLength);
}

TEST(VerifyCode, BirthDateSexAndTheReferenceDay) {
  // 1759013776: day count 17590 is 28 February 1948; digit 9 is 7, male.
  const CodeVerdict v = VerifyCode("1759013776", OptionsOn(kReference));
  EXPECT_EQ(IsoOf(v.birth_date), "1948-02-28");
  EXPECT_EQ(v.birth_day, 17591);
  EXPECT_EQ(v.sex, Sex::kMale);
  // Born on the reference day: age 0 and valid; the day before: future.
  const CalendarDate birth{1948, 2, 28};
  EXPECT_EQ(VerifyCode("1759013776", OptionsOn(birth)).status,
            CodeStatus::kValid);
  EXPECT_EQ(VerifyCode("1759013776", OptionsOn(birth)).age, 0);
  EXPECT_EQ(VerifyCode("1759013776", OptionsOn({1948, 2, 27})).status,
            CodeStatus::kFuture);
  EXPECT_EQ(VerifyCode("1759013776", OptionsOn(kReference), true).status,
            CodeStatus::kLength);
}

TEST(AgeOn, BirthdaysAndTwentyNinthOfFebruary) {
  const struct {
    CalendarDate birth, on;
    int age;
  } kCases[] = {
      {{2000, 2, 29}, {2001, 2, 28}, 0},  // not yet: the day is 1 March
      {{2000, 2, 29}, {2001, 3, 1}, 1},      {{2000, 2, 29}, {2004, 2, 28}, 3},
      {{2000, 2, 29}, {2004, 2, 29}, 4},     {{1990, 6, 15}, {2020, 6, 14}, 29},
      {{1990, 6, 15}, {2020, 6, 15}, 30},    {{1990, 12, 31}, {1991, 1, 1}, 0},
      {{1899, 12, 31}, {2173, 10, 14}, 273},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(AgeOn(c.birth, c.on), c.age)
        << IsoOf(c.birth) << " on " << IsoOf(c.on);
  }
}

// The birth date of every day count, against the dialog's own decoder with
// the layout yyyy-mm-dd read from a locale.
TEST(VerifyCode, EveryDayCountAgreesWithTheDialog) {
  fakes::MemoryLocale locale = fakes::MemoryLocale::English();
  locale.items[LOCALE_SSHORTDATE] = "yyyy-mm-dd";
  const DateSettings settings = LoadDateSettings(locale);
  const BirthDateTable table;
  const VerificationOptions options = OptionsOn({2200, 1, 1});
  const VerificationOptions with_table(options.reference_day, false, &table);
  std::string code = "0000000000";
  for (int count = 0; count <= 99999; ++count) {
    int rest = count;
    for (int i = 4; i >= 0; --i) {
      code[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    const CodeVerdict v = VerifyCode(code, options);
    ASSERT_TRUE(v.has_code) << code;
    ASSERT_EQ(IsoOf(v.birth_date), DecodeBirthDate(settings, code)) << code;
    ASSERT_EQ(VerifyCode(code, with_table).birth_date, v.birth_date) << code;
  }
}

TEST(DateToDayNumber, InvertsDayNumberToDateForEveryDay) {
  for (DayNumber day = -693593; day <= 2958465; ++day) {
    ASSERT_EQ(DateToDayNumber(DayNumberToDate(day)), day);
  }
}

TEST(ParseIsoDate, OnlyRealDatesInExactForm) {
  EXPECT_EQ(ParseIsoDate("2000-02-29"), (CalendarDate{2000, 2, 29}));
  EXPECT_EQ(ParseIsoDate("1899-12-31"), (CalendarDate{1899, 12, 31}));
  for (const std::string_view bad :
       {"1900-02-29", "2001-13-01", "2001-00-10", "2001-04-31", "2001-4-03",
        "20010403", " 2001-04-03", "2001-04-03 ", "0000-01-01", ""}) {
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
  }
}

}  // namespace
}  // namespace zelvora
