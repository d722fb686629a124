// The program's string table, for the back ends that have no resources of
// their own; the Windows program compiles the same texts into its .rc.
#ifndef ZELVORA_APP_STRING_TABLE_H_
#define ZELVORA_APP_STRING_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

// The UTF-8 text of entry `id`; empty when there is no such entry.
std::string_view StringTableText(std::uint32_t id);

// Entry `id` as LoadStringA gives it: in CP1251, cut to `capacity` - 1 bytes
// (the buffer keeps one place for the end-of-text mark).
std::string StringTableCp1251(std::uint32_t id, int capacity);

}  // namespace zelvora

#endif  // ZELVORA_APP_STRING_TABLE_H_
