// Where one character of a locale text ends: a double-byte lead byte with
// the byte after it, or a UTF-8 sequence, is one character, so that nothing
// the date code cuts or picks out leaves half of one behind.
#ifndef ZELVORA_DECODE_TEXT_CHARACTERS_H_
#define ZELVORA_DECODE_TEXT_CHARACTERS_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/utf8.h"

namespace zelvora {

// How the locale's texts are encoded. In a UTF-8 text a lead byte and its
// continuation bytes are one character, so the 256-character area never cuts
// one in half.
enum class LocaleTextForm : std::uint8_t {
  kAnsi,  // the platform's single- or double-byte ANSI code page
  kUtf8,
};

class CharacterRules {
 public:
  // `lead_bytes` (the double-byte lead bytes of an ANSI text) must outlive
  // the rules.
  CharacterRules(const std::bitset<256>& lead_bytes, LocaleTextForm form)
      : lead_bytes_(&lead_bytes), form_(form) {}

  // The byte count of the character that starts `text`; 0 for an empty text.
  // A lead byte at the very end counts as one byte; in UTF-8 each maximal
  // ill-formed subpart (see utf8.h) counts as one character.
  std::size_t SizeOfFirst(std::string_view text) const {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (form_ == LocaleTextForm::kAnsi) {
      return (*lead_bytes_)[lead] && text.size() >= 2 ? 2 : 1;
    }
    return FirstUtf8Sequence(text).size;
  }

 private:
  const std::bitset<256>* lead_bytes_;
  LocaleTextForm form_;
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_TEXT_CHARACTERS_H_
