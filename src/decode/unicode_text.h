// UTF-8 and UTF-16 one code point at a time, for the code page and the date
// patterns that the back ends hand over in either form.
//
// A broken sequence reads as U+FFFD: in UTF-16 a lone surrogate, in UTF-8
// each maximal ill-formed subpart (see utf8.h).
#ifndef ZELVORA_DECODE_UNICODE_TEXT_H_
#define ZELVORA_DECODE_UNICODE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "decode/utf8.h"

namespace zelvora {

struct CodePointRead {
  char32_t code_point = 0;
  std::size_t units = 0;  // how many units of the text it took (1 or more)
};

// The code point that starts `text`, which is not empty.
CodePointRead FirstCodePoint(std::u16string_view text);
inline CodePointRead FirstCodePoint(std::string_view utf8) {
  const Utf8Sequence sequence = FirstUtf8Sequence(utf8);
  return {sequence.code_point, sequence.size};
}

void AppendUtf16(std::u16string& out, char32_t code_point);

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_UNICODE_TEXT_H_
