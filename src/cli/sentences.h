// The words of the text format, for people: the sex and each status as a
// short sentence in Ukrainian, Russian or English. The keywords of the csv
// and jsonl formats are in the core and never change.
#ifndef ZELVORA_CLI_SENTENCES_H_
#define ZELVORA_CLI_SENTENCES_H_

#include <string_view>

#include "cli/console_system.h"
#include "decode/code_verification.h"

namespace zelvora::cli {

struct Sentences {
  std::string_view male;
  std::string_view female;
  std::string_view status[kCodeStatusCount];  // by CodeStatus
};

const Sentences& SentencesFor(MessageLanguage language);

// The language of a POSIX locale name such as uk_UA.UTF-8: Ukrainian,
// Russian, else English (C, POSIX and every other language).
MessageLanguage LanguageOfLocaleName(std::string_view name);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_SENTENCES_H_
