#include <gtest/gtest.h>

#include <string>

#include "workbook/sheet_cells.h"

namespace zelvora::workbook {
namespace {

// What a number cell holds, as a spreadsheet shows it in General format:
// the codes a writer stored as floating point come back as their digits.
TEST(NumberText, WholeNumbersInPlainDigitsOthersAsWritten) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"3190812358", "3190812358"},
      {"3.190812358E9", "3190812358"},
      {"3.190812358e+09", "3190812358"},
      {"3190812358.0", "3190812358"},
      {"759424000", "759424000"},
      {"1.5", "1.5"},
      {"1E+20", "1E+20"},
      {"-4.2E1", "-42"},
      {".5e1", "5"},
      // Only a whole number is read: what precedes or follows one, or a
      // sign other than minus, leaves the text as written.
      {" 3.190812358E9", " 3.190812358E9"},
      {"+3.190812358E9", "+3.190812358E9"},
      {"3.190812358E9 x", "3.190812358E9 x"},
      {"3.5e", "3.5e"},
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

}  // namespace
}  // namespace zelvora::workbook
