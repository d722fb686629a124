#include "cli/table_encoding.h"

#include <optional>
#include <string>
#include <string_view>

#include "decode/cp1251.h"
#include "decode/unicode_text.h"
#include "decode/utf8_stream.h"

namespace zelvora::cli {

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
