// A workbook read as a grid of values, sheet by sheet: what the .xls
// reader gives (libfreexl, in freexl_grid.*; nothing else includes it).
#ifndef ZELVORA_WORKBOOK_CELL_GRID_H_
#define ZELVORA_WORKBOOK_CELL_GRID_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelvora::workbook {

struct GridCell {
  enum Kind : std::uint8_t { kEmpty, kNumber, kText, kDate };
  Kind kind = kEmpty;
  std::string text;  // kNumber: as written (3190812358); kDate: yyyy-mm-dd
};

class CellGrid {
 public:
  virtual ~CellGrid() = default;
  virtual std::size_t SheetCount() const = 0;
  virtual std::string SheetName(std::size_t sheet) const = 0;
  // Makes `sheet` the one Cell reads, with its size.
  virtual bool Select(std::size_t sheet, std::uint32_t& rows,
                      std::uint32_t& columns, std::string& error) = 0;
  virtual GridCell Cell(std::uint32_t row, std::uint32_t column) = 0;
};

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_CELL_GRID_H_
