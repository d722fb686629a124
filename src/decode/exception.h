// Failures the program raises. Every one of them ends in the program's single
// failure report, which never shows the message carried here.
#ifndef ZELVORA_DECODE_EXCEPTION_H_
#define ZELVORA_DECODE_EXCEPTION_H_

#include <exception>
#include <string>
#include <utility>

namespace zelvora {

// The general failure: one message text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A piece of text that is not a valid integer under ParseCodeInteger.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_EXCEPTION_H_
