// Turns the code text (the input field's first nine characters, CP1251) into
// the date-of-birth text and the sex text.
#ifndef ZELVORA_DECODE_DECODER_H_
#define ZELVORA_DECODE_DECODER_H_

#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/exception.h"

namespace zelvora {

// FormatShortDate of day N + 1, N being characters 1 to 5 of the code text.
// Raises EConvertError when they are not an integer.
std::string DecodeBirthDate(const DateSettings& settings,
                            std::string_view code_text);

// "Мужской" for an odd ninth character, "Женский" for an even one, in CP1251.
// Raises EConvertError when the ninth character is not a decimal digit or the
// text has none.
std::string_view DecodeSex(std::string_view code_text);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_DECODER_H_
