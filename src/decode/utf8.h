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

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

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

// UTF-8 that comes in pieces of any size, read by FirstUtf8Sequence as if
// it came whole: a start that the end of a piece cuts short is held until
// the next piece completes it or shows it ill-formed, and a start still
// held at the end of the text is ill-formed.
class Utf8PieceReader {
 public:
  // Calls `sink(const Utf8Sequence&, std::string_view bytes)` for every
  // sequence that `piece` completes, in order, never with a kCutShort one.
  // The bytes of a sequence that lies in `piece` are a view of it; those
  // of one joined with a held start stay valid until the next call.
  template <typename Sink>
  void Feed(std::string_view piece, Sink&& sink);
  // The end of the text.
  template <typename Sink>
  void Finish(Sink&& sink) {
    if (held_size_ == 0) return;
    joined_ = held_;
    sink(Utf8Sequence{kReplacementCharacter, held_size_, Utf8Kind::kIllFormed},
         std::string_view(joined_.data(), held_size_));
    held_size_ = 0;
  }

 private:
  std::array<char, 4> held_{};
  std::size_t held_size_ = 0;
  // A held start with the bytes that completed it; apart from held_, which
  // the end of the same piece may fill again.
  std::array<char, 4> joined_{};
};

template <typename Sink>
void Utf8PieceReader::Feed(std::string_view piece, Sink&& sink) {
  // First the held start, one byte of the piece at a time.
  while (held_size_ != 0 && !piece.empty()) {
    joined_ = held_;
    joined_[held_size_] = piece.front();
    const std::string_view joined(joined_.data(), held_size_ + 1);
    const Utf8Sequence sequence = FirstUtf8Sequence(joined);
    if (sequence.size <= held_size_) {
      // The byte does not go on with the start: the start is ill-formed,
      // and the byte is read afresh.
      sink(sequence, joined.substr(0, sequence.size));
      held_size_ = 0;
      break;
    }
    piece.remove_prefix(1);
    if (sequence.kind == Utf8Kind::kCutShort) {
      held_ = joined_;
      ++held_size_;
    } else {
      sink(sequence, joined);
      held_size_ = 0;
    }
  }
  while (!piece.empty()) {
    const Utf8Sequence sequence = FirstUtf8Sequence(piece);
    if (sequence.kind == Utf8Kind::kCutShort) {
      piece.copy(held_.data(), sequence.size);
      held_size_ = sequence.size;
      return;
    }
    sink(sequence, piece.substr(0, sequence.size));
    piece.remove_prefix(sequence.size);
  }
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
