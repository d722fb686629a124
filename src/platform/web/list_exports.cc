// Web back end: the list part's way into the program.
//
// Provides: zv_check_list, which runs zelvora-cli over a block of bytes (a
// column of codes, one a line, written as its csv output; or a CSV table,
// written back with its columns added) and hands the page what zelvora-cli
// writes, its messages and exit status, and, as the run's observer sees
// them, the column of codes found and each code's verdict with the birth
// date in the browser's short-date layout, as the dialog writes it; and
// zv_list_words, the CLI's own words for the statuses and the sexes.
// Leaves out: the program's other modes and options.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_program.h"
#include "cli/csv_scanner.h"
#include "cli/run_observer.h"
#include "cli/sentences.h"
#include "decode/date_settings.h"
#include "decode/pattern_locale.h"
#include "decode/short_date.h"
#include "platform/web/browser_locale.h"
#include "platform/web/list_console.h"
#include "platform/web/page_bridge.h"

namespace zelvora::web {

namespace {

// The browser's date settings, read once through the list module's page.
struct BrowserDates {
  BrowserDates()
      : locale(BrowserLocaleFacts(PageBridge())),
        settings(LoadDateSettings(locale, LocaleTextForm::kUtf8)) {}
  PatternLocaleSource locale;
  DateSettings settings;
};

const DateSettings& ListDateSettings() {
  static const BrowserDates dates;
  return dates.settings;
}

// Text for the page's tab-separated lines: no tab or line break inside.
void AppendPlain(std::string& to, std::string_view text) {
  for (const char c : text) {
    to += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
  }
}

// The cells of a table's first record.
class FirstRecord {
 public:
  void Raw(std::string_view /*bytes*/) {}
  void Value(std::string_view piece) {
    if (!done_) field_.append(piece);
  }
  void FieldEnd() {
    if (done_) return;
    fields_.push_back(std::move(field_));
    field_.clear();
  }
  void RecordEnd(std::string_view /*line_ending*/) { done_ = true; }
  const std::vector<std::string>& Fields() const { return fields_; }

 private:
  bool done_ = false;
  std::string field_;
  std::vector<std::string> fields_;
};

// Each verdict as a line "code, status, birth date, sex, age" (the status
// and the sex as numbers, in the order of CodeStatus and Sex), and the
// column found: its 1-based number and its header, if it has one.
class ListObserver final : public cli::RunObserver {
 public:
  void TableFound(const cli::TableShape& shape,
                  std::string_view sample) override {
    column_ = std::to_string(shape.code_column + 1);
    if (!shape.has_header) return;
    FirstRecord first;
    cli::CsvScanner scanner(shape.delimiter);
    scanner.Feed(sample.substr(0, sample.find('\n') + 1), first);
    scanner.Finish(first);
    if (shape.code_column < first.Fields().size()) {
      column_ += '\t';
      AppendPlain(column_, first.Fields()[shape.code_column]);
    }
  }

  void Verdict(std::string_view cell, const CodeVerdict& verdict) override {
    if (verdict.has_code) {
      rows_.append(verdict.code.data(), verdict.code.size());
    } else {
      AppendPlain(rows_, cell);
    }
    rows_ += '\t';
    rows_ += std::to_string(static_cast<int>(verdict.status));
    rows_ += '\t';
    if (verdict.has_code) {
      AppendPlain(rows_,
                  FormatShortDate(ListDateSettings(), verdict.birth_day));
    }
    rows_ += '\t';
    if (verdict.has_code)
      rows_ += std::to_string(static_cast<int>(verdict.sex));
    rows_ += '\t';
    if (verdict.age >= 0) rows_ += std::to_string(verdict.age);
    rows_ += '\n';
  }

  const std::string& Rows() const { return rows_; }
  const std::string& Column() const { return column_; }

 private:
  std::string rows_;
  std::string column_;
};

void PutSize(std::uint8_t* at, std::size_t value) {
  const auto word = static_cast<std::uint32_t>(value);
  std::memcpy(at, &word, sizeof word);
}

}  // namespace

}  // namespace zelvora::web

// The result is one block, freed by the page: the exit status, then the
// sizes of what zelvora-cli wrote, of its messages, of the rows and of the
// column found (each 32 bits), then the four texts.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* zv_check_list(
    const char* input, std::size_t size, int table, int year, int month,
    int day, const char* language) {
  using zelvora::web::ListConsole;
  std::vector<std::string> arguments =
      table != 0 ? std::vector<std::string>{"--csv"}
                 : std::vector<std::string>{"--format", "csv"};
  ListConsole console(
      std::move(arguments), std::string_view(input, size),
      zelvora::cli::LanguageOfLocaleName(language),
      {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
       static_cast<std::uint16_t>(day)});
  zelvora::web::ListObserver observer;
  const int status = zelvora::cli::RunCli(console, &observer);

  const std::initializer_list<const std::string*> texts = {
      &console.Output(), &console.Errors(), &observer.Rows(),
      &observer.Column()};
  constexpr std::size_t kHead = 20;
  std::size_t total = kHead;
  for (const std::string* text : texts) total += text->size();
  auto* block = static_cast<std::uint8_t*>(std::malloc(total));
  if (block == nullptr) return nullptr;
  zelvora::web::PutSize(block, static_cast<std::size_t>(status));
  std::uint8_t* size_at = block + 4;
  std::uint8_t* text_at = block + kHead;
  for (const std::string* text : texts) {
    zelvora::web::PutSize(size_at, text->size());
    size_at += 4;
    std::memcpy(text_at, text->data(), text->size());
    text_at += text->size();
  }
  return block;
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
