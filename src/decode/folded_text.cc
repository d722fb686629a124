#include "decode/folded_text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zelvora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The next UTF-8 character of `text` from `pos`, moving `pos` past it;
// nullopt when the bytes there are no well-formed UTF-8.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - pos < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  pos += length;
  return value;
}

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
      return byte < 0x80 ? byte : kReplacement;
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
  // UTF-8 first; at the first byte that is not, the whole text is CP1251.
  std::size_t pos = 0;
  while (pos < text.size() && size_ < kCapacity) {
    const std::optional<char32_t> c = NextUtf8(text, pos);
    if (!c) break;
    chars_[size_++] = ToUpper(*c);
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
