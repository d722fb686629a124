// The .xls (BIFF8) reader over libfreexl.
#ifndef ZELVORA_WORKBOOK_FREEXL_GRID_H_
#define ZELVORA_WORKBOOK_FREEXL_GRID_H_

#include <memory>
#include <string>

#include "workbook/cell_grid.h"

namespace zelvora::workbook {

// nullptr with `error` set when the file cannot be read as .xls.
std::unique_ptr<CellGrid> OpenXlsGrid(const std::string& path,
                                      std::string& error);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_FREEXL_GRID_H_
