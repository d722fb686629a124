#include "cli/output_buffer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zelvora::cli {

void OutputBuffer::Flush() {
  if (size_ != 0 && !Stopped()) {
    result_ = sink_->Write(std::string_view(bytes_.data(), size_));
  }
  size_ = 0;
}

void OutputBuffer::AppendLarge(std::string_view bytes) {
  while (!bytes.empty()) {
    if (size_ == kCapacity) Flush();
    const std::size_t n = std::min(bytes.size(), kCapacity - size_);
    std::memcpy(bytes_.data() + size_, bytes.data(), n);
    size_ += n;
    bytes.remove_prefix(n);
  }
}

}  // namespace zelvora::cli
