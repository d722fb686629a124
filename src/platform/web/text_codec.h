// Web back end: the page's UTF-8 against the program's single-byte texts.
//
// Provides: CP1251 to UTF-8, and UTF-8 to CP1251 ("?" for a character the
// code page lacks), cut to a number of characters and ended by a character
// with code 0, as the platform's text buffers end.
// Leaves out: best-fit mappings and every other code page.
#ifndef ZELVORA_PLATFORM_WEB_TEXT_CODEC_H_
#define ZELVORA_PLATFORM_WEB_TEXT_CODEC_H_

#include <string>
#include <string_view>

namespace zelvora::web {

std::string Cp1251ToUtf8(std::string_view text);

// At most `max_chars` characters of `utf8`, up to its first code 0.
std::string Utf8ToCp1251(std::string_view utf8, int max_chars);

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_TEXT_CODEC_H_
