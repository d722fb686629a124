// Locale item numbers, with the Windows names and values. Not for translation
// units that include <windows.h>, which defines the same names as macros.
#ifndef ZELVORA_DECODE_LOCALE_ITEMS_H_
#define ZELVORA_DECODE_LOCALE_ITEMS_H_

#include <cstdint>

#include "decode/locale_source.h"

namespace zelvora {

inline constexpr LocaleItem LOCALE_SDATE = 0x1D;
inline constexpr LocaleItem LOCALE_STIME = 0x1E;
inline constexpr LocaleItem LOCALE_SSHORTDATE = 0x1F;
inline constexpr LocaleItem LOCALE_SLONGDATE = 0x20;
inline constexpr LocaleItem LOCALE_ITIME = 0x23;
inline constexpr LocaleItem LOCALE_ITLZERO = 0x25;
inline constexpr LocaleItem LOCALE_S1159 = 0x28;
// Day names: 1 is Monday .. 7 Sunday. Month names: 1 is January .. 12 at
// the first item + 11.
inline constexpr LocaleItem LOCALE_SDAYNAME1 = 0x2A;
inline constexpr LocaleItem LOCALE_SABBREVDAYNAME1 = 0x31;
inline constexpr LocaleItem LOCALE_SMONTHNAME1 = 0x38;
inline constexpr LocaleItem LOCALE_SABBREVMONTHNAME1 = 0x44;
inline constexpr LocaleItem LOCALE_ITIMEMARKPOSN = 0x1005;
inline constexpr LocaleItem LOCALE_ICALENDARTYPE = 0x1009;

// Language identifiers: the primary language is bits 0 to 9 of a locale's
// language, the sublanguage bits 10 to 15.
inline constexpr std::uint16_t LANG_CHINESE = 0x04;
inline constexpr std::uint16_t LANG_ENGLISH = 0x09;
inline constexpr std::uint16_t LANG_JAPANESE = 0x11;
inline constexpr std::uint16_t LANG_KOREAN = 0x12;
inline constexpr std::uint16_t SUBLANG_CHINESE_TRADITIONAL = 0x01;
inline constexpr std::uint16_t SUBLANG_ENGLISH_US = 0x01;

}  // namespace zelvora

#endif  // ZELVORA_DECODE_LOCALE_ITEMS_H_
