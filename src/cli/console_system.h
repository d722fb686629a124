// What zelvora-cli needs from the system, and nothing more: writing bytes to
// standard output and standard error, reading standard input or a file,
// whether an input or output is a console, whether a file exists, the
// user's message language and date locale, today's date, the arguments in
// UTF-8 and a seed for random codes.
// The POSIX and the Windows back end are chosen by the build; tests drive
// the real program instead.
#ifndef ZELVORA_CLI_CONSOLE_SYSTEM_H_
#define ZELVORA_CLI_CONSOLE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "decode/day_number.h"
#include "decode/locale_source.h"

namespace zelvora::cli {

enum class OutputStream : std::uint8_t { kOut, kErr };

struct WriteResult {
  enum Outcome : std::uint8_t {
    kWritten,  // every byte
    kClosed,   // the reader has gone (a closed pipe): stop quietly
    kFailed,   // anything else; `error` says what
  };
  Outcome outcome = kWritten;
  std::string error;
};

enum class MessageLanguage : std::uint8_t { kEnglish, kUkrainian, kRussian };

// One input: standard input or an opened file, read in binary.
class InputBytes {
 public:
  virtual ~InputBytes() = default;
  // Up to `size` bytes into `buffer`: the count read, 0 at the end, or -1
  // on failure, with `error` set.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size,
                              std::string& error) = 0;
  // Whether a person types the input (a terminal or a console), so that
  // each line wants its answer before the next is read.
  virtual bool Interactive() const { return false; }
};

class ConsoleSystem {
 public:
  virtual ~ConsoleSystem() = default;

  // All of `bytes` (UTF-8 for text the program writes itself). To a console
  // the text is shown as characters, whatever its code page; a UTF-8
  // sequence cut between two calls is joined.
  virtual WriteResult Write(OutputStream stream, std::string_view bytes) = 0;
  virtual bool IsConsole(OutputStream stream) const = 0;

  // nullptr when the file cannot be opened, with `error` set.
  virtual std::unique_ptr<InputBytes> OpenFile(const std::string& path,
                                               std::string& error) = 0;
  virtual std::unique_ptr<InputBytes> StandardInput() = 0;
  // Whether `path` names an existing regular file, for a hint when a file
  // name is given where a code belongs. Systems without files say no.
  virtual bool IsRegularFile(const std::string& /*path*/) const {
    return false;
  }

  // The program's arguments in UTF-8, without the program's name.
  virtual std::vector<std::string> Arguments() const = 0;
  virtual MessageLanguage UserLanguage() const = 0;
  // The user's date locale, its texts in UTF-8.
  virtual const LocaleSource& DateLocale() const = 0;
  virtual CalendarDate Today() const = 0;
  virtual std::uint64_t RandomSeed() = 0;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CONSOLE_SYSTEM_H_
