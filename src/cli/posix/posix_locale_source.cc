// POSIX back end: the date locale of zelvora-cli from nl_langinfo (see the
// header for what it provides and leaves out).
#include "cli/posix/posix_locale_source.h"

#include <langinfo.h>

#include <optional>
#include <string>

#include "cli/strftime_layout.h"
#include "decode/locale_items.h"

namespace zelvora::cli {

PosixLocaleSource::PosixLocaleSource() {
  const TranslatedDateFormat date = TranslateStrftimeFormat(nl_langinfo(D_FMT));
  items_[LOCALE_SSHORTDATE] = date.layout;
  items_[LOCALE_SDATE] = date.separator;
  items_[LOCALE_SLONGDATE] = "d mmmm yyyy";
  items_[LOCALE_STIME] = ":";
  items_[LOCALE_S1159] = nl_langinfo(AM_STR);
  items_[LOCALE_ITIME] = "1";
  items_[LOCALE_ITLZERO] = "1";
  items_[LOCALE_ITIMEMARKPOSN] = "0";
  items_[LOCALE_ICALENDARTYPE] = "1";
  static constexpr nl_item kMonths[] = {MON_1, MON_2,  MON_3,  MON_4,
                                        MON_5, MON_6,  MON_7,  MON_8,
                                        MON_9, MON_10, MON_11, MON_12};
  static constexpr nl_item kAbbrevMonths[] = {
      ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
      ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  for (LocaleItem i = 0; i < 12; ++i) {
    items_[LOCALE_SMONTHNAME1 + i] = nl_langinfo(kMonths[i]);
    items_[LOCALE_SABBREVMONTHNAME1 + i] = nl_langinfo(kAbbrevMonths[i]);
  }
  // The locale items count from Monday, the C library from Sunday.
  static constexpr nl_item kDays[] = {DAY_2, DAY_3, DAY_4, DAY_5,
                                      DAY_6, DAY_7, DAY_1};
  static constexpr nl_item kAbbrevDays[] = {ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5,
                                            ABDAY_6, ABDAY_7, ABDAY_1};
  for (LocaleItem i = 0; i < 7; ++i) {
    items_[LOCALE_SDAYNAME1 + i] = nl_langinfo(kDays[i]);
    items_[LOCALE_SABBREVDAYNAME1 + i] = nl_langinfo(kAbbrevDays[i]);
  }
}

std::optional<std::string> PosixLocaleSource::ItemText(LocaleItem item) const {
  const auto found = items_.find(item);
  if (found == items_.end()) return std::nullopt;
  return found->second;
}

}  // namespace zelvora::cli
