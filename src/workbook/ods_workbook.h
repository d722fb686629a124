// An OpenDocument spreadsheet (.ods) given back with the verdict's columns
// added to one table: every entry but content.xml keeps its compressed
// bytes, and content.xml is copied with only the insertions written (the
// added cells, and one date style among its automatic styles).
#ifndef ZELVORA_WORKBOOK_ODS_WORKBOOK_H_
#define ZELVORA_WORKBOOK_ODS_WORKBOOK_H_

#include "workbook/added_columns.h"
#include "workbook/archive.h"
#include "workbook/xlsx_workbook.h"

namespace zelvora::workbook {

// Whether the archive's mimetype entry names a spreadsheet.
bool IsOdsPackage(ArchiveReader& archive);

// `out` starts as a copy of `in`, and is committed here when all is well.
EditOutcome EditOds(ArchiveReader& in, ArchiveWriter& out,
                    const SheetChoice& choice, TableJudge& judge);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_ODS_WORKBOOK_H_
