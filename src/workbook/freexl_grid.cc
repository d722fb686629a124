// The .xls reader over libfreexl.
//
// Provides: the sheets' names and values (numbers, texts, dates as
// yyyy-mm-dd), and a password-protected file told apart.
// Leaves out: formatting, formulas (their cached values are read), charts:
// libfreexl reads values only.
#include "workbook/freexl_grid.h"

#include <freexl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace zelvora::workbook {
namespace {

constexpr const char* kProtected = "the workbook is password-protected";

// Owns the libfreexl handle and closes it at the end. Cell reads from the sheet that Select last
// made active, so a successful Select has to come first.
class FreexlGrid final : public CellGrid {
 public:
  explicit FreexlGrid(const void* handle) : handle_(handle) {
    unsigned int count = 0;
    // If the count cannot be read, count_ stays 0 and the workbook shows no sheets.
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) ==
        FREEXL_OK) {
      count_ = count;
    }
  }
  ~FreexlGrid() override { freexl_close(handle_); }
  FreexlGrid(const FreexlGrid&) = delete;
  FreexlGrid& operator=(const FreexlGrid&) = delete;

  std::size_t SheetCount() const override { return count_; }
  std::string SheetName(std::size_t sheet) const override {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(sheet),
                                  &name) != FREEXL_OK ||
        name == nullptr) {
      // A missing name is replaced by the position counted from 1: index 0 gives Sheet1.
      return "Sheet" + std::to_string(sheet + 1);
    }
    return name;
  }
  bool Select(std::size_t sheet, std::uint32_t& rows, std::uint32_t& columns,
              std::string& error) override {
    unsigned int r = 0;
    unsigned short c = 0;
    // The dimensions are those of the active sheet, hence the order of the calls. The outputs are
    // set only when both succeed.
    if (freexl_select_active_worksheet(
            handle_, static_cast<unsigned short>(sheet)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &r, &c) != FREEXL_OK) {
      error = "the sheet " + SheetName(sheet) + " cannot be read";
      return false;
    }
    rows = r;
    columns = c;
    return true;
  }
  GridCell Cell(std::uint32_t row, std::uint32_t column) override {
    FreeXL_CellValue value;
    GridCell cell;
    // A cell outside the sheet's dimensions fails here and comes back as a default GridCell, as do
    // the types without a case below.
    if (freexl_get_cell_value(handle_, row, static_cast<unsigned short>(column),
                              &value) != FREEXL_OK) {
      return cell;
    }
    switch (value.type) {
      case FREEXL_CELL_INT:
        cell.kind = GridCell::kNumber;
        cell.text = std::to_string(value.value.int_value);
        break;
      case FREEXL_CELL_DOUBLE: {
        char text[32];
        // Fifteen significant digits drop the rounding noise of a double: 0.30000000000000004
        // becomes 0.3. Sign, point and exponent included, the result fits well within 32 bytes.
        std::snprintf(text, sizeof text, "%.15g", value.value.double_value);
        cell.kind = GridCell::kNumber;
        cell.text = text;
        break;
      }
      // Times and date-times stay plain text; only a pure date becomes kDate.
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        cell.kind = GridCell::kText;
        cell.text = value.value.text_value;
        break;
      case FREEXL_CELL_DATE:
        cell.kind = GridCell::kDate;
        cell.text = value.value.text_value;
        break;
      default:
        break;
    }
    return cell;
  }

 private:
  const void* handle_;
  std::size_t count_ = 0;
};

}  // namespace

std::unique_ptr<CellGrid> OpenXlsGrid(const std::string& path,
                                      std::string& error) {
  const void* handle = nullptr;
  const int result = freexl_open(path.c_str(), &handle);
  if (result != FREEXL_OK) {
    // A failed open can still leave a handle, which no FreexlGrid will own, so it is closed here.
    if (handle != nullptr) freexl_close(handle);
    error =
        "not a workbook: an OLE2 file that libfreexl cannot read as "
        ".xls (error " +
        std::to_string(result) + ")";
    return nullptr;
  }
  unsigned int password = 0;
  // A protected workbook is refused before a sheet is selected. The handle is still owned by this
  // function, which closes it.
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
      password == FREEXL_BIFF_OBFUSCATED) {
    freexl_close(handle);
    error = kProtected;
    return nullptr;
  }
  // From here on the grid owns the handle.
  return std::make_unique<FreexlGrid>(handle);
}

}  // namespace zelvora::workbook
