// Text of unknown quality read as UTF-8, in pieces of any size: what a
// table's cells need, where a chunk of input may end inside a character and
// a CP1251 byte may stand among UTF-8 ones.
#ifndef ZELVORA_DECODE_UTF8_STREAM_H_
#define ZELVORA_DECODE_UTF8_STREAM_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/utf8.h"

namespace zelvora {

// What a sample says about its encoding.
struct Utf8Survey {
  // No broken sequence (a cut one at the end allowed).
  bool well_formed = true;
  // A Cyrillic letter (U+0400 to U+04FF) or a character from U+0800 up.
  bool cyrillic_or_wide = false;
  // A two-byte character of neither kind, other than U+00A0: what a CP1251
  // capital followed by one of the bytes 0x80 to 0xBF reads as.
  bool other_two_byte = false;
};
Utf8Survey SurveyUtf8(std::string_view text);

// Passes text on as well-formed UTF-8, in whole characters: a well-formed
// sequence as it is, each byte of a broken one as U+FFFD, and a sequence cut
// at the end of a piece held until the next piece completes or breaks it.
class Utf8Repair {
 public:
  // `sink` is called with std::string_view pieces of whole characters.
  template <typename Sink>
  void Feed(std::string_view piece, Sink&& sink);
  // The end of the text: a sequence still held is broken.
  template <typename Sink>
  void Finish(Sink&& sink) {
    for (std::size_t i = 0; i < held_size_; ++i) sink(kReplacement);
    held_size_ = 0;
  }

 private:
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

  std::array<char, 4> held_{};
  std::size_t held_size_ = 0;
};

template <typename Sink>
void Utf8Repair::Feed(std::string_view piece, Sink&& sink) {
  // Complete a held sequence first, one byte at a time.
  while (held_size_ > 0 && !piece.empty()) {
    held_[held_size_++] = piece.front();
    piece.remove_prefix(1);
    const std::string_view held(held_.data(), held_size_);
    const Utf8Sequence read = FirstUtf8Sequence(held);
    if (read.kind == Utf8Kind::kCutShort) continue;
    if (read.kind == Utf8Kind::kCharacter) {
      sink(held);
      held_size_ = 0;
      break;
    }
    // Broken: its first byte is one U+FFFD, the rest is read again.
    sink(kReplacement);
    const std::array<char, 4> rest = held_;
    const std::size_t rest_size = held_size_ - 1;
    held_size_ = 0;
    Feed(std::string_view(rest.data() + 1, rest_size), sink);
  }
  std::size_t from = 0;
  std::size_t i = 0;
  while (i < piece.size()) {
    if (static_cast<unsigned char>(piece[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Sequence read = FirstUtf8Sequence(piece.substr(i));
    if (read.kind == Utf8Kind::kCharacter) {
      i += read.size;
      continue;
    }
    if (i > from) sink(piece.substr(from, i - from));
    if (read.kind == Utf8Kind::kCutShort) {
      held_size_ = piece.size() - i;
      for (std::size_t k = 0; k < held_size_; ++k) held_[k] = piece[i + k];
      return;
    }
    sink(kReplacement);
    from = ++i;
  }
  if (i > from) sink(piece.substr(from, i - from));
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_UTF8_STREAM_H_
