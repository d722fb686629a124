// Win32 back end: the date locale of zelvora-cli in UTF-8 (see the header for
// what it provides and leaves out).
#include "cli/win32/win32_utf8_locale_source.h"

#include <windows.h>

#include <array>
#include <climits>
#include <optional>
#include <string>

namespace zelvora::cli {

std::string WideToUtf8(std::wstring_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length,
                                         nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

LocaleId Win32Utf8LocaleSource::CurrentLocaleId() const {
  return ::GetThreadLocale();
}

std::optional<std::string> Win32Utf8LocaleSource::QueryLocaleText(
    LocaleId locale, LocaleItem item) const {
  std::array<wchar_t, 256> text{};
  const int length = ::GetLocaleInfoW(locale, item, text.data(),
                                      static_cast<int>(text.size()));
  if (length <= 0) return std::nullopt;
  return WideToUtf8(
      std::wstring_view(text.data(), static_cast<std::size_t>(length - 1)));
}

std::optional<char> Win32Utf8LocaleSource::QueryLocaleChar(
    LocaleId locale, LocaleItem item) const {
  std::array<wchar_t, 2> text{};
  if (::GetLocaleInfoW(locale, item, text.data(),
                       static_cast<int>(text.size())) <= 0 ||
      text[0] >= 0x80) {
    return std::nullopt;
  }
  return static_cast<char>(text[0]);
}

std::optional<std::string> Win32Utf8LocaleSource::FormatAltCalendar(
    LocaleId locale, const AltCalendarDate& date, const char* picture) const {
  SYSTEMTIME time{};
  time.wYear = date.year;
  time.wMonth = date.month;
  time.wDay = date.day;
  std::wstring wide_picture;
  for (const char* c = picture; *c != '\0'; ++c) wide_picture += wchar_t(*c);
  std::array<wchar_t, 256> text{};
  const int length = ::GetDateFormatW(locale, DATE_USE_ALT_CALENDAR, &time,
                                      wide_picture.c_str(), text.data(),
                                      static_cast<int>(text.size()));
  if (length <= 0) return std::nullopt;
  return WideToUtf8(
      std::wstring_view(text.data(), static_cast<std::size_t>(length - 1)));
}

}  // namespace zelvora::cli
