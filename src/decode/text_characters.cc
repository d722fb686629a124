#include "decode/text_characters.h"

#include <cstddef>
#include <string_view>

namespace zelvora {
namespace {

bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes a UTF-8 sequence that starts with `lead` claims; 1 for an
// ASCII byte and for bytes that cannot start a sequence.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

}  // namespace

std::size_t CharacterRules::SizeOfUtf8Sequence(std::string_view text) {
  const std::size_t claimed =
      Utf8SequenceLength(static_cast<unsigned char>(text[0]));
  std::size_t size = 1;
  while (size < claimed && size < text.size() &&
         IsUtf8Continuation(static_cast<unsigned char>(text[size]))) {
    ++size;
  }
  return size;
}

}  // namespace zelvora
