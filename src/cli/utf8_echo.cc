#include "cli/utf8_echo.h"

#include <cstddef>
#include <string_view>

namespace zelvora::cli {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `byte` may stand second after `lead`: the bounds that keep out
// overlong forms, surrogates and values beyond U+10FFFF.
bool FitsSecond(unsigned char lead, unsigned char byte) {
  switch (lead) {
    case 0xE0:
      return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
      return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
      return byte >= 0x80 && byte <= 0x8F;
    default:
      return (byte & 0xC0) == 0x80;
  }
}

}  // namespace

void Utf8Echo::Write(std::string_view piece) {
  for (const char c : piece) Byte(static_cast<unsigned char>(c));
}

void Utf8Echo::Finish() { FlushPendingAsBad(); }

void Utf8Echo::Byte(unsigned char byte) {
  if (pending_size_ != 0) {
    const bool fits = pending_size_ == 1 ? FitsSecond(pending_[0], byte)
                                         : (byte & 0xC0) == 0x80;
    if (fits) {
      pending_[pending_size_++] = byte;
      if (pending_size_ == expected_) {
        out_.Append(std::string_view(
            reinterpret_cast<const char*>(pending_.data()), pending_size_));
        ++characters_;
        pending_size_ = 0;
      }
      return;
    }
    FlushPendingAsBad();
  }
  if (byte < 0x80) {
    Ascii(byte);
    return;
  }
  expected_ = SequenceLength(byte);
  if (expected_ == 0) {
    Replacement();
    return;
  }
  pending_[0] = byte;
  pending_size_ = 1;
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
  out_.Append(kReplacementCharacter);
  ++characters_;
}

void Utf8Echo::FlushPendingAsBad() {
  for (std::size_t i = 0; i < pending_size_; ++i) Replacement();
  pending_size_ = 0;
}

}  // namespace zelvora::cli
