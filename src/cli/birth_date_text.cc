#include "cli/birth_date_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "cli/utf8_echo.h"
#include "decode/day_number.h"
#include "decode/iso_date.h"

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
  CodeVerdict sample;
  for (std::uint16_t month = 1; month <= 12; ++month) {
    for (std::uint16_t day = 22; day <= 28; ++day) {
      sample.birth_date = {2000, month, day};
      sample.birth_day = DateToDayNumber(sample.birth_date);
      width = std::max(width, Utf8CharacterCount(Of(sample)));
    }
  }
  return width;
}

}  // namespace zelvora::cli
