// The one ordered record of platform calls that the recording fakes share,
// so that calls to the dialog platform and to the process platform interleave
// as they happened.
#ifndef ZELVORA_TESTS_LOGIC_CALL_LOG_H_
#define ZELVORA_TESTS_LOGIC_CALL_LOG_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::fakes {

// Handles the fakes hand out: the addresses of these tags. A control's handle
// is the address of item_tags[id].
inline char dialog_tag;
inline char module_tag;
inline char item_tags[1024];

class CallLog {
 public:
  void Record(std::string call);
  const std::vector<std::string>& Calls() const { return calls_; }

  // From now on every call is also written to `fd` as one line, as soon as it
  // is recorded (a child process streams its calls to its parent this way).
  void StreamTo(int fd) { fd_ = fd; }

  // The fake ExitProcess: ends the child process with `exit_code`. Outside a
  // child run there is no process to end, and the test aborts.
  [[noreturn]] void EndProcess(std::uint32_t exit_code);

 private:
  std::vector<std::string> calls_;
  int fd_ = -1;
};

// A text as it appears in the record: in double quotes, with the CP1251
// Cyrillic letters shown in UTF-8 and other bytes outside printable ASCII as
// \xNN. A null pointer is `null`.
std::string Quoted(std::string_view cp1251_text);
std::string Quoted(const char* cp1251_text);

// "dialog", "module", "item 325", "null" or the address in hexadecimal.
std::string HandleName(const void* handle);

// A flag or message number as the record shows it: "0x40", "0x2010".
std::string Hex(std::uint64_t value);

}  // namespace zelvora::fakes

#endif  // ZELVORA_TESTS_LOGIC_CALL_LOG_H_
