// The locale operations the date code needs, and nothing more. The Windows
// program answers them from the thread's locale; the Linux program from the
// user's LC_TIME locale; tests from a table in memory.
//
// Item numbers and values are the Windows ones (see locale_items.h), so the
// Windows implementation passes them through unchanged.
#ifndef ZELVORA_DECODE_LOCALE_SOURCE_H_
#define ZELVORA_DECODE_LOCALE_SOURCE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zelvora {

using LocaleId = std::uint32_t;  // Windows LCID layout: language in bits 0-15.
using LocaleItem = std::uint32_t;

struct ByteRange {
  std::uint8_t first = 0;
  std::uint8_t last = 0;
};

// What the ANSI code page says about double-byte characters.
struct DoubleByteLeads {
  bool enabled = false;  // double-byte support is on
  int range_count = 0;   // 0 to 6 ranges in use
  std::array<ByteRange, 6> ranges{};
};

// The date handed to the alternative calendar.
struct AltCalendarDate {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
};

class LocaleSource {
 public:
  virtual ~LocaleSource() = default;

  // The locale of the running thread. Asked afresh at every use; never fails.
  virtual LocaleId CurrentLocaleId() const = 0;

  // The item's text without its terminator, possibly empty. nullopt when the
  // query fails, which includes a text of more than 255 characters.
  virtual std::optional<std::string> QueryLocaleText(LocaleId locale,
                                                     LocaleItem item) const = 0;

  // The item's only character, as the platform's query with a two-byte area
  // answers: an empty item gives the end-of-text mark, code 0 (a success,
  // not a failure). nullopt when the query fails, which includes an item of
  // more than one character (it does not fit the area).
  virtual std::optional<char> QueryLocaleChar(LocaleId locale,
                                              LocaleItem item) const = 0;

  // Whether the ANSI code page has double-byte characters, and the ranges of
  // its lead bytes (read only when it has).
  virtual DoubleByteLeads QueryDoubleByteLeads() const = 0;

  // The date written by `picture` ("gg", "yy" or "yyyy") in the locale's
  // alternative calendar, at most 255 characters. nullopt on failure, which is
  // what a platform without alternative calendars always answers.
  virtual std::optional<std::string> FormatAltCalendar(
      LocaleId locale, const AltCalendarDate& date,
      const char* picture) const = 0;
};

// QueryLocaleChar for a source that holds its items as texts: what it gives
// for an item whose QueryLocaleText answered `text`.
inline std::optional<char> LocaleCharOfText(
    const std::optional<std::string>& text) {
  if (!text || text->size() > 1) return std::nullopt;
  return text->empty() ? '\0' : text->front();
}

}  // namespace zelvora

#endif  // ZELVORA_DECODE_LOCALE_SOURCE_H_
