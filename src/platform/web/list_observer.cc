#include "platform/web/list_observer.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "cli/csv_scanner.h"
#include "decode/date_settings.h"
#include "decode/pattern_locale.h"
#include "decode/short_date.h"
#include "platform/web/browser_locale.h"
#include "platform/web/page_bridge.h"

namespace zelvora::web {

namespace {

// The browser's date settings, read once through the module's page.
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
  bool Done() const { return done_; }
  const std::vector<std::string>& Fields() const { return fields_; }

 private:
  bool done_ = false;
  std::string field_;
  std::vector<std::string> fields_;
};

}  // namespace

void AppendPlain(std::string& to, std::string_view text) {
  for (const char c : text) {
    to += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
  }
}

void ListObserver::TableFound(const cli::TableShape& shape,
                              std::string_view sample) {
  column_ = std::to_string(shape.code_column + 1);
  if (!shape.has_header) return;
  // The header is the first record, whose quoted cells may hold line
  // breaks: the sample is read a piece at a time up to the record's end.
  constexpr std::size_t kPiece = 4096;
  FirstRecord first;
  cli::CsvScanner scanner(shape.delimiter);
  for (std::size_t at = 0; at < sample.size() && !first.Done(); at += kPiece) {
    scanner.Feed(sample.substr(at, kPiece), first);
  }
  scanner.Finish(first);
  if (shape.code_column < first.Fields().size()) {
    column_ += '\t';
    AppendPlain(column_, first.Fields()[shape.code_column]);
  }
}

void ListObserver::Verdict(std::string_view cell, const CodeVerdict& verdict) {
  if (verdict.has_code) {
    rows_.append(verdict.code.data(), verdict.code.size());
  } else {
    AppendPlain(rows_, cell);
  }
  rows_ += '\t';
  rows_ += std::to_string(static_cast<int>(verdict.status));
  rows_ += '\t';
  if (verdict.has_code) {
    AppendPlain(rows_, FormatShortDate(ListDateSettings(), verdict.birth_day));
  }
  rows_ += '\t';
  if (verdict.has_code) rows_ += std::to_string(static_cast<int>(verdict.sex));
  rows_ += '\t';
  if (verdict.age >= 0) rows_ += std::to_string(verdict.age);
  rows_ += '\n';
}

}  // namespace zelvora::web
