// Win32 base: the locale operations (see the header for what it provides
// and leaves out).
#include "platform/win32/base/win32_locale_source.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/win32/base/text_codec.h"

namespace zelvora::win32 {

namespace {

constexpr int kTextArea = 256;
constexpr int kCharArea = 2;

// The calls return the count of characters written, the terminator
// included; 0 is failure (a text that does not fit included).
std::optional<std::string> TextOf(const char* area, int result) {
  if (result <= 0) {
    return std::nullopt;
  }
  return std::string(area, static_cast<std::size_t>(result - 1));
}

std::optional<std::string> TextOf(const wchar_t* area, int result) {
  if (result <= 0) {
    return std::nullopt;
  }
  return WideToUtf8(
      std::wstring_view(area, static_cast<std::size_t>(result - 1)));
}

}  // namespace

LocaleId Win32LocaleSource::CurrentLocaleId() const {
  return ::GetThreadLocale();
}

std::optional<std::string> Win32LocaleSource::QueryLocaleText(
    LocaleId locale, LocaleItem item) const {
  if (form_ == LocaleTextForm::kAnsi) {
    std::array<char, kTextArea> area{};
    return TextOf(area.data(),
                  ::GetLocaleInfoA(locale, item, area.data(), kTextArea));
  }
  std::array<wchar_t, kTextArea> area{};
  return TextOf(area.data(),
                ::GetLocaleInfoW(locale, item, area.data(), kTextArea));
}

std::optional<char> Win32LocaleSource::QueryLocaleChar(LocaleId locale,
                                                       LocaleItem item) const {
  // An empty item fills the area with its terminator alone: code 0.
  if (form_ == LocaleTextForm::kAnsi) {
    std::array<char, kCharArea> area{};
    if (::GetLocaleInfoA(locale, item, area.data(), kCharArea) <= 0) {
      return std::nullopt;
    }
    return area[0];
  }
  std::array<wchar_t, kCharArea> area{};
  if (::GetLocaleInfoW(locale, item, area.data(), kCharArea) <= 0 ||
      area[0] >= 0x80) {
    return std::nullopt;
  }
  return static_cast<char>(area[0]);
}

DoubleByteLeads Win32LocaleSource::QueryDoubleByteLeads() const {
  DoubleByteLeads leads;
  if (form_ == LocaleTextForm::kUtf8) {
    return leads;
  }
  leads.enabled = ::GetSystemMetrics(SM_DBCSENABLED) != 0;
  CPINFO info{};
  if (!leads.enabled || !::GetCPInfo(CP_ACP, &info)) {
    return leads;
  }
  // Pairs of first and last lead byte, ended by a pair of zeros.
  for (std::size_t i = 0;
       i + 1 < MAX_LEADBYTES &&
       leads.range_count < static_cast<int>(leads.ranges.size());
       i += 2) {
    if (info.LeadByte[i] == 0 && info.LeadByte[i + 1] == 0) {
      break;
    }
    leads.ranges[static_cast<std::size_t>(leads.range_count++)] = {
        info.LeadByte[i], info.LeadByte[i + 1]};
  }
  return leads;
}

std::optional<std::string> Win32LocaleSource::FormatAltCalendar(
    LocaleId locale, const AltCalendarDate& date, const char* picture) const {
  SYSTEMTIME time{};
  time.wYear = date.year;
  time.wMonth = date.month;
  time.wDay = date.day;
  if (form_ == LocaleTextForm::kAnsi) {
    std::array<char, kTextArea> area{};
    return TextOf(area.data(),
                  ::GetDateFormatA(locale, DATE_USE_ALT_CALENDAR, &time,
                                   picture, area.data(), kTextArea));
  }
  // The pictures are ASCII.
  std::wstring wide_picture;
  for (const char* c = picture; *c != '\0'; ++c) {
    wide_picture += static_cast<wchar_t>(*c);
  }
  std::array<wchar_t, kTextArea> area{};
  return TextOf(area.data(),
                ::GetDateFormatW(locale, DATE_USE_ALT_CALENDAR, &time,
                                 wide_picture.c_str(), area.data(), kTextArea));
}

}  // namespace zelvora::win32
