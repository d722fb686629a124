// UTF-8 one sequence at a time, by the one rule for malformed input that
// every reader of UTF-8 in the program follows.
//
// The rule is Unicode's "maximal subparts": bytes are cut into well-formed
// sequences (Unicode's table of well-formed byte sequences, which keeps out
// overlong forms, surrogates and values beyond U+10FFFF) and maximal
// ill-formed subparts, each being the longest start of a well-formed
// sequence that the next byte does not go on with, or else one byte. A
// decoder reads each subpart as one U+FFFD, as Unicode recommends; the echo
// of zelvora-cli writes one U+FFFD for each byte of a subpart, as its manual
// page says. A start that only the end of the bytes cuts short is a subpart
// too, unless more bytes come: a reader of a stream keeps it for the next
// piece.
#ifndef ZELVORA_DECODE_UTF8_H_
#define ZELVORA_DECODE_UTF8_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

enum class Utf8Kind : std::uint8_t {
  kCharacter,  // a well-formed sequence
  kIllFormed,  // a maximal ill-formed subpart
  kCutShort,   // a well-formed sequence's start, up to the end of the bytes
};

struct Utf8Sequence {
  char32_t code_point = 0;  // kReplacementCharacter unless a kCharacter
  std::size_t size = 0;     // in bytes, 1 to 4
  Utf8Kind kind = Utf8Kind::kIllFormed;
};

Utf8Sequence FirstMultiByteSequence(std::string_view bytes);

// The sequence that starts `bytes`, which are not empty.
inline Utf8Sequence FirstUtf8Sequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {lead, 1, Utf8Kind::kCharacter};
  return FirstMultiByteSequence(bytes);
}

// The length of the longest start of `bytes` that does not end in a
// kCutShort sequence: what a reader of a stream can take before the next
// piece comes.
std::size_t CompleteUtf8Length(std::string_view bytes);

// The longest start of `bytes`, of at most `limit` bytes, that does not end
// inside a sequence: where a text is cut short without splitting one.
std::size_t Utf8CutAtMost(std::string_view bytes, std::size_t limit);

void AppendUtf8(std::string& out, char32_t code_point);

// The characters of a well-formed UTF-8 text: the bytes that are no
// continuation byte.
inline std::size_t Utf8CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_UTF8_H_
