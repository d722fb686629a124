// FormatShortDate over arbitrary layouts and locale texts, read through
// LoadDateSettings from a locale in memory. It must never fail and never give
// more than 256 bytes; with UTF-8 texts it must never leave half a character.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/locale_items.h"
#include "decode/memory_locale.h"
#include "decode/short_date.h"
#include "decode/utf8.h"

namespace {

using zelvora::LocaleItem;
using zelvora::LocaleTextForm;

constexpr zelvora::DayNumber kFirstDayOfYear1 = -693593;
constexpr zelvora::DayNumber kLastDayOfYear9999 = 2958465;

// The byte count of a well-formed UTF-8 sequence that starts at text[pos],
// or 0 when none does, by the rule the date code reads UTF-8 with.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos) {
  const zelvora::Utf8Sequence sequence =
      zelvora::FirstUtf8Sequence(text.substr(pos));
  return sequence.kind == zelvora::Utf8Kind::kCharacter ? sequence.size : 0;
}

std::string ToValidUtf8(std::string text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, pos);
    if (length == 0) {
      text[pos++] = '?';
    } else {
      pos += length;
    }
  }
  return text;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : provider_(data, size) {}

  void ChooseForm() { utf8_ = provider_.ConsumeBool(); }
  LocaleTextForm form() const {
    return utf8_ ? LocaleTextForm::kUtf8 : LocaleTextForm::kAnsi;
  }

  std::string Text(std::size_t max_length) {
    std::string text = provider_.ConsumeRandomLengthString(max_length);
    return utf8_ ? ToValidUtf8(std::move(text)) : text;
  }
  bool Bool() { return provider_.ConsumeBool(); }
  template <typename T>
  T Integer(T low, T high) {
    return provider_.ConsumeIntegralInRange<T>(low, high);
  }

 private:
  FuzzedDataProvider provider_;
  bool utf8_ = false;
};

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

void Run(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  in.ChooseForm();
  // The layout first, so that a seed of a plain layout reads as one.
  const std::string layout = in.Text(600);

  zelvora::fakes::MemoryLocale locale;
  locale.locale_id = in.Integer<std::uint32_t>(0, UINT32_MAX);
  const LocaleItem kItems[] = {
      zelvora::LOCALE_SSHORTDATE,   zelvora::LOCALE_SLONGDATE,
      zelvora::LOCALE_SDATE,        zelvora::LOCALE_STIME,
      zelvora::LOCALE_S1159,        zelvora::LOCALE_ITLZERO,
      zelvora::LOCALE_ITIME,        zelvora::LOCALE_ITIMEMARKPOSN,
      zelvora::LOCALE_ICALENDARTYPE};
  for (const LocaleItem item : kItems) {
    if (in.Bool()) locale.items[item] = in.Text(300);
  }
  for (LocaleItem i = 0; i < 12; ++i) {
    if (in.Bool()) locale.items[zelvora::LOCALE_SMONTHNAME1 + i] = in.Text(300);
    if (in.Bool()) {
      locale.items[zelvora::LOCALE_SABBREVMONTHNAME1 + i] = in.Text(300);
    }
  }
  for (LocaleItem i = 0; i < 7; ++i) {
    if (in.Bool()) locale.items[zelvora::LOCALE_SDAYNAME1 + i] = in.Text(300);
    if (in.Bool()) {
      locale.items[zelvora::LOCALE_SABBREVDAYNAME1 + i] = in.Text(300);
    }
  }
  for (const char* picture : {"gg", "yy", "yyyy"}) {
    if (in.Bool()) locale.alt_calendar[picture] = in.Text(300);
  }
  if (in.form() == LocaleTextForm::kAnsi) {
    zelvora::DoubleByteLeads& leads = locale.double_byte_leads;
    leads.enabled = in.Bool();
    leads.range_count = in.Integer(-1, 7);
    for (zelvora::ByteRange& range : leads.ranges) {
      range.first = in.Integer<std::uint8_t>(0, 255);
      range.last = in.Integer<std::uint8_t>(0, 255);
    }
  }
  const bool raw_layout = in.Bool();
  const zelvora::DayNumber day =
      in.Integer(kFirstDayOfYear1, kLastDayOfYear9999);

  zelvora::DateSettings settings = zelvora::LoadDateSettings(locale, in.form());
  // Straight into the settings too, past the locale's 255-character limit and
  // the era translation.
  if (raw_layout) settings.ShortDateLayout = layout;
  const std::string text = zelvora::FormatShortDate(settings, day);
  Check(text.size() <= 256, "date text longer than 256 bytes");
  if (in.form() == LocaleTextForm::kUtf8) {
    Check(IsValidUtf8(text), "date text cut inside a UTF-8 character");
  }

  zelvora::DateSettings bare;
  bare.ShortDateLayout = layout;
  Check(zelvora::FormatShortDate(bare, day).size() <= 256,
        "date text longer than 256 bytes without a locale");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  try {
    Run(data, size);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "FormatShortDate failed: %s\n", failure.what());
    std::abort();
  }
  return 0;
}
