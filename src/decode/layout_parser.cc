#include "decode/layout_parser.h"

#include <cstddef>
#include <string_view>

namespace zelvora::layout_internal {

std::size_t FindClosingQuote(std::string_view layout, std::size_t from,
                             char quote, const CharacterRules& rules) {
  std::size_t pos = from;
  while (pos < layout.size() && layout[pos] != quote) {
    pos += rules.SizeOfFirst(layout.substr(pos));
  }
  return pos;
}

bool AmPmFollows(std::string_view rest, const CharacterRules& rules) {
  std::size_t pos = 0;
  while (pos < rest.size()) {
    const char c = rest[pos];
    if (const std::size_t size = rules.SizeOfFirst(rest.substr(pos));
        size > 1) {
      pos += size;
    } else if (IsQuote(c)) {
      pos = FindClosingQuote(rest, pos + 1, c, rules) + 1;
    } else if (ToUpperAscii(c) == 'H') {
      return false;
    } else if (ToUpperAscii(c) == 'A') {
      return IsAmPmElement(rest.substr(pos));
    } else {
      ++pos;
    }
  }
  return false;
}

}  // namespace zelvora::layout_internal
