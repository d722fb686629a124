#include "platform/web/browser_locale.h"

#include <string>

#include "decode/language_ids.h"
#include "decode/unicode_text.h"

namespace zelvora::web {

namespace {

// The names as site/page.js gives them: "month1" to "month12", "day1"
// (Monday) to "day7", and so on.
template <std::size_t kCount>
void ReadNames(const PageBridge& page, const char* prefix,
               std::array<std::string, kCount>& names) {
  for (std::size_t i = 0; i < kCount; ++i) {
    names[i] = page.LocaleFact(prefix + std::to_string(i + 1));
  }
}

}  // namespace

PatternLocaleFacts BrowserLocaleFacts(const PageBridge& page) {
  PatternLocaleFacts facts;
  facts.locale_id = WindowsLocaleIdOfName(page.LocaleFact("language"));
  facts.short_date = Utf8ToUtf16(page.LocaleFact("shortDate"));
  facts.long_date = Utf8ToUtf16(page.LocaleFact("longDate"));
  facts.short_time = Utf8ToUtf16(page.LocaleFact("shortTime"));
  facts.am = page.LocaleFact("am");
  facts.pm = page.LocaleFact("pm");
  ReadNames(page, "month", facts.month_names);
  ReadNames(page, "monthAbbrev", facts.month_abbrevs);
  ReadNames(page, "day", facts.day_names);
  ReadNames(page, "dayAbbrev", facts.day_abbrevs);
  return facts;
}

}  // namespace zelvora::web
