#include "cli/option_docs.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_context.h"
#include "cli/option_table.h"

namespace zelvora::cli {
namespace {

// Where the texts of --help begin, after the headings.
constexpr std::size_t kHelpColumn = 27;

constexpr std::string_view kHelpIntro =
    "Verify Ukrainian taxpayer codes (ten digits) and decode the date of "
    "birth,\nsex and age of each.\n\n";

constexpr std::string_view kHelpOutro =
    R"(
Columns of csv and jsonl output, and those added in --csv mode: code, valid,
status, birth_date, sex, age, and when asked birth_date_matches and
sex_matches. Statuses: valid, check-digit, future, nine-digits, passport,
length, not-digits, empty.

exit status: 0 every code valid; 1 at least one invalid; 2 usage or
input/output error
)";

enum class Style : std::uint8_t { kPlain, kRoff };

// Roff's own characters taken literally: a backslash, and a hyphen, which
// roff would otherwise set as a hyphen rather than a minus sign.
std::string RoffEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// An argument as written: its capitalised words (FILE, YYYY-MM-DD) are what
// the user replaces, set in italics; the rest is literal.
std::string ArgumentText(std::string_view argument, Style style) {
  if (style == Style::kPlain) return std::string(argument);
  std::string out;
  std::size_t i = 0;
  while (i < argument.size()) {
    if (!IsUpper(argument[i])) {
      out +=
          argument[i] == '\\' ? std::string_view("\\e") : argument.substr(i, 1);
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < argument.size() &&
           (IsUpper(argument[end]) ||
            (argument[end] == '-' && end + 1 < argument.size() &&
             IsUpper(argument[end + 1])))) {
      ++end;
    }
    out += "\\fI";
    out += argument.substr(i, end - i);
    out += "\\fR";
    i = end;
  }
  return out;
}

std::string NameText(std::string_view name, Style style) {
  if (style == Style::kPlain) return std::string(name);
  return "\\fB" + RoffEscaped(name) + "\\fR";
}

std::string OptionHeading(const OptionSpec& spec, Style style) {
  std::string out = NameText(spec.name, style);
  if (!spec.argument.empty()) {
    out += ' ';
    out += ArgumentText(spec.argument, style);
  }
  return out;
}

// An option and the ones that share its text.
std::span<const OptionSpec> GroupAt(std::span<const OptionSpec> table,
                                    std::size_t first) {
  std::size_t end = first + 1;
  while (end < table.size() && table[end].heading != Heading::kOwn) ++end;
  return table.subspan(first, end - first);
}

std::string GroupHeading(std::span<const OptionSpec> group, Style style) {
  std::string out = OptionHeading(group.front(), style);
  for (const OptionSpec& spec : group.subspan(1)) {
    if (spec.heading == Heading::kAlternative) {
      out += ", " + OptionHeading(spec, style);
    } else if (spec.heading == Heading::kRequired) {
      out += " " + OptionHeading(spec, style);
    } else {
      out += " [" + OptionHeading(spec, style) + "]";
    }
  }
  return out;
}

void AppendHelpEntry(std::string& out, std::string_view heading,
                     std::string_view text) {
  out += "  ";
  out += heading;
  std::size_t column = 2 + heading.size();
  if (text.empty()) {
    out += '\n';
    return;
  }
  if (column + 1 > kHelpColumn) {  // a long heading has a line to itself
    out += '\n';
    column = 0;
  }
  for (;;) {
    const std::size_t end = text.find('\n');
    out.append(kHelpColumn - column, ' ');
    out += text.substr(0, end);
    out += '\n';
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
    column = 0;
  }
}

// The usage of each mode: the codes, and each option that opens a mode
// with its companions; "[OPTIONS]" where the mode takes others too.
std::string Synopsis(std::size_t which, Style style) {
  const std::span<const OptionSpec> table = OptionTable();
  std::string out = NameText(kProgramName, style);
  if (which == 0) {
    return out + " " +
           ArgumentText("[OPTIONS] [" + std::string(CodeOperand().name) + "]",
                        style);
  }
  std::size_t seen = 0;
  for (std::size_t i = 0; i < table.size(); i += GroupAt(table, i).size()) {
    const std::span<const OptionSpec> group = GroupAt(table, i);
    if (group.front().opens == 0 || ++seen != which) continue;
    const ModeSet mode = group.front().opens;
    out += " " + GroupHeading(group, style);
    for (std::size_t j = 0; j < table.size(); ++j) {
      const bool in_group = j >= i && j < i + group.size();
      if (!in_group && (table[j].modes & mode) != 0) {
        return out + " " + ArgumentText("[OPTIONS]", style);
      }
    }
    return out;
  }
  return {};
}

std::size_t SynopsisCount() {
  std::size_t count = 1;
  for (const OptionSpec& spec : OptionTable()) count += spec.opens != 0;
  return count;
}

}  // namespace

std::string HelpText() {
  std::string out = "Usage: " + Synopsis(0, Style::kPlain) + "\n";
  out += kHelpIntro;
  AppendHelpEntry(out, CodeOperand().name, CodeOperand().help);
  const std::span<const OptionSpec> table = OptionTable();
  for (std::size_t i = 0; i < table.size(); i += GroupAt(table, i).size()) {
    const std::span<const OptionSpec> group = GroupAt(table, i);
    AppendHelpEntry(out, GroupHeading(group, Style::kPlain),
                    group.front().help);
  }
  out += kHelpOutro;
  return out;
}

std::string ManualSynopsis() {
  std::string out;
  for (std::size_t i = 0; i < SynopsisCount(); ++i) {
    if (i != 0) out += ".br\n";
    out += Synopsis(i, Style::kRoff) + "\n";
  }
  return out;
}

std::string ManualOptions() {
  std::string out = ".TP\n" + ArgumentText(CodeOperand().name, Style::kRoff) +
                    "\n" + std::string(CodeOperand().manual) + "\n";
  const std::span<const OptionSpec> table = OptionTable();
  for (std::size_t i = 0; i < table.size(); i += GroupAt(table, i).size()) {
    const std::span<const OptionSpec> group = GroupAt(table, i);
    out += ".TP\n" + GroupHeading(group, Style::kRoff) + "\n";
    if (!group.front().manual.empty()) {
      out += std::string(group.front().manual) + "\n";
    }
  }
  return out;
}

}  // namespace zelvora::cli
