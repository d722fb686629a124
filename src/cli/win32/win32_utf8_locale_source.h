// Win32 back end of zelvora-cli: the locale operations of the date code over
// the wide-character calls of kernel32, with texts in UTF-8, so that the
// date text is the dialog's, in the encoding the program writes.
//
// Provides: CurrentLocaleId (GetThreadLocale), QueryLocaleText and
// QueryLocaleChar (GetLocaleInfoW; a text of more than 255 characters, or a
// character that is not one UTF-8 byte, fails), QueryDoubleByteLeads (none:
// UTF-8 has no lead bytes in that sense) and FormatAltCalendar
// (GetDateFormatW with DATE_USE_ALT_CALENDAR).
// Leaves out: caching (the thread's locale is asked afresh each time).
#ifndef ZELVORA_CLI_WIN32_WIN32_UTF8_LOCALE_SOURCE_H_
#define ZELVORA_CLI_WIN32_WIN32_UTF8_LOCALE_SOURCE_H_

#include <optional>
#include <string>

#include "decode/locale_source.h"

namespace zelvora::cli {

class Win32Utf8LocaleSource final : public LocaleSource {
 public:
  LocaleId CurrentLocaleId() const override;
  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const override;
  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const override;
  DoubleByteLeads QueryDoubleByteLeads() const override { return {}; }
  std::optional<std::string> FormatAltCalendar(
      LocaleId locale, const AltCalendarDate& date,
      const char* picture) const override;
};

// UTF-16 to UTF-8 (the conversions of the Windows program go to single-byte
// code pages only).
std::string WideToUtf8(std::wstring_view text);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_WIN32_WIN32_UTF8_LOCALE_SOURCE_H_
