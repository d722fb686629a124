// Writing one CSV field by RFC 4180: quoted when it holds the delimiter, a
// quote or a line break, with each quote doubled. A field the program adds
// is also kept from being read as a formula (OWASP's rule for CSV
// injection): one that starts with = + - @, a tab or a CR gets a ' before
// it, and is quoted.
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

// A plain loop: every added date passes here, and find_first_of costs a
// search of the set for each character.
inline bool NeedsCsvQuotes(std::string_view text, char delimiter) {
  for (const char c : text) {
    if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

inline void WriteCsvField(OutputBuffer& out, char delimiter,
                          std::string_view text) {
  if (!NeedsCsvQuotes(text, delimiter)) {
    out.Append(text);
    return;
  }
  out.Append('"');
  WriteQuotedCsvContent(out, text);
  out.Append('"');
}

// Whether a spreadsheet would take a field that begins with `c` for a
// formula.
inline bool StartsFormula(char c) {
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

inline bool IsPlainAddedField(std::string_view text, char delimiter) {
  return (text.empty() || !StartsFormula(text.front())) &&
         !NeedsCsvQuotes(text, delimiter);
}

inline void WriteAddedCsvField(OutputBuffer& out, char delimiter,
                               std::string_view text) {
  if (text.empty() || !StartsFormula(text.front())) {
    WriteCsvField(out, delimiter, text);
    return;
  }
  out.Append("\"'");
  WriteQuotedCsvContent(out, text);
  out.Append('"');
}

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CSV_QUOTING_H_
