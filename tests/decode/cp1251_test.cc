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

}  // namespace
}  // namespace zelvora
