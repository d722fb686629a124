// Writing one CSV field by RFC 4180: quoted when it holds the delimiter, a
// quote or a line break, with each quote doubled.
#ifndef ZELVORA_CLI_CSV_QUOTING_H_
#define ZELVORA_CLI_CSV_QUOTING_H_

#include <string_view>

#include "cli/output_buffer.h"

namespace zelvora::cli {

inline void WriteQuotedCsvContent(OutputBuffer& out, std::string_view text) {
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
       quote = text.find('"')) {
    out.Append(text.substr(0, quote + 1));
    out.Append('"');
    text.remove_prefix(quote + 1);
  }
  out.Append(text);
}

inline void WriteCsvField(OutputBuffer& out, char delimiter,
                          std::string_view text) {
  const char special[] = {delimiter, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, sizeof special)) ==
      std::string_view::npos) {
    out.Append(text);
    return;
  }
  out.Append('"');
  WriteQuotedCsvContent(out, text);
  out.Append('"');
}

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CSV_QUOTING_H_
