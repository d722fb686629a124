// Date and time patterns in Qt's format letters (QLocale's dateFormat and
// timeFormat: d to dddd, M to MMMM, yy, yyyy, h, H, AP and quoted text), as
// Qt writes a locale's patterns and as the web page writes the browser's in
// the same letters, read as the date settings need them.
//
// Provides: the translation of a date pattern into the layout language of
// the date settings, so that the layout expands to the text the pattern
// writes for a date (d to dddd, M to MMMM, yy and yyyy become elements;
// quoted text and every other character stay literal, quoted where the
// layout language would read them as an element or a separator); the first
// separator of a date pattern; and the hour items of a time pattern. A
// two-digit year can be widened to four digits, all else staying as written.
// Patterns come as UTF-16 or UTF-8; what comes out is UTF-8.
// Leaves out: time elements in a date pattern, which Qt itself writes as
// literal letters when it formats a date, and so does the translation.
#ifndef ZELVORA_DECODE_DATE_PATTERN_H_
#define ZELVORA_DECODE_DATE_PATTERN_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

// What becomes of a two-digit year ("yy").
enum class TwoDigitYear : std::uint8_t {
  kAsWritten,
  kFourDigits,  // a birth date needs the century
};

// `date_separator` and `time_separator` are what the layout's "/" and ":"
// will stand for; a literal "/" or ":" stays bare only where it is the same.
std::string TranslateDatePattern(
    std::u16string_view pattern, char date_separator, char time_separator,
    TwoDigitYear two_digit_year = TwoDigitYear::kAsWritten);
std::string TranslateDatePattern(
    std::string_view utf8_pattern, char date_separator, char time_separator,
    TwoDigitYear two_digit_year = TwoDigitYear::kAsWritten);

// The literal text between the first two elements of a date pattern; empty
// when it has fewer than two.
std::string FirstDateSeparator(std::u16string_view pattern);
std::string FirstDateSeparator(std::string_view utf8_pattern);

struct TimePatternItems {
  bool twelve_hour = false;        // an "h" hour with an AM/PM marker
  bool hour_leading_zero = false;  // "hh" or "HH"
  bool marker_first = false;       // the AM/PM marker before the hour
  std::string separator;           // the literal text after the hour
};

TimePatternItems TimeItemsOf(std::u16string_view pattern);
TimePatternItems TimeItemsOf(std::string_view utf8_pattern);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_DATE_PATTERN_H_
