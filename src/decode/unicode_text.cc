#include "decode/unicode_text.h"

namespace zelvora {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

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

CodePointRead FirstCodePoint(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return {kReplacementCharacter, 1};
  }
  std::size_t taken = 1;
  while (taken < length && taken < utf8.size() && IsContinuation(utf8[taken])) {
    value = (value << 6) | (static_cast<unsigned char>(utf8[taken]) & 0x3Fu);
    ++taken;
  }
  if (taken < length || value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value < 0xE000)) {
    return {kReplacementCharacter, taken};
  }
  return {value, taken};
}

void AppendUtf8(std::string& out, char32_t code_point) {
  const auto byte = [&out](char32_t value) {
    out += static_cast<char>(static_cast<unsigned char>(value));
  };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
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
