// The Windows Cyrillic code page (CP1251), in which the program's own texts
// and the code text are single-byte strings, against Unicode.
//
// Every byte has a character (0x98, which the code page leaves empty, stands
// for the C1 control U+0098), so every byte round-trips. A character the code
// page lacks becomes "?", counted as the Windows program counts it. Best-fit
// mappings are left out: a full-width digit is not a digit here.
#ifndef ZELVORA_DECODE_CP1251_H_
#define ZELVORA_DECODE_CP1251_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora {

char32_t Cp1251ToCodePoint(char byte);

// The byte of `code_point`; nullopt when the code page lacks it.
std::optional<char> CodePointToCp1251(char32_t code_point);

std::string Cp1251ToUtf8(std::string_view text);
std::u16string Cp1251ToUtf16(std::string_view text);

// `text` as a single-byte Windows program reads a control's text: one byte
// for each UTF-16 unit, so that a character the code page lacks gives one
// "?" per unit (two for a character outside the Basic Multilingual Plane);
// the text ends at its first NUL, and the bytes are cut to `max_bytes`.
std::string Utf16ToCp1251(std::u16string_view text, std::size_t max_bytes);
std::string Utf8ToCp1251(std::string_view utf8, std::size_t max_bytes);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CP1251_H_
