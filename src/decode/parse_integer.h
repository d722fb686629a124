// ParseCodeInteger: how the decoder reads a piece of the code text as a
// number.
#ifndef ZELVORA_DECODE_PARSE_INTEGER_H_
#define ZELVORA_DECODE_PARSE_INTEGER_H_

#include <cstdint>
#include <string_view>

namespace zelvora {

// The value of `text` as a signed 32-bit integer: decimal with an optional
// sign, or hexadecimal after "$"; leading blanks allowed. A character with
// code 0 ends the text. Raises EConvertError
// "'<text>' is not a valid integer value" otherwise.
std::int32_t ParseCodeInteger(std::string_view text);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_PARSE_INTEGER_H_
