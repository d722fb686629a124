// The tokenizer of the date layout language. It walks a layout once, from
// left to right, and tells a handler what each element asks for; what the
// elements add to the text is the handler's business.
//
// The rules it applies:
// - A letter starter counts as its upper-case letter; an "M" while the last
//   letter starter was "H" counts as "N" (minutes). Each layout, nested or
//   not, starts with no last letter.
// - The letters Y M D G E H N S T C take the run of bytes equal to the
//   starter (so "Dd" is two elements); the count picks the meaning.
// - "A" is compared with AM/PM, A/P, AMPM, AAAA and AAA, in that order,
//   without regard to case; otherwise it is copied.
// - An "h" is in the 12-hour form after an AM/PM, A/P or AMPM element of the
//   same layout, or when the first "a" outside quotes after it, before the
//   next "h", begins one.
// - Apostrophes and double quotes enclose text copied as it is; an unclosed
//   quote runs to the end.
// - A double-byte or UTF-8 character is never an element; it is copied.
//
// Handler interface (all return void):
//   OnText(std::string_view)    text copied from the layout
//   OnDateSeparator()           "/"
//   OnTimeSeparator()           ":"
//   OnYear(YearForm)
//   OnMonthNumber(bool padded)  OnMonthName(bool full)
//   OnDayNumber(bool padded)    OnWeekdayName(bool full)
//   OnLayout(NestedLayout)      an element that names a layout
//   OnEraName(bool shortened)   OnEraYear(EraYearForm)
//   OnHour(bool padded, bool twelve_hour)
//   OnMinute(bool padded)       OnSecond(bool padded)
//   OnAmPmMark(std::string_view morning_form)  AM/PM and A/P as written
//   OnAmText()                  AMPM
#ifndef ZELVORA_DECODE_LAYOUT_PARSER_H_
#define ZELVORA_DECODE_LAYOUT_PARSER_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/text_characters.h"

namespace zelvora {

enum class YearForm : std::uint8_t { kTwoDigits, kFull };
enum class EraYearForm : std::uint8_t { kNoLeadingZero, kTwoDigits, kFull };
enum class NestedLayout : std::uint8_t {
  kShortDate,
  kLongDate,
  kShortTime,
  kLongTime,
};

// The letters that start an element, in upper case: "A" and the letters
// whose element is a run of equal bytes. A starter counts in either case;
// every other letter is copied as it is. Whatever writes text in the layout
// language quotes these letters where it means them literally.
inline constexpr std::string_view kElementLetters = "ACDEGHMNSTY";

namespace layout_internal {

constexpr char ToUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool IsQuote(char c) { return c == '\'' || c == '"'; }

// One bit for each upper-case letter of `letters`, "A" in bit 0.
constexpr std::uint32_t LetterBits(std::string_view letters) {
  std::uint32_t bits = 0;
  for (const char c : letters) bits |= std::uint32_t{1} << (c - 'A');
  return bits;
}

constexpr bool HasLetter(std::uint32_t bits, char upper_letter) {
  return upper_letter >= 'A' && upper_letter <= 'Z' &&
         ((bits >> (upper_letter - 'A')) & 1u) != 0;
}

// The letters whose element is a run of equal bytes: all but "A". A bit
// test, since the parser asks it for every letter of a layout.
constexpr bool TakesRun(char upper_letter) {
  constexpr std::uint32_t kRunLetters =
      LetterBits(kElementLetters) & ~LetterBits("A");
  return HasLetter(kRunLetters, upper_letter);
}

// Whether `text` begins with `word` (upper case), without regard to case.
constexpr bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ToUpperAscii(text[i]) != word[i]) return false;
  }
  return true;
}

constexpr bool IsAmPmElement(std::string_view text) {
  return StartsWithNoCase(text, "AM/PM") || StartsWithNoCase(text, "A/P") ||
         StartsWithNoCase(text, "AMPM");
}

// The position of the quote that closes the one before `from`, or the end
// of the layout when there is none.
std::size_t FindClosingQuote(std::string_view layout, std::size_t from,
                             char quote, const CharacterRules& rules);

// Whether the first "a" outside quotes in `rest`, before any "h", begins an
// AM/PM, A/P or AMPM element.
bool AmPmFollows(std::string_view rest, const CharacterRules& rules);

}  // namespace layout_internal

// Whether `c`, in either case, starts an element of the layout language.
constexpr bool IsElementLetter(char c) {
  return layout_internal::HasLetter(
      layout_internal::LetterBits(kElementLetters),
      layout_internal::ToUpperAscii(c));
}

// One walk over one layout. Nested layouts get a walk of their own, started
// by the handler, so each starts with no last letter and no 12-hour mark.
template <typename Handler>
class LayoutParser {
 public:
  LayoutParser(std::string_view layout, const CharacterRules& rules,
               Handler& handler)
      : layout_(layout), rules_(rules), handler_(handler) {}

  void Run() {
    std::size_t pos = 0;
    while (pos < layout_.size()) pos += ParseElement(layout_.substr(pos));
  }

