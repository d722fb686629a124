#include "cli/strftime_layout.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Translator {
 public:
  TranslatedDateFormat Run(std::string_view format) {
    FindSeparator(format);
    Translate(format, 0);
    return result_;
  }

 private:
  void FindSeparator(std::string_view format) {
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
      if (format[i] != '%') continue;
      ++i;
      while (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
      if (i + 1 < format.size() && format[i + 1] != '%' &&
          !IsAsciiLetter(format[i + 1])) {
        const std::string_view rest = format.substr(i + 1);
        result_.separator =
            std::string(rest.substr(0, FirstUtf8Sequence(rest).size));
        return;
      }
    }
  }

  void Translate(std::string_view format, int depth) {
    for (std::size_t i = 0; i < format.size(); ++i) {
      if (static_cast<unsigned char>(format[i]) >= 0x80) {
        // Not a layout letter: the whole character (or ill-formed
        // subpart) stays as it is.
        const std::size_t size = FirstUtf8Sequence(format.substr(i)).size;
        result_.layout += format.substr(i, size);
        i += size - 1;
        continue;
      }
      if (format[i] != '%' || i + 1 == format.size()) {
        Literal(format[i]);
        continue;
      }
      ++i;
      while (i + 1 < format.size() && (format[i] == 'E' || format[i] == 'O')) {
        ++i;
      }
      Conversion(format[i], depth);
    }
  }

  void Conversion(char c, int depth) {
    std::string& out = result_.layout;
    switch (c) {
      case 'd':
        out += "dd";
        break;
      case 'e':
        out += "d";
        break;
      case 'm':
        out += "mm";
        break;
      case 'y':
      case 'Y':
      case 'G':
        out += "yyyy";
        break;
      case 'b':
      case 'h':
        out += "mmm";
        break;
      case 'B':
        out += "mmmm";
        break;
      case 'a':
        out += "ddd";
        break;
      case 'A':
        out += "dddd";
        break;
      case '%':
        Literal('%');
        break;
      case 'D':
        if (depth == 0) Translate("%m/%d/%y", 1);
        break;
      case 'F':
        if (depth == 0) Translate("%Y-%m-%d", 1);
        break;
      default:
        break;
    }
  }

  void Literal(char c) {
    std::string& out = result_.layout;
    if (result_.separator.size() == 1 && c == result_.separator[0]) {
      out += '/';
    } else if (c == '\'') {
      out += "\"'\"";
    } else if (IsAsciiLetter(c) || c == '"' || c == '/' || c == ':') {
      out += '\'';
      out += c;
      out += '\'';
    } else {
      out += c;
    }
  }

  TranslatedDateFormat result_;
};

}  // namespace

TranslatedDateFormat TranslateStrftimeFormat(std::string_view format) {
  return Translator().Run(format);
}

}  // namespace zelvora::cli
