// The shortened era name that a single "g" of a date layout writes.
#ifndef ZELVORA_DECODE_ERA_NAME_H_
#define ZELVORA_DECODE_ERA_NAME_H_

#include <string_view>

#include "decode/date_settings.h"

namespace zelvora {

// Traditional Chinese: the last two characters of a four-character name;
// Japanese: the first character; any other language: the whole name.
// Characters, not bytes: a double-byte or UTF-8 character stays whole.
std::string_view ShortenedEraName(std::string_view name,
                                  const DateSettings& settings);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_ERA_NAME_H_
