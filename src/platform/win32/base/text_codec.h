// Win32 base: conversions between the programs' narrow texts and the UTF-16
// of the wide-character calls, for the dialog program and zelvora-cli.
//
// Provides: any code page (CP1251, CP_ACP, CP_UTF8) to UTF-16; UTF-16 to a
// single-byte code page with "?" for every character it lacks, and UTF-16
// to UTF-8.
// Leaves out: double-byte targets and best-fit mappings (a full-width digit
// is not a digit to the program).
#ifndef ZELVORA_PLATFORM_WIN32_BASE_TEXT_CODEC_H_
#define ZELVORA_PLATFORM_WIN32_BASE_TEXT_CODEC_H_

#include <string>
#include <string_view>

namespace zelvora::win32 {

// The Windows Cyrillic code page, in which the program's own texts are
// written.
inline constexpr unsigned kCp1251 = 1251;

std::wstring ToWide(unsigned code_page, std::string_view text);

// `code_page` must be a single-byte code page or CP_UTF8.
std::string FromWide(unsigned code_page, std::wstring_view text);

std::string WideToUtf8(std::wstring_view text);

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_BASE_TEXT_CODEC_H_
