// DecodeBirthDate and DecodeSex: the two facts read from a code text.
#include "decode/decoder.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "decode/parse_integer.h"
#include "decode/short_date.h"
#include "decode/tax_code.h"

namespace zelvora {
namespace {

// "Мужской" and "Женский" in CP1251.
constexpr std::string_view kMaleText = "\xCC\xF3\xE6\xF1\xEA\xEE\xE9";
constexpr std::string_view kFemaleText = "\xC6\xE5\xED\xF1\xEA\xE8\xE9";

}  // namespace

std::string DecodeBirthDate(const DateSettings& settings,
                            std::string_view code_text) {
  const std::int32_t count =
      ParseCodeInteger(code_text.substr(kDayCountStart, kDayCountLength));
  // The count has at most five characters, so the day number cannot
  // overflow.
  return FormatShortDate(settings, BirthDayOfCount(count));
}

std::string_view DecodeSex(std::string_view code_text) {
  // A text without a ninth character gives an empty piece, which fails just
  // as the end-of-text mark of an eight-character text does.
  const std::string_view digit_text = code_text.size() > kSexDigitIndex
                                          ? code_text.substr(kSexDigitIndex, 1)
                                          : std::string_view();
  // A one-character text is an integer only when it is a digit 0 to 9.
  const std::int32_t digit = ParseCodeInteger(digit_text);
  return SexOfDigit(digit) == Sex::kMale ? kMaleText : kFemaleText;
}

}  // namespace zelvora
