#include "workbook/cell_reference.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace zelvora::workbook {
namespace {

TEST(CellReference, ColumnNamesRoundTripAtTheLetterBoundaries) {
  for (const std::size_t column :
       {std::size_t{0}, std::size_t{25}, std::size_t{26}, std::size_t{701},
        std::size_t{702}, std::size_t{16383}}) {
    const auto ref = ParseCellReference(ColumnName(column) + "7");
    ASSERT_TRUE(ref.has_value()) << column;
    EXPECT_EQ(ref->column, column);
    EXPECT_EQ(ref->row, 7u);
  }
  EXPECT_EQ(ColumnName(0), "A");
  EXPECT_EQ(ColumnName(26), "AA");
  EXPECT_EQ(ColumnName(16383), "XFD");
}

TEST(CellReference, RefusesWhatNoSheetHolds) {
  // A4294967297 wraps to row 1 in 32 bits.
  for (const char* text : {"", "7", "XFE1", "A0", "A1048577", "AAAA1", "A1x",
                           "A-1", "A+1", "A 1", "A4294967297"}) {
    EXPECT_FALSE(ParseCellReference(text).has_value()) << text;
  }
  EXPECT_EQ(ParseCellReference("$B$3")->row, 3u);
  EXPECT_EQ(ParseCellReference("XFD1048576")->row, 1048576u);
  EXPECT_EQ(ParseCellReference("C")->row, 0u);
  EXPECT_EQ(ParseCellReference("A007")->row, 7u);
}

}  // namespace
}  // namespace zelvora::workbook
