// Win32 back end: the locale operations.
#include "platform/win32/win32_locale_source.h"

#include <windows.h>

#include <cstddef>

namespace zelvora::win32 {

namespace {

constexpr int kTextArea = 256;
constexpr int kCharArea = 2;

// The calls return the count of bytes written, the terminator included; 0
// is failure (a text that does not fit included).
std::optional<std::string> TextOf(const char* area, int result) {
  if (result <= 0) {
    return std::nullopt;
  }
  return std::string(area, static_cast<std::size_t>(result - 1));
}

}  // namespace

LocaleId Win32LocaleSource::CurrentLocaleId() const {
  return ::GetThreadLocale();
}

std::optional<std::string> Win32LocaleSource::QueryLocaleText(
    LocaleId locale, LocaleItem item) const {
  char area[kTextArea];
  return TextOf(area, ::GetLocaleInfoA(locale, item, area, kTextArea));
}

std::optional<char> Win32LocaleSource::QueryLocaleChar(LocaleId locale,
                                                       LocaleItem item) const {
  // An empty item fills the area with its terminator alone: code 0.
  char area[kCharArea];
  if (::GetLocaleInfoA(locale, item, area, kCharArea) <= 0) {
    return std::nullopt;
  }
  return area[0];
}

DoubleByteLeads Win32LocaleSource::QueryDoubleByteLeads() const {
  DoubleByteLeads leads;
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
  char area[kTextArea];
  return TextOf(area, ::GetDateFormatA(locale, DATE_USE_ALT_CALENDAR, &time,
                                       picture, area, kTextArea));
}

}  // namespace zelvora::win32
