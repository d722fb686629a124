// The text of --help: the interface, kept stable.
#ifndef ZELVORA_CLI_HELP_TEXT_H_
#define ZELVORA_CLI_HELP_TEXT_H_

#include <string_view>

namespace zelvora::cli {

inline constexpr std::string_view kHelpText =
    R"(Usage: zelvora-cli [OPTIONS] [CODE...]
Verify Ukrainian taxpayer codes (ten digits) and decode the date of birth,
sex and age of each.

  CODE...                  the codes; with none, codes are read from standard
                           input, one a line
  --csv [FILE]             read a CSV table (FILE or standard input) and write
                           it back with columns added
  --column NAME|N          the column of codes, by header name or 1-based
                           number (default: detected)
  --delimiter ,|;|tab      default: detected from the first row
  --format text|csv|jsonl  output for codes given as arguments or lines
                           (default text)
  --date iso|locale|LAYOUT iso is yyyy-mm-dd; locale is the user's short date
                           as the dialog shows it; LAYOUT is a layout of the
                           dialog's layout language (dd.mm.yyyy)
                           (default: locale for text, iso for csv and jsonl)
  --on YYYY-MM-DD          the reference day for age and `future`
                           (default: today)
  --restore-zeros          judge nine-digit codes as ten digits with a
                           leading zero
  --birth-column NAME|N, --sex-column NAME|N
                           with --csv and --sheet: compare with the table's
                           own date of birth / sex columns
  --generate N [--born FROM[..TO]] [--sex male|female] [--seed S]
                           print N valid codes, for test data
  --sheet FILE --output OUT [--sheet-name NAME|N]
                           read a workbook (.xlsx, .xlsm, .ods or .xls; - for
                           standard input) and write it to OUT (- for
                           standard output) with the columns of --csv mode
                           added to a sheet, everything else unchanged; an
                           .xls comes back as .xlsx. The sheet is the first
                           with a code column unless --sheet-name names it.
                           --column, --birth-column and --sex-column work as
                           with --csv. The Windows build reads no workbooks:
                           the Linux program and the web page do
  --help, --version

Columns of csv and jsonl output, and those added in --csv mode: code, valid,
status, birth_date, sex, age, and when asked birth_date_matches and
sex_matches. Statuses: valid, check-digit, future, nine-digits, passport,
length, not-digits, empty.

exit status: 0 every code valid; 1 at least one invalid; 2 usage or
input/output error
)";

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_HELP_TEXT_H_
