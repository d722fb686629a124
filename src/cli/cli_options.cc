#include "cli/cli_options.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "decode/iso_date.h"

namespace zelvora::cli {
namespace {

std::optional<std::uint64_t> ParseCount(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<ColumnChoice> ParseColumn(std::string_view text) {
  if (text.empty()) return std::nullopt;
  ColumnChoice choice;
  if (const auto number = ParseCount(text)) {
    if (*number == 0 || *number > 1000000) return std::nullopt;
    choice.number = static_cast<std::size_t>(*number);
  } else {
    choice.name = std::string(text);
  }
  return choice;
}

std::optional<DayNumber> ParseBirthDay(std::string_view text) {
  const std::optional<CalendarDate> date = ParseIsoDate(text);
  if (!date) return std::nullopt;
  const DayNumber day = DateToDayNumber(*date);
  if (day < kFirstBirthDay || day > kLastBirthDay) return std::nullopt;
  return day;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine Run() {
    bool options_end = false;
    for (next_ = 0; next_ < args_.size() && result_.error.empty();) {
      const std::string& arg = args_[next_++];
      if (options_end || arg.size() < 2 || !arg.starts_with("--")) {
        if (!options_end && arg.size() > 1 && arg[0] == '-') {
          Fail("unknown option " + arg);
        } else {
          result_.options.codes.push_back(arg);
        }
        continue;
      }
      if (arg == "--") {
        options_end = true;
        continue;
      }
      const std::size_t equals = arg.find('=');
      name_ = arg.substr(0, equals);
      inline_value_.reset();
      if (equals != std::string::npos) inline_value_ = arg.substr(equals + 1);
      Option();
    }
    if (result_.error.empty()) CheckCombinations();
    return result_;
  }

 private:
  void Fail(std::string message) {
    if (result_.error.empty()) result_.error = std::move(message);
  }

  // The option's value: after "=", or the next argument.
  std::optional<std::string> Value() {
    if (inline_value_) return inline_value_;
    if (next_ < args_.size()) return args_[next_++];
    Fail(name_ + " needs a value");
    return std::nullopt;
  }

  void Flag(bool& flag) {
    if (inline_value_) Fail(name_ + " takes no value");
    flag = true;
  }

  void Column(std::optional<ColumnChoice>& column) {
    const auto value = Value();
    if (!value) return;
    column = ParseColumn(*value);
    if (!column) Fail(name_ + " needs a column name or number, not " + *value);
  }

  void Option() {
    CliOptions& o = result_.options;
    if (name_ == "--help") {
      Flag(o.help);
    } else if (name_ == "--version") {
      Flag(o.version);
    } else if (name_ == "--csv") {
      o.csv = true;
      if (inline_value_) {
        o.csv_file = *inline_value_;
      } else if (next_ < args_.size() && !args_[next_].starts_with("--")) {
        o.csv_file = args_[next_++];
      }
      if (o.csv_file == "-") o.csv_file.reset();
    } else if (name_ == "--column") {
      Column(o.column);
    } else if (name_ == "--birth-column") {
      Column(o.birth_column);
    } else if (name_ == "--sex-column") {
      Column(o.sex_column);
    } else if (name_ == "--delimiter") {
      Delimiter();
    } else if (name_ == "--format") {
      Format();
    } else if (name_ == "--date") {
      Date();
    } else if (name_ == "--on") {
      if (const auto value = Value()) {
        o.on = ParseIsoDate(*value);
        if (!o.on) Fail("--on needs a date YYYY-MM-DD, not " + *value);
      }
    } else if (name_ == "--restore-zeros") {
      Flag(o.restore_zeros);
    } else if (name_ == "--generate") {
      if (const auto value = Value()) {
        o.generate = ParseCount(*value);
        if (!o.generate) Fail("--generate needs a count, not " + *value);
      }
    } else if (name_ == "--born") {
      Born();
    } else if (name_ == "--sex") {
      if (const auto value = Value()) {
        if (*value == "male") {
          o.sex = Sex::kMale;
        } else if (*value == "female") {
          o.sex = Sex::kFemale;
        } else {
          Fail("--sex needs male or female, not " + *value);
        }
      }
    } else if (name_ == "--seed") {
      if (const auto value = Value()) {
        o.seed = ParseCount(*value);
        if (!o.seed) Fail("--seed needs a whole number, not " + *value);
      }
    } else if (!WorkbookOption()) {
      Fail("unknown option " + name_);
    }
  }

  // The options of workbooks, kept apart from the rest.
  bool WorkbookOption() {
    CliOptions& o = result_.options;
    if (name_ == "--sheet") {
      if (const auto value = Value()) o.sheet_file = *value;
    } else if (name_ == "--output") {
      if (const auto value = Value()) o.sheet_output = *value;
    } else if (name_ == "--sheet-name") {
      if (const auto value = Value()) {
        o.sheet_name = ParseColumn(*value);
        if (!o.sheet_name) Fail("--sheet-name needs a sheet name or number");
      }
    } else {
      return false;
    }
    return true;
  }

  void CheckWorkbookCombinations() {
    const CliOptions& o = result_.options;
    if (!o.sheet_file) {
      if (o.sheet_output || o.sheet_name) {
        Fail("--output and --sheet-name go with --sheet");
      }
    } else if (!o.sheet_output) {
      Fail("--sheet needs --output OUT (- for standard output)");
    } else if (o.csv || o.generate || !o.codes.empty()) {
      Fail("--sheet reads a workbook, with no codes, --csv or --generate");
    } else if (o.delimiter) {
      Fail("--delimiter goes with --csv");
    }
  }

  void Delimiter() {
    const auto value = Value();
    if (!value) return;
    if (*value == "," || *value == ";") {
      result_.options.delimiter = (*value)[0];
    } else if (*value == "tab" || *value == "\t") {
      result_.options.delimiter = '\t';
    } else {
      Fail("--delimiter needs , or ; or tab, not " + *value);
    }
  }

  void Format() {
    const auto value = Value();
    if (!value) return;
    if (*value == "text") {
      result_.options.format = OutputFormat::kText;
    } else if (*value == "csv") {
      result_.options.format = OutputFormat::kCsv;
    } else if (*value == "jsonl") {
      result_.options.format = OutputFormat::kJsonl;
    } else {
      Fail("--format needs text, csv or jsonl, not " + *value);
    }
  }

  void Date() {
    const auto value = Value();
    if (!value) return;
    CliOptions& o = result_.options;
    if (*value == "iso") {
      o.date = DateChoice::kIso;
    } else if (*value == "locale") {
      o.date = DateChoice::kLocale;
    } else if (value->empty()) {
      Fail("--date needs iso, locale or a layout such as dd.mm.yyyy");
    } else {
      o.date = DateChoice::kLayout;
      o.layout = *value;
    }
  }

  void Born() {
    const auto value = Value();
    if (!value) return;
    const std::string_view text = *value;
    const std::size_t dots = text.find("..");
    const auto from = ParseBirthDay(text.substr(0, dots));
    const auto to = dots == std::string_view::npos
                        ? from
                        : ParseBirthDay(text.substr(dots + 2));
    if (!from || !to || *from > *to) {
      Fail(
          "--born needs a day or a range FROM..TO of days YYYY-MM-DD from "
          "1899-12-31 to 2173-10-14, not " +
          *value);
      return;
    }
    result_.options.born_from = from;
    result_.options.born_to = to;
  }

  void CheckCombinations() {
    const CliOptions& o = result_.options;
    if (o.help || o.version) return;
    if (o.sheet_file || o.sheet_output || o.sheet_name) {
      CheckWorkbookCombinations();
      return;
    }
    if (o.csv && !o.codes.empty()) {
      Fail("--csv reads a table, not codes: " + o.codes.front());
    } else if (o.generate && (o.csv || !o.codes.empty())) {
      Fail("--generate takes no codes and no table");
    } else if (!o.generate && (o.born_from || o.sex || o.seed)) {
      Fail("--born, --sex and --seed go with --generate");
    } else if (!o.csv &&
               (o.column || o.birth_column || o.sex_column || o.delimiter)) {
      Fail(
          "--column, --birth-column, --sex-column and --delimiter go with "
          "--csv");
    }
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  std::string name_;
  std::optional<std::string> inline_value_;
  ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  return Parser(args).Run();
}

}  // namespace zelvora::cli
