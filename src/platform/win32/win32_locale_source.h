// Win32 back end: the locale operations of the date code over kernel32.
//
// Provides: CurrentLocaleId (GetThreadLocale), QueryLocaleText and
// QueryLocaleChar (GetLocaleInfoA with areas of 256 and 2 bytes),
// QueryDoubleByteLeads (GetSystemMetrics(SM_DBCSENABLED), then GetCPInfo with
// CP_ACP) and FormatAltCalendar (GetDateFormatA with DATE_USE_ALT_CALENDAR,
// area 256). Item numbers pass through unchanged; texts are in the ANSI code
// page, as the locale gives them.
// Leaves out: caching (the thread's locale is asked afresh each time).
#ifndef ZELVORA_PLATFORM_WIN32_WIN32_LOCALE_SOURCE_H_
#define ZELVORA_PLATFORM_WIN32_WIN32_LOCALE_SOURCE_H_

#include <optional>
#include <string>

#include "decode/locale_source.h"

namespace zelvora::win32 {

class Win32LocaleSource final : public LocaleSource {
 public:
  LocaleId CurrentLocaleId() const override;
  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const override;
  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const override;
  DoubleByteLeads QueryDoubleByteLeads() const override;
  std::optional<std::string> FormatAltCalendar(
      LocaleId locale, const AltCalendarDate& date,
      const char* picture) const override;
};

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_WIN32_LOCALE_SOURCE_H_
