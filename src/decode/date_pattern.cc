#include "decode/date_pattern.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "decode/unicode_text.h"

namespace zelvora {

namespace {

struct Token {
  char16_t letter = 0;  // 0: literal text
  int count = 0;
  std::u16string text;
};

enum class PatternKind : std::uint8_t { kDate, kTime };

char16_t LowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// How many letters an element takes, as Qt reads the pattern; 0 when the
// letter is literal text. A longer run is several elements.
int ElementLength(PatternKind kind, std::u16string_view rest) {
  const char16_t letter = rest.front();
  const auto run = static_cast<int>(
      std::find_if(rest.begin(), rest.end(),
                   [letter](char16_t c) { return c != letter; }) -
      rest.begin());
  if (kind == PatternKind::kDate) {
    switch (letter) {
      case u'y':
        return run >= 4 ? 4 : (run >= 2 ? 2 : 0);
      case u'M':
      case u'd':
        return std::min(run, 4);
      default:
        return 0;
    }
  }
  switch (letter) {
    case u'h':
    case u'H':
    case u'm':
    case u's':
      return std::min(run, 2);
    case u'a':
    case u'A':
      return rest.size() > 1 && LowerAscii(rest[1]) == u'p' ? 2 : 1;
    default:
      return 0;
  }
}

void AppendLiteral(std::vector<Token>& tokens, std::u16string_view text) {
  if (text.empty()) return;
  if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
  tokens.back().text += text;
}

// Qt's quoted text: from a quote to the next lone quote, a doubled quote
// standing for one quote inside or outside; without a closing quote, the
// rest of the pattern.
std::u16string ReadQuoted(std::u16string_view pattern, std::size_t& i) {
  ++i;
  if (i < pattern.size() && pattern[i] == u'\'') {
    ++i;
    return u"'";
  }
  std::u16string text;
  while (i < pattern.size()) {
    if (pattern[i] == u'\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
        text += u'\'';
        i += 2;
        continue;
      }
      ++i;
      break;
    }
    text += pattern[i++];
  }
  return text;
}

std::vector<Token> Tokenize(std::u16string_view pattern, PatternKind kind) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == u'\'') {
      AppendLiteral(tokens, ReadQuoted(pattern, i));
      continue;
    }
    const int length = ElementLength(kind, pattern.substr(i));
    if (length == 0) {
      AppendLiteral(tokens, pattern.substr(i, 1));
      ++i;
      continue;
    }
    tokens.push_back({pattern[i], length, {}});
    i += static_cast<std::size_t>(length);
  }
  return tokens;
}

// Letters the layout language reads as elements, in either case.
bool IsLayoutLetter(char16_t c) {
  return std::u16string_view(u"acdeghmnsty").find(LowerAscii(c)) !=
         std::u16string_view::npos;
}

class LayoutWriter {
 public:
  LayoutWriter(char date_separator, char time_separator)
      : date_separator_(date_separator), time_separator_(time_separator) {}

  void Element(char letter, int count) {
    Flush();
    CloseQuote();
    // A run of equal bytes is one element, so an element right after one of
    // the same letter is written in the other case than the one before it
    // (which may itself have been turned).
    if (!layout_.empty() && (layout_.back() | 0x20) == (letter | 0x20)) {
      letter = static_cast<char>(layout_.back() ^ 0x20);
    }
    layout_.append(static_cast<std::size_t>(count), letter);
  }

  void Literal(std::u16string_view text) {
    for (const char16_t code : text) {
      if (code == u'\'') {
        Flush();
        CloseQuote();
        layout_ += "\"'\"";
      } else if (code == u'"' || IsLayoutLetter(code) ||
                 (code == u'/' && date_separator_ != '/') ||
                 (code == u':' && time_separator_ != ':')) {
        Flush();
        OpenQuote();
        layout_ += static_cast<char>(code);
      } else {
        CloseQuote();
        bare_ += code;
      }
    }
  }

  std::string Finish() {
    Flush();
    CloseQuote();
    return std::move(layout_);
  }

 private:
  // Bare text is converted to UTF-8 a run at a time, so that a character
  // outside the Basic Multilingual Plane stays whole.
  void Flush() {
    layout_ += Utf16ToUtf8(bare_);
    bare_.clear();
  }
  void OpenQuote() {
    if (!quoted_) layout_ += '\'';
    quoted_ = true;
  }
  void CloseQuote() {
    if (quoted_) layout_ += '\'';
    quoted_ = false;
  }

  char date_separator_;
  char time_separator_;
  std::string layout_;
  std::u16string bare_;
  bool quoted_ = false;
};

}  // namespace

std::string TranslateDatePattern(std::u16string_view pattern,
                                 char date_separator, char time_separator,
                                 TwoDigitYear two_digit_year) {
  LayoutWriter writer(date_separator, time_separator);
  for (const Token& token : Tokenize(pattern, PatternKind::kDate)) {
    if (token.letter == 0) {
      writer.Literal(token.text);
      continue;
    }
    const bool widen = token.letter == u'y' && token.count == 2 &&
                       two_digit_year == TwoDigitYear::kFourDigits;
    // The date letters (d, M, y) mean the same in both languages.
    writer.Element(static_cast<char>(token.letter), widen ? 4 : token.count);
  }
  return writer.Finish();
}

std::string TranslateDatePattern(std::string_view utf8_pattern,
                                 char date_separator, char time_separator,
                                 TwoDigitYear two_digit_year) {
  return TranslateDatePattern(Utf8ToUtf16(utf8_pattern), date_separator,
                              time_separator, two_digit_year);
}

std::string FirstDateSeparator(std::u16string_view pattern) {
  const std::vector<Token> tokens = Tokenize(pattern, PatternKind::kDate);
  const auto first = std::find_if(tokens.begin(), tokens.end(),
                                  [](const Token& t) { return t.letter != 0; });
  if (first == tokens.end() || first + 1 == tokens.end() ||
      first + 2 == tokens.end() || (first + 1)->letter != 0) {
    return {};
  }
  return Utf16ToUtf8((first + 1)->text);
}

std::string FirstDateSeparator(std::string_view utf8_pattern) {
  return FirstDateSeparator(Utf8ToUtf16(utf8_pattern));
}

TimePatternItems TimeItemsOf(std::u16string_view pattern) {
  const std::vector<Token> tokens = Tokenize(pattern, PatternKind::kTime);
  TimePatternItems items;
  const auto is_hour = [](const Token& t) {
    return t.letter == u'h' || t.letter == u'H';
  };
  const auto is_marker = [](const Token& t) {
    return t.letter == u'a' || t.letter == u'A';
  };
  const auto hour = std::find_if(tokens.begin(), tokens.end(), is_hour);
  const auto marker = std::find_if(tokens.begin(), tokens.end(), is_marker);
  if (hour == tokens.end()) return items;
  items.twelve_hour = hour->letter == u'h' && marker != tokens.end();
  items.hour_leading_zero = hour->count == 2;
  items.marker_first = marker != tokens.end() && marker < hour;
  if (hour + 1 != tokens.end() && (hour + 1)->letter == 0 &&
      hour + 2 != tokens.end()) {
    items.separator = Utf16ToUtf8((hour + 1)->text);
  }
  return items;
}

TimePatternItems TimeItemsOf(std::string_view utf8_pattern) {
  return TimeItemsOf(Utf8ToUtf16(utf8_pattern));
}

}  // namespace zelvora
