// The answer of the character query for sources that hold their items as
// texts (the Linux locale source and the test locales): the platform's
// two-byte area takes one character and its terminator.
#include "decode/locale_source.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelvora {
namespace {

TEST(LocaleCharOfText, AnswersAsTheTwoByteArea) {
  const struct {
    std::optional<std::string> text;
    std::optional<char> answer;
  } kCases[] = {
      {std::nullopt, std::nullopt},
      {"", '\0'},  // the terminator alone: a character, not a failure
      {".", '.'},
      {" h ", std::nullopt},
      {"\xD0\xB3", std::nullopt},  // one UTF-8 character of two bytes
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LocaleCharOfText(c.text), c.answer)
        << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace zelvora
