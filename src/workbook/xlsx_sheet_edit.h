// An OOXML sheet copied with the added cells after its last column, and
// its dimension and rows' spans grown to hold them.
#ifndef ZELVORA_WORKBOOK_XLSX_SHEET_EDIT_H_
#define ZELVORA_WORKBOOK_XLSX_SHEET_EDIT_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "workbook/added_columns.h"
#include "workbook/archive.h"
#include "workbook/xlsx_shared_strings.h"

namespace zelvora::workbook {

// `rows` marks the rows that hold values; `date_style` is the cell format
// of the added dates (and, one after it, of the booleans), none when the
// workbook has no styles part. The references must outlive the source.
std::unique_ptr<ByteSource> EditSheet(
    std::unique_ptr<ByteSource> input, const SheetColumns& columns,
    std::size_t first_added, const std::vector<bool>& rows,
    const SharedStrings& strings, TableJudge& judge,
    std::optional<std::size_t> date_style, bool date1904);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XLSX_SHEET_EDIT_H_
