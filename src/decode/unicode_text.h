// UTF-8 and UTF-16 one code point at a time, for the code page and the date
// patterns that the back ends hand over in either form.
//
// A broken sequence (a lone surrogate, a stray UTF-8 byte, a cut sequence)
// reads as U+FFFD and takes the units it has.
#ifndef ZELVORA_DECODE_UNICODE_TEXT_H_
#define ZELVORA_DECODE_UNICODE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvora {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct CodePointRead {
  char32_t code_point = 0;
  std::size_t units = 0;  // how many units of the text it took (1 or more)
};

// The code point that starts `text`, which is not empty.
CodePointRead FirstCodePoint(std::u16string_view text);
CodePointRead FirstCodePoint(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t code_point);
void AppendUtf16(std::u16string& out, char32_t code_point);

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_UNICODE_TEXT_H_
