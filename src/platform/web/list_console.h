// Web back end: zelvora-cli's system interface over memory, so that the
// page's list part runs the very program that zelvora-cli is.
//
// Provides: the arguments it is given, standard input from a block of bytes,
// standard output and standard error gathered in memory, the message
// language and the reference day that the page gives.
// Leaves out: files (none can be opened: the page hands its data over as
// standard input), consoles (no stream is one), the user's date locale (the
// list writes ISO dates, as zelvora-cli's csv output does) and randomness
// (code generation is not offered).
#ifndef ZELVORA_PLATFORM_WEB_LIST_CONSOLE_H_
#define ZELVORA_PLATFORM_WEB_LIST_CONSOLE_H_

#include <string>
#include <string_view>
#include <vector>

#include "cli/console_system.h"
#include "decode/pattern_locale.h"

namespace zelvora::web {

class ListConsole : public cli::ConsoleSystem {
 public:
  ListConsole(std::vector<std::string> arguments, std::string_view input,
              cli::MessageLanguage language, CalendarDate today);

  cli::WriteResult Write(cli::OutputStream stream,
                         std::string_view bytes) override;
  bool IsConsole(cli::OutputStream /*stream*/) const override { return false; }
  std::unique_ptr<cli::InputBytes> OpenFile(const std::string& path,
                                            std::string& error) override;
  std::unique_ptr<cli::InputBytes> StandardInput() override;
  std::vector<std::string> Arguments() const override { return arguments_; }
  cli::MessageLanguage UserLanguage() const override { return language_; }
  const LocaleSource& DateLocale() const override { return locale_; }
  CalendarDate Today() const override { return today_; }
  std::uint64_t RandomSeed() override { return 0; }

  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

 private:
  std::vector<std::string> arguments_;
  std::string_view input_;
  cli::MessageLanguage language_;
  CalendarDate today_;
  PatternLocaleSource locale_{PatternLocaleFacts{}};
  std::string output_;
  std::string errors_;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_LIST_CONSOLE_H_
