#include "decode/utf8_stream.h"

#include <cstddef>
#include <string_view>

namespace zelvora {

Utf8Survey SurveyUtf8(std::string_view text) {
  Utf8Survey survey;
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Sequence read = FirstUtf8Sequence(text.substr(i));
    if (read.kind == Utf8Kind::kCutShort) break;
    if (read.kind == Utf8Kind::kIllFormed) {
      survey.well_formed = false;
      break;
    }
    const char32_t c = read.code_point;
    if ((c >= 0x0400 && c <= 0x04FF) || c >= 0x0800) {
      survey.cyrillic_or_wide = true;
    } else if (c != 0xA0) {
      survey.other_two_byte = true;
    }
    i += read.size;
  }
  return survey;
}

}  // namespace zelvora
