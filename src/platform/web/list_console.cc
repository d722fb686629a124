#include "platform/web/list_console.h"

#include <algorithm>
#include <utility>

namespace zelvora::web {

namespace {

class MemoryInput : public cli::InputBytes {
 public:
  explicit MemoryInput(std::string_view bytes) : rest_(bytes) {}

  std::ptrdiff_t Read(char* buffer, std::size_t size,
                      std::string& /*error*/) override {
    const std::size_t n = std::min(size, rest_.size());
    std::copy_n(rest_.data(), n, buffer);
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view rest_;
};

}  // namespace

ListConsole::ListConsole(std::vector<std::string> arguments,
                         std::string_view input, cli::MessageLanguage language,
                         CalendarDate today)
    : arguments_(std::move(arguments)),
      input_(input),
      language_(language),
      today_(today) {}

cli::WriteResult ListConsole::Write(cli::OutputStream stream,
                                    std::string_view bytes) {
  (stream == cli::OutputStream::kOut ? output_ : errors_).append(bytes);
  return {};
}

std::unique_ptr<cli::InputBytes> ListConsole::OpenFile(
    const std::string& /*path*/, std::string& error) {
  error = "no files in the page";
  return nullptr;
}

std::unique_ptr<cli::InputBytes> ListConsole::StandardInput() {
  return std::make_unique<MemoryInput>(input_);
}

}  // namespace zelvora::web
