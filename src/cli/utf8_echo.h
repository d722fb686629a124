// Echoes bytes of unknown encoding as valid UTF-8: each byte of a maximal
// ill-formed subpart (see decode/utf8.h) becomes U+FFFD, so that every byte
// that is not part of a well-formed sequence is one U+FFFD. Works on pieces,
// so that a sequence cut between two pieces is still joined; characters that
// the style cannot carry as they are are escaped (JSON) or replaced (text).
#ifndef ZELVORA_CLI_UTF8_ECHO_H_
#define ZELVORA_CLI_UTF8_ECHO_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/output_buffer.h"
#include "decode/utf8.h"

namespace zelvora::cli {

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
  // `bytes` are the sequence that `sequence` tells of.
  void Sequence(const Utf8Sequence& sequence, std::string_view bytes);
  void Ascii(unsigned char byte);
  void Replacement();

  OutputBuffer& out_;
  EchoStyle style_;
  Utf8PieceReader reader_;
  std::size_t characters_ = 0;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_UTF8_ECHO_H_
