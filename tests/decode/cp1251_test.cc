#include "decode/cp1251.h"

#include <gtest/gtest.h>

#include <string>

#include "decode/unicode_text.h"

namespace zelvora {
namespace {

TEST(Cp1251, EveryByteRoundTrips) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf16ToCp1251(Cp1251ToUtf16(all), 1000), all);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), 1000), all);
  EXPECT_EQ(Utf16ToUtf8(Cp1251ToUtf16(all)), Cp1251ToUtf8(all));
}

TEST(Cp1251, Letters) {
  EXPECT_EQ(Cp1251ToUtf8("\xCC\xF3\xE6\xF1\xEA\xEE\xE9"), "Мужской");
  EXPECT_EQ(Cp1251ToUtf16("\xB9\xA5\xB4"), u"№Ґґ");
  EXPECT_EQ(Utf8ToCp1251("Ёж їі €", 10), "\xA8\xE6 \xBF\xB3 \x88");
  EXPECT_EQ(CodePointToCp1251(U'中'), std::nullopt);
}

// As the Windows program reads a control: a byte per UTF-16 unit, a NUL
// ends the text, the bytes are cut to the buffer.
TEST(Cp1251, ReadAsTheWindowsProgramReadsAControl) {
  EXPECT_EQ(Utf16ToCp1251(u"3190812\U0001F600358", 9), "3190812??");
  EXPECT_EQ(Utf8ToCp1251("3190812\xF0\x9F\x98\x80"
                         "358",
                         9),
            "3190812??");
  EXPECT_EQ(Utf16ToCp1251(u"12345678\U0001F600", 9), "12345678?");
  EXPECT_EQ(Utf16ToCp1251(std::u16string_view(u"319081\0"
                                              u"2358",
                                              11),
                          9),
            "319081");
  EXPECT_EQ(Utf16ToCp1251(u"\xD800"
                          u"1",
                          9),
            "?1");                              // a lone surrogate
  EXPECT_EQ(Utf16ToCp1251(u"\xFF13", 9), "?");  // no best fit to "3"
  EXPECT_EQ(Utf16ToCp1251(u"123", 0), "");
}

}  // namespace
}  // namespace zelvora
