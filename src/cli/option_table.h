// Every option of zelvora-cli, defined once: its name and argument, the
// modes in which it has an effect, its text in --help and in the manual
// page, and what it sets in CliOptions. The parser (cli_options.cc), --help
// and the manual page's synopsis and options (option_docs.cc) are all made
// from this one table, so that they cannot disagree.
#ifndef ZELVORA_CLI_OPTION_TABLE_H_
#define ZELVORA_CLI_OPTION_TABLE_H_

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_options.h"

namespace zelvora::cli {

// The ways the program runs: codes given as arguments or read one a line,
// a table (--csv), codes made up (--generate), or a workbook (--sheet).
// One bit each.
enum class Mode : std::uint8_t {
  kCodes = 1,
  kTable = 2,
  kGenerate = 4,
  kSheet = 8,
};
using ModeSet = std::uint8_t;

constexpr ModeSet ModesOf(std::initializer_list<Mode> modes) {
  ModeSet set = 0;
  for (const Mode mode : modes) set |= static_cast<ModeSet>(mode);
  return set;
}
inline constexpr ModeSet kEveryMode =
    ModesOf({Mode::kCodes, Mode::kTable, Mode::kGenerate, Mode::kSheet});

enum class ArgumentUse : std::uint8_t {
  kNone,      // a flag: "--name=value" is an error
  kRequired,  // "--name=value" or "--name value"
  kOptional,  // "--name=value", or the next argument unless it is an option
};

// How an option's heading in --help and the manual stands to the heading
// before it.
enum class Heading : std::uint8_t {
  kOwn,          // a heading and a text of its own
  kAlternative,  // after the one before, with ", ", sharing its text
  kCompanion,    // after the one before, in brackets, sharing its text
  kRequired,     // after the one before, with " ", sharing its text: an
                 // option that mode cannot do without
};

// Sets what `value` says in `options`; returns a message when the value is
// wrong, or nothing. `value` is none for a flag, or for an optional
// argument not given.
using OptionSetter = std::string (*)(CliOptions& options,
                                     std::optional<std::string_view> value);

struct OptionSpec {
  std::string_view name;           // "--csv"
  std::string_view argument = {};  // as written: "[FILE]", "NAME|N"
  ArgumentUse use = ArgumentUse::kNone;
  ModeSet modes = 0;  // where it has an effect; elsewhere it is an error
  ModeSet opens = 0;  // the mode it asks for, if any
  Heading heading = Heading::kOwn;
  std::string_view help = {};    // --help's text: lines separated by "\n"
  std::string_view manual = {};  // the manual's text, in roff
  OptionSetter set = nullptr;
};

// The options in the order --help and the manual show them.
std::span<const OptionSpec> OptionTable();

// nullptr when no option has that name.
const OptionSpec* FindOption(std::string_view name);

// The codes given as arguments, shown before the options.
struct OperandSpec {
  std::string_view name;
  std::string_view help;
  std::string_view manual;
};
const OperandSpec& CodeOperand();

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_OPTION_TABLE_H_
