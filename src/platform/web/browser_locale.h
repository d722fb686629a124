// Web back end: the browser's locale for the date settings.
//
// Provides: the facts a PatternLocaleSource is made from, as the page's
// browser gives them (navigator.language and Intl.DateTimeFormat, always
// Gregorian with Latin digits): the short and long date patterns and the
// short time pattern in Qt's format letters (site/page.js writes the
// browser's format parts in them), the AM text, the month names
// as a date writes them, the weekday names, and the Windows locale
// identifier of the browser's language.
// Leaves out: the user's own changes to the formats, which a page cannot
// see, and alternative calendars.
#ifndef ZELVORA_PLATFORM_WEB_BROWSER_LOCALE_H_
#define ZELVORA_PLATFORM_WEB_BROWSER_LOCALE_H_

#include "decode/pattern_locale.h"
#include "platform/web/page_bridge.h"

namespace zelvora::web {

PatternLocaleFacts BrowserLocaleFacts(const PageBridge& page);

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_BROWSER_LOCALE_H_
