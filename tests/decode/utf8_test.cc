#include "decode/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "decode/unicode_text.h"

namespace zelvora {
namespace {

constexpr char16_t kBad = u'\uFFFD';

// Unicode's own examples of U+FFFD for maximal subparts (the tables of its
// chapter on conformance), and the bounds of each sequence length.
TEST(Utf8, OneReplacementForEachMaximalSubpart) {
  const struct {
    std::string_view bytes;
    std::u16string utf16;
  } cases[] = {
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
      // Overlong forms, surrogates, beyond U+10FFFF: every byte alone.
      {"\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", std::u16string(8, kBad) + u"A"},
      {"\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", std::u16string(8, kBad) + u"A"},
      {"\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42",
       std::u16string(5, kBad) + u"A\uFFFD\uFFFDB"},
      // Starts cut short by the next lead byte, and by the end of the text.
      {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", std::u16string(4, kBad) + u"A"},
      {"\x41\xF0\x9F\x98", u"A\uFFFD"},
      {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
       u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", u"\U00010000\U0010FFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.utf16) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8, EveryCodePointRoundTrips) {
  for (std::uint32_t value = 0; value <= 0x10FFFF; ++value) {
    if (value >= 0xD800 && value < 0xE000) continue;
    const auto code_point = static_cast<char32_t>(value);
    std::string utf8;
    AppendUtf8(utf8, code_point);
    const Utf8Sequence read = FirstUtf8Sequence(utf8);
    ASSERT_EQ(read.kind, Utf8Kind::kCharacter) << value;
    ASSERT_EQ(read.code_point, code_point);
    ASSERT_EQ(read.size, utf8.size());
    // Every shorter start of it is cut short, not ill-formed.
    for (std::size_t size = 1; size < utf8.size(); ++size) {
      ASSERT_EQ(FirstUtf8Sequence(utf8.substr(0, size)).kind,
                Utf8Kind::kCutShort)
          << value;
    }
  }
}

// What a stream may take now: all but a start that more bytes can finish.
TEST(Utf8, CompleteLengthHoldsBackOnlyACutShortStart) {
  const struct {
    std::string_view bytes;
    std::size_t complete;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xE2\x82", 1},
      {"a\xE2\x82\xAC", 4},
      {"\xF0\x9F\x98", 0},
      {"\xF0\x9F\x98\x80", 4},
      {"\xD0", 0},
      {"\x80\x80\x80", 3},  // continuation bytes without a lead
      {"\xE0\x80", 2},      // overlong: ill-formed already
      {"\xED\xA0", 2},      // a surrogate's start
      {"a\xC0", 2},         // no lead byte
      {"\xC3\xA9\xF4\x8F", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteUtf8Length(c.bytes), c.complete)
        << testing::PrintToString(c.bytes);
  }
}

// Where a text longer than a reader holds is cut.
TEST(Utf8, CutAtMostSplitsNoSequence) {
  const struct {
    std::string_view bytes;
    std::size_t limit;
    std::size_t cut;
  } cases[] = {
      {"abc", 10, 3},
      {"a\xD0\x96"
       "b",
       2, 1},
      {"a\xD0\x96"
       "b",
       3, 3},
      {"\xF0\x9F\x98\x80", 3, 0},
      {"\xE2\x82z", 2, 2},      // an ill-formed subpart ends before z
      {"\xE2\x82\xACz", 2, 0},  // a character is not split
      {"\x80\x80\x80\x80", 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8CutAtMost(c.bytes, c.limit), c.cut)
        << testing::PrintToString(c.bytes) << " at most " << c.limit;
  }
}

}  // namespace
}  // namespace zelvora
