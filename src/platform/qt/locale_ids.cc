#include "platform/qt/locale_ids.h"

#include <array>

namespace zelvora::qt {

namespace {

constexpr LocaleId kEnglishUnitedStates = 0x0409;

struct LocaleIdEntry {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: the language's main one
  LocaleId id;
};

using L = QLocale;
constexpr std::array<LocaleIdEntry, 76> kLocaleIds{{
    {L::Ukrainian, L::AnyTerritory, 0x0422},
    {L::Russian, L::AnyTerritory, 0x0419},
    {L::Russian, L::Moldova, 0x0819},
    {L::Belarusian, L::AnyTerritory, 0x0423},
    {L::English, L::AnyTerritory, 0x0409},
    {L::English, L::UnitedKingdom, 0x0809},
    {L::English, L::Australia, 0x0C09},
    {L::English, L::Canada, 0x1009},
    {L::English, L::NewZealand, 0x1409},
    {L::English, L::Ireland, 0x1809},
    {L::English, L::SouthAfrica, 0x1C09},
    {L::English, L::India, 0x4009},
    {L::English, L::Singapore, 0x4809},
    {L::German, L::AnyTerritory, 0x0407},
    {L::German, L::Switzerland, 0x0807},
    {L::German, L::Austria, 0x0C07},
    {L::German, L::Luxembourg, 0x1007},
    {L::German, L::Liechtenstein, 0x1407},
    {L::French, L::AnyTerritory, 0x040C},
    {L::French, L::Belgium, 0x080C},
    {L::French, L::Canada, 0x0C0C},
    {L::French, L::Switzerland, 0x100C},
    {L::French, L::Luxembourg, 0x140C},
    {L::Spanish, L::AnyTerritory, 0x0C0A},
    {L::Spanish, L::Mexico, 0x080A},
    {L::Spanish, L::Argentina, 0x2C0A},
    {L::Spanish, L::Colombia, 0x240A},
    {L::Spanish, L::Chile, 0x340A},
    {L::Spanish, L::UnitedStates, 0x540A},
    {L::Italian, L::AnyTerritory, 0x0410},
    {L::Italian, L::Switzerland, 0x0810},
    {L::Portuguese, L::AnyTerritory, 0x0416},
    {L::Portuguese, L::Portugal, 0x0816},
    {L::Dutch, L::AnyTerritory, 0x0413},
    {L::Dutch, L::Belgium, 0x0813},
    {L::Polish, L::AnyTerritory, 0x0415},
    {L::Czech, L::AnyTerritory, 0x0405},
    {L::Slovak, L::AnyTerritory, 0x041B},
    {L::Hungarian, L::AnyTerritory, 0x040E},
    {L::Romanian, L::AnyTerritory, 0x0418},
    {L::Bulgarian, L::AnyTerritory, 0x0402},
    {L::Croatian, L::AnyTerritory, 0x041A},
    {L::Slovenian, L::AnyTerritory, 0x0424},
    {L::Greek, L::AnyTerritory, 0x0408},
    {L::Turkish, L::AnyTerritory, 0x041F},
    {L::Lithuanian, L::AnyTerritory, 0x0427},
    {L::Latvian, L::AnyTerritory, 0x0426},
    {L::Estonian, L::AnyTerritory, 0x0425},
    {L::Finnish, L::AnyTerritory, 0x040B},
    {L::Swedish, L::AnyTerritory, 0x041D},
    {L::Swedish, L::Finland, 0x081D},
    {L::Danish, L::AnyTerritory, 0x0406},
    {L::NorwegianBokmal, L::AnyTerritory, 0x0414},
    {L::NorwegianNynorsk, L::AnyTerritory, 0x0814},
    {L::Icelandic, L::AnyTerritory, 0x040F},
    {L::Catalan, L::AnyTerritory, 0x0403},
    {L::Basque, L::AnyTerritory, 0x042D},
    {L::Kazakh, L::AnyTerritory, 0x043F},
    {L::Georgian, L::AnyTerritory, 0x0437},
    {L::Armenian, L::AnyTerritory, 0x042B},
    {L::Azerbaijani, L::AnyTerritory, 0x042C},
    {L::Uzbek, L::AnyTerritory, 0x0443},
    {L::Hebrew, L::AnyTerritory, 0x040D},
    {L::Arabic, L::AnyTerritory, 0x0401},
    {L::Arabic, L::Egypt, 0x0C01},
    {L::Persian, L::AnyTerritory, 0x0429},
    {L::Hindi, L::AnyTerritory, 0x0439},
    {L::Thai, L::AnyTerritory, 0x041E},
    {L::Vietnamese, L::AnyTerritory, 0x042A},
    {L::Indonesian, L::AnyTerritory, 0x0421},
    {L::Japanese, L::AnyTerritory, 0x0411},
    {L::Korean, L::AnyTerritory, 0x0412},
    {L::Chinese, L::AnyTerritory, 0x0804},
    {L::Chinese, L::Taiwan, 0x0404},
    {L::Chinese, L::HongKong, 0x0C04},
    {L::Chinese, L::Singapore, 0x1004},
}};

}  // namespace

LocaleId WindowsLocaleIdOf(const QLocale& locale) {
  const QLocale::Language language = locale.language();
  const QLocale::Territory territory = locale.territory();
  LocaleId main_territory = kEnglishUnitedStates;
  for (const LocaleIdEntry& entry : kLocaleIds) {
    if (entry.language != language) continue;
    if (entry.territory == territory) return entry.id;
    if (entry.territory == QLocale::AnyTerritory) main_territory = entry.id;
  }
  return main_territory;
}

}  // namespace zelvora::qt
