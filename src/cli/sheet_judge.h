// The workbook library's questions answered as --csv mode answers them:
// the columns found by the CSV table's detection over the sheet's first
// rows, and each row's verdict by the same judge and match rules.
#ifndef ZELVORA_CLI_SHEET_JUDGE_H_
#define ZELVORA_CLI_SHEET_JUDGE_H_

#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/cli_options.h"
#include "workbook/added_columns.h"

namespace zelvora::cli {

class SheetJudge final : public workbook::TableJudge {
 public:
  SheetJudge(const CliOptions& options, CodeJudge& judge)
      : options_(options), judge_(judge) {}

  bool Choose(const std::vector<std::vector<workbook::CellText>>& rows,
              workbook::SheetColumns& columns, std::string& error) override;
  std::vector<std::string> HeaderNames() const override;
  void Judge(const workbook::CellText& code, const workbook::CellText& birth,
             const workbook::CellText& sex,
             std::vector<workbook::AddedCell>& cells) override;

  // The code column of the last sheet whose columns were chosen, and its
  // header cell ("" when the sheet has no header).
  std::size_t CodeColumn() const { return code_column_; }
  const std::string& CodeHeader() const { return code_header_; }

 private:
  const CliOptions& options_;
  CodeJudge& judge_;
  bool birth_ = false;
  bool sex_ = false;
  std::size_t code_column_ = 0;
  std::string code_header_;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_SHEET_JUDGE_H_
