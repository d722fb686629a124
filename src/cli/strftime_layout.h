// The C library's date format (nl_langinfo(D_FMT), strftime conversions) in
// the date layout language, so that the user's short date on a system
// without Qt is written by the same code as every other layout.
#ifndef ZELVORA_CLI_STRFTIME_LAYOUT_H_
#define ZELVORA_CLI_STRFTIME_LAYOUT_H_

#include <string>
#include <string_view>

namespace zelvora::cli {

struct TranslatedDateFormat {
  std::string layout;
  // What the layout's "/" stands for: one whole character, so that a
  // locale whose formats are UTF-8 ("%Y年%m月%d日") gives no lone byte.
  // A separator of more than one byte stays literal in the layout, since
  // the date settings' separator is one byte.
  std::string separator = "/";
};

// %d %e %m %y %Y %b %h %B %a %A %D %F and %% become layout elements, the
// year always with four digits (%y too: a birth date needs its century);
// the E and O modifiers are passed over; any other conversion adds nothing.
// Other text stays literal, quoted where the layout language would read it.
// The separator is the first character after a conversion that is
// neither a letter nor a conversion.
TranslatedDateFormat TranslateStrftimeFormat(std::string_view format);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_STRFTIME_LAYOUT_H_
