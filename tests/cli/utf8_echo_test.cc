#include "cli/utf8_echo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"

namespace zelvora::cli {
namespace {

class TextSink final : public ByteSink {
 public:
  WriteResult Write(std::string_view bytes) override {
    text.append(bytes);
    return {};
  }
  std::string text;
};

struct Echoed {
  std::string text;
  std::size_t characters = 0;
};

// The pieces echoed one after the other, as one text.
Echoed Echo(EchoStyle style, const std::vector<std::string_view>& pieces) {
  TextSink sink;
  Echoed echoed;
  {
    OutputBuffer out(sink);
    Utf8Echo echo(out, style);
    for (const std::string_view piece : pieces) echo.Write(piece);
    echo.Finish();
    echoed.characters = echo.CharacterCount();
    out.Flush();
  }
  echoed.text = sink.text;
  return echoed;
}

#define BAD "\xEF\xBF\xBD"

// Well-formed characters of each length; then a start cut short by a
// letter, a byte that starts nothing, an overlong form, a surrogate, and a
// start that the end of the text cuts short: every byte that is not part of
// a well-formed sequence is one U+FFFD.
constexpr std::string_view kMixed =
    "a\"\\\x01\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80"
    "\xE2\x82Z\xFF\xE0\x80\xED\xA0\x80\xF0\x9F";

TEST(Utf8Echo, EveryByteOutsideAWellFormedSequenceIsOneReplacement) {
  const Echoed json = Echo(EchoStyle::kJson, {kMixed});
  EXPECT_EQ(json.text,
            "a\\\"\\\\\\u0001\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80" BAD BAD
            "Z" BAD BAD BAD BAD BAD BAD BAD BAD);
  EXPECT_EQ(json.characters, 18u);
  const Echoed text = Echo(EchoStyle::kText, {kMixed});
  EXPECT_EQ(text.text,
            "a\"\\" BAD "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80" BAD BAD
            "Z" BAD BAD BAD BAD BAD BAD BAD BAD);
  EXPECT_EQ(text.characters, 18u);
}

TEST(Utf8Echo, PiecesJoinWhereverTheTextIsCut) {
  for (const EchoStyle style : {EchoStyle::kJson, EchoStyle::kText}) {
    const Echoed whole = Echo(style, {kMixed});
    for (std::size_t cut = 0; cut <= kMixed.size(); ++cut) {
      const Echoed two =
          Echo(style, {kMixed.substr(0, cut), kMixed.substr(cut)});
      EXPECT_EQ(two.text, whole.text) << "cut after byte " << cut;
      EXPECT_EQ(two.characters, whole.characters) << "cut after byte " << cut;
    }
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < kMixed.size(); ++i) {
      bytes.push_back(kMixed.substr(i, 1));
    }
    const Echoed one_by_one = Echo(style, bytes);
    EXPECT_EQ(one_by_one.text, whole.text);
    EXPECT_EQ(one_by_one.characters, whole.characters);
  }
}

}  // namespace
}  // namespace zelvora::cli
