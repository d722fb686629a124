#include "decode/utf8.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora {
namespace {

// How many bytes the sequence that `lead` starts has; 0 for a byte that
// starts none (a continuation byte, C0, C1 and F5 to FF).
std::size_t LengthOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

struct ByteRange {
  unsigned char low;
  unsigned char high;
};

// The second byte that may follow `lead`: these bounds keep out the
// overlong forms, the surrogates and the values beyond U+10FFFF. Every
// later byte is a continuation byte, 80 to BF.
ByteRange SecondByteAfter(unsigned char lead) {
  switch (lead) {
    case 0xE0:
      return {0xA0, 0xBF};
    case 0xED:
      return {0x80, 0x9F};
    case 0xF0:
      return {0x90, 0xBF};
    case 0xF4:
      return {0x80, 0x8F};
    default:
      return {0x80, 0xBF};
  }
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Sequence FirstMultiByteSequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = LengthOf(lead);
  if (length == 0) return {kReplacementCharacter, 1, Utf8Kind::kIllFormed};
  // The lead byte's payload: 5, 4 or 3 bits.
  char32_t value = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) {
      return {kReplacementCharacter, i, Utf8Kind::kCutShort};
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const ByteRange range =
        i == 1 ? SecondByteAfter(lead) : ByteRange{0x80, 0xBF};
    if (byte < range.low || byte > range.high) {
      return {kReplacementCharacter, i, Utf8Kind::kIllFormed};
    }
    value = value << 6 | (byte & 0x3Fu);
  }
  return {value, length, Utf8Kind::kCharacter};
}

namespace {

// Where the last sequence that starts before `end` starts, if it starts at
// most three bytes before: a lead byte always starts a sequence of its own,
// and a sequence has at most three continuation bytes.
std::optional<std::size_t> LastStartBefore(std::string_view bytes,
                                           std::size_t end) {
  for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
    if (!IsContinuation(static_cast<unsigned char>(bytes[end - back]))) {
      return end - back;
    }
  }
  return std::nullopt;
}

}  // namespace

std::size_t CompleteUtf8Length(std::string_view bytes) {
  const std::optional<std::size_t> start = LastStartBefore(bytes, bytes.size());
  return start && FirstUtf8Sequence(bytes.substr(*start)).kind ==
                      Utf8Kind::kCutShort
             ? *start
             : bytes.size();
}

std::size_t Utf8CutAtMost(std::string_view bytes, std::size_t limit) {
  if (limit >= bytes.size()) return bytes.size();
  const std::optional<std::size_t> start = LastStartBefore(bytes, limit);
  return start && *start + FirstUtf8Sequence(bytes.substr(*start)).size > limit
             ? *start
             : limit;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  const auto byte = [&out](char32_t value) {
    out += static_cast<char>(static_cast<unsigned char>(value));
  };
  if (code_point < 0x80) {
    byte(code_point);
  } else if (code_point < 0x800) {
    byte(0xC0 | (code_point >> 6));
    byte(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    byte(0xE0 | (code_point >> 12));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  } else {
    byte(0xF0 | (code_point >> 18));
    byte(0x80 | ((code_point >> 12) & 0x3F));
    byte(0x80 | ((code_point >> 6) & 0x3F));
    byte(0x80 | (code_point & 0x3F));
  }
}

}  // namespace zelvora
