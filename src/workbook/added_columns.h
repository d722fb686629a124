// What the workbook logic asks of its caller: which columns of a sheet's
// first rows hold the codes (and the table's own birth dates and sexes),
// and the cells to add to each row. The CLI answers with the column
// detection and the verification of its CSV mode.
#ifndef ZELVORA_WORKBOOK_ADDED_COLUMNS_H_
#define ZELVORA_WORKBOOK_ADDED_COLUMNS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decode/day_number.h"

namespace zelvora::workbook {

// A cell's value is passed as a CSV export would show it: numbers in plain
// digits where they are whole, booleans as TRUE and FALSE, and in the
// birth-date column date cells (and numbers, which are date serials there)
// as yyyy-mm-dd.
using CellText = std::string;

struct SheetColumns {
  std::size_t code = 0;  // 0-based
  std::optional<std::size_t> birth;
  std::optional<std::size_t> sex;
  bool has_header = false;
};

struct AddedCell {
  enum Kind : std::uint8_t { kNone, kText, kBoolean, kDate, kNumber };
  Kind kind = kNone;
  std::string text;         // kText
  bool flag = false;        // kBoolean
  DayNumber date = 0;       // kDate
  std::int64_t number = 0;  // kNumber
};

class TableJudge {
 public:
  virtual ~TableJudge() = default;
  // From the first rows of a sheet (each row's cells by column, empty
  // where there is none): the columns, or a message why they cannot be
  // told.
  virtual bool Choose(const std::vector<std::vector<CellText>>& rows,
                      SheetColumns& columns, std::string& error) = 0;
  // The names of the added columns, for a header row.
  virtual std::vector<std::string> HeaderNames() const = 0;
  // The cells added to one row; `birth` and `sex` are empty when the
  // columns were not asked for.
  virtual void Judge(const CellText& code, const CellText& birth,
                     const CellText& sex, std::vector<AddedCell>& cells) = 0;
};

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_ADDED_COLUMNS_H_
