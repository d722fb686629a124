#include "decode/parse_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "decode/exception.h"

namespace zelvora {
namespace {

using namespace std::string_view_literals;

struct Accepted {
  std::string_view text;
  std::int32_t value;
};

void PrintTo(const Accepted& accepted, std::ostream* out) {
  *out << ::testing::PrintToString(accepted.text);
}

class ParseCodeIntegerAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(ParseCodeIntegerAccepts, Value) {
  EXPECT_EQ(ParseCodeInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCodeIntegerAccepts,
    ::testing::Values(
        Accepted{" 1234", 1234}, Accepted{"   +5", 5}, Accepted{"+1234", 1234},
        Accepted{"-1234", -1234}, Accepted{"00012", 12}, Accepted{"-0", 0},
        Accepted{"$FFFF", 65535}, Accepted{"$ab", 171},
        Accepted{"$aBcD", 0xABCD}, Accepted{"2147483647", 2147483647},
        Accepted{"-2147483647", -2147483647},
        Accepted{"0000000000002147483647", 2147483647},
        Accepted{"$7FFFFFFF", 2147483647}, Accepted{"$80000000", INT32_MIN},
        Accepted{"$FFFFFFFF", -1}, Accepted{"$000000001", 1},
        Accepted{"$00000000FFFFFFFF", -1},
        // A character with code 0 ends the text.
        Accepted{"12\0x"sv, 12}, Accepted{"7\0\0"sv, 7}));

class ParseCodeIntegerRejects
    : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ParseCodeIntegerRejects, RaisesConvertError) {
  EXPECT_THROW(ParseCodeInteger(GetParam()), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCodeIntegerRejects,
    ::testing::Values(
        // Not digits, or something after them.
        "12a45", "1234 ", "1 2", "12-", "$FFG", "$ab ", "\xD0\x9F",
        // Marks: one only, directly before the digits.
        "- 123", "+ 1", "$ 1", "-$12", "$-12", "+$1", "--1", "+-1", "-+1",
        "$$1",
        // No other hexadecimal form; no other white space.
        "0x1F", "x1F", "$0x1", "\t12", "12\t", "\n1",
        "\xA0"
        "1",
        // Nothing to read.
        "", "-", "+", "$", "     ", " -", "\0"sv,
        "\0"
        "12"sv,
        // Out of range: decimal runs from -2147483647 to 2147483647.
        "2147483648", "-2147483648", "2147483650", "4294967296", "9999999999",
        "-9999999999", "99999999999999999999",
        // Hexadecimal: 32 bits.
        "$100000000", "$FFFFFFFFF", "$123456789"));

TEST(ParseCodeIntegerMessage, QuotesTheWholeTextUpToItsEnd) {
  const struct {
    std::string_view text;
    std::string_view message;
  } kCases[] = {
      {"12a45", "'12a45' is not a valid integer value"},
      {"  7 ", "'  7 ' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"1a\0b"sv, "'1a' is not a valid integer value"},
      {"\0"
       "5"sv,
       "'' is not a valid integer value"},
      {"-2147483648", "'-2147483648' is not a valid integer value"},
  };
  for (const auto& c : kCases) {
    try {
      ParseCodeInteger(c.text);
      ADD_FAILURE() << "no failure for '" << c.text << "'";
    } catch (const EConvertError& failure) {
      EXPECT_EQ(failure.Message(), c.message);
      EXPECT_STREQ(failure.what(), std::string(c.message).c_str());
    }
  }
}

TEST(ParseCodeIntegerMessage, ConvertErrorIsAnException) {
  EXPECT_THROW(ParseCodeInteger("x"), Exception);
}

}  // namespace
}  // namespace zelvora
