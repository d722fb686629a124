// The parts of an OOXML package that say where a workbook's sheets are:
// the package's and the workbook's relationships, the sheets' names and
// parts, the date system, the shared strings and the styles.
#ifndef ZELVORA_WORKBOOK_XLSX_PACKAGE_H_
#define ZELVORA_WORKBOOK_XLSX_PACKAGE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "workbook/archive.h"

namespace zelvora::workbook {

struct SheetEntry {
  std::string name;
  std::string part;
};

struct Book {
  std::vector<SheetEntry> sheets;
  bool date1904 = false;
  std::optional<std::size_t> shared_strings;
  std::optional<std::size_t> styles;
};

// Refuses strict OOXML by name, and a package that holds no workbook.
bool ReadBook(ArchiveReader& archive, Book& book, std::string& error);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XLSX_PACKAGE_H_
