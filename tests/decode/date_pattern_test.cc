#include "decode/date_pattern.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(TranslateDatePattern, Layouts) {
  EXPECT_EQ(TranslateDatePattern(u"dd.MM.yyyy", '.', ':'), "dd.MM.yyyy");
  EXPECT_EQ(TranslateDatePattern(u"M/d/yy", '/', ':'), "M/d/yy");
  // A slash that is not the date separator stays a slash.
  EXPECT_EQ(TranslateDatePattern(u"dd/MM", '.', ':'), "dd'/'MM");
  EXPECT_EQ(TranslateDatePattern(u"d 'de' MMMM", '/', ':'), "d 'de' MMMM");
  // Letters the layout language reads are quoted; others are not.
  EXPECT_EQ(TranslateDatePattern(u"d 'ab' y x", '/', ':'), "d 'a'b 'y' x");
  // Runs of one letter that Qt splits stay split.
  EXPECT_EQ(TranslateDatePattern(u"ddddd", '/', ':'), "ddddD");
  EXPECT_EQ(TranslateDatePattern(u"yyyyyy", '/', ':'), "yyyyYY");
  EXPECT_EQ(TranslateDatePattern(u"'it''s'", '/', ':'), "i't'\"'\"'s'");
}

TEST(TranslateDatePattern, Utf8PatternsAsUtf16Ones) {
  EXPECT_EQ(TranslateDatePattern("d 'г'. \xF0\x9F\x98\x80", '/', ':'),
            TranslateDatePattern(u"d 'г'. \U0001F600", '/', ':'));
  EXPECT_EQ(TranslateDatePattern("d 'г'. \xF0\x9F\x98\x80", '/', ':'),
            "d г. \xF0\x9F\x98\x80");
}

TEST(FirstDateSeparator, OfTheShortFormat) {
  EXPECT_EQ(FirstDateSeparator(u"dd.MM.yyyy"), ".");
  EXPECT_EQ(FirstDateSeparator(u"yy. M. d."), ". ");
  EXPECT_EQ(FirstDateSeparator(u"d'/'M"), "/");
  EXPECT_EQ(FirstDateSeparator(u"yyyyMMdd"), "");
  EXPECT_EQ(FirstDateSeparator(u"d 'г'."), "");
}

}  // namespace
}  // namespace zelvora
