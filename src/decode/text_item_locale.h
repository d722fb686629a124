// A LocaleSource that holds each of its items as a text, for the platforms
// whose locale is not the Windows one: a character item is its one-byte text,
// there are no double-byte lead bytes, and there is no alternative calendar.
#ifndef ZELVORA_DECODE_TEXT_ITEM_LOCALE_H_
#define ZELVORA_DECODE_TEXT_ITEM_LOCALE_H_

#include <optional>
#include <string>

#include "decode/locale_source.h"

namespace zelvora {

class TextItemLocaleSource : public LocaleSource {
 public:
  // ItemText's answer; an item of more than 255 bytes fails, as the
  // platform's locale area holds no more.
  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const final;
  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const final;
  DoubleByteLeads QueryDoubleByteLeads() const final { return {}; }
  std::optional<std::string> FormatAltCalendar(
      LocaleId /*locale*/, const AltCalendarDate& /*date*/,
      const char* /*picture*/) const final {
    return std::nullopt;
  }

 protected:
  // The text of `item`, whatever its length; nullopt for an item the source
  // does not have.
  virtual std::optional<std::string> ItemText(LocaleItem item) const = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_TEXT_ITEM_LOCALE_H_
