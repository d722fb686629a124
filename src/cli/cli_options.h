// The command line of zelvora-cli, read into one record; a usage error is a
// message for standard error.
#ifndef ZELVORA_CLI_CLI_OPTIONS_H_
#define ZELVORA_CLI_CLI_OPTIONS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/record_writer.h"
#include "decode/code_verification.h"
#include "decode/day_number.h"
#include "decode/tax_code.h"  // kFirstBirthDay and kLastBirthDay

namespace zelvora::cli {

// A table column, by its header's name or by its 1-based number.
struct ColumnChoice {
  std::size_t number = 0;  // 0: by name
  std::string name;
};

enum class DateChoice : std::uint8_t { kDefault, kIso, kLocale, kLayout };

struct CliOptions {
  bool help = false;
  bool version = false;
  std::vector<std::string> codes;

  bool csv = false;
  std::optional<std::string> csv_file;  // none: standard input
  std::optional<ColumnChoice> column;
  std::optional<ColumnChoice> birth_column;
  std::optional<ColumnChoice> sex_column;
  std::optional<char> delimiter;  // none: detected

  OutputFormat format = OutputFormat::kText;
  DateChoice date = DateChoice::kDefault;
  std::string layout;  // for DateChoice::kLayout
  std::optional<CalendarDate> on;
  bool restore_zeros = false;

  std::optional<std::uint64_t> generate;
  std::optional<DayNumber> born_from;  // with born_to, both or neither
  std::optional<DayNumber> born_to;
  std::optional<Sex> sex;
  std::optional<std::uint64_t> seed;

  // Workbooks: --sheet FILE --output OUT [--sheet-name NAME|N].
  std::optional<std::string> sheet_file;    // "-": standard input
  std::optional<std::string> sheet_output;  // "-": standard output
  std::optional<ColumnChoice> sheet_name;
};

struct ParsedCommandLine {
  CliOptions options;
  std::string error;  // not empty: a usage error
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CLI_OPTIONS_H_
