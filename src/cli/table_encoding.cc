#include "cli/table_encoding.h"

#include <optional>
#include <string>
#include <string_view>

#include "decode/cp1251.h"
#include "decode/unicode_text.h"
#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

// What a sample says about its encoding.
struct Utf8Survey {
  // No ill-formed sequence (one cut short by the end allowed).
  bool well_formed = true;
  // A Cyrillic letter (U+0400 to U+04FF) or a character from U+0800 up.
  bool cyrillic_or_wide = false;
  // A two-byte character of neither kind, other than U+00A0: what a CP1251
  // capital followed by one of the bytes 0x80 to 0xBF reads as.
  bool other_two_byte = false;
};

Utf8Survey SurveyUtf8(std::string_view text) {
  Utf8Survey survey;
  while (!text.empty()) {
    const Utf8Sequence read = FirstUtf8Sequence(text);
    if (read.kind == Utf8Kind::kCutShort) break;
    if (read.kind == Utf8Kind::kIllFormed) {
      survey.well_formed = false;
      break;
    }
    const char32_t c = read.code_point;
    if ((c >= 0x0400 && c <= 0x04FF) || c >= 0x0800) {
      survey.cyrillic_or_wide = true;
    } else if (c >= 0x80 && c != 0xA0) {
      survey.other_two_byte = true;
    }
    text.remove_prefix(read.size);
  }
  return survey;
}

}  // namespace

TableEncoding DecideTableEncoding(std::string_view sample,
                                  bool byte_order_mark) {
  if (byte_order_mark) return TableEncoding::kUtf8;
  const Utf8Survey survey = SurveyUtf8(sample);
  if (!survey.well_formed ||
      (survey.other_two_byte && !survey.cyrillic_or_wide)) {
    return TableEncoding::kCp1251;
  }
  return TableEncoding::kUtf8;
}

std::optional<std::string> InTableEncoding(std::string_view utf8,
                                           TableEncoding encoding) {
  if (encoding == TableEncoding::kUtf8) return std::string(utf8);
  std::string result;
  result.reserve(utf8.size());
  while (!utf8.empty()) {
    const CodePointRead read = FirstCodePoint(utf8);
    const std::optional<char> byte = CodePointToCp1251(read.code_point);
    if (!byte) return std::nullopt;
    result.push_back(*byte);
    utf8.remove_prefix(read.units);
  }
  return result;
}

std::string_view EncodingName(TableEncoding encoding) {
  return encoding == TableEncoding::kUtf8 ? "UTF-8" : "CP1251";
}

}  // namespace zelvora::cli
