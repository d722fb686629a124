#include "decode/era_name.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/text_characters.h"

namespace zelvora {
namespace {

constexpr std::uint16_t kLangChinese = 4;
constexpr std::uint16_t kSubLangChineseTraditional = 1;
constexpr std::uint16_t kLangJapanese = 17;

}  // namespace

std::string_view ShortenedEraName(std::string_view name,
                                  const DateSettings& settings) {
  const CharacterRules rules(settings);
  if (settings.PrimaryLanguageId == kLangJapanese) {
    return name.substr(0, rules.SizeOfFirst(name));
  }
  if (settings.PrimaryLanguageId == kLangChinese &&
      settings.SubLanguageId == kSubLangChineseTraditional) {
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
