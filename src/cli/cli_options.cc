#include "cli/cli_options.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace zelvora::cli {
namespace {

// The modes of `modes` as a message names them: by the options that ask
// for them.
std::string ModeNames(ModeSet modes) {
  std::string names;
  for (const OptionSpec& spec : OptionTable()) {
    if ((spec.opens & modes) == 0) continue;
    if (!names.empty()) names += " or ";
    names += spec.name;
  }
  return names;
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
      Option(arg);
    }
    if (result_.error.empty()) CheckCombinations();
    return result_;
  }

 private:
  void Fail(std::string message) {
    if (result_.error.empty()) result_.error = std::move(message);
  }

  void Option(std::string_view arg) {
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) value = arg.substr(equals + 1);
    const OptionSpec* spec = FindOption(name);
    if (spec == nullptr) {
      Fail("unknown option " + std::string(name));
      return;
    }
    switch (spec->use) {
      case ArgumentUse::kNone:
        if (value) {
          Fail(std::string(name) + " takes no value");
          return;
        }
        break;
      case ArgumentUse::kRequired:
        if (!value && next_ == args_.size()) {
          Fail(std::string(name) + " needs a value");
          return;
        }
        if (!value) value = args_[next_++];
        break;
      case ArgumentUse::kOptional:
        if (!value && next_ < args_.size() && !args_[next_].starts_with("--")) {
          value = args_[next_++];
        }
        break;
    }
    const std::string error = spec->set(result_.options, value);
    if (!error.empty()) Fail(std::string(name) + " " + error);
    given_.push_back(spec);
  }

  // Options of one mode with another's, and options that would do
  // nothing in the mode asked for.
  void CheckCombinations() {
    const CliOptions& o = result_.options;
    if (o.help || o.version) return;
    if (o.csv && !o.codes.empty()) {
      Fail("--csv reads a table, not codes: " + o.codes.front());
      return;
    }
    if (o.generate && (o.csv || !o.codes.empty())) {
      Fail("--generate takes no codes and no table");
      return;
    }
    if (o.sheet_file && (o.csv || o.generate || !o.codes.empty())) {
      Fail("--sheet reads a workbook, with no codes, --csv or --generate");
      return;
    }
    const ModeSet mode = static_cast<ModeSet>(o.sheet_file ? Mode::kSheet
                                              : o.generate ? Mode::kGenerate
                                              : o.csv      ? Mode::kTable
                                                           : Mode::kCodes);
    for (const OptionSpec* spec : given_) {
      if ((spec->modes & mode) != 0) continue;
      if (mode == static_cast<ModeSet>(Mode::kCodes)) {
        // Alone, it asks for a mode of its own.
        Fail(std::string(spec->name) + " goes with " + ModeNames(spec->modes));
      } else {
        Fail(std::string(spec->name) + " does nothing with " + ModeNames(mode));
      }
      return;
    }
    if (o.sheet_file && !o.sheet_output) {
      Fail("--sheet needs --output OUT (- for standard output)");
    }
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  std::vector<const OptionSpec*> given_;
  ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  return Parser(args).Run();
}

}  // namespace zelvora::cli
