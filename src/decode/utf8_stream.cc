#include "decode/utf8_stream.h"

#include <cstddef>
#include <string_view>

namespace zelvora {

Utf8Sequence FirstUtf8Sequence(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {Utf8Form::kWhole, 1, lead};
  std::size_t length = 0;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07;
  } else {
    return {Utf8Form::kBroken, 1, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size()) return {Utf8Form::kCut, 1, 0};
    const unsigned next = byte(i);
    // The second byte's range rules out overlong forms, surrogates and
    // code points past U+10FFFF before the sequence is complete.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (i == 1) {
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (next < low || next > high) return {Utf8Form::kBroken, 1, 0};
    value = (value << 6) | (next & 0x3F);
  }
  return {Utf8Form::kWhole, length, value};
}

Utf8Survey SurveyUtf8(std::string_view text) {
  Utf8Survey survey;
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Sequence read = FirstUtf8Sequence(text.substr(i));
    if (read.form == Utf8Form::kCut) break;
    if (read.form == Utf8Form::kBroken) {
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
