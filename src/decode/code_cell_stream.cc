#include "decode/code_cell_stream.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "decode/code_cell.h"
#include "decode/utf8.h"

namespace zelvora {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// BlankSizeAt for the character that starts `rest`, `before` being the
// byte before it (0 for none): a CP1251 no-break space is a blank or not by
// that byte, which may have come in another piece or be gone.
std::size_t BlankSizeAfter(char before, std::string_view rest) {
  if (static_cast<unsigned char>(rest[0]) != 0xA0) return BlankSizeAt(rest, 0);
  const char pair[] = {before, rest[0]};
  return BlankSizeAt(std::string_view(pair, 2), 1);
}

// Whether the character `c`, after the byte `before`, is a digit, a hyphen
// or a blank.
bool IsDigitOrRun(char before, std::string_view c) {
  return IsDigit(c[0]) || c[0] == '-' || BlankSizeAfter(before, c) != 0;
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
    if (!piece.empty()) last_byte_ = piece.back();
    return;
  }
  std::size_t i = 0;
  while (i < piece.size()) {
    const std::string_view rest = piece.substr(i);
    if (const std::size_t taken = TakeStretch(rest)) {
      i += taken;
      continue;
    }
    std::size_t size = 1;
    Run kind = Run::kNone;
    if (IsDigit(rest[0])) {
      kind = Run::kDigits;
    } else if (rest[0] == '-') {
      kind = Run::kBlanks;
    } else if (const std::size_t n = BlankSizeAfter(last_byte_, rest)) {
      kind = Run::kBlanks;
      size = n;
    } else {
      size = FirstUtf8Sequence(rest).size;
    }
    Character(rest.substr(0, size), kind);
    last_byte_ = rest[size - 1];
    i += size;
  }
}

std::size_t CodeCellStream::TakeStretch(std::string_view rest) {
  const auto stretch = [rest](auto belongs) {
    std::size_t n = 0;
    while (n < rest.size() && belongs(n)) ++n;
    return n;
  };
  const auto ascii = [rest](std::size_t n) {
    return static_cast<unsigned char>(rest[n]) < 0x80;
  };
  std::size_t n = 0;
  if (run_ == Run::kDigits && run_length_ >= kDigitsKept) {
    // Digits past those kept are only counted.
    n = stretch([rest](std::size_t k) { return IsDigit(rest[k]); });
    if (n == 0) return 0;
    run_length_ += n;
    whole_ = false;
  } else if (run_ == Run::kBlanks && run_last_count_ == kRunEndsKept) {
    // One at a time, every character of the run before the stretch's last
    // four would be dropped.
    n = stretch([&](std::size_t k) {
      return ascii(k) && (rest[k] == '-' || BlankSizeAt(rest, k) != 0);
    });
    if (n < kRunEndsKept) return 0;
    const std::string_view dropped = rest.substr(0, n - kRunEndsKept);
    if (run_last_.find('-') != std::string::npos ||
        dropped.find('-') != std::string_view::npos) {
      run_dropped_hyphen_ = true;
    }
    run_dropped_ = true;
    whole_ = false;
    run_last_.assign(rest.substr(n - kRunEndsKept, kRunEndsKept));
    run_length_ += n;
  } else if (run_ == Run::kNone && in_tail_) {
    // One at a time, each would go into the tail, and all but the last
    // bytes of the tail and the stretch into the middle, which so holds
    // something other than digits and runs.
    n = stretch([&](std::size_t k) {
      return ascii(k) && !IsDigit(rest[k]) && rest[k] != '-' &&
             BlankSizeAt(rest, k) == 0;
    });
    if (n <= kTailBytes) return 0;
    before_tail_ = rest[n - kTailBytes - 1];
    tail_.assign(rest.substr(n - kTailBytes, kTailBytes));
    middle_ = true;
    middle_other_ = true;
    whole_ = false;
  } else {
    return 0;
  }
  last_byte_ = rest[n - 1];
  return n;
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
  if (!in_tail_) before_tail_ = head_.empty() ? '\0' : head_.back();
  in_tail_ = true;
  tail_.append(c);
  if (tail_.size() > kTailBytes) {
    // Drop whole characters from the tail's front into the middle.
    std::size_t cut = 0;
    while (tail_.size() - cut > kTailBytes) {
      const std::size_t n =
          FirstUtf8Sequence(std::string_view(tail_).substr(cut)).size;
      if (!IsDigitOrRun(cut == 0 ? before_tail_ : tail_[cut - 1],
                        std::string_view(tail_).substr(cut, n))) {
        middle_other_ = true;
      }
      cut += n;
    }
    before_tail_ = tail_[cut - 1];
    tail_.erase(0, cut);
    middle_ = true;
    whole_ = false;
  }
}

std::string_view CodeCellStream::Text() {
  EndRun();
  if (!in_tail_) return head_;
  text_ = head_;
  // A no-break space that was no blank after the byte it followed would
  // be one after the middle's character: that it was not stays said.
  if (middle_ && static_cast<unsigned char>(tail_[0]) == 0xA0 &&
      BlankSizeAfter(before_tail_, tail_) == 0) {
    middle_other_ = true;
  }
  if (middle_) text_ += middle_other_ ? 'x' : '0';
  text_ += tail_;
  return text_;
}

void CodeCellStream::Clear() {
  ForgetRun();
  head_.clear();
  in_tail_ = false;
  tail_.clear();
  last_byte_ = '\0';
  middle_ = false;
  middle_other_ = false;
  whole_ = true;
}

}  // namespace zelvora
