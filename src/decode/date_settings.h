// The user's date settings, read once from a LocaleSource, and the short-date
// text made from them.
#ifndef ZELVORA_DECODE_DATE_SETTINGS_H_
#define ZELVORA_DECODE_DATE_SETTINGS_H_

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "decode/day_number.h"
#include "decode/locale_source.h"

namespace zelvora {

// How the locale's texts are encoded. In a UTF-8 text a lead byte and its
// continuation bytes are one character, so the 256-character area never cuts
// one in half.
enum class LocaleTextForm : std::uint8_t {
  kAnsi,  // the platform's single- or double-byte ANSI code page
  kUtf8,
};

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

// The era translation applied to both date layouts: depends on the calendar
// type of the current locale and on the settings' language and lead bytes.
std::string TranslateEraLayout(std::string_view layout,
                               const DateSettings& settings);

// The expansion of settings.ShortDateLayout for `day`: at most 256 bytes,
// never ending in part of a character, never fails.
std::string FormatShortDate(const DateSettings& settings, DayNumber day);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_DATE_SETTINGS_H_
