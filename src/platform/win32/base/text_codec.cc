// Win32 base: text conversions over MultiByteToWideChar and
// WideCharToMultiByte.
#include "platform/win32/base/text_codec.h"

#include <windows.h>

#include <climits>

namespace zelvora::win32 {

namespace {

// The texts here are control and locale texts, messages and arguments;
// anything longer than an int can count is cut.
int ClampedLength(std::size_t length) {
  return length > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                    : static_cast<int>(length);
}

}  // namespace

std::wstring ToWide(unsigned code_page, std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = ClampedLength(text.size());
  const int wide_length =
      ::MultiByteToWideChar(code_page, 0, text.data(), length, nullptr, 0);
  if (wide_length <= 0) {
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  ::MultiByteToWideChar(code_page, 0, text.data(), length, wide.data(),
                        wide_length);
  return wide;
}

std::string FromWide(unsigned code_page, std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = ClampedLength(text.size());
  // UTF-8 has every character and takes neither flags nor a default
  // character. Elsewhere, without WC_NO_BEST_FIT_CHARS a full-width or
  // superscript digit would quietly become an ASCII digit.
  const bool utf8 = code_page == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* const unmappable = utf8 ? nullptr : "?";
  const int narrow_length = ::WideCharToMultiByte(
      code_page, flags, text.data(), length, nullptr, 0, unmappable, nullptr);
  if (narrow_length <= 0) {
    return {};
  }
  std::string narrow(static_cast<std::size_t>(narrow_length), '\0');
  ::WideCharToMultiByte(code_page, flags, text.data(), length, narrow.data(),
                        narrow_length, unmappable, nullptr);
  return narrow;
}

std::string WideToUtf8(std::wstring_view text) {
  return FromWide(CP_UTF8, text);
}

}  // namespace zelvora::win32
