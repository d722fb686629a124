// Web back end: a zelvora-cli run as the page receives it.
//
// Provides: RunInPage, which runs the program with the given arguments over
// a block of bytes as standard input, with a ListObserver, and packs what
// comes out into one block that the page reads and frees: the exit status,
// then the sizes of what zelvora-cli wrote, of its messages, of the rows and
// of the column found (each 32 bits, little-endian), then the four texts.
// Leaves out: which arguments a part of the page gives.
#ifndef ZELVORA_PLATFORM_WEB_RUN_RESULT_H_
#define ZELVORA_PLATFORM_WEB_RUN_RESULT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::web {

// The block, from malloc; nullptr when it cannot be had.
std::uint8_t* RunInPage(std::vector<std::string> arguments,
                        std::string_view input, int year, int month, int day,
                        const char* language);

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_RUN_RESULT_H_
