// A LocaleSource made from a locale's date patterns (in Qt's format letters,
// see date_pattern.h) and names, as Qt and the browser's page give them, for
// the platforms whose locale is not the Windows one.
//
// Provides: every locale item the date settings read: the short date (with
// a two-digit year widened to four digits: a birth date needs the century)
// and the long date in the layout language, the date separator (the first
// separator of the short pattern), the time items of the short time
// pattern, the AM text, the month and weekday names, the Gregorian
// calendar type and the locale identifier. Texts are UTF-8; an item of more
// than 255 bytes fails, as the platform's locale area holds no more.
// Leaves out: double-byte lead bytes (UTF-8 has none), alternative calendars
// (FormatAltCalendar always fails, so era elements add nothing), native
// digits (numbers are written in ASCII digits), and every other item (it
// fails).
#ifndef ZELVORA_DECODE_PATTERN_LOCALE_H_
#define ZELVORA_DECODE_PATTERN_LOCALE_H_

#include <array>
#include <optional>
#include <string>

#include "decode/locale_source.h"
#include "decode/text_item_locale.h"

namespace zelvora {

struct PatternLocaleFacts {
  LocaleId locale_id = 0x0409;
  std::u16string short_date;  // Qt's format letters, as the locale writes them
  std::u16string long_date;
  std::u16string short_time;
  std::string am;                           // UTF-8 from here on
  std::array<std::string, 12> month_names;  // [0] January, as a date has it
  std::array<std::string, 12> month_abbrevs;
  std::array<std::string, 7> day_names;  // [0] Monday, as the items count
  std::array<std::string, 7> day_abbrevs;
};

class PatternLocaleSource : public TextItemLocaleSource {
 public:
  explicit PatternLocaleSource(PatternLocaleFacts facts);

  LocaleId CurrentLocaleId() const override { return facts_.locale_id; }

 protected:
  std::optional<std::string> ItemText(LocaleItem item) const override;

 private:
  char SeparatorFor(LocaleItem item, char fallback) const;

  PatternLocaleFacts facts_;
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_PATTERN_LOCALE_H_
