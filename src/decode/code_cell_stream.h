// A cell of any length, read in pieces and kept in a few hundred bytes: the
// long runs in it are shortened as they come, so that ReadCodeCell and
// VerifyCode judge the kept text as they would the whole cell. A valid code
// followed by 70,000 blanks is still valid, 257 letters still not digits.
#ifndef ZELVORA_DECODE_CODE_CELL_STREAM_H_
#define ZELVORA_DECODE_CODE_CELL_STREAM_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvora {

class CodeCellStream {
 public:
  CodeCellStream();

  // A piece of the cell, ending where a character ends. In UTF-8, or raw
  // bytes of a line, where a byte that starts no character is one
  // character and a CP1251 no-break space is a blank by the byte before it,
  // as BlankSizeAt reads it.
  void Add(std::string_view piece);

  // The cell, shortened where it was long; valid until the next Add or
  // Clear.
  std::string_view Text();
  // Whether Text() is the cell as it came.
  bool Whole() const { return whole_; }

  void Clear();

 private:
  // What the shortening keeps: in a run of digits the first eleven (a cell
  // of eleven digits is too long already), in a run of blanks and hyphens
  // the first and the last four characters, the rest standing as one blank,
  // or one hyphen if a hyphen was among them. So a run still stands between
  // two digits or at an end, still holds a hyphen when it did, and is still
  // more than one blank.
  static constexpr std::size_t kDigitsKept = 11;
  static constexpr std::size_t kRunEndsKept = 4;
  // Past the head, only the last bytes are kept, and what came between
  // them stands as one character: "x" when it held something other than
  // digits, blanks and hyphens, else "0". A cell this long holds more than
  // ten digits or is no code at all, so either way the verdict stays.
  static constexpr std::size_t kHeadBytes = 256;
  static constexpr std::size_t kTailBytes = 32;

  enum class Run { kNone, kDigits, kBlanks };

  // Long runs of one-byte characters, as a long line's padding is, are
  // taken a stretch at a time, to the same effect as one at a time: the
  // bytes taken from the start of `rest`, or 0.
  std::size_t TakeStretch(std::string_view rest);
  void Character(std::string_view c, Run kind);
  void EndRun();
  void ForgetRun();
  void Keep(std::string_view c);

  Run run_ = Run::kNone;
  std::size_t run_length_ = 0;
  std::string run_last_;  // the last kRunEndsKept characters of a long run
  std::size_t run_last_count_ = 0;
  bool run_dropped_ = false;
  bool run_dropped_hyphen_ = false;

  char last_byte_ = '\0';  // of the last character added; 0 for none
  std::string head_;
  std::string tail_;
  char before_tail_ = '\0';  // the byte that came before the tail's first
  bool in_tail_ = false;     // the head is full
  bool middle_ = false;      // characters left out between head and tail
  bool middle_other_ = false;
  std::string text_;
  bool whole_ = true;
};

}  // namespace zelvora

#endif  // ZELVORA_DECODE_CODE_CELL_STREAM_H_
