// The birth date as output writes it: yyyy-mm-dd, or a layout of the date
// layout language expanded with the user's date settings.
#ifndef ZELVORA_CLI_BIRTH_DATE_TEXT_H_
#define ZELVORA_CLI_BIRTH_DATE_TEXT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decode/code_verification.h"
#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/iso_date.h"

namespace zelvora::cli {

class BirthDateText {
 public:
  // yyyy-mm-dd.
  BirthDateText() = default;
  // settings.ShortDateLayout expanded for each date.
  explicit BirthDateText(DateSettings settings);

  // The text of the verdict's birth date; valid until the next call.
  std::string_view Of(const CodeVerdict& verdict) {
    if (settings_) return OfLayout(verdict);
    WriteIsoDate(verdict.birth_date, iso_.data());
    return {iso_.data(), iso_.size()};
  }

  // The most characters a date text takes, for aligned columns.
  std::size_t Width();

  // Whether a date text can hold more than ASCII: a layout, which may write
  // the locale's names of months and days.
  bool MayHoldNames() const { return settings_.has_value(); }

  // Calls `visit` with the text of dates that together show everything the
  // layout writes: two-digit days and months, every month name and every
  // weekday name.
  template <typename Visit>
  void ForEachKindOfDate(Visit visit);

 private:
  std::string_view OfLayout(const CodeVerdict& verdict);

  std::optional<DateSettings> settings_;  // none: yyyy-mm-dd
  std::array<char, 10> iso_{};
  std::string layout_text_;
};

template <typename Visit>
void BirthDateText::ForEachKindOfDate(Visit visit) {
  CodeVerdict sample;
  for (std::uint16_t month = 1; month <= 12; ++month) {
    for (std::uint16_t day = 22; day <= 28; ++day) {
      sample.birth_date = {2000, month, day};
      sample.birth_day = DateToDayNumber(sample.birth_date);
      visit(Of(sample));
    }
  }
}

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_BIRTH_DATE_TEXT_H_
