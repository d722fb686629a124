// Windows locale identifiers for languages and territories by their ISO
// codes, as a desktop or a browser names its locale.
//
// Provides: the identifier of a language and territory for the common
// languages, the language's main territory where the territory is not in
// the table, and English (United States) for every other language.
// Leaves out: sort orders and scripts (the identifier's sort bits stay 0).
#ifndef ZELVORA_DECODE_LANGUAGE_IDS_H_
#define ZELVORA_DECODE_LANGUAGE_IDS_H_

#include <string_view>

#include "decode/locale_source.h"

namespace zelvora {

// `language` is an ISO 639 code ("uk"), `territory` an ISO 3166 region
// ("UA") or empty; either case.
LocaleId WindowsLocaleIdOf(std::string_view language,
                           std::string_view territory);

// The same for a BCP-47 tag ("uk-UA", "zh-Hant-TW") or a POSIX locale name
// ("uk_UA.UTF-8", "de_DE@euro").
LocaleId WindowsLocaleIdOfName(std::string_view name);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_LANGUAGE_IDS_H_
