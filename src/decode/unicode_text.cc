#include "decode/unicode_text.h"

namespace zelvora {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

CodePointRead FirstCodePoint(std::u16string_view text) {
  const char16_t first = text[0];
  if (IsHighSurrogate(first) && text.size() > 1 && IsLowSurrogate(text[1])) {
    return {0x10000 + ((char32_t{first} - 0xD800) << 10) +
                (char32_t{text[1]} - 0xDC00),
            2};
  }
  if (IsHighSurrogate(first) || IsLowSurrogate(first)) {
    return {kReplacementCharacter, 1};
  }
  return {first, 1};
}

void AppendUtf16(std::u16string& out, char32_t code_point) {
  if (code_point < 0x10000) {
    out += static_cast<char16_t>(code_point);
    return;
  }
  const char32_t offset = code_point - 0x10000;
  out += static_cast<char16_t>(0xD800 + (offset >> 10));
  out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

namespace {

// `text` one code point at a time, each written out by `append`.
template <typename Out, typename In>
Out Transcode(In text, void (*append)(Out&, char32_t)) {
  Out out;
  out.reserve(text.size());
  while (!text.empty()) {
    const CodePointRead read = FirstCodePoint(text);
    append(out, read.code_point);
    text.remove_prefix(read.units);
  }
  return out;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  return Transcode<std::string>(text, AppendUtf8);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  return Transcode<std::u16string>(utf8, AppendUtf16);
}

}  // namespace zelvora