 private:
  // Each Parse function is given the rest of the layout from the element's
  // starter and returns the element's length.
  std::size_t ParseElement(std::string_view rest) {
    const char starter = rest[0];
    if (const std::size_t size = rules_.SizeOfFirst(rest); size > 1) {
      handler_.OnText(rest.substr(0, size));  // never an element
      return size;
    }
    if (layout_internal::IsQuote(starter)) return ParseQuoted(rest);
    if (starter == '/') {
      handler_.OnDateSeparator();
      return 1;
    }
    if (starter == ':') {
      handler_.OnTimeSeparator();
      return 1;
    }
    return ParseLetterOrCharacter(rest);
  }

  std::size_t ParseQuoted(std::string_view rest) {
    const std::size_t close =
        layout_internal::FindClosingQuote(rest, 1, rest[0], rules_);
    handler_.OnText(rest.substr(1, close - 1));
    return std::min(close + 1, rest.size());
  }

  std::size_t ParseLetterOrCharacter(std::string_view rest) {
    const char starter = rest[0];
    char letter = layout_internal::ToUpperAscii(starter);
    if (letter < 'A' || letter > 'Z') {
      handler_.OnText(rest.substr(0, 1));
      return 1;
    }
    if (letter == 'M' && last_letter_ == 'H') letter = 'N';
    last_letter_ = letter;

    if (letter == 'A') return ParseAElement(rest);
    if (!layout_internal::TakesRun(letter)) {
      handler_.OnText(rest.substr(0, 1));
      return 1;
    }
    std::size_t count = 1;
    while (count < rest.size() && rest[count] == starter) ++count;
    ParseRun(letter, count, rest.substr(count));
    return count;
  }

  // Returns the length of the element that starts with "a" or "A".
  std::size_t ParseAElement(std::string_view rest) {
    using layout_internal::StartsWithNoCase;
    if (StartsWithNoCase(rest, "AM/PM")) {
      handler_.OnAmPmMark(rest.substr(0, 2));
      twelve_hour_ = true;
      return 5;
    }
    if (StartsWithNoCase(rest, "A/P")) {
      handler_.OnAmPmMark(rest.substr(0, 1));
      twelve_hour_ = true;
      return 3;
    }
    if (StartsWithNoCase(rest, "AMPM")) {
      handler_.OnAmText();
      twelve_hour_ = true;
      return 4;
    }
    if (StartsWithNoCase(rest, "AAAA")) {
      handler_.OnWeekdayName(/*full=*/true);
      return 4;
    }
    if (StartsWithNoCase(rest, "AAA")) {
      handler_.OnWeekdayName(/*full=*/false);
      return 3;
    }
    handler_.OnText(rest.substr(0, 1));
    return 1;
  }

  // An element of `count` equal letters, and what follows it.
  void ParseRun(char letter, std::size_t count, std::string_view after) {
    switch (letter) {
      case 'Y':
        handler_.OnYear(count <= 2 ? YearForm::kTwoDigits : YearForm::kFull);
        break;
      case 'M':
        if (count <= 2) {
          handler_.OnMonthNumber(/*padded=*/count == 2);
        } else {
          handler_.OnMonthName(/*full=*/count >= 4);
        }
        break;
      case 'D':
        if (count <= 2) {
          handler_.OnDayNumber(/*padded=*/count == 2);
        } else if (count <= 4) {
          handler_.OnWeekdayName(/*full=*/count == 4);
        } else {
          handler_.OnLayout(count == 5 ? NestedLayout::kShortDate
                                       : NestedLayout::kLongDate);
        }
        break;
      case 'C':
        handler_.OnLayout(NestedLayout::kShortDate);
        break;
      case 'G':
        handler_.OnEraName(/*shortened=*/count == 1);
        break;
      case 'E':
        handler_.OnEraYear(count == 1   ? EraYearForm::kNoLeadingZero
                           : count == 2 ? EraYearForm::kTwoDigits
                                        : EraYearForm::kFull);
        break;
      case 'T':
        handler_.OnLayout(count == 1 ? NestedLayout::kShortTime
                                     : NestedLayout::kLongTime);
        break;
      case 'H':
        handler_.OnHour(
            /*padded=*/count >= 2,
            twelve_hour_ || layout_internal::AmPmFollows(after, rules_));
        break;
      case 'N':
        handler_.OnMinute(/*padded=*/count >= 2);
        break;
      case 'S':
        handler_.OnSecond(/*padded=*/count >= 2);
        break;
      default:
        break;
    }
  }

  std::string_view layout_;
  const CharacterRules& rules_;
  Handler& handler_;
  char last_letter_ = '\0';   // the last letter starter, in upper case
  bool twelve_hour_ = false;  // an AM/PM, A/P or AMPM element has been seen
};

template <typename Handler>
void ParseLayout(std::string_view layout, const CharacterRules& rules,
                 Handler& handler) {
  LayoutParser<Handler>(layout, rules, handler).Run();
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_LAYOUT_PARSER_H_
