// The encoding of a table, decided once from its start, and its cells read
// by it: every cell of the table reaches the judging code as well-formed
// UTF-8, so that one cell is judged one way whatever the table's encoding.
#ifndef ZELVORA_CLI_TABLE_ENCODING_H_
#define ZELVORA_CLI_TABLE_ENCODING_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decode/cp1251.h"
#include "decode/unicode_text.h"
#include "decode/utf8.h"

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

// One cell's bytes, fed in pieces of any size, passed on as well-formed
// UTF-8 in pieces of whole characters (std::string_view): CP1251
// converted; UTF-8 as it is, but each byte of an ill-formed subpart as
// U+FFFD, as the echo writes it.
class CellReader {
 public:
  explicit CellReader(TableEncoding encoding) : encoding_(encoding) {}

  template <typename Sink>
  void Feed(std::string_view piece, Sink&& sink) {
    if (encoding_ == TableEncoding::kUtf8) {
      Repair(piece, sink);
      return;
    }
    converted_.clear();
    for (const char byte : piece) {
      AppendUtf8(converted_, Cp1251ToCodePoint(byte));
    }
    sink(std::string_view(converted_));
  }
  // The end of the cell: a start of a sequence still held is ill-formed.
  template <typename Sink>
  void Finish(Sink&& sink) {
    utf8_.Finish([&sink](const Utf8Sequence& sequence, std::string_view) {
      for (std::size_t i = 0; i < sequence.size; ++i) sink(kReplacementUtf8);
    });
  }

 private:
  // Well-formed sequences that stand side by side go on as one piece.
  template <typename Sink>
  void Repair(std::string_view piece, Sink&& sink) {
    std::string_view run;
    utf8_.Feed(
        piece, [&](const Utf8Sequence& sequence, std::string_view bytes) {
          if (sequence.kind == Utf8Kind::kCharacter && !run.empty() &&
              run.data() + run.size() == bytes.data()) {
            run = std::string_view(run.data(), run.size() + bytes.size());
            return;
          }
          if (!run.empty()) sink(run);
          run = {};
          if (sequence.kind == Utf8Kind::kCharacter) {
            run = bytes;
            return;
          }
          for (std::size_t i = 0; i < sequence.size; ++i)
            sink(kReplacementUtf8);
        });
    if (!run.empty()) sink(run);
  }

  TableEncoding encoding_;
  Utf8PieceReader utf8_;
  std::string converted_;
};

// Text the program adds (UTF-8) in the table's encoding; nullopt when the
// encoding lacks one of its characters.
std::optional<std::string> InTableEncoding(std::string_view utf8,
                                           TableEncoding encoding);

std::string_view EncodingName(TableEncoding encoding);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_TABLE_ENCODING_H_
