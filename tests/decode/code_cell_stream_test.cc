#include "decode/code_cell_stream.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "decode/code_verification.h"
#include "decode/utf8.h"

namespace zelvora {
namespace {

CodeStatus StatusOf(std::string_view cell) {
  return VerifyCode(cell, VerificationOptions(50000)).status;
}

// The shortened text must get the verdict of the whole cell, fed whole or
// one character at a time.
void ExpectJudgedAsWhole(const std::string& cell) {
  CodeCellStream whole;
  whole.Add(cell);
  CodeCellStream pieces;
  for (std::size_t i = 0; i < cell.size();) {
    const std::size_t size = FirstUtf8Sequence(cell.substr(i)).size;
    pieces.Add(std::string_view(cell).substr(i, size));
    i += size;
  }
  const std::string_view text = whole.Text();
  EXPECT_EQ(StatusOf(text), StatusOf(cell)) << cell.substr(0, 80);
  EXPECT_EQ(pieces.Text(), text) << cell.substr(0, 80);
  if (whole.Whole()) {
    EXPECT_EQ(text, cell);
  }
  EXPECT_LE(text.size(), 320u);
}

// Cells of runs of one character from `alphabet`, so that the long runs the
// stream shortens come up often, long and short.
std::vector<std::string> RandomCells(const std::vector<std::string>& alphabet,
                                     unsigned seed) {
  std::vector<std::string> cells;
  std::mt19937 random(seed);
  for (int n = 0; n < 3000; ++n) {
    std::string cell;
    const std::size_t length = random() % (n < 2000 ? 16 : 400);
    while (cell.size() < length) {
      const std::string& c = alphabet[random() % alphabet.size()];
      for (std::size_t k = random() % 12 + 1; k > 0; --k) cell += c;
    }
    cells.push_back(cell);
  }
  return cells;
}

// Cells built from the characters that matter to the rules.
TEST(CodeCellStream, JudgesAsTheWholeCell) {
  std::vector<std::string> cells = {
      "1759013776" + std::string(70000, ' '),
      std::string(300, ' ') + "1759013776",
      "=\"" + std::string(300, ' ') + "1759013776\"",
      "1759013776" + std::string(300, ' ') + "-",
      "1759013776" + std::string(5, ' ') + "-" + std::string(300, ' '),
      "АБ123456" + std::string(1000, ' '),
      "АБ 123456",
      "АБ  123456",
      std::string(257, 'a'),
      // Long stretches of one-byte characters, which are taken at once.
      std::string(300, 'a') + "1759013776" + std::string(40, '=') + "Ж1",
      std::string(300, '7') + std::string(50, ' ') + "-" +
          std::string(50, '\t') + "1",
  };
  // A letter that only the middle of a long cell holds.
  std::string grouped;
  for (int i = 0; i < 300; ++i) grouped += i == 150 ? "a " : "1 ";
  cells.push_back(grouped);
  for (const std::string& cell :
       RandomCells({"1", "7", "0", " ", "-", "\u00a0", "\u2009", "a", "Ж", "=",
                    "\"", "'"},
                   7)) {
    cells.push_back(cell);
  }
  for (const std::string& cell : cells) ExpectJudgedAsWhole(cell);
}

// A line's raw bytes: CP1251's no-break space 0xA0 is a blank only after an
// ASCII byte or another 0xA0, bytes that start no character, a sequence cut
// short.
TEST(CodeCellStream, JudgesRawBytesAsTheWholeLine) {
  const std::string thin_space = "\u2009";
  std::vector<std::string> cells = {
      "1759013776" + std::string(70000, '\xa0'),
      // Only the middle of a long run holds a 0xA0 that is no blank.
      "1759013776" + std::string(300, ' ') + thin_space + "\xa0" +
          std::string(300, ' '),
      "1759013776" + std::string(5, ' ') + thin_space + "\xa0" +
          std::string(300, ' '),
  };
  for (const std::string& cell :
       RandomCells({"1", "7", " ", "-", "\xa0", thin_space, "\u202f", "\xc1",
                    "\xff", "\xe2\x80"},
                   11)) {
    cells.push_back(cell);
  }
  for (const std::string& cell : cells) ExpectJudgedAsWhole(cell);
}

}  // namespace
}  // namespace zelvora
