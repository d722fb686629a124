// Web back end: the browser's locale for the date settings.
//
// Provides: every locale item the date settings read, from what the page's
// browser says about its language (navigator.language and Intl): the short
// and long date patterns of Intl.DateTimeFormat in the layout language,
// with a two-digit year widened to four digits; the date separator (the
// first separator of the short pattern); the month names (as a date writes
// them) and weekday names; the AM and PM texts; the time items of the short
// time pattern; the Gregorian calendar type; and a Windows locale
// identifier for the language. Texts are UTF-8.
// Leaves out: double-byte lead bytes (UTF-8 has none), alternative calendars
// (FormatAltCalendar always fails, so era elements add nothing), native
// digits (numbers are written in ASCII digits), and every other item (it
// fails).
#ifndef ZELVORA_PLATFORM_WEB_WEB_LOCALE_SOURCE_H_
#define ZELVORA_PLATFORM_WEB_WEB_LOCALE_SOURCE_H_

#include <map>
#include <string>

#include "decode/locale_source.h"
#include "platform/web/page_bridge.h"

namespace zelvora::web {

class WebLocaleSource : public LocaleSource {
 public:
  // Reads every fact it needs from the page, once.
  explicit WebLocaleSource(const PageBridge& page);

  LocaleId CurrentLocaleId() const override { return locale_id_; }
  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const override;
  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const override;
  DoubleByteLeads QueryDoubleByteLeads() const override { return {}; }
  std::optional<std::string> FormatAltCalendar(
      LocaleId /*locale*/, const AltCalendarDate& /*date*/,
      const char* /*picture*/) const override {
    return std::nullopt;
  }

 private:
  std::optional<std::string> ItemText(LocaleItem item) const;
  char SeparatorFor(LocaleItem item, char fallback) const;
  const std::string& Fact(const std::string& name) const;

  std::map<std::string, std::string> facts_;
  LocaleId locale_id_;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_WEB_LOCALE_SOURCE_H_
