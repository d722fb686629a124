// The styles part of an OOXML workbook with two cell formats added: the
// built-in short date (number format 14) and a boolean format.
#ifndef ZELVORA_WORKBOOK_XLSX_STYLES_H_
#define ZELVORA_WORKBOOK_XLSX_STYLES_H_

#include <cstddef>
#include <memory>
#include <string>

#include "workbook/archive.h"

namespace zelvora::workbook {

struct StylesFacts {
  std::size_t cell_xfs = 0;  // the date format's index; the boolean's + 1
  bool has_style_xfs = false;
  std::size_t free_format = 164;  // the first id of a workbook's own
};

bool ReadStylesFacts(ArchiveReader& archive, std::size_t index,
                     StylesFacts& facts, std::string& error);

// The styles part from `input`, with the two formats.
std::unique_ptr<ByteSource> EditStyles(std::unique_ptr<ByteSource> input,
                                       const StylesFacts& facts);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XLSX_STYLES_H_
