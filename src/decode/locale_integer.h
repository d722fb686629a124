// Locale items that hold a number, read as decimal digits.
#ifndef ZELVORA_DECODE_LOCALE_INTEGER_H_
#define ZELVORA_DECODE_LOCALE_INTEGER_H_

#include <cstdint>

#include "decode/locale_source.h"

namespace zelvora {

// The item's value; `fallback` when the query fails or the text is not a
// plain run of decimal digits. Values beyond a million are held at a million:
// the items read this way are small flags and calendar numbers.
std::uint32_t ReadLocaleInteger(const LocaleSource& locale, LocaleId id,
                                LocaleItem item, std::uint32_t fallback);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_LOCALE_INTEGER_H_
