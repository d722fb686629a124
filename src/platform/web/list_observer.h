// Web back end: what the page's list part shows of a zelvora-cli run,
// besides its output and messages.
//
// Provides: ListObserver, which keeps each verdict as a line "code, status,
// birth date, sex, age" (tab-separated; the status and the sex as numbers,
// in the order of CodeStatus and Sex; the date in the browser's short-date
// layout, as the dialog writes it), and the column of codes found: "N",
// or "N\theader" for a table with a header (N 1-based); and SheetObserver,
// the same for a workbook, whose column is "N\theader\tsheet" (kept apart,
// so that the page's main module, which reads no workbooks, stays as small).
// Leaves out: everything else the run does.
#ifndef ZELVORA_PLATFORM_WEB_LIST_OBSERVER_H_
#define ZELVORA_PLATFORM_WEB_LIST_OBSERVER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/run_observer.h"

namespace zelvora::web {

// Text for the page's tab-separated lines: no tab or line break inside.
void AppendPlain(std::string& to, std::string_view text);

class ListObserver final : public cli::RunObserver {
 public:
  void TableFound(const cli::TableShape& shape,
                  std::string_view sample) override;
  void Verdict(std::string_view cell, const CodeVerdict& verdict) override;

  const std::string& Rows() const { return rows_; }
  const std::string& Column() const { return column_; }

 private:
  std::string rows_;
  std::string column_;
};

class SheetObserver final : public cli::RunObserver {
 public:
  void SheetFound(std::string_view sheet, std::size_t code_column,
                  std::string_view header) override;
  void Verdict(std::string_view cell, const CodeVerdict& verdict) override {
    list_.Verdict(cell, verdict);
  }

  const std::string& Rows() const { return list_.Rows(); }
  const std::string& Column() const { return column_; }

 private:
  ListObserver list_;
  std::string column_;
};

}  // namespace zelvora::web

#endif  // ZELVORA_PLATFORM_WEB_LIST_OBSERVER_H_
