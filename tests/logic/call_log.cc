#include "call_log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "decode/cp1251.h"
#include "decode/unicode_text.h"

namespace zelvora::fakes {

void CallLog::Record(std::string call) {
  if (fd_ >= 0) {
    const std::string line = call + '\n';
    std::size_t written = 0;
    while (written < line.size()) {
      const ssize_t n =
          ::write(fd_, line.data() + written, line.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  calls_.push_back(std::move(call));
}

void CallLog::EndProcess(std::uint32_t exit_code) {
  if (fd_ < 0) {
    std::fprintf(stderr, "ExitProcess(%u) outside a child run\n", exit_code);
    std::abort();
  }
  ::_exit(static_cast<int>(exit_code));
}

namespace {

// The letters of the Russian alphabet, which the record shows as they are.
bool IsRussianLetter(char32_t code_point) {
  return (code_point >= 0x410 && code_point <= 0x44F) || code_point == 0x401 ||
         code_point == 0x451;
}

}  // namespace

std::string Quoted(std::string_view cp1251_text) {
  std::string out = "\"";
  for (const char c : cp1251_text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t code_point = Cp1251ToCodePoint(c);
    if (IsRussianLetter(code_point)) {
      AppendUtf8(out, code_point);
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string Quoted(const char* cp1251_text) {
  return cp1251_text == nullptr ? "null"
                                : Quoted(std::string_view(cp1251_text));
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX",
                static_cast<unsigned long long>(value));
  return text;
}

std::string HandleName(const void* handle) {
  if (handle == nullptr) return "null";
  if (handle == &dialog_tag) return "dialog";
  if (handle == &module_tag) return "module";
  const auto address = reinterpret_cast<std::uintptr_t>(handle);
  const auto items = reinterpret_cast<std::uintptr_t>(item_tags);
  if (address >= items && address - items < sizeof item_tags) {
    return "item " + std::to_string(address - items);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

}  // namespace zelvora::fakes
