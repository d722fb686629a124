// The locale items of a TextItemLocaleSource, from its texts.
#include "decode/text_item_locale.h"

#include <cstddef>

namespace zelvora {

namespace {

// The platform's locale area holds 255 characters and the terminator.
constexpr std::size_t kMaxItemBytes = 255;

}  // namespace

std::optional<std::string> TextItemLocaleSource::QueryLocaleText(
    LocaleId /*locale*/, LocaleItem item) const {
  std::optional<std::string> text = ItemText(item);
  if (text && text->size() > kMaxItemBytes) return std::nullopt;
  return text;
}

std::optional<char> TextItemLocaleSource::QueryLocaleChar(
    LocaleId locale, LocaleItem item) const {
  // A multi-byte UTF-8 character does not fit either.
  return LocaleCharOfText(QueryLocaleText(locale, item));
}

}  // namespace zelvora
