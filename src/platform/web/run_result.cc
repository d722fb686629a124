#include "platform/web/run_result.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "cli/cli_program.h"
#include "cli/sentences.h"
#include "platform/web/list_console.h"
#include "platform/web/list_observer.h"

namespace zelvora::web {

namespace {

void PutSize(std::uint8_t* at, std::size_t value) {
  const auto word = static_cast<std::uint32_t>(value);
  std::memcpy(at, &word, sizeof word);
}

}  // namespace

std::uint8_t* RunInPage(std::vector<std::string> arguments,
                        std::string_view input, int year, int month, int day,
                        const char* language) {
  ListConsole console(
      std::move(arguments), input, cli::LanguageOfLocaleName(language),
      {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
       static_cast<std::uint16_t>(day)});
  ListObserver observer;
  const int status = cli::RunCli(console, &observer);

  const std::initializer_list<const std::string*> texts = {
      &console.Output(), &console.Errors(), &observer.Rows(),
      &observer.Column()};
  constexpr std::size_t kHead = 20;
  std::size_t total = kHead;
  for (const std::string* text : texts) total += text->size();
  auto* block = static_cast<std::uint8_t*>(std::malloc(total));
  if (block == nullptr) return nullptr;
  PutSize(block, static_cast<std::size_t>(status));
  std::uint8_t* size_at = block + 4;
  std::uint8_t* text_at = block + kHead;
  for (const std::string* text : texts) {
    PutSize(size_at, text->size());
    size_at += 4;
    std::memcpy(text_at, text->data(), text->size());
    text_at += text->size();
  }
  return block;
}

}  // namespace zelvora::web
