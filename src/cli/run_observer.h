// What a caller of zelvora-cli's run may watch besides its output: the shape
// of a table once it is found (or the sheet and column of a workbook), and
// every code's verdict, in input order. The web page's list part shows them;
// the command-line program watches nothing.
#ifndef ZELVORA_CLI_RUN_OBSERVER_H_
#define ZELVORA_CLI_RUN_OBSERVER_H_

#include <cstddef>
#include <string_view>

#include "cli/table_shape.h"
#include "decode/code_verification.h"

namespace zelvora::cli {

class RunObserver {
 public:
  virtual ~RunObserver() = default;

  // --csv only, before the first verdict. `sample` is the start of the
  // table the shape was found from.
  virtual void TableFound(const TableShape& /*shape*/,
                          std::string_view /*sample*/) {}
  // --sheet only, once the workbook is written: the sheet edited, its code
  // column (0-based) and that column's header ("" when the sheet has none).
  virtual void SheetFound(std::string_view /*sheet*/,
                          std::size_t /*code_column*/,
                          std::string_view /*header*/) {}
  // `cell` is what was judged: a line, a table's cell, or an argument; for
  // a line or cell too long to hold, the digest it was judged by (see
  // decode/code_cell_stream.h).
  virtual void Verdict(std::string_view cell, const CodeVerdict& verdict) = 0;
};

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_RUN_OBSERVER_H_
