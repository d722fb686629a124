// Echoes bytes of unknown encoding as valid UTF-8: each byte that is not part
// of a well-formed UTF-8 sequence becomes U+FFFD. Works on pieces, so that a
// sequence cut between two pieces is still joined; characters that the
// style cannot carry as they are are escaped (JSON) or replaced (text).
#ifndef ZELVORA_CLI_UTF8_ECHO_H_
#define ZELVORA_CLI_UTF8_ECHO_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/output_buffer.h"

namespace zelvora::cli {

// The characters of a UTF-8 text: the bytes that are no continuation byte.
inline std::size_t Utf8CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

enum class EchoStyle : std::uint8_t {
  kJson,  // inside a JSON string: quote, backslash and controls escaped
  kText,  // for people: control characters also become U+FFFD
};

class Utf8Echo {
 public:
  Utf8Echo(OutputBuffer& out, EchoStyle style) : out_(out), style_(style) {}

  void Write(std::string_view piece);
  // Ends the text: the bytes of an unfinished sequence each become U+FFFD.
  void Finish();

  // The characters written so far, for aligning columns.
  std::size_t CharacterCount() const { return characters_; }

 private:
  void Byte(unsigned char byte);
  void Ascii(unsigned char byte);
  void Replacement();
  void FlushPendingAsBad();

  OutputBuffer& out_;
  EchoStyle style_;
  std::array<unsigned char, 4> pending_{};
  std::size_t pending_size_ = 0;
  std::size_t expected_ = 0;  // the length of the pending sequence
  std::size_t characters_ = 0;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_UTF8_ECHO_H_
