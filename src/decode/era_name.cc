#include "decode/era_name.h"

#include <cstddef>
#include <string_view>

#include "decode/locale_items.h"
#include "decode/text_characters.h"

namespace zelvora {

std::string_view ShortenedEraName(std::string_view name,
                                  const DateSettings& settings) {
  const CharacterRules rules = CharacterRulesOf(settings);
  if (settings.PrimaryLanguageId == LANG_JAPANESE) {
    return name.substr(0, rules.SizeOfFirst(name));
  }
  if (settings.PrimaryLanguageId == LANG_CHINESE &&
      settings.SubLanguageId == SUBLANG_CHINESE_TRADITIONAL) {
    std::size_t count = 0;
    std::size_t third_start = 0;
    for (std::size_t pos = 0; pos < name.size();
         pos += rules.SizeOfFirst(name.substr(pos))) {
      if (count == 2) third_start = pos;
      ++count;
    }
    if (count == 4) return name.substr(third_start);
  }
  return name;
}

}  // namespace zelvora
