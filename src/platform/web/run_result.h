// Web back end: a zelvora-cli run as the page receives it.
//
// Provides: RunInPage, which runs the program with the given arguments over
// a block of bytes as standard input, watched by an observer of
// list_observer.h, and packs what comes out into one block that the page reads
// and frees: the exit status, then the sizes of what zelvora-cli wrote, of its
// messages, of the rows and of the column found (each 32 bits, little-endian),
// then the four texts. Leaves out: which arguments a part of the page gives.
#ifndef ZELVORA_PLATFORM_WEB_RUN_RESULT_H_
#define ZELVORA_PLATFORM_WEB_RUN_RESULT_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_program.h"
#include "cli/sentences.h"
#include "platform/web/list_console.h"
#include "platform/web/list_observer.h"

namespace zelvora::web {

namespace run_result_internal {

inline void PutSize(std::uint8_t* at, std::size_t value) {
  const auto word = static_cast<std::uint32_t>(value);
  std::memcpy(at, &word, sizeof word);
}

}  // namespace run_result_internal

// The block, from malloc; nullptr when it cannot be had. `Observer` is a
// ListObserver or a SheetObserver. Inlined into each module's export, so
// that the main module's run stays one function, no larger for being
// shared.
template <typename Observer>
[[gnu::always_inline]] inline std::uint8_t* RunInPage(
    std::vector<std::string>&& arguments, std::string_view input, int year,
    int month, int day, const char* language) {
  ListConsole console(
      std::move(arguments), input, cli::LanguageOfLocaleName(language),
      {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
       static_cast<std::uint16_t>(day)});
  Observer observer;
  const int status = cli::RunCli(console, &observer);

  const std::initializer_list<const std::string*> texts = {
      &console.Output(), &console.Errors(), &observer.Rows(),
      &observer.Column()};
  constexpr std::size_t kHead = 20;
  std::size_t total = kHead;
  for (const std::string* text : texts) total += text->size();
  auto* block = static_cast<std::uint8_t*>(std::malloc(total));
  if (block == nullptr) return nullptr;
  run_result_internal::PutSize(block, static_cast<std::size_t>(status));
  std::uint8_t* size_at = block + 4;
  std::uint8_t* text_at = block + kHead;
  for (const std::string* text : texts) {
    run_result_internal::PutSize(size_at, text->size());
    size_at += 4;
    std::memcpy(text_at, text->data(), text->size());
    text_at += text->size();
  }
  return block;
}

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_RUN_RESULT_H_
