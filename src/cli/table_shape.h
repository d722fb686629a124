// How a CSV table is laid out, found from its first rows: the delimiter,
// whether the first row is a header, and which columns hold the codes, the
// dates of birth and the sexes.
#ifndef ZELVORA_CLI_TABLE_SHAPE_H_
#define ZELVORA_CLI_TABLE_SHAPE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_options.h"
#include "cli/table_encoding.h"

namespace zelvora::cli {

struct TableShape {
  char delimiter = ',';
  bool has_header = false;
  std::size_t code_column = 0;  // 0-based
  std::optional<std::size_t> birth_column;
  std::optional<std::size_t> sex_column;
  TableEncoding encoding = TableEncoding::kUtf8;
};

struct TableShapeResult {
  TableShape shape;
  std::string error;  // not empty: the shape cannot be told
};

// The delimiter that occurs most often outside quotes in the first record:
// "," then ";" then tab on a tie; "," when none occurs.
char DetectDelimiter(std::string_view sample);

// `sample` is the start of the table after its byte-order mark, if it has
// one; unless it is `whole_input` it may end inside a record, which is then
// no row. The code column is --column when given, else the one column whose
// header holds a word that names codes ("ІПН/РНОКПП", "Код ДРФО"), else
// the one whose cells are mostly nine or ten digits, and of several such
// the one whose ten-digit cells pass the check digit (a column of phone
// numbers passes it about one time in ten). The first row is a header
// unless its cell in the code column is a number of nine or ten digits.
TableShapeResult FindTableShape(std::string_view sample, bool whole_input,
                                bool byte_order_mark,
                                const CliOptions& options);

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_TABLE_SHAPE_H_
