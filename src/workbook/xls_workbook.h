// An .xls workbook given back as .xlsx, since nothing here writes .xls:
// every sheet's values (numbers, texts, dates in the short-date format),
// with the verdict's columns added to one sheet. Formatting, formulas and
// charts are not carried over: the reader gives values only.
#ifndef ZELVORA_WORKBOOK_XLS_WORKBOOK_H_
#define ZELVORA_WORKBOOK_XLS_WORKBOOK_H_

#include "workbook/added_columns.h"
#include "workbook/archive.h"
#include "workbook/cell_grid.h"
#include "workbook/xlsx_workbook.h"

namespace zelvora::workbook {

// `out` is a new, empty archive; it is committed here when all is well.
EditOutcome ConvertXls(CellGrid& grid, ArchiveWriter& out,
                       const SheetChoice& choice, TableJudge& judge);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XLS_WORKBOOK_H_
