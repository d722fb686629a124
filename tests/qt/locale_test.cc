// The Linux locale source and the translation of Qt's date formats: what a
// user of each locale sees in the date-of-birth field, and what the locale
// items hold.
#include <QDate>
#include <QLocale>
#include <QTest>
#include <string>

#include "decode/date_pattern.h"
#include "decode/date_settings.h"
#include "decode/decoder.h"
#include "decode/locale_items.h"
#include "decode/short_date.h"
#include "platform/qt/qt_locale_source.h"
#include "platform/qt/qt_text.h"

namespace zelvora::qt {
namespace {

// 12 May 1987, a Tuesday, male.
constexpr const char* kKnownCode = "3190812358";
const QDate kKnownDate(1987, 5, 12);

QString DecodedDate(const QLocale& locale, const char* code) {
  const QtLocaleSource source(locale);
  const DateSettings settings = LoadDateSettings(source, LocaleTextForm::kUtf8);
  return QString::fromStdString(DecodeBirthDate(settings, code));
}

// The expansion of `layout` for the known date, with the locale's settings.
QString Expanded(const QLocale& locale, const std::string& layout) {
  const QtLocaleSource source(locale);
  DateSettings settings = LoadDateSettings(source, LocaleTextForm::kUtf8);
  settings.ShortDateLayout = layout;
  return QString::fromStdString(FormatShortDate(
      settings,
      static_cast<DayNumber>(QDate(1899, 12, 30).daysTo(kKnownDate))));
}

std::string Item(const QLocale& locale, LocaleItem item) {
  const QtLocaleSource source(locale);
  return source.QueryLocaleText(source.CurrentLocaleId(), item)
      .value_or("<failed>");
}

class QtLocaleTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The short date a user of each locale sees for the known code: what
  // QLocale writes for the date, with the year always in four digits.
  void UserSeesTheLocalesShortDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ru_RU") << "ru_RU"
                           << "12.05.1987";
    QTest::newRow("uk_UA (yy widened)") << "uk_UA"
                                        << "12.05.1987";
    QTest::newRow("en_US (yy widened)") << "en_US"
                                        << "5/12/1987";
    QTest::newRow("de_DE (yy widened)") << "de_DE"
                                        << "12.05.1987";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "1987/05/12";
    QTest::newRow("en_GB") << "en_GB"
                           << "12/05/1987";
    QTest::newRow("ko_KR (yy widened)") << "ko_KR"
                                        << "1987. 5. 12.";
    QTest::newRow("bg_BG (quoted Cyrillic, yy widened)") << "bg_BG"
                                                         << "12.05.1987 г.";
    QTest::newRow("fr_CA") << "fr_CA"
                           << "1987-05-12";
    QTest::newRow("C") << "C"
                       << "12 May 1987";
  }
  void UserSeesTheLocalesShortDate() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(DecodedDate(QLocale(locale), kKnownCode), expected);
  }

  // Births a hundred years apart are told apart by the four-digit year.
  void FourDigitYearsTellTheCenturies_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("en_US");
    QTest::addColumn<QString>("uk_UA");
    QTest::newRow("1 January 1900") << "0000100000"
                                    << "1/1/1900"
                                    << "01.01.1900";
    QTest::newRow("1 January 2000") << "3652500000"
                                    << "1/1/2000"
                                    << "01.01.2000";
    QTest::newRow("the last code") << "9999999999"
                                   << "10/14/2173"
                                   << "14.10.2173";
  }
  void FourDigitYearsTellTheCenturies() {
    QFETCH(QString, code);
    const std::string code_text = code.toStdString();
    QTEST(DecodedDate(QLocale(QStringLiteral("en_US")), code_text.c_str()),
          "en_US");
    QTEST(DecodedDate(QLocale(QStringLiteral("uk_UA")), code_text.c_str()),
          "uk_UA");
  }

  // The long layout, which a short layout reaches through "dddddd", with
  // names in the locale's language and its quoted literals.
  void LongLayoutMatchesQt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ru_RU") << "ru_RU"
                           << "вторник, 12 мая 1987 г.";
    QTest::newRow("uk_UA") << "uk_UA"
                           << "вівторок, 12 травня 1987 р.";
    QTest::newRow("en_US") << "en_US"
                           << "Tuesday, May 12, 1987";
    QTest::newRow("de_DE") << "de_DE"
                           << "Dienstag, 12. Mai 1987";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "1987年5月12日火曜日";
    QTest::newRow("es_ES ('de' is a literal)") << "es_ES"
                                               << "martes, 12 de mayo de 1987";
    QTest::newRow("kk_KZ") << "kk_KZ"
                           << "1987 ж. 12 мамыр, сейсенбі";
  }
  void LongLayoutMatchesQt() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const QLocale qt_locale(locale);
    QCOMPARE(Expanded(qt_locale, "dddddd"), expected);
    QCOMPARE(expected, qt_locale.toString(kKnownDate, QLocale::LongFormat));
  }

  // Any Qt date format, odd ones included, expands to what Qt writes.
  void TranslationAgreesWithQt_data() {
    QTest::addColumn<QString>("format");
    for (const char* format : {"dd.MM.yyyy",
                               "d 'de' MMMM 'de' yyyy",
                               "y",
                               "yyy",
                               "yyyyy",
                               "ddddd",
                               "MMMMM",
                               "dddd, d MMMM",
                               "MMM d",
                               "'",
                               "''",
                               "'it''s' d",
                               "'unterminated d",
                               "hh:mm d",
                               "\"d\"",
                               "MMMMMMMMM",
                               "ddddddddd",
                               "yyyyyyyyyy",
                               "ap d",
                               "A/P d",
                               "d/M",
                               "d:M",
                               "dd'/'MM",
                               "EEE d",
                               "ts ce gn d",
                               "d 'г'.",
                               "d'日'",
                               "yyyy年M月d日",
                               "\U0001F600 d",
                               "DD",
                               "Md",
                               "dM"}) {
      QTest::newRow(format) << QString::fromUtf8(format);
    }
  }
  void TranslationAgreesWithQt() {
    QFETCH(QString, format);
    for (const char* name : {"ru_RU", "en_US", "fi_FI"}) {
      const QLocale locale(QString::fromLatin1(name));
      const QtLocaleSource source(locale);
      const DateSettings settings =
          LoadDateSettings(source, LocaleTextForm::kUtf8);
      const std::string layout =
          TranslateDatePattern(ViewOf(format), settings.DateSeparatorChar,
                               settings.TimeSeparatorChar);
      QCOMPARE(Expanded(locale, layout), locale.toString(kKnownDate, format));
    }
  }

  // A separator of more than one byte does not fit the character query: the
  // date settings keep "/", and the layout keeps the literal text.
  void SeparatorCharacterNeedsOneByte() {
    const QtLocaleSource korean(QLocale(QStringLiteral("ko_KR")));
    QVERIFY(!korean.QueryLocaleChar(korean.CurrentLocaleId(), LOCALE_SDATE));
    const QtLocaleSource russian(QLocale(QStringLiteral("ru_RU")));
    QCOMPARE(russian.QueryLocaleChar(russian.CurrentLocaleId(), LOCALE_SDATE),
             std::optional<char>('.'));
    // Three characters: no character, and ":" in a layout stays ":".
    QCOMPARE(Item(QLocale(QStringLiteral("fr_CA")), LOCALE_STIME), " h ");
    const QtLocaleSource canadian(QLocale(QStringLiteral("fr_CA")));
    QVERIFY(
        !canadian.QueryLocaleChar(canadian.CurrentLocaleId(), LOCALE_STIME));
  }

  void TimeItemsFollowTheTimeFormat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("twenty_four_hour");
    QTest::addColumn<QString>("leading_zero");
    QTest::addColumn<QString>("marker_first");
    QTest::addColumn<QString>("am");
    QTest::newRow("en_US h:mm AP") << "en_US"
                                   << ":"
                                   << "0"
                                   << "0"
                                   << "0"
                                   << "AM";
    QTest::newRow("ru_RU HH:mm") << "ru_RU"
                                 << ":"
                                 << "1"
                                 << "1"
                                 << "0"
                                 << "AM";
    QTest::newRow("ko_KR AP h:mm") << "ko_KR"
                                   << ":"
                                   << "0"
                                   << "0"
                                   << "1"
                                   << "오전";
    QTest::newRow("fi_FI H.mm") << "fi_FI"
                                << "."
                                << "1"
                                << "0"
                                << "0"
                                << "ap.";
  }
  void TimeItemsFollowTheTimeFormat() {
    QFETCH(QString, locale);
    const QLocale qt_locale(locale);
    QTEST(QString::fromStdString(Item(qt_locale, LOCALE_STIME)), "separator");
    QTEST(QString::fromStdString(Item(qt_locale, LOCALE_ITIME)),
          "twenty_four_hour");
    QTEST(QString::fromStdString(Item(qt_locale, LOCALE_ITLZERO)),
          "leading_zero");
    QTEST(QString::fromStdString(Item(qt_locale, LOCALE_ITIMEMARKPOSN)),
          "marker_first");
    QTEST(QString::fromStdString(Item(qt_locale, LOCALE_S1159)), "am");
  }

  void NamesAndCalendar() {
    const QLocale russian(QStringLiteral("ru_RU"));
    // Day names count from Monday, as the Windows items do.
    QCOMPARE(Item(russian, LOCALE_SDAYNAME1), "понедельник");
    QCOMPARE(Item(russian, LOCALE_SDAYNAME1 + 6), "воскресенье");
    QCOMPARE(Item(russian, LOCALE_SABBREVDAYNAME1 + 6), "вс");
    // The month names a date shows: the genitive in Russian.
    QCOMPARE(Item(russian, LOCALE_SMONTHNAME1 + 4), "мая");
    QCOMPARE(Item(russian, LOCALE_SABBREVMONTHNAME1 + 11), "дек.");
    QCOMPARE(Item(russian, LOCALE_ICALENDARTYPE), "1");
    QCOMPARE(Item(russian, 0x1234), "<failed>");
    const QtLocaleSource source(russian);
    QVERIFY(!source.QueryDoubleByteLeads().enabled);
    QVERIFY(!source.FormatAltCalendar(source.CurrentLocaleId(), {1987, 5, 12},
                                      "gg"));
  }

  void WindowsLocaleIds_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<uint>("id");
    QTest::newRow("uk_UA") << "uk_UA" << 0x0422u;
    QTest::newRow("ru_RU") << "ru_RU" << 0x0419u;
    QTest::newRow("ru_UA: the language's main id") << "ru_UA" << 0x0419u;
    QTest::newRow("en_US") << "en_US" << 0x0409u;
    QTest::newRow("en_GB") << "en_GB" << 0x0809u;
    QTest::newRow("de_DE") << "de_DE" << 0x0407u;
    QTest::newRow("de_AT") << "de_AT" << 0x0C07u;
    QTest::newRow("ja_JP") << "ja_JP" << 0x0411u;
    QTest::newRow("fr_FR") << "fr_FR" << 0x040Cu;
    QTest::newRow("pl_PL") << "pl_PL" << 0x0415u;
    QTest::newRow("zh_TW") << "zh_TW" << 0x0404u;
    QTest::newRow("unknown language: English (United States)")
        << "yo_NG" << 0x0409u;
    QTest::newRow("C") << "C" << 0x0409u;
  }
  void WindowsLocaleIds() {
    QFETCH(QString, locale);
    QFETCH(uint, id);
    QCOMPARE(QtLocaleSource(QLocale(locale)).CurrentLocaleId(), id);
  }

  // LC_ALL beats LC_TIME beats LANG, as for the C library's LC_TIME.
  void UserTimeLocaleFollowsTheEnvironment() {
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_TIME"),
                                qgetenv("LANG")};
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", "uk_UA.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QCOMPARE(UserTimeLocale().name(), QStringLiteral("uk_UA"));
    qputenv("LC_ALL", "ja_JP.UTF-8");
    QCOMPARE(UserTimeLocale().name(), QStringLiteral("ja_JP"));
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    QCOMPARE(UserTimeLocale().name(), QStringLiteral("de_DE"));
    qunsetenv("LANG");
    QCOMPARE(UserTimeLocale(), QLocale::c());
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    for (int i = 0; i < 3; ++i) {
      if (!saved[i].isEmpty()) qputenv(names[i], saved[i]);
    }
  }
};

}  // namespace
}  // namespace zelvora::qt

QTEST_GUILESS_MAIN(zelvora::qt::QtLocaleTest)
#include "locale_test.moc"
