// POSIX back end: the system interface of zelvora-cli (see the header for what
// it provides and leaves out).
#include "cli/posix/posix_console_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include "cli/sentences.h"

namespace zelvora::cli {
namespace {

class DescriptorInput final : public InputBytes {
 public:
  DescriptorInput(int fd, bool owned)
      : fd_(fd), owned_(owned), interactive_(::isatty(fd) == 1) {}
  ~DescriptorInput() override {
    if (owned_) ::close(fd_);
  }
  DescriptorInput(const DescriptorInput&) = delete;
  DescriptorInput& operator=(const DescriptorInput&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size,
                      std::string& error) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return -1;
    }
  }
  bool Interactive() const override { return interactive_; }

 private:
  int fd_;
  bool owned_;
  bool interactive_;
};

int DescriptorOf(OutputStream stream) {
  return stream == OutputStream::kOut ? STDOUT_FILENO : STDERR_FILENO;
}

}  // namespace

PosixConsoleSystem::PosixConsoleSystem(int argc, char** argv)
    : arguments_(argv + (argc > 0 ? 1 : 0), argv + argc) {
  std::setlocale(LC_TIME, "");
}

WriteResult PosixConsoleSystem::Write(OutputStream stream,
                                      std::string_view bytes) {
  const int fd = DescriptorOf(stream);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EPIPE) return {WriteResult::kClosed, {}};
    return {WriteResult::kFailed, std::strerror(errno)};
  }
  return {};
}

bool PosixConsoleSystem::IsConsole(OutputStream stream) const {
  return ::isatty(DescriptorOf(stream)) == 1;
}

std::unique_ptr<InputBytes> PosixConsoleSystem::OpenFile(
    const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<DescriptorInput>(fd, true);
}

std::unique_ptr<InputBytes> PosixConsoleSystem::StandardInput() {
  return std::make_unique<DescriptorInput>(STDIN_FILENO, false);
}

bool PosixConsoleSystem::IsRegularFile(const std::string& path) const {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

MessageLanguage PosixConsoleSystem::UserLanguage() const {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return LanguageOfLocaleName(value);
  }
  return MessageLanguage::kEnglish;
}

const LocaleSource& PosixConsoleSystem::DateLocale() const {
  if (!date_locale_) date_locale_ = std::make_unique<PosixLocaleSource>();
  return *date_locale_;
}

CalendarDate PosixConsoleSystem::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {static_cast<std::uint16_t>(local.tm_year + 1900),
          static_cast<std::uint16_t>(local.tm_mon + 1),
          static_cast<std::uint16_t>(local.tm_mday)};
}

std::uint64_t PosixConsoleSystem::RandomSeed() {
  std::random_device device;
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  return (std::uint64_t{device()} << 32 | device()) ^ ticks;
}

}  // namespace zelvora::cli
