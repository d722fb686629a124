// Win32 back end: the system interface of zelvora-cli over kernel32.
//
// Provides: writes to the standard handles (to a console as characters with
// WriteConsoleW, whatever its code page, a UTF-8 sequence cut between two
// writes joined and malformed bytes decoded by the rule of decode/utf8.h; to
// a file or pipe as the UTF-8 bytes; a closed pipe is
// kClosed), reads of the standard input handle and of files opened with
// CreateFileW, the arguments from GetCommandLineW in UTF-8, the user's
// interface language, the thread's date locale in UTF-8, today from
// GetLocalTime and a seed from the performance counter.
// Leaves out: console input editing and code-page conversion of what is
// typed at a console (codes are ASCII digits).
#ifndef ZELVORA_CLI_WIN32_WIN32_CONSOLE_SYSTEM_H_
#define ZELVORA_CLI_WIN32_WIN32_CONSOLE_SYSTEM_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cli/console_system.h"
#include "platform/win32/base/win32_locale_source.h"

namespace zelvora::cli {

class Win32ConsoleSystem final : public ConsoleSystem {
 public:
  Win32ConsoleSystem();

  WriteResult Write(OutputStream stream, std::string_view bytes) override;
  bool IsConsole(OutputStream stream) const override;
  std::unique_ptr<InputBytes> OpenFile(const std::string& path,
                                       std::string& error) override;
  std::unique_ptr<InputBytes> StandardInput() override;
  bool IsRegularFile(const std::string& path) const override;
  std::vector<std::string> Arguments() const override { return arguments_; }
  MessageLanguage UserLanguage() const override;
  const LocaleSource& DateLocale() const override { return locale_; }
  CalendarDate Today() const override;
  std::uint64_t RandomSeed() override;

 private:
  // The bytes of a UTF-8 sequence that the last console write cut, by
  // stream.
  struct PendingSequence {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
  };

  WriteResult WriteConsoleText(void* handle, PendingSequence& pending,
                               std::string_view bytes);

  std::vector<std::string> arguments_;
  win32::Win32LocaleSource locale_{LocaleTextForm::kUtf8};
  std::array<PendingSequence, 2> pending_;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_WIN32_WIN32_CONSOLE_SYSTEM_H_
