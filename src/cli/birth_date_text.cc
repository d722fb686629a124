#include "cli/birth_date_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "cli/utf8_echo.h"
#include "decode/iso_date.h"
#include "decode/short_date.h"

namespace zelvora::cli {
BirthDateText::BirthDateText(DateSettings settings)
    : settings_(std::move(settings)) {}

std::string_view BirthDateText::OfLayout(const CodeVerdict& verdict) {
  layout_text_ = FormatShortDate(*settings_, verdict.birth_day);
  return layout_text_;
}

std::size_t BirthDateText::Width() {
  if (!settings_) return kIsoDateLength;
  // Two-digit days and months, every month name and every weekday name.
  std::size_t width = 0;
  ForEachKindOfDate([&](std::string_view text) {
    width = std::max(width, Utf8CharacterCount(text));
  });
  return width;
}

}  // namespace zelvora::cli
