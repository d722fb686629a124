// A code as it stands in a spreadsheet cell or a line of text, with what
// spreadsheets and people wrap around it taken off.
#ifndef ZELVORA_DECODE_CODE_CELL_H_
#define ZELVORA_DECODE_CODE_CELL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decode/tax_code.h"

namespace zelvora {

enum class CellKind : std::uint8_t {
  kEmpty,   // nothing but blanks and wrappings
  kDigits,  // digits only, possibly grouped by blanks or hyphens
  kOther,   // anything else
};

struct CodeCell {
  CellKind kind = CellKind::kEmpty;
  // The cell without blanks at its ends, the leading apostrophe and the
  // ="..." wrapper: what a passport number or a word is read from.
  std::string_view text;
  // For kDigits: how many digits, and the first ten of them.
  std::size_t digit_count = 0;
  std::array<char, kCodeLength> digits{};
};

// The one rule for a blank in a cell: space, tab, and the blanks people
// group digits with, the no-break space U+00A0, the thin space U+2009 and
// the narrow no-break space U+202F in UTF-8, and CP1251's no-break space,
// the byte 0xA0 where it follows an ASCII byte or another 0xA0 (so that it
// ends no UTF-8 sequence). The byte count of the blank at `pos`, 0 if none.
std::size_t BlankSizeAt(std::string_view text, std::size_t pos);

// `text` without the blanks (see BlankSizeAt) at its ends.
std::string_view TrimBlanks(std::string_view text);

// Takes off blanks (see BlankSizeAt) at both ends, a
// leading apostrophe and a ="..." wrapper (what spreadsheets write to keep
// leading zeros), and the blanks and hyphens that group the digits. A hyphen
// or blank that does not stand between two digits leaves the cell kOther.
CodeCell ReadCodeCell(std::string_view cell);

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CODE_CELL_H_
