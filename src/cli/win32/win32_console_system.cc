// Win32 back end: the system interface of zelvora-cli over kernel32 (see the
// header for what it provides and leaves out).
#include "cli/win32/win32_console_system.h"

#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <string>

#include "decode/unicode_text.h"
#include "decode/utf8.h"
#include "platform/win32/base/text_codec.h"

namespace zelvora::cli {
namespace {

HANDLE HandleOf(OutputStream stream) {
  return ::GetStdHandle(stream == OutputStream::kOut ? STD_OUTPUT_HANDLE
                                                     : STD_ERROR_HANDLE);
}

bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         ::GetConsoleMode(handle, &mode) != 0;
}

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message =
      length == 0 ? "error " + std::to_string(error)
                  : win32::WideToUtf8(std::wstring_view(text, length));
  if (text != nullptr) ::LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' ||
          message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

class HandleInput final : public InputBytes {
 public:
  HandleInput(HANDLE handle, bool owned)
      : handle_(handle), owned_(owned), interactive_(IsConsoleHandle(handle)) {}
  ~HandleInput() override {
    if (owned_) ::CloseHandle(handle_);
  }
  HandleInput(const HandleInput&) = delete;
  HandleInput& operator=(const HandleInput&) = delete;

  std::ptrdiff_t Read(char* buffer, std::size_t size,
                      std::string& error) override {
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return 0;
    DWORD got = 0;
    const DWORD asked = size > 0x10000000 ? 0x10000000 : DWORD(size);
    if (::ReadFile(handle_, buffer, asked, &got, nullptr) != 0) {
      return static_cast<std::ptrdiff_t>(got);
    }
    const DWORD failure = ::GetLastError();
    // The writer of a pipe has closed it: the end of the input.
    if (failure == ERROR_BROKEN_PIPE) return 0;
    error = ErrorText(failure);
    return -1;
  }
  bool Interactive() const override { return interactive_; }

 private:
  HANDLE handle_;
  bool owned_;
  bool interactive_;
};

}  // namespace

Win32ConsoleSystem::Win32ConsoleSystem() {
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv != nullptr) {
    for (int i = 1; i < count; ++i) {
      arguments_.push_back(win32::WideToUtf8(argv[i]));
    }
    ::LocalFree(argv);
  }
}

WriteResult Win32ConsoleSystem::Write(OutputStream stream,
                                      std::string_view bytes) {
  HANDLE handle = HandleOf(stream);
  if (IsConsoleHandle(handle)) {
    return WriteConsoleText(handle, pending_[static_cast<int>(stream)], bytes);
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD asked =
        bytes.size() > 0x10000000 ? 0x10000000 : DWORD(bytes.size());
    if (::WriteFile(handle, bytes.data(), asked, &written, nullptr) == 0) {
      const DWORD failure = ::GetLastError();
      if (failure == ERROR_NO_DATA || failure == ERROR_BROKEN_PIPE) {
        return {WriteResult::kClosed, {}};
      }
      return {WriteResult::kFailed, ErrorText(failure)};
    }
    bytes.remove_prefix(written);
  }
  return {};
}

WriteResult Win32ConsoleSystem::WriteConsoleText(void* handle,
                                                 PendingSequence& pending,
                                                 std::string_view bytes) {
  std::string text(pending.bytes.data(), pending.size);
  text.append(bytes);
  const std::size_t whole = CompleteUtf8Length(text);
  pending.size = text.size() - whole;
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(whole), text.end(),
            pending.bytes.begin());
  const std::u16string utf16 =
      Utf8ToUtf16(std::string_view(text.data(), whole));
  const std::wstring wide(utf16.begin(), utf16.end());
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    const DWORD asked = rest.size() > 16384 ? 16384 : DWORD(rest.size());
    if (::WriteConsoleW(handle, rest.data(), asked, &written, nullptr) == 0) {
      return {WriteResult::kFailed, ErrorText(::GetLastError())};
    }
    rest.remove_prefix(written);
  }
  return {};
}

bool Win32ConsoleSystem::IsConsole(OutputStream stream) const {
  return IsConsoleHandle(HandleOf(stream));
}

std::unique_ptr<InputBytes> Win32ConsoleSystem::OpenFile(
    const std::string& path, std::string& error) {
  const std::wstring wide_path = win32::ToWide(CP_UTF8, path);
  HANDLE handle = ::CreateFileW(
      wide_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = ErrorText(::GetLastError());
    return nullptr;
  }
  return std::make_unique<HandleInput>(handle, true);
}

std::unique_ptr<InputBytes> Win32ConsoleSystem::StandardInput() {
  return std::make_unique<HandleInput>(::GetStdHandle(STD_INPUT_HANDLE), false);
}

bool Win32ConsoleSystem::IsRegularFile(const std::string& path) const {
  const DWORD attributes =
      ::GetFileAttributesW(win32::ToWide(CP_UTF8, path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

MessageLanguage Win32ConsoleSystem::UserLanguage() const {
  switch (PRIMARYLANGID(::GetUserDefaultUILanguage())) {
    case LANG_UKRAINIAN:
      return MessageLanguage::kUkrainian;
    case LANG_RUSSIAN:
      return MessageLanguage::kRussian;
    default:
      return MessageLanguage::kEnglish;
  }
}

CalendarDate Win32ConsoleSystem::Today() const {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay};
}

std::uint64_t Win32ConsoleSystem::RandomSeed() {
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  return static_cast<std::uint64_t>(counter.QuadPart) ^
         (std::uint64_t{::GetCurrentProcessId()} << 32) ^ ::GetTickCount64();
}

}  // namespace zelvora::cli
