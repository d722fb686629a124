// POSIX back end: the system interface of zelvora-cli over file
// descriptors, the environment and the C library.
//
// Provides: writes to descriptors 1 and 2 (a closed pipe is kClosed; the
// caller must ignore SIGPIPE), reads of descriptor 0 and of opened files,
// isatty, the message language from LC_ALL, LC_MESSAGES or LANG, the date
// locale of LC_TIME through nl_langinfo, today from localtime, the
// arguments as given (taken to be UTF-8), and a seed from random_device and
// the clock.
// Leaves out: conversion of a non-UTF-8 terminal's text (output is UTF-8).
#ifndef ZELVORA_CLI_POSIX_POSIX_CONSOLE_SYSTEM_H_
#define ZELVORA_CLI_POSIX_POSIX_CONSOLE_SYSTEM_H_

#include <memory>
#include <string>
#include <vector>

#include "cli/console_system.h"
#include "cli/posix/posix_locale_source.h"

namespace zelvora::cli {

class PosixConsoleSystem final : public ConsoleSystem {
 public:
  // Sets the LC_TIME locale from the environment.
  PosixConsoleSystem(int argc, char** argv);

  WriteResult Write(OutputStream stream, std::string_view bytes) override;
  bool IsConsole(OutputStream stream) const override;
  std::unique_ptr<InputBytes> OpenFile(const std::string& path,
                                       std::string& error) override;
  std::unique_ptr<InputBytes> StandardInput() override;
  bool IsRegularFile(const std::string& path) const override;
  std::vector<std::string> Arguments() const override { return arguments_; }
  MessageLanguage UserLanguage() const override;
  const LocaleSource& DateLocale() const override;
  CalendarDate Today() const override;
  std::uint64_t RandomSeed() override;

 private:
  std::vector<std::string> arguments_;
  mutable std::unique_ptr<PosixLocaleSource> date_locale_;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_POSIX_POSIX_CONSOLE_SYSTEM_H_
