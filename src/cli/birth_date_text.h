// The birth date as output writes it: yyyy-mm-dd, or a layout of the date
// layout language expanded with the user's date settings.
#ifndef ZELVORA_CLI_BIRTH_DATE_TEXT_H_
#define ZELVORA_CLI_BIRTH_DATE_TEXT_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "decode/code_verification.h"
#include "decode/date_settings.h"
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

 private:
  std::string_view OfLayout(const CodeVerdict& verdict);

  std::optional<DateSettings> settings_;  // none: yyyy-mm-dd
  std::array<char, 10> iso_{};
  std::string layout_text_;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_BIRTH_DATE_TEXT_H_
