// Web back end: the list part's way into the program.
//
// Provides: zv_check_list, which runs zelvora-cli over a block of bytes (a
// column of codes, one a line, written as its csv output; or a CSV table,
// written back with its columns added) and hands the page both what
// zelvora-cli writes and, for the page's table, each record's code, status,
// birth date, sex and age.
// Leaves out: the program's other modes and options.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_program.h"
#include "cli/csv_scanner.h"
#include "cli/table_shape.h"
#include "platform/web/list_console.h"

namespace zelvora::web {

namespace {

// What zelvora-cli reads of a table's start to tell its shape.
constexpr std::size_t kShapeSample = std::size_t{256} * 1024;
// The columns it adds, or writes for each code: code, valid, status,
// birth_date, sex, age.
constexpr std::size_t kVerdictFields = 6;

// The added columns of every record, as tab-separated lines for the page.
class VerdictView {
 public:
  void Raw(std::string_view /*bytes*/) {}
  void Value(std::string_view piece) { field_.append(piece); }
  void FieldEnd() {
    fields_.push_back(std::move(field_));
    field_.clear();
  }
  void RecordEnd(std::string_view /*line_ending*/) {
    const bool header = records_++ == 0 && fields_.size() >= kVerdictFields &&
                        fields_[fields_.size() - 4] == "status";
    if (fields_.size() >= kVerdictFields && !header) {
      const std::size_t first = fields_.size() - kVerdictFields;
      for (std::size_t i = first; i < fields_.size(); ++i) {
        if (i == first + 1) continue;  // "valid" repeats the status
        if (i != first) view_ += '\t';
        AppendPlain(fields_[i]);
      }
      view_ += '\n';
    }
    fields_.clear();
  }
  const std::string& Text() const { return view_; }

 private:
  void AppendPlain(std::string_view text) {
    for (const char c : text) {
      view_ += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
  }

  std::string field_;
  std::vector<std::string> fields_;
  std::size_t records_ = 0;
  std::string view_;
};

cli::MessageLanguage LanguageOf(int code) {
  switch (code) {
    case 1:
      return cli::MessageLanguage::kRussian;
    case 2:
      return cli::MessageLanguage::kEnglish;
    default:
      return cli::MessageLanguage::kUkrainian;
  }
}

void PutSize(std::uint8_t* at, std::size_t value) {
  const auto word = static_cast<std::uint32_t>(value);
  std::memcpy(at, &word, sizeof word);
}

}  // namespace

}  // namespace zelvora::web

// The result is one block, freed by the page: the exit status, the size of
// the output, the size of the view (each 32 bits), then the two texts.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* zv_check_list(const char* input,
                                                            std::size_t size,
                                                            int table, int year,
                                                            int month, int day,
                                                            int language) {
  using zelvora::web::ListConsole;
  const std::string_view bytes(input, size);
  std::vector<std::string> arguments =
      table != 0 ? std::vector<std::string>{"--csv"}
                 : std::vector<std::string>{"--format", "csv"};
  ListConsole console(
      std::move(arguments), bytes, zelvora::web::LanguageOf(language),
      {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
       static_cast<std::uint16_t>(day)});
  const int status = zelvora::cli::RunCli(console);

  zelvora::web::VerdictView view;
  zelvora::cli::CsvScanner scanner(
      table != 0 ? zelvora::cli::DetectDelimiter(
                       bytes.substr(0, zelvora::web::kShapeSample))
                 : ',');
  scanner.Feed(console.Output(), view);
  scanner.Finish(view);

  const std::string& output = console.Output();
  const std::string& text = view.Text();
  constexpr std::size_t kHead = 12;
  auto* block = static_cast<std::uint8_t*>(
      std::malloc(kHead + output.size() + text.size()));
  if (block == nullptr) return nullptr;
  zelvora::web::PutSize(block, static_cast<std::size_t>(status));
  zelvora::web::PutSize(block + 4, output.size());
  zelvora::web::PutSize(block + 8, text.size());
  std::memcpy(block + kHead, output.data(), output.size());
  std::memcpy(block + kHead + output.size(), text.data(), text.size());
  return block;
}
