// TranslateDatePattern held against QLocale for arbitrary date patterns: the
// layout it gives, expanded by FormatShortDate with a locale's own settings,
// must be the text QLocale writes for the same date with the same pattern
// (cut where the 256-byte date area ends). The pattern comes as UTF-8 or as
// UTF-16 units, lone surrogates and NULs included.
#include <fuzzer/FuzzedDataProvider.h>

#include <QDate>
#include <QLocale>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "decode/date_pattern.h"
#include "decode/date_settings.h"
#include "decode/day_number.h"
#include "decode/short_date.h"
#include "decode/unicode_text.h"
#include "platform/qt/qt_locale_source.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr std::size_t kMaxPatternUnits = 48;
// 1 January 1900 to 14 October 2173: every date a code can give.
constexpr zelvora::DayNumber kFirstDay = 2;
constexpr zelvora::DayNumber kLastDay = 100000;

struct LocaleCase {
  QLocale locale;
  zelvora::DateSettings settings;
};

const std::array<LocaleCase, 6>& Locales() {
  static const auto* const kLocales = [] {
    auto* locales = new std::array<LocaleCase, 6>;
    const char* names[] = {"ru_RU", "en_US", "fi_FI", "ko_KR", "bg_BG", "C"};
    for (std::size_t i = 0; i < locales->size(); ++i) {
      const QLocale locale(QString::fromLatin1(names[i]));
      (*locales)[i] = {
          locale, zelvora::LoadDateSettings(zelvora::qt::QtLocaleSource(locale),
                                            zelvora::LocaleTextForm::kUtf8)};
    }
    return locales;
  }();
  return *kLocales;
}

[[noreturn]] void Mismatch(const std::u16string& pattern,
                           const std::string& layout,
                           const std::string& written,
                           const std::string& expected) {
  std::fprintf(stderr, "pattern (UTF-8): %s\nlayout: %s\nwritten:  %s\n",
               zelvora::Utf16ToUtf8(pattern).c_str(), layout.c_str(),
               written.c_str());
  std::fprintf(stderr, "QLocale: %s\n", expected.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  // The last byte chooses the form and the locale, the three before it the
  // day; the rest, from the start, is the pattern, so that a seed is a
  // pattern's text followed by four bytes.
  const auto choice = provider.ConsumeIntegral<std::uint8_t>();
  const auto day =
      provider.ConsumeIntegralInRange<zelvora::DayNumber>(kFirstDay, kLastDay);
  const auto& locales = Locales();
  LocaleCase c = locales[(choice >> 1) % locales.size()];
  const std::vector<std::uint8_t> bytes =
      provider.ConsumeRemainingBytes<std::uint8_t>();
  std::u16string pattern;
  if ((choice & 1) != 0) {  // UTF-16 units, lone surrogates and all
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      pattern += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    }
  } else {
    pattern = zelvora::Utf8ToUtf16(std::string_view(
        reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (pattern.size() > kMaxPatternUnits) pattern.resize(kMaxPatternUnits);

  const std::string layout = zelvora::TranslateDatePattern(
      pattern, c.settings.DateSeparatorChar, c.settings.TimeSeparatorChar);
  c.settings.ShortDateLayout = layout;
  const std::string written = zelvora::FormatShortDate(c.settings, day);
  const QString qt_text = c.locale.toString(QDate(1899, 12, 30).addDays(day),
                                            zelvora::qt::QStringOf(pattern));
  const std::string expected =
      zelvora::Utf16ToUtf8(zelvora::qt::ViewOf(qt_text));
  // What does not fit the date area is left out, a piece at a time.
  const bool fits = expected.size() <= 256;
  if (fits ? written != expected : expected.rfind(written, 0) != 0) {
    Mismatch(pattern, layout, written, expected);
  }
  return 0;
}
