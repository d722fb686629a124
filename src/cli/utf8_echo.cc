#include "cli/utf8_echo.h"

#include <cstddef>
#include <string_view>

namespace zelvora::cli {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

void Utf8Echo::Write(std::string_view piece) {
  // First the sequence that the last piece cut short, byte by byte.
  while (pending_size_ != 0 && !piece.empty()) {
    pending_[pending_size_] = piece.front();
    const Utf8Sequence sequence =
        FirstUtf8Sequence(std::string_view(pending_.data(), pending_size_ + 1));
    if (sequence.size <= pending_size_) {
      // The byte does not go on with it: the bytes so far are ill-formed,
      // and the byte is read afresh.
      FlushPendingAsBad();
      break;
    }
    piece.remove_prefix(1);
    if (sequence.kind == Utf8Kind::kCutShort) {
      ++pending_size_;
    } else {
      Sequence(sequence, std::string_view(pending_.data(), sequence.size));
      pending_size_ = 0;
    }
  }
  while (!piece.empty()) {
    const Utf8Sequence sequence = FirstUtf8Sequence(piece);
    if (sequence.kind == Utf8Kind::kCutShort) {
      piece.copy(pending_.data(), sequence.size);
      pending_size_ = sequence.size;
      return;
    }
    Sequence(sequence, piece.substr(0, sequence.size));
    piece.remove_prefix(sequence.size);
  }
}

void Utf8Echo::Finish() { FlushPendingAsBad(); }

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

void Utf8Echo::FlushPendingAsBad() {
  for (std::size_t i = 0; i < pending_size_; ++i) Replacement();
  pending_size_ = 0;
}

}  // namespace zelvora::cli
