#include "decode/date_text_area.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace zelvora {

void DateTextArea::AppendWholeCharacters(std::string_view text) {
  if (full_) return;
  const std::size_t room = kCapacity - size_;
  std::size_t taken = 0;
  while (taken < text.size()) {
    const std::size_t next = rules_.SizeOfFirst(text.substr(taken));
    if (taken + next > room) break;
    taken += next;
  }
  std::copy_n(text.data(), taken, bytes_.data() + size_);
  size_ += taken;
  full_ = true;
}

}  // namespace zelvora
