#include "decode/decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/exception.h"

namespace zelvora {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kMale = "\xCC\xF3\xE6\xF1\xEA\xEE\xE9";  // Мужской
constexpr std::string_view kFemale = "\xC6\xE5\xED\xF1\xEA\xE8\xE9";  // Женский

DateSettings DottedSettings() {
  DateSettings settings;
  settings.ShortDateLayout = "dd.MM.yyyy";
  settings.DateSeparatorChar = '.';
  return settings;
}

// The message of the EConvertError that `call` raises, or nullopt.
template <typename Call>
std::optional<std::string> ConvertErrorOf(Call call) {
  try {
    call();
  } catch (const EConvertError& failure) {
    return failure.Message();
  }
  return std::nullopt;
}

std::string NotAnInteger(std::string_view piece) {
  return "'" + std::string(piece) + "' is not a valid integer value";
}

struct Decoded {
  std::string_view code;
  std::string_view birth_date;
  std::string_view sex;  // empty: DecodeSex fails on the empty piece
};

void PrintTo(const Decoded& decoded, std::ostream* out) {
  *out << ::testing::PrintToString(decoded.code);
}

class DecodeCode : public ::testing::TestWithParam<Decoded> {};

TEST_P(DecodeCode, BirthDateAndSex) {
  const Decoded& c = GetParam();
  EXPECT_EQ(DecodeBirthDate(DottedSettings(), c.code), c.birth_date);
  if (c.sex.empty()) {
    EXPECT_EQ(ConvertErrorOf([&] { DecodeSex(c.code); }), NotAnInteger(""));
  } else {
    EXPECT_EQ(DecodeSex(c.code), c.sex);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DecodeCode,
    ::testing::Values(
        Decoded{"1234567890", "19.10.1933", kMale},
        Decoded{"123456789", "19.10.1933", kMale},
        Decoded{"0000000000", "31.12.1899", kFemale},
        Decoded{"0000100000", "01.01.1900", kFemale},
        Decoded{"12345abc7", "19.10.1933", kMale},
        Decoded{"999990008", "14.10.2173", kFemale},
        Decoded{"-99990001", "15.08.1872", kMale},
        Decoded{" 12345678", "19.05.1903", kFemale},
        Decoded{"-12345678", "14.08.1896", kFemale},
        Decoded{"$FFFF0001", "05.06.2079", kMale},
        Decoded{"$00ab0003", "20.06.1900", kMale},
        Decoded{"000010006", "01.01.1900", kFemale},
        // No ninth character: the sex cannot be read, the date can.
        Decoded{"12345678", "19.10.1933", ""}, Decoded{"123", "03.05.1900", ""},
        Decoded{"1", "01.01.1900", ""},
        // A character with code 0 ends the day count early.
        Decoded{"12\0"
                "456789"sv,
                "12.01.1900", kMale}));

TEST(DecodeBirthDate, RaisesWithThePieceOfFiveCharacters) {
  const struct {
    std::string_view code;
    std::string_view piece;
  } kCases[] = {
      {"", ""},
      {"12a4567890", "12a45"},
      {"1234 56789", "1234 "},
      {"x", "x"},
      {"+-123", "+-123"},
      {"\0"
       "2345"sv,
       ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(
        ConvertErrorOf([&] { DecodeBirthDate(DottedSettings(), c.code); }),
        NotAnInteger(c.piece))
        << ::testing::PrintToString(c.code);
  }
}

TEST(DecodeSex, RaisesWithTheNinthCharacter) {
  const struct {
    std::string_view code;
    std::string_view piece;
  } kCases[] = {
      {"12345678x", "x"}, {"12345678 ", " "}, {"12345678-", "-"},
      {"12345678+", "+"}, {"12345678$", "$"}, {"12345678\0"sv, ""},
      {"", ""},           {"1234567", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ConvertErrorOf([&] { DecodeSex(c.code); }), NotAnInteger(c.piece))
        << ::testing::PrintToString(c.code);
  }
}

TEST(DecodeSex, ParityOfEveryDigit) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string code = std::string("00000000") + digit + "0";
    EXPECT_EQ(DecodeSex(code), (digit - '0') % 2 == 1 ? kMale : kFemale)
        << code;
  }
}

}  // namespace
}  // namespace zelvora
