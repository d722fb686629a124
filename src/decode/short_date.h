// FormatShortDate: the text of one day in the user's short-date layout.
#ifndef ZELVORA_DECODE_SHORT_DATE_H_
#define ZELVORA_DECODE_SHORT_DATE_H_

#include <string>

#include "decode/date_settings.h"
#include "decode/day_number.h"

namespace zelvora {

// The expansion of settings.ShortDateLayout for `day`: at most 256 bytes,
// never ending in part of a character, never fails.
std::string FormatShortDate(const DateSettings& settings, DayNumber day);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_SHORT_DATE_H_
