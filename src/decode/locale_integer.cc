#include "decode/locale_integer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace zelvora {

std::uint32_t ReadLocaleInteger(const LocaleSource& locale, LocaleId id,
                                LocaleItem item, std::uint32_t fallback) {
  constexpr std::uint32_t kLargest = 1'000'000;
  const std::optional<std::string> text = locale.QueryLocaleText(id, item);
  if (!text || text->empty()) return fallback;
  std::uint32_t value = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return fallback;
    value =
        std::min(value * 10 + static_cast<std::uint32_t>(c - '0'), kLargest);
  }
  return value;
}

}  // namespace zelvora
