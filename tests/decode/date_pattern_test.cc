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

// Qt cuts a long run of one letter into elements of at most four (two or
// four for the year); each piece takes the other case than the one before,
// so that no two pieces merge into one longer element.
TEST(TranslateDatePattern, LongRunsStayInPieces) {
  EXPECT_EQ(TranslateDatePattern(u"MMMMMMMMM", '/', ':'), "MMMMmmmmM");
  EXPECT_EQ(TranslateDatePattern(u"ddddddddd", '/', ':'), "ddddDDDDd");
  EXPECT_EQ(TranslateDatePattern(u"yyyyyyyyyy", '/', ':'), "yyyyYYYYyy");
  EXPECT_EQ(TranslateDatePattern(u"dddddddddddd", '/', ':'), "ddddDDDDdddd");
}

TEST(TranslateDatePattern, TwoDigitYearWidened) {
  constexpr auto kWiden = TwoDigitYear::kFourDigits;
  EXPECT_EQ(TranslateDatePattern(u"M/d/yy", '/', ':', kWiden), "M/d/yyyy");
  EXPECT_EQ(TranslateDatePattern(u"dd.MM.yy", '.', ':', kWiden), "dd.MM.yyyy");
  EXPECT_EQ(TranslateDatePattern(u"yy. M. d.", '/', ':', kWiden),
            "yyyy. M. d.");
  EXPECT_EQ(TranslateDatePattern(u"dd.MM.yyyy", '.', ':', kWiden),
            "dd.MM.yyyy");
  // Quoted letters and a lone "y" are text; "yyy" is a year and a "y".
  EXPECT_EQ(TranslateDatePattern(u"d 'yy' y", '/', ':', kWiden), "d 'yy' 'y'");
  EXPECT_EQ(TranslateDatePattern(u"yyy", '/', ':', kWiden), "yyyy'y'");
  EXPECT_EQ(TranslateDatePattern(u"yyyyyy", '/', ':', kWiden), "yyyyYYYY");
  EXPECT_EQ(TranslateDatePattern(u"M/d/yy", '/', ':'), "M/d/yy");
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
  EXPECT_EQ(FirstDateSeparator("yy. M. d."), ". ");
}

TEST(TimeItemsOf, HourAndMarker) {
  const TimePatternItems korean = TimeItemsOf(u"AP h:mm");
  EXPECT_TRUE(korean.twelve_hour);
  EXPECT_FALSE(korean.hour_leading_zero);
  EXPECT_TRUE(korean.marker_first);
  EXPECT_EQ(korean.separator, ":");
  const TimePatternItems finnish = TimeItemsOf("H.mm");
  EXPECT_FALSE(finnish.twelve_hour);
  EXPECT_EQ(finnish.separator, ".");
  // A lone "h" with no marker counts the day's 24 hours.
  EXPECT_FALSE(TimeItemsOf("hh 'h' mm").twelve_hour);
  EXPECT_TRUE(TimeItemsOf("hh 'h' mm").hour_leading_zero);
}

}  // namespace
}  // namespace zelvora
