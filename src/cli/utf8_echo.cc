#include "cli/utf8_echo.h"

#include <cstddef>
#include <string_view>

namespace zelvora::cli {

void Utf8Echo::Write(std::string_view piece) {
  reader_.Feed(piece,
               [this](const Utf8Sequence& sequence, std::string_view bytes) {
                 Sequence(sequence, bytes);
               });
}

void Utf8Echo::Finish() {
  reader_.Finish([this](const Utf8Sequence& sequence, std::string_view bytes) {
    Sequence(sequence, bytes);
  });
}

void Utf8Echo::Sequence(const Utf8Sequence& sequence, std::string_view bytes) {
  if (sequence.kind != Utf8Kind::kCharacter) {
    for (std::size_t i = 0; i < sequence.size; ++i) Replacement();
  } else if (sequence.size == 1) {
    Ascii(static_cast<unsigned char>(bytes[0]));
  } else {
    out_.Append(bytes);
    ++characters_;
  }
}

void Utf8Echo::Ascii(unsigned char byte) {
  const bool control = byte < 0x20 || byte == 0x7F;
  if (style_ == EchoStyle::kText) {
    if (control) {
      Replacement();
    } else {
      out_.Append(static_cast<char>(byte));
      ++characters_;
    }
    return;
  }
  ++characters_;
  if (byte == '"' || byte == '\\') {
    out_.Append('\\');
    out_.Append(static_cast<char>(byte));
  } else if (byte < 0x20) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escape[] = {
        '\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
    out_.Append(std::string_view(escape, sizeof escape));
  } else {
    out_.Append(static_cast<char>(byte));
  }
}

void Utf8Echo::Replacement() {
  out_.Append(kReplacementUtf8);
  ++characters_;
}

}  // namespace zelvora::cli
