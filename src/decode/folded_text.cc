#include "decode/folded_text.h"

#include <cstddef>
#include <string_view>

#include "decode/utf8.h"

namespace zelvora {
namespace {

// CP1251 bytes from 0x80: the Cyrillic letters of Russian and Ukrainian;
// every other byte there stands for no letter.
char32_t FromCp1251(unsigned char byte) {
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  switch (byte) {
    case 0xA8:
      return 0x0401;  // Ё
    case 0xB8:
      return 0x0451;
    case 0xAA:
      return 0x0404;  // Є
    case 0xBA:
      return 0x0454;
    case 0xB2:
      return 0x0406;  // І
    case 0xB3:
      return 0x0456;
    case 0xAF:
      return 0x0407;  // Ї
    case 0xBF:
      return 0x0457;
    case 0xA5:
      return 0x0490;  // Ґ
    case 0xB4:
      return 0x0491;
    case 0xA0:
      return ' ';  // no-break space
    default:
      return byte < 0x80 ? byte : kReplacementCharacter;
  }
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  if (c == 0x0491) return 0x0490;
  return c;
}

}  // namespace

bool IsUpperCyrillicLetter(char32_t c) {
  return (c >= 0x0400 && c <= 0x042F) || c == 0x0490;
}

FoldedText::FoldedText(std::string_view text) {
  // UTF-8 first; at the first byte that is not part of a well-formed
  // sequence, the whole text is CP1251.
  std::size_t pos = 0;
  while (pos < text.size() && size_ < kCapacity) {
    const Utf8Sequence sequence = FirstUtf8Sequence(text.substr(pos));
    if (sequence.kind != Utf8Kind::kCharacter) break;
    chars_[size_++] = ToUpper(sequence.code_point);
    pos += sequence.size;
  }
  if (pos < text.size() && size_ < kCapacity) {
    size_ = 0;
    for (pos = 0; pos < text.size() && size_ < kCapacity; ++pos) {
      chars_[size_++] =
          ToUpper(FromCp1251(static_cast<unsigned char>(text[pos])));
    }
  }
  fits_ = pos >= text.size();
}

}  // namespace zelvora
