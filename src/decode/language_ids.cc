#include "decode/language_ids.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zelvora {

namespace {

constexpr LocaleId kEnglishUnitedStates = 0x0409;

struct LocaleIdEntry {
  std::string_view language;
  std::string_view territory;  // empty: the language's main one
  LocaleId id;
};

constexpr std::array<LocaleIdEntry, 76> kLocaleIds{{
    {"uk", "", 0x0422},   {"ru", "", 0x0419},   {"ru", "MD", 0x0819},
    {"be", "", 0x0423},   {"en", "", 0x0409},   {"en", "GB", 0x0809},
    {"en", "AU", 0x0C09}, {"en", "CA", 0x1009}, {"en", "NZ", 0x1409},
    {"en", "IE", 0x1809}, {"en", "ZA", 0x1C09}, {"en", "IN", 0x4009},
    {"en", "SG", 0x4809}, {"de", "", 0x0407},   {"de", "CH", 0x0807},
    {"de", "AT", 0x0C07}, {"de", "LU", 0x1007}, {"de", "LI", 0x1407},
    {"fr", "", 0x040C},   {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C},
    {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C}, {"es", "", 0x0C0A},
    {"es", "MX", 0x080A}, {"es", "AR", 0x2C0A}, {"es", "CO", 0x240A},
    {"es", "CL", 0x340A}, {"es", "US", 0x540A}, {"it", "", 0x0410},
    {"it", "CH", 0x0810}, {"pt", "", 0x0416},   {"pt", "PT", 0x0816},
    {"nl", "", 0x0413},   {"nl", "BE", 0x0813}, {"pl", "", 0x0415},
    {"cs", "", 0x0405},   {"sk", "", 0x041B},   {"hu", "", 0x040E},
    {"ro", "", 0x0418},   {"bg", "", 0x0402},   {"hr", "", 0x041A},
    {"sl", "", 0x0424},   {"el", "", 0x0408},   {"tr", "", 0x041F},
    {"lt", "", 0x0427},   {"lv", "", 0x0426},   {"et", "", 0x0425},
    {"fi", "", 0x040B},   {"sv", "", 0x041D},   {"sv", "FI", 0x081D},
    {"da", "", 0x0406},   {"nb", "", 0x0414},   {"nn", "", 0x0814},
    {"is", "", 0x040F},   {"ca", "", 0x0403},   {"eu", "", 0x042D},
    {"kk", "", 0x043F},   {"ka", "", 0x0437},   {"hy", "", 0x042B},
    {"az", "", 0x042C},   {"uz", "", 0x0443},   {"he", "", 0x040D},
    {"ar", "", 0x0401},   {"ar", "EG", 0x0C01}, {"fa", "", 0x0429},
    {"hi", "", 0x0439},   {"th", "", 0x041E},   {"vi", "", 0x042A},
    {"id", "", 0x0421},   {"ja", "", 0x0411},   {"ko", "", 0x0412},
    {"zh", "", 0x0804},   {"zh", "TW", 0x0404}, {"zh", "HK", 0x0C04},
    {"zh", "SG", 0x1004},
}};

bool SameCode(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsAsciiLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

}  // namespace

LocaleId WindowsLocaleIdOf(std::string_view language,
                           std::string_view territory) {
  LocaleId main_territory = kEnglishUnitedStates;
  for (const LocaleIdEntry& entry : kLocaleIds) {
    if (!SameCode(entry.language, language)) continue;
    if (!territory.empty() && SameCode(entry.territory, territory)) {
      return entry.id;
    }
    if (entry.territory.empty()) main_territory = entry.id;
  }
  return main_territory;
}

LocaleId WindowsLocaleIdOfName(std::string_view name) {
  // The code set and the modifier of a POSIX name say nothing of the
  // language.
  name = name.substr(0, name.find_first_of(".@"));
  const std::size_t language_end = name.find_first_of("-_");
  const std::string_view language = name.substr(0, language_end);
  std::string_view territory;
  std::string_view rest = language_end == std::string_view::npos
                              ? std::string_view()
                              : name.substr(language_end + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("-_");
    const std::string_view subtag = rest.substr(0, end);
    // A four-letter script comes before the region; anything after the
    // region is a variant.
    if (subtag.size() != 4 || !IsAsciiLetters(subtag)) {
      territory = subtag;
      break;
    }
    rest = end == std::string_view::npos ? std::string_view()
                                         : rest.substr(end + 1);
  }
  return WindowsLocaleIdOf(language, territory);
}

}  // namespace zelvora
