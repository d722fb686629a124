// The output area of one date text: 256 bytes. Text that does not fit is
// dropped without notice; a character that does not fit whole is dropped
// with everything after it, so the area never ends in half a character.
#ifndef ZELVORA_DECODE_DATE_TEXT_AREA_H_
#define ZELVORA_DECODE_DATE_TEXT_AREA_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "decode/text_characters.h"

namespace zelvora {

class DateTextArea {
 public:
  static constexpr std::size_t kCapacity = 256;

  explicit DateTextArea(CharacterRules rules) : rules_(rules) {}

  void Append(std::string_view text) {
    if (!full_ && text.size() <= kCapacity - size_) {
      // Pieces are a few bytes long: a plain loop beats a call to memmove.
      // The count stays in a local, since a char store may alias a member.
      std::size_t size = size_;
      for (const char c : text) bytes_[size++] = c;
      size_ = size;
    } else {
      AppendWholeCharacters(text);
    }
  }

  // A number in decimal, with leading zeros up to `min_digits` (at most 10).
  // Inline, so that each call site's width is known when it is compiled.
  void AppendNumber(unsigned value, std::size_t min_digits) {
    std::array<char, 10> digits;  // enough for any 32-bit value
    min_digits = std::min(min_digits, digits.size());
    // From the right: the number's digits, then zeros up to the width. One
    // loop for both, so that a padded number always takes the same path.
    std::size_t first = digits.size();
    do {
      digits[--first] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0 || digits.size() - first < min_digits);
    Append(std::string_view(digits.data() + first, digits.size() - first));
  }

  std::string Text() const { return std::string(bytes_.data(), size_); }

 private:
  // The part of `text` that fits, up to the first character that does not.
  void AppendWholeCharacters(std::string_view text);

  CharacterRules rules_;
  std::array<char, kCapacity> bytes_;  // only the first size_ bytes are set
  std::size_t size_ = 0;
  bool full_ = false;  // something was dropped; nothing more goes in
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_DATE_TEXT_AREA_H_
