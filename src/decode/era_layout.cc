// TranslateEraLayout: in a locale whose calendar counts years by era, the
// year elements of a layout become era-year elements and "gg" the full era
// name; for Chinese, Japanese and Korean the era elements are left out
// otherwise.
#include "decode/era_layout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/layout_parser.h"
#include "decode/locale_integer.h"
#include "decode/locale_items.h"
#include "decode/text_characters.h"

namespace zelvora {
namespace {

constexpr std::uint32_t kCalendarGregorian = 1;
constexpr std::uint32_t kCalendarJapan = 3;
constexpr std::uint32_t kCalendarTaiwan = 4;
constexpr std::uint32_t kCalendarKorea = 5;

std::uint32_t CalendarType(const DateSettings& settings) {
  if (settings.Locale == nullptr) return kCalendarGregorian;
  const LocaleSource& locale = *settings.Locale;
  return ReadLocaleInteger(locale, locale.CurrentLocaleId(),
                           LOCALE_ICALENDARTYPE, kCalendarGregorian);
}

// Each rule: what a matching piece (compared without regard to case)
// becomes. The first that fits applies.
struct EraRule {
  std::string_view piece;
  std::string_view replacement;
};
constexpr EraRule kEraRules[] = {
    {"GG", "ggg"}, {"YYYY", "ee"}, {"YY", "ee"}, {"Y", "e"}};

std::string ToEraYears(std::string_view layout, const CharacterRules& rules) {
  std::string result;
  result.reserve(layout.size() + 8);
  std::size_t pos = 0;
  while (pos < layout.size()) {
    const std::string_view rest = layout.substr(pos);
    std::size_t taken = rules.SizeOfFirst(rest);
    std::string_view replacement = rest.substr(0, taken);
    if (taken == 1) {
      for (const EraRule& rule : kEraRules) {
        if (layout_internal::StartsWithNoCase(rest, rule.piece)) {
          taken = rule.piece.size();
          replacement = rule.replacement;
          break;
        }
      }
    }
    result += replacement;
    pos += taken;
  }
  return result;
}

std::string WithoutEraNames(std::string_view layout,
                            const CharacterRules& rules) {
  std::string result;
  result.reserve(layout.size());
  std::size_t pos = 0;
  while (pos < layout.size()) {
    const std::string_view rest = layout.substr(pos);
    const std::size_t taken = rules.SizeOfFirst(rest);
    if (taken > 1 || layout_internal::ToUpperAscii(rest[0]) != 'G') {
      result += rest.substr(0, taken);
    }
    pos += taken;
  }
  return result;
}

}  // namespace

std::string TranslateEraLayout(std::string_view layout,
                               const DateSettings& settings) {
  const CharacterRules rules = CharacterRulesOf(settings);
  switch (CalendarType(settings)) {
    case kCalendarJapan:
    case kCalendarTaiwan:
    case kCalendarKorea:
      return ToEraYears(layout, rules);
    default:
      break;
  }
  switch (settings.PrimaryLanguageId) {
    case LANG_CHINESE:
    case LANG_JAPANESE:
    case LANG_KOREAN:
      return WithoutEraNames(layout, rules);
    default:
      return std::string(layout);
  }
}

}  // namespace zelvora
