// Qt back end: Qt's date and time formats read as the date settings need
// them.
//
// Provides: the translation of a Qt date format into the layout language of
// the date settings, so that the layout expands to the text QLocale shows
// for a date (d to dddd, M to MMMM, yy and yyyy become elements; Qt's quoted
// text and every other character stay literal, quoted where the layout
// language would read them as an element or a separator); the first
// separator of a date format; and the hour items of a time format.
// Leaves out: time elements in a date format, which Qt itself writes as
// literal letters when it formats a date, and so does the translation.
#ifndef ZELVORA_PLATFORM_QT_DATE_FORMAT_H_
#define ZELVORA_PLATFORM_QT_DATE_FORMAT_H_

#include <QString>
#include <QStringView>
#include <string>

namespace zelvora::qt {

// `date_separator` and `time_separator` are what the layout's "/" and ":"
// will stand for; a literal "/" or ":" stays bare only where it is the same.
std::string TranslateDateFormat(QStringView format, char date_separator,
                                char time_separator);

// The literal text between the first two elements of a date format; empty
// when it has fewer than two.
QString FirstDateSeparator(QStringView format);

struct TimeFormatItems {
  bool twelve_hour = false;        // an "h" hour with an AM/PM marker
  bool hour_leading_zero = false;  // "hh" or "HH"
  bool marker_first = false;       // the AM/PM marker before the hour
  QString separator;               // the literal text after the hour
};

TimeFormatItems TimeItemsOf(QStringView format);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_DATE_FORMAT_H_
