#include "platform/web/web_locale_source.h"

#include "decode/locale_items.h"

namespace zelvora::web {

WebLocaleSource::WebLocaleSource(const PageBridge& page) : locale_id_(0x0409) {
  for (const char* name : {"shortDate"}) facts_[name] = page.LocaleFact(name);
}

const std::string& WebLocaleSource::Fact(const std::string& name) const {
  static const std::string kNone;
  const auto found = facts_.find(name);
  return found == facts_.end() ? kNone : found->second;
}

std::optional<std::string> WebLocaleSource::QueryLocaleText(
    LocaleId /*locale*/, LocaleItem item) const {
  return ItemText(item);
}

std::optional<char> WebLocaleSource::QueryLocaleChar(LocaleId locale,
                                                     LocaleItem item) const {
  const std::optional<std::string> text = QueryLocaleText(locale, item);
  if (!text || text->size() != 1) return std::nullopt;
  return text->front();
}

char WebLocaleSource::SeparatorFor(LocaleItem item, char fallback) const {
  return QueryLocaleChar(locale_id_, item).value_or(fallback);
}

std::optional<std::string> WebLocaleSource::ItemText(LocaleItem item) const {
  if (item == LOCALE_SSHORTDATE) return Fact("shortDate");
  return std::nullopt;
}

}  // namespace zelvora::web
