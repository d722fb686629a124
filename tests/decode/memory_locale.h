// A LocaleSource held in memory, for tests: items are texts in a map (an
// item that is not there fails), the double-byte data and the alternative
// calendar's answers are plain fields, and every query is noted in order.
// It answers the way the Windows calls do: a text of more than 255
// characters fails, and a character query fails for a text of more than one
// character (an empty text gives the end-of-text mark, code 0).
#ifndef ZELVORA_TESTS_DECODE_MEMORY_LOCALE_H_
#define ZELVORA_TESTS_DECODE_MEMORY_LOCALE_H_

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "decode/locale_items.h"
#include "decode/locale_source.h"

namespace zelvora::fakes {

class MemoryLocale : public LocaleSource {
 public:
  // US English names, the separator "." and the layouts "dd.MM.yyyy" and
  // "d MMMM yyyy", 12-hour time with "AM" after it, Gregorian calendar.
  static MemoryLocale English() {
    MemoryLocale locale;
    static constexpr const char* kMonths[] = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // Locale order: Monday first.
    static constexpr const char* kDays[] = {"Monday",   "Tuesday", "Wednesday",
                                            "Thursday", "Friday",  "Saturday",
                                            "Sunday"};
    for (LocaleItem i = 0; i < 12; ++i) {
      const std::string name = kMonths[i];
      locale.items[LOCALE_SMONTHNAME1 + i] = name;
      locale.items[LOCALE_SABBREVMONTHNAME1 + i] = name.substr(0, 3);
    }
    for (LocaleItem i = 0; i < 7; ++i) {
      const std::string name = kDays[i];
      locale.items[LOCALE_SDAYNAME1 + i] = name;
      locale.items[LOCALE_SABBREVDAYNAME1 + i] = name.substr(0, 3);
    }
    locale.items[LOCALE_SDATE] = ".";
    locale.items[LOCALE_STIME] = ":";
    locale.items[LOCALE_SSHORTDATE] = "dd.MM.yyyy";
    locale.items[LOCALE_SLONGDATE] = "d MMMM yyyy";
    locale.items[LOCALE_S1159] = "AM";
    locale.items[LOCALE_ITLZERO] = "0";
    locale.items[LOCALE_ITIME] = "0";
    locale.items[LOCALE_ITIMEMARKPOSN] = "0";
    locale.items[LOCALE_ICALENDARTYPE] = "1";
    return locale;
  }

  LocaleId locale_id = 0x0409;
  std::map<LocaleItem, std::string> items;
  DoubleByteLeads double_byte_leads;
  // The alternative calendar's answer by picture ("gg", "yy", "yyyy"); a
  // picture that is not there fails.
  std::map<std::string, std::string> alt_calendar;

  // What was asked, in order: "text <item>", "char <item>", "leads",
  // "alt <picture>", each item in hexadecimal (e.g. "text 0x1f"). A query
  // for another locale than `locale_id` fails and is noted with "wrong".
  mutable std::vector<std::string> queries;
  mutable std::vector<AltCalendarDate> alt_dates;
  mutable int locale_id_asks = 0;

  LocaleId CurrentLocaleId() const override {
    ++locale_id_asks;
    return locale_id;
  }

  std::optional<std::string> QueryLocaleText(LocaleId locale,
                                             LocaleItem item) const override {
    const std::string* text = Find("text", locale, item);
    if (text == nullptr || text->size() > 255) return std::nullopt;
    return *text;
  }

  std::optional<char> QueryLocaleChar(LocaleId locale,
                                      LocaleItem item) const override {
    const std::string* text = Find("char", locale, item);
    if (text == nullptr) return std::nullopt;
    return LocaleCharOfText(*text);
  }

  DoubleByteLeads QueryDoubleByteLeads() const override {
    queries.emplace_back("leads");
    return double_byte_leads;
  }

  std::optional<std::string> FormatAltCalendar(
      LocaleId locale, const AltCalendarDate& date,
      const char* picture) const override {
    queries.push_back(std::string("alt ") + picture +
                      (locale == locale_id ? "" : " wrong"));
    alt_dates.push_back(date);
    const auto found = alt_calendar.find(picture);
    if (locale != locale_id || found == alt_calendar.end()) {
      return std::nullopt;
    }
    return found->second;
  }

  static std::string ItemName(const char* kind, LocaleItem item) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%#x", item);
    return std::string(kind) + " " + hex;
  }

 private:
  const std::string* Find(const char* kind, LocaleId locale,
                          LocaleItem item) const {
    queries.push_back(ItemName(kind, item) +
                      (locale == locale_id ? "" : " wrong"));
    if (locale != locale_id) return nullptr;
    const auto found = items.find(item);
    return found == items.end() ? nullptr : &found->second;
  }
};

}  // namespace zelvora::fakes

#endif  // ZELVORA_TESTS_DECODE_MEMORY_LOCALE_H_
