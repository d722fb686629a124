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

// Cells built from the characters that matter to the rules, long and short:
// the shortened text must get the verdict of the whole cell, fed whole or
// one character at a time.
TEST(CodeCellStream, JudgesAsTheWholeCell) {
  const std::vector<std::string> alphabet = {
      "1", "7", "0", " ", "-", "\u00a0", "\u2009", "a", "Ж", "=", "\"", "'"};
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
  };
  // A letter that only the middle of a long cell holds.
  std::string grouped;
  for (int i = 0; i < 300; ++i) grouped += i == 150 ? "a " : "1 ";
  cells.push_back(grouped);
  std::mt19937 random(7);
  for (int n = 0; n < 3000; ++n) {
    std::string cell;
    const std::size_t length = random() % (n < 2000 ? 16 : 400);
    // Runs of one character, so that the long runs the stream shortens
    // come up often.
    while (cell.size() < length) {
      const std::string& c = alphabet[random() % alphabet.size()];
      for (std::size_t k = random() % 12 + 1; k > 0; --k) cell += c;
    }
    cells.push_back(cell);
  }
  for (const std::string& cell : cells) {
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
}

}  // namespace
}  // namespace zelvora
