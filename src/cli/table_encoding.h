// The encoding of a table, decided once from its start, and its cells read
// by it: every cell of the table reaches the judging code as well-formed
// UTF-8, so that one cell is judged one way whatever the table's encoding.
#ifndef ZELVORA_CLI_TABLE_ENCODING_H_
#define ZELVORA_CLI_TABLE_ENCODING_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decode/cp1251.h"
#include "decode/unicode_text.h"
#include "decode/utf8_stream.h"

namespace zelvora::cli {

enum class TableEncoding : std::uint8_t { kUtf8, kCp1251 };

// UTF-8 with a byte-order mark, or when the sample is well-formed UTF-8;
// but a sample whose characters past ASCII are all two-byte ones outside
// Cyrillic (besides no-break spaces) is CP1251: a CP1251 capital and a
// byte from 0x80 to 0xBF are such a character ("ВІ", C2 B2, reads as
// U+00B2; "МЄ" as U+032A), while a table of Cyrillic names in UTF-8 holds
// Cyrillic letters.
TableEncoding DecideTableEncoding(std::string_view sample,
                                  bool byte_order_mark);

// One cell's bytes, fed in pieces of any size, passed on as UTF-8 in whole
// characters: CP1251 converted, UTF-8 with each broken byte as U+FFFD.
class CellReader {
 public:
  explicit CellReader(TableEncoding encoding) : encoding_(encoding) {}

  template <typename Sink>
  void Feed(std::string_view piece, Sink&& sink) {
    if (encoding_ == TableEncoding::kUtf8) {
      repair_.Feed(piece, sink);
      return;
    }
    converted_.clear();
    for (const char byte : piece) {
      AppendUtf8(converted_, Cp1251ToCodePoint(byte));
    }
    sink(std::string_view(converted_));
  }
  template <typename Sink>
  void Finish(Sink&& sink) {
    repair_.Finish(sink);
  }

 private:
  TableEncoding encoding_;
  Utf8Repair repair_;
  std::string converted_;
};

// Text the program adds (UTF-8) in the table's encoding; nullopt when the
// encoding lacks one of its characters.
std::optional<std::string> InTableEncoding(std::string_view utf8,
                                           TableEncoding encoding);

std::string_view EncodingName(TableEncoding encoding);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_TABLE_ENCODING_H_
