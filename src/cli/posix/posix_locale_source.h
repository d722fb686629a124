// POSIX back end: the user's date locale for the date settings, from the C
// library's LC_TIME locale (nl_langinfo), without Qt.
//
// Provides: the short-date layout translated from D_FMT (the year always
// with four digits) and its separator, the month and weekday names, the AM
// text, 24-hour time items and the Gregorian calendar type; texts as the
// locale's codeset gives them (UTF-8 in a UTF-8 locale).
// Leaves out: a long-date layout of the locale's own (it is d mmmm yyyy),
// double-byte lead bytes, alternative calendars (FormatAltCalendar fails),
// and every other item (it fails).
#ifndef ZELVORA_CLI_POSIX_POSIX_LOCALE_SOURCE_H_
#define ZELVORA_CLI_POSIX_POSIX_LOCALE_SOURCE_H_

#include <map>
#include <optional>
#include <string>

#include "decode/text_item_locale.h"

namespace zelvora::cli {

class PosixLocaleSource final : public TextItemLocaleSource {
 public:
  // Reads the items once from the current LC_TIME locale.
  PosixLocaleSource();

  LocaleId CurrentLocaleId() const override { return 0x0409; }

 protected:
  std::optional<std::string> ItemText(LocaleItem item) const override;

 private:
  std::map<LocaleItem, std::string> items_;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_POSIX_POSIX_LOCALE_SOURCE_H_
