// Web back end: the list part's way into the program.
//
// Provides: zv_check_list, which runs zelvora-cli over a block of bytes (a
// column of codes, one a line, written as its csv output; or a CSV table,
// written back with its columns added) and hands the page what zelvora-cli
// writes, its messages and exit status, and, as the run's observer sees
// them, the column of codes found and each code's verdict (see
// run_result.h); and zv_list_words, the CLI's own words for the statuses
// and the sexes.
// Leaves out: the program's other modes and options.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/sentences.h"
#include "decode/code_verification.h"
#include "platform/web/list_observer.h"
#include "platform/web/run_result.h"

extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* zv_check_list(
    const char* input, std::size_t size, int table, int year, int month,
    int day, const char* language) {
  // One list of two words, the second dropped for a table: the page's first
  // load is counted in bytes, and two lists take more code.
  std::vector<std::string> arguments = {table != 0 ? "--csv" : "--format",
                                        "csv"};
  if (table != 0) arguments.pop_back();
  return zelvora::web::RunInPage<zelvora::web::ListObserver>(
      std::move(arguments), std::string_view(input, size), year, month, day,
      language);
}

// The words of zelvora-cli's text format in `language` (a language tag:
// uk, ru, anything else English), one a line: each status's keyword and
// sentence, tab-separated, in the order of CodeStatus, then the female and
// the male sex. The page frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* zv_list_words(const char* language) {
  const zelvora::cli::Sentences& sentences =
      zelvora::cli::SentencesFor(zelvora::cli::LanguageOfLocaleName(language));
  std::string words;
  for (int i = 0; i < zelvora::kCodeStatusCount; ++i) {
    words += zelvora::StatusKeyword(static_cast<zelvora::CodeStatus>(i));
    words += '\t';
    words += sentences.status[i];
    words += '\n';
  }
  for (const std::string_view sex : {sentences.female, sentences.male}) {
    words += sex;
    words += '\n';
  }
  char* text = static_cast<char*>(std::malloc(words.size() + 1));
  if (text != nullptr) std::memcpy(text, words.c_str(), words.size() + 1);
  return text;
}
