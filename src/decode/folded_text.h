// A short text as Unicode characters with Latin and Cyrillic letters in
// upper case, whatever the encoding of the table it came from: UTF-8 when it
// is valid UTF-8, else CP1251 (the Windows Cyrillic code page). Lets words
// and letters be compared the same way in either encoding.
#ifndef ZELVORA_DECODE_FOLDED_TEXT_H_
#define ZELVORA_DECODE_FOLDED_TEXT_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zelvora {

class FoldedText {
 public:
  static constexpr std::size_t kCapacity = 48;

  // A text of more than kCapacity characters is not held (Fits() is false).
  explicit FoldedText(std::string_view text);

  bool Fits() const { return fits_; }
  std::size_t size() const { return size_; }
  char32_t operator[](std::size_t i) const { return chars_[i]; }

  std::u32string_view View() const { return {chars_.data(), size_}; }

  // Whether the whole text equals `word`, given in upper case.
  bool Equals(std::u32string_view word) const {
    return fits_ && View() == word;
  }

 private:
  std::array<char32_t, kCapacity> chars_{};
  std::size_t size_ = 0;
  bool fits_ = true;
};

// Cyrillic letters in upper case: U+0400 to U+042F and U+0490.
bool IsUpperCyrillicLetter(char32_t c);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_FOLDED_TEXT_H_
