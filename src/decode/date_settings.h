// The user's date settings, read once from a LocaleSource.
#ifndef ZELVORA_DECODE_DATE_SETTINGS_H_
#define ZELVORA_DECODE_DATE_SETTINGS_H_

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "decode/locale_source.h"
#include "decode/text_characters.h"

namespace zelvora {

struct DateSettings {
  std::string ShortDateLayout;
  std::string LongDateLayout;
  char DateSeparatorChar = '/';
  char TimeSeparatorChar = ':';
  std::string AmText;
  std::string ShortTimeLayout;
  std::string LongTimeLayout;
  std::array<std::string, 12> MonthAbbrevNames;  // [0] is January
  std::array<std::string, 12> MonthFullNames;
  std::array<std::string, 7> WeekdayAbbrevNames;  // [0] is Sunday
  std::array<std::string, 7> WeekdayFullNames;
  std::uint16_t PrimaryLanguageId = 9;  // English
  std::uint16_t SubLanguageId = 1;      // United States
  std::bitset<256> LeadByteSet;
  LocaleTextForm TextForm = LocaleTextForm::kAnsi;

  // Asked by the era elements at each use; must outlive these settings.
  const LocaleSource* Locale = nullptr;
};

// Reads the settings from `locale`, with the fallbacks for failed queries.
// `locale` must outlive the result.
DateSettings LoadDateSettings(const LocaleSource& locale,
                              LocaleTextForm text_form = LocaleTextForm::kAnsi);

// Where the characters of the settings' locale texts begin and end.
inline CharacterRules CharacterRulesOf(const DateSettings& settings) {
  return CharacterRules(settings.LeadByteSet, settings.TextForm);
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_DATE_SETTINGS_H_
