// An OOXML workbook (.xlsx, .xlsm) given back with the verdict's columns
// added to one sheet: every other entry keeps its compressed bytes, and the
// sheet and the styles part are copied with only the insertions written.
#ifndef ZELVORA_WORKBOOK_XLSX_WORKBOOK_H_
#define ZELVORA_WORKBOOK_XLSX_WORKBOOK_H_

#include <cstddef>
#include <optional>
#include <string>

#include "workbook/added_columns.h"
#include "workbook/archive.h"

namespace zelvora::workbook {

// The sheet to edit: by name, by 1-based position, or (neither) the first
// in which the judge finds a code column.
struct SheetChoice {
  std::string name;
  std::size_t number = 0;
};

struct EditOutcome {
  bool ok = false;
  std::string error;       // when not ok
  std::string sheet_name;  // the sheet edited
};

// Whether the archive is an OOXML package (it has [Content_Types].xml).
bool IsOoxmlPackage(const ArchiveReader& archive);

// `out` starts as a copy of `in`, and is committed here when all is well.
EditOutcome EditXlsx(ArchiveReader& in, ArchiveWriter& out,
                     const SheetChoice& choice, TableJudge& judge);

// Day numbers as spreadsheet date serials and back, in the 1900 system
// (with its fictitious 29 February 1900, serial 60) or the 1904 system;
// none for a day the system cannot show or a serial that is no day.
std::optional<long long> DateSerial(DayNumber day, bool date1904);
std::optional<DayNumber> DayOfSerial(double serial, bool date1904);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XLSX_WORKBOOK_H_
