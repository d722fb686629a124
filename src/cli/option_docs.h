// The texts made from the option table: --help, and the synopsis and the
// options of the manual page (in roff), which the build writes into the
// page's template.
#ifndef ZELVORA_CLI_OPTION_DOCS_H_
#define ZELVORA_CLI_OPTION_DOCS_H_

#include <string>

namespace zelvora::cli {

std::string HelpText();

// The lines under .SH SYNOPSIS and under .SH OPTIONS.
std::string ManualSynopsis();
std::string ManualOptions();

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_OPTION_DOCS_H_
