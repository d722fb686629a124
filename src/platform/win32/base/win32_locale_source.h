// Win32 base: the locale operations of the date code over kernel32, with
// the texts in the form a program asks for: the ANSI code page, as the
// dialog program reads them, or UTF-8, the encoding zelvora-cli writes.
//
// Provides: CurrentLocaleId (GetThreadLocale); QueryLocaleText and
// QueryLocaleChar (ANSI: GetLocaleInfoA with areas of 256 and 2 bytes;
// UTF-8: GetLocaleInfoW with areas of 256 and 2 characters, converted, and
// a character that is not one UTF-8 byte fails); QueryDoubleByteLeads (ANSI:
// GetSystemMetrics(SM_DBCSENABLED), then GetCPInfo with CP_ACP; UTF-8: none,
// UTF-8 has no lead bytes in that sense); FormatAltCalendar (GetDateFormatA
// or GetDateFormatW with DATE_USE_ALT_CALENDAR, area 256). Item numbers pass
// through unchanged.
// Leaves out: caching (the thread's locale is asked afresh each time).
#ifndef ZELVORA_PLATFORM_WIN32_BASE_WIN32_LOCALE_SOURCE_H_
#define ZELVORA_PLATFORM_WIN32_BASE_WIN32_LOCALE_SOURCE_H_

#include <optional>
#include <string>

#include "decode/locale_source.h"
#include "decode/text_characters.h"

namespace zelvora::win32 {

class Win32LocaleSource final : public LocaleSource {
 public:
  explicit Win32LocaleSource(LocaleTextForm form) : form_(form) {}

  // The form of the texts, for LoadDateSettings.
  LocaleTextForm TextForm() const { return form_; }

  LocaleId CurrentLocaleId() const override;
  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const override;
  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const override;
  DoubleByteLeads QueryDoubleByteLeads() const override;
  std::optional<std::string> FormatAltCalendar(
      LocaleId locale, const AltCalendarDate& date,
      const char* picture) const override;

 private:
  LocaleTextForm form_;
};

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_BASE_WIN32_LOCALE_SOURCE_H_
