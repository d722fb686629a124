// A locale whose short-date layout is "dd/MM/yyyy" with the separator ".",
// failing every other query, and which notes in the CallLog when it is first
// read (the record shows where the date settings are loaded).
#ifndef ZELVORA_TESTS_LOGIC_TEST_LOCALE_H_
#define ZELVORA_TESTS_LOGIC_TEST_LOCALE_H_

#include <optional>
#include <string>

#include "call_log.h"
#include "decode/exception.h"
#include "decode/locale_items.h"
#include "decode/locale_source.h"

namespace zelvora::fakes {

class TestLocale : public LocaleSource {
 public:
  explicit TestLocale(CallLog& log) : log_(log) {}

  // When set, reading the locale raises a failure.
  bool unreadable = false;

  LocaleId CurrentLocaleId() const override {
    Read();
    return 0x0422;  // Ukrainian (Ukraine)
  }
  std::optional<std::string> QueryLocaleText(LocaleId /*locale*/,
                                             LocaleItem item) const override {
    Read();
    if (item == LOCALE_SSHORTDATE) return "dd/MM/yyyy";
    return std::nullopt;
  }
  std::optional<char> QueryLocaleChar(LocaleId /*locale*/,
                                      LocaleItem item) const override {
    Read();
    if (item == LOCALE_SDATE) return '.';
    return std::nullopt;
  }
  DoubleByteLeads QueryDoubleByteLeads() const override {
    Read();
    return {};
  }
  std::optional<std::string> FormatAltCalendar(
      LocaleId /*locale*/, const AltCalendarDate& /*date*/,
      const char* /*picture*/) const override {
    return std::nullopt;
  }

 private:
  void Read() const {
    if (!read_) log_.Record("<locale read>");
    read_ = true;
    if (unreadable) throw Exception("the locale cannot be read");
  }

  CallLog& log_;
  mutable bool read_ = false;
};

}  // namespace zelvora::fakes

#endif  // ZELVORA_TESTS_LOGIC_TEST_LOCALE_H_
