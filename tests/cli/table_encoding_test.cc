#include "cli/table_encoding.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

TEST(CellReader, RepairsUtf8TheSameWhereverThePiecesEnd) {
  // Well-formed two-, three- and four-byte characters, a stray
  // continuation byte, a CP1251 letter, a sequence broken by ASCII, an
  // overlong form and a surrogate, and a cut sequence at the end.
  const std::string text =
      "a\u00a0\u2009\U0001F600\x80\xc0z\xe2\x80x\xc0\xaf\xed\xa0\x80\xe2\x80";
  const std::string wanted =
      "a\u00a0\u2009\U0001F600\ufffd\ufffdz\ufffd\ufffdx\ufffd\ufffd\ufffd"
      "\ufffd\ufffd\ufffd\ufffd";
  // Three pieces, so that a middle piece can both complete a held start
  // and end in a new one.
  const std::string_view all(text);
  for (std::size_t first = 0; first <= text.size(); ++first) {
    for (std::size_t second = first; second <= text.size(); ++second) {
      std::string got;
      CellReader reader(TableEncoding::kUtf8);
      const auto sink = [&](std::string_view piece) {
        EXPECT_EQ(CompleteUtf8Length(piece), piece.size());
        EXPECT_EQ(FirstUtf8Sequence(piece).kind, Utf8Kind::kCharacter);
        got += piece;
      };
      reader.Feed(all.substr(0, first), sink);
      reader.Feed(all.substr(first, second - first), sink);
      reader.Feed(all.substr(second), sink);
      reader.Finish(sink);
      EXPECT_EQ(got, wanted) << "cut at " << first << " and " << second;
    }
  }
}

}  // namespace
}  // namespace zelvora::cli
