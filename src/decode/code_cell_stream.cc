#include "decode/code_cell_stream.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "decode/code_cell.h"
#include "decode/utf8.h"

namespace zelvora {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsDigitsOrRun(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (IsDigit(text[i]) || text[i] == '-') {
      ++i;
    } else if (const std::size_t n = BlankSizeAt(text, i)) {
      i += n;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

CodeCellStream::CodeCellStream() {
  head_.reserve(kHeadBytes + 4);
  tail_.reserve(2 * kTailBytes);
}

void CodeCellStream::Add(std::string_view piece) {
  // Most cells are a code that comes in one piece.
  if (head_.empty() && run_ == Run::kNone && piece.size() <= kDigitsKept &&
      std::all_of(piece.begin(), piece.end(), IsDigit)) {
    head_.assign(piece);
    run_ = piece.empty() ? Run::kNone : Run::kDigits;
    run_length_ = piece.size();
    return;
  }
  std::size_t i = 0;
  while (i < piece.size()) {
    const std::string_view rest = piece.substr(i);
    std::size_t size = 1;
    Run kind = Run::kNone;
    if (IsDigit(rest[0])) {
      kind = Run::kDigits;
    } else if (rest[0] == '-') {
      kind = Run::kBlanks;
    } else if (const std::size_t n = BlankSizeAt(rest, 0)) {
      kind = Run::kBlanks;
      size = n;
    } else {
      size = FirstUtf8Sequence(rest).size;
    }
    Character(rest.substr(0, size), kind);
    i += size;
  }
}

void CodeCellStream::Character(std::string_view c, Run kind) {
  if (kind != run_) EndRun();
  run_ = kind;
  if (kind == Run::kNone) {
    Keep(c);
    return;
  }
  ++run_length_;
  if (kind == Run::kDigits) {
    if (run_length_ <= kDigitsKept) {
      Keep(c);
    } else {
      whole_ = false;
    }
    return;
  }
  if (run_length_ <= kRunEndsKept) {
    Keep(c);
    return;
  }
  // Past the first four: the last four wait in run_last_.
  run_last_.append(c);
  ++run_last_count_;
  if (run_last_count_ > kRunEndsKept) {
    const std::size_t first = BlankSizeAt(run_last_, 0);
    const std::size_t size = first == 0 ? 1 : first;
    run_dropped_ = true;
    whole_ = false;
    if (first == 0) run_dropped_hyphen_ = true;
    run_last_.erase(0, size);
    --run_last_count_;
  }
}

void CodeCellStream::EndRun() {
  if (run_ == Run::kBlanks) {
    if (run_dropped_) Keep(run_dropped_hyphen_ ? "-" : " ");
    // The held characters are kept one at a time, for the tail's sake.
    for (std::size_t i = 0; i < run_last_.size();) {
      const std::size_t n = run_last_[i] == '-' ? 1 : BlankSizeAt(run_last_, i);
      Keep(std::string_view(run_last_).substr(i, n));
      i += n;
    }
  }
  ForgetRun();
}

void CodeCellStream::ForgetRun() {
  run_ = Run::kNone;
  run_length_ = 0;
  run_last_.clear();
  run_last_count_ = 0;
  run_dropped_ = false;
  run_dropped_hyphen_ = false;
}

void CodeCellStream::Keep(std::string_view c) {
  if (!in_tail_ && head_.size() + c.size() <= kHeadBytes) {
    head_.append(c);
    return;
  }
  in_tail_ = true;
  tail_.append(c);
  if (tail_.size() > kTailBytes) {
    // Drop whole characters from the tail's front into the middle.
    std::size_t cut = 0;
    while (tail_.size() - cut > kTailBytes) {
      const std::size_t n =
          FirstUtf8Sequence(std::string_view(tail_).substr(cut)).size;
      if (!IsDigitsOrRun(std::string_view(tail_).substr(cut, n))) {
        middle_other_ = true;
      }
      cut += n;
    }
    tail_.erase(0, cut);
    middle_ = true;
    whole_ = false;
  }
}

std::string_view CodeCellStream::Text() {
  EndRun();
  if (!in_tail_) return head_;
  text_ = head_;
  if (middle_) text_ += middle_other_ ? 'x' : '0';
  text_ += tail_;
  return text_;
}

void CodeCellStream::Clear() {
  ForgetRun();
  head_.clear();
  in_tail_ = false;
  tail_.clear();
  middle_ = false;
  middle_other_ = false;
  whole_ = true;
}

}  // namespace zelvora
