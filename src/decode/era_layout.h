// TranslateEraLayout: a date layout adapted to the era calendars.
#ifndef ZELVORA_DECODE_ERA_LAYOUT_H_
#define ZELVORA_DECODE_ERA_LAYOUT_H_

#include <string>
#include <string_view>

#include "decode/date_settings.h"

namespace zelvora {

// The era translation applied to both date layouts: depends on the calendar
// type of the current locale and on the settings' language and lead bytes.
std::string TranslateEraLayout(std::string_view layout,
                               const DateSettings& settings);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_ERA_LAYOUT_H_
