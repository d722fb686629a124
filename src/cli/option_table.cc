#include "cli/option_table.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "decode/iso_date.h"
#include "decode/layout_parser.h"
#include "decode/text_characters.h"

namespace zelvora::cli {
namespace {

constexpr ModeSet kCodes = ModesOf({Mode::kCodes});
constexpr ModeSet kTable = ModesOf({Mode::kTable});
constexpr ModeSet kGenerate = ModesOf({Mode::kGenerate});
constexpr ModeSet kJudging = ModesOf({Mode::kCodes, Mode::kTable});
constexpr ModeSet kSheet = ModesOf({Mode::kSheet});
// The modes that read the columns of a table: a CSV table or a workbook's
// sheet.
constexpr ModeSet kTables = ModesOf({Mode::kTable, Mode::kSheet});

std::optional<std::uint64_t> ParseCount(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// A column or a sheet, by name or 1-based number; `what` is "column" or
// "sheet".
std::string SetColumn(std::optional<ColumnChoice>& column,
                      std::string_view text, std::string_view what = "column") {
  const auto number = ParseCount(text);
  if (text.empty() || (number && (*number == 0 || *number > 1000000))) {
    return "needs a " + std::string(what) + " name or number, not " +
           std::string(text);
  }
  ColumnChoice choice;
  if (number) {
    choice.number = static_cast<std::size_t>(*number);
  } else {
    choice.name = std::string(text);
  }
  column = std::move(choice);
  return {};
}

std::optional<DayNumber> ParseBirthDay(std::string_view text) {
  const std::optional<CalendarDate> date = ParseIsoDate(text);
  if (!date) return std::nullopt;
  const DayNumber day = DateToDayNumber(*date);
  if (day < kFirstBirthDay || day > kLastBirthDay) return std::nullopt;
  return day;
}

// Notes whether a layout writes any part of the date: a layout of quoted
// text and separators alone writes the same for every code.
struct DateElementFinder {
  bool found = false;
  void OnText(std::string_view /*text*/) {}
  void OnDateSeparator() {}
  void OnTimeSeparator() {}
  void OnYear(YearForm /*form*/) { found = true; }
  void OnMonthNumber(bool /*padded*/) { found = true; }
  void OnMonthName(bool /*full*/) { found = true; }
  void OnDayNumber(bool /*padded*/) { found = true; }
  void OnWeekdayName(bool /*full*/) {}
  void OnLayout(NestedLayout layout) {
    found = found || layout == NestedLayout::kShortDate ||
            layout == NestedLayout::kLongDate;
  }
  void OnEraName(bool /*shortened*/) {}
  void OnEraYear(EraYearForm /*form*/) { found = true; }
  void OnHour(bool /*padded*/, bool /*twelve_hour*/) {}
  void OnMinute(bool /*padded*/) {}
  void OnSecond(bool /*padded*/) {}
  void OnAmPmMark(std::string_view /*morning_form*/) {}
  void OnAmText() {}
};

bool HasDateElement(std::string_view layout) {
  static const std::bitset<256> kNoLeadBytes;
  DateElementFinder finder;
  ParseLayout(layout, CharacterRules(kNoLeadBytes, LocaleTextForm::kUtf8),
              finder);
  return finder.found;
}

std::string SetDate(CliOptions& o, std::string_view value) {
  if (value == "iso") {
    o.date = DateChoice::kIso;
  } else if (value == "locale") {
    o.date = DateChoice::kLocale;
  } else if (value.find('%') != std::string_view::npos) {
    // The C library's conversions are what people reach for first.
    return "takes a layout such as dd.mm.yyyy or d mmmm yyyy, not "
           "strftime's %-conversions: " +
           std::string(value);
  } else if (value.empty() || !HasDateElement(value)) {
    return "needs iso, locale or a layout of the date, such as dd.mm.yyyy "
           "(d, m and y stand for the day, month and year), not " +
           std::string(value);
  } else {
    o.date = DateChoice::kLayout;
    o.layout = std::string(value);
  }
  return {};
}

std::string SetBorn(CliOptions& o, std::string_view text) {
  const std::size_t dots = text.find("..");
  const auto from = ParseBirthDay(text.substr(0, dots));
  const auto to = dots == std::string_view::npos
                      ? from
                      : ParseBirthDay(text.substr(dots + 2));
  if (!from || !to || *from > *to) {
    return "needs a day or a range FROM..TO of days YYYY-MM-DD from "
           "1899-12-31 to 2173-10-14, not " +
           std::string(text);
  }
  o.born_from = from;
  o.born_to = to;
  return {};
}

// The text of an option's value: what `value` holds (an option with an
// argument always has one; a flag never).
std::string_view V(std::optional<std::string_view> value) {
  return value.value_or(std::string_view());
}

constexpr std::array kOptions = {
    OptionSpec{
        .name = "--csv",
        .argument = "[FILE]",
        .use = ArgumentUse::kOptional,
        .modes = kTable,
        .opens = kTable,
        .help = "read a CSV table (FILE or standard input) and write\n"
                "it back with columns added",
        .manual =
            R"(read a CSV table (FILE or standard input) and write it back with columns
added. Every byte of every existing field, quote and line ending is written
back unchanged. The table's encoding is decided once, from its start: UTF-8
when it has a byte-order mark or its first 256 KiB are UTF-8, else CP1251;
but UTF-8 whose only characters past ASCII are two-byte ones outside
Cyrillic (such as ВІ in CP1251 reads) is taken for CP1251. Every cell is
read by it, and the added fields are written in it. The first row is a
header unless its cell in the code column is a nine- or ten-digit number.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              o.csv = true;
              if (value && *value != "-") o.csv_file = std::string(*value);
              return std::string();
            }},
    OptionSpec{
        .name = "--column",
        .argument = "NAME|N",
        .use = ArgumentUse::kRequired,
        .modes = kTables,
        .help = "the column of codes, by header name or 1-based\n"
                "number (default: detected)",
        .manual =
            R"(the column of codes, by header name or 1-based number. By default it is the
column whose header holds one of the words РНОКПП, ІПН, ИНН, ДРФО, rnokpp,
ipn or inn, or the words ідентифікаційний (идентификационный) код or номер,
in any case ("Код ДРФО", "ІПН/РНОКПП", "ИНН сотрудника"), or is code; else the
one column whose cells are mostly nine- or ten-digit numbers, and of several
such the one whose ten-digit cells mostly pass the check digit (a column of
phone numbers passes it about one time in ten). When none or several
qualify the program stops with status 2, names the columns and asks for
\fB\-\-column\fR.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              return SetColumn(o.column, V(value));
            }},
    OptionSpec{.name = "--delimiter",
               .argument = ",|;|tab",
               .use = ArgumentUse::kRequired,
               .modes = kTable,
               .help = "default: detected from the first row",
               .manual = "default: the one that occurs most in the first row.",
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     const std::string_view text = V(value);
                     if (text == "," || text == ";") {
                       o.delimiter = text[0];
                     } else if (text == "tab" || text == "\t") {
                       o.delimiter = '\t';
                     } else {
                       return "needs , or ; or tab, not " + std::string(text);
                     }
                     return std::string();
                   }},
    OptionSpec{
        .name = "--format",
        .argument = "text|csv|jsonl",
        .use = ArgumentUse::kRequired,
        .modes = kCodes,
        .help = "output for codes given as arguments or lines\n"
                "(default text)",
        .manual =
            R"(output for codes given as arguments or lines (default text). The text format
is for people: aligned columns, the sex and the status as short sentences in
Ukrainian, Russian or English after LC_ALL, LC_MESSAGES or LANG (on Windows,
the user's interface language). The csv and jsonl keywords never change.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              const std::string_view text = V(value);
              if (text == "text") {
                o.format = OutputFormat::kText;
              } else if (text == "csv") {
                o.format = OutputFormat::kCsv;
              } else if (text == "jsonl") {
                o.format = OutputFormat::kJsonl;
              } else {
                return "needs text, csv or jsonl, not " + std::string(text);
              }
              return std::string();
            }},
    OptionSpec{
        .name = "--date",
        .argument = "iso|locale|LAYOUT",
        .use = ArgumentUse::kRequired,
        .modes = kJudging,
        .help = "iso is yyyy-mm-dd; locale is the user's short date\n"
                "as the dialog shows it; LAYOUT is a layout of the\n"
                "dialog's layout language (dd.mm.yyyy)\n"
                "(default: locale for text, iso for csv and jsonl)",
        .manual =
            R"(iso is yyyy-mm-dd; locale is the user's short date as the dialog shows it (on
Linux the C library's date format of LC_TIME, the year with four digits);
LAYOUT is a layout of the dialog's layout language, such as dd.mm.yyyy, where
"/" stands for the locale's date separator (a separator of more than one
byte, as in Japanese, stays in the locale's own layout and "/" is then "/");
it must write a day, a month or a year, and strftime's %-conversions are not
part of it. Default: locale for text, iso for csv and jsonl and in
\fB\-\-csv\fR mode. In csv output and in \fB\-\-csv\fR mode the date is
quoted when it holds the delimiter or a quote; in \fB\-\-csv\fR mode it is
written in the table's encoding, and a layout whose month or day names or
text a CP1251 table cannot hold stops the program with status 2 before any
output.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              return SetDate(o, V(value));
            }},
    OptionSpec{
        .name = "--on",
        .argument = "YYYY-MM-DD",
        .use = ArgumentUse::kRequired,
        .modes = kEveryMode,
        .help = "the reference day for age and `future`\n"
                "(default: today)",
        .manual =
            R"(the reference day for the age and \fBfuture\fR (default: today); with
\fB\-\-generate\fR, the last birth day by default.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              o.on = ParseIsoDate(V(value));
              if (!o.on)
                return "needs a date YYYY-MM-DD, not " + std::string(V(value));
              return std::string();
            }},
    OptionSpec{
        .name = "--restore-zeros",
        .argument = "",
        .use = ArgumentUse::kNone,
        .modes = kJudging | kSheet,
        .help = "judge nine-digit codes as ten digits with a\n"
                "leading zero",
        .manual = "judge nine-digit codes as ten digits with a leading zero.",
        .set =
            [](CliOptions& o, std::optional<std::string_view> /*value*/) {
              o.restore_zeros = true;
              return std::string();
            }},
    OptionSpec{
        .name = "--birth-column",
        .argument = "NAME|N",
        .use = ArgumentUse::kRequired,
        .modes = kTables,
        .help = "with --csv and --sheet: compare with the table's\n"
                "own date of birth / sex columns",
        .manual =
            R"(in \fB\-\-csv\fR and \fB\-\-sheet\fR modes: compare with the table's own date of birth and sex
columns, in the added columns birth_date_matches and sex_matches (true,
false, or empty when there is nothing to compare or the cell cannot be
read). Dates are read as dd.mm.yyyy, d.m.yy, yyyy-mm-dd or mm/dd/yyyy (where
dd/mm/yyyy would be no date), each maybe with a time of day after it
(28.02.1948 0:00:00, 1948-02-28T00:00:00); as a day, a Ukrainian, Russian or
English month name, whole or of three letters or more, and the year, maybe
after a weekday's name (28 лютого 1948 р., Saturday, February 28, 1948); or
as a spreadsheet's serial day of five digits in the 1900 date system (17591
is 28 February 1948); in a workbook, a date cell or a number (an Excel date
serial, in the 1900 or 1904 system) is compared as a date. Sexes are read by the first letter: m, f, ч, ж, м. A
mismatch never makes a code invalid.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              return SetColumn(o.birth_column, V(value));
            }},
    OptionSpec{.name = "--sex-column",
               .argument = "NAME|N",
               .use = ArgumentUse::kRequired,
               .modes = kTables,
               .heading = Heading::kAlternative,
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     return SetColumn(o.sex_column, V(value));
                   }},
    OptionSpec{
        .name = "--generate",
        .argument = "N",
        .use = ArgumentUse::kRequired,
        .modes = kGenerate,
        .opens = kGenerate,
        .help = "print N valid codes, for test data",
        .manual =
            R"(print N valid codes, one a line, for test data: \fB\-\-born\fR takes a day or
a range of days from 1899-12-31 to 2173-10-14 (default: 1899-12-31 to the
reference day), \fB\-\-sex\fR the sex, \fB\-\-seed\fR a number that gives the
same codes on every run.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              o.generate = ParseCount(V(value));
              if (!o.generate)
                return "needs a count, not " + std::string(V(value));
              return std::string();
            }},
    OptionSpec{.name = "--born",
               .argument = "FROM[..TO]",
               .use = ArgumentUse::kRequired,
               .modes = kGenerate,
               .heading = Heading::kCompanion,
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     return SetBorn(o, V(value));
                   }},
    OptionSpec{.name = "--sex",
               .argument = "male|female",
               .use = ArgumentUse::kRequired,
               .modes = kGenerate,
               .heading = Heading::kCompanion,
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     const std::string_view text = V(value);
                     o.sex = SexOfKeyword(text);
                     if (!o.sex) {
                       return "needs male or female, not " + std::string(text);
                     }
                     return std::string();
                   }},
    OptionSpec{.name = "--seed",
               .argument = "S",
               .use = ArgumentUse::kRequired,
               .modes = kGenerate,
               .heading = Heading::kCompanion,
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     o.seed = ParseCount(V(value));
                     if (!o.seed) {
                       return "needs a whole number, not " +
                              std::string(V(value));
                     }
                     return std::string();
                   }},
    OptionSpec{
        .name = "--sheet",
        .argument = "FILE",
        .use = ArgumentUse::kRequired,
        .modes = kSheet,
        .opens = kSheet,
        // One text for every build: the Windows one, which has no workbook
        // libraries, says so where it is asked.
        .help = "read a workbook (.xlsx, .xlsm, .ods or .xls; - for\n"
                "standard input) and write it to OUT (- for\n"
                "standard output) with the columns of --csv mode\n"
                "added to a sheet, everything else unchanged; an\n"
                ".xls comes back as .xlsx. The sheet is the first\n"
                "with a code column unless --sheet-name names it.\n"
                "--column, --birth-column and --sex-column work as\n"
                "with --csv. The Windows build reads no workbooks:\n"
                "the Linux program and the web page do",
        .manual =
            R"(read a workbook and write it to OUT with the columns of \fB\-\-csv\fR mode
added after the last used column of one sheet. The format is told from the
content, never from the name: OOXML (.xlsx, .xlsm), OpenDocument (.ods) and
binary Excel (.xls, BIFF8). An .xlsx or .ods comes back in its own format;
an .xls comes back as .xlsx (standard error says so). Every other sheet,
cell, style, formula, merged cell, width, name, comment, chart, image and
macro stays as it was: every zip entry but the edited sheet (and the styles
part, for the date format) keeps its compressed bytes. The added cells are
typed: valid and the _matches columns are booleans, birth_date a date in the
reader's own short-date format (Excel's format 14; in ODS a date style that
follows the language), age a number. Codes are read from shared and inline
strings (rich text too), numbers (3190812358 or 3.190812358E9; a number has
lost its leading zero: \fBnine-digits\fR, or \fB\-\-restore\-zeros\fR)
and formulas by their cached value. The sheet is \fB\-\-sheet\-name\fR's, by
name or 1-based position, or else the first in which a code column is found,
by header or cells. FILE and OUT may be \- for standard input and output
(not a terminal). OUT is written to a temporary file beside it and renamed
into place when complete; it may not name FILE. A file that is not a
workbook, a password-protected one, a damaged zip, a zip bomb, malformed
XML, a document type declaration, rows out of order, a sheet with no room
for the columns and strict OOXML are refused with status 2, and nothing is
written. The Windows build reads CSV only, and says so.)",
        .set =
            [](CliOptions& o, std::optional<std::string_view> value) {
              o.sheet_file = std::string(V(value));
              return std::string();
            }},
    OptionSpec{.name = "--output",
               .argument = "OUT",
               .use = ArgumentUse::kRequired,
               .modes = kSheet,
               .heading = Heading::kRequired,
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     o.sheet_output = std::string(V(value));
                     return std::string();
                   }},
    OptionSpec{.name = "--sheet-name",
               .argument = "NAME|N",
               .use = ArgumentUse::kRequired,
               .modes = kSheet,
               .heading = Heading::kCompanion,
               .set =
                   [](CliOptions& o, std::optional<std::string_view> value) {
                     return SetColumn(o.sheet_name, V(value), "sheet");
                   }},
    // --help and --version replace the run: they belong to no mode.
    OptionSpec{
        .name = "--help",
        .argument = "",
        .use = ArgumentUse::kNone,
        .modes = 0,
        .set =
            [](CliOptions& o, std::optional<std::string_view> /*value*/) {
              o.help = true;
              return std::string();
            }},
    OptionSpec{
        .name = "--version",
        .argument = "",
        .use = ArgumentUse::kNone,
        .modes = 0,
        .heading = Heading::kAlternative,
        .set =
            [](CliOptions& o, std::optional<std::string_view> /*value*/) {
              o.version = true;
              return std::string();
            }},
};

constexpr OperandSpec kCodeOperand{
    "CODE...",
    "the codes; with none, codes are read from standard\n"
    "input, one a line",
    "the codes; with none, codes are read from standard input, one a line.\n"
    "A blank line is no code: it gets its \\fBempty\\fR record but leaves the\n"
    "exit status alone. From a terminal, each line is answered as soon as it\n"
    "is entered."};

}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

const OptionSpec* FindOption(std::string_view name) {
  const auto found = std::find_if(
      kOptions.begin(), kOptions.end(),
      [name](const OptionSpec& spec) { return spec.name == name; });
  return found == kOptions.end() ? nullptr : &*found;
}

const OperandSpec& CodeOperand() { return kCodeOperand; }

}  // namespace zelvora::cli
