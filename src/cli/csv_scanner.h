// A streaming reader of RFC 4180 CSV: fed input in chunks of any size, it
// tells a handler which bytes belong to each record and what each field's
// value is, holding nothing of the input itself, so memory stays the same
// for a field or a line of any length.
//
// Handler interface (all return void):
//   Raw(std::string_view)    bytes of the record, quotes and delimiters
//                            included, line ending excluded, in order
//   Value(std::string_view)  a piece of the current field's value: quotes
//                            taken off, a doubled quote as one
//   FieldEnd()               the current field is over
//   RecordEnd(std::string_view line_ending)  "\r\n", "\n", "\r", or empty
//                            for a last record without one; the record's
//                            last field has had its FieldEnd
//
// Line endings are CRLF, LF or a lone CR outside quotes; inside quotes they
// are part of the value. A quote in the middle of an unquoted field is part
// of the value; text after a closing quote continues the value.
#ifndef ZELVORA_CLI_CSV_SCANNER_H_
#define ZELVORA_CLI_CSV_SCANNER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelvora::cli {

class CsvScanner {
 public:
  explicit CsvScanner(char delimiter) : delimiter_(delimiter) {}

  template <typename Handler>
  void Feed(std::string_view chunk, Handler& handler);

  // Ends the input. Returns false when a quoted field is still open: its
  // record has had its Raw bytes but no FieldEnd or RecordEnd.
  template <typename Handler>
  bool Finish(Handler& handler);

  // 1-based: the line on which the current record began, and the one on
  // which the open quote of an unfinished field stands. Lines end as
  // records do: LF, CRLF or a lone CR.
  std::uint64_t RecordLine() const { return record_line_; }
  std::uint64_t QuoteLine() const { return quote_line_; }

 private:
  enum class State : std::uint8_t {
    kFieldStart,
    kUnquoted,
    kQuoted,
    kQuoteInQuoted,  // a quote inside a quoted field: closing or doubled
    kAfterCr,        // a CR outside quotes: CRLF or a lone CR follows
  };

  template <typename Handler>
  void EndRecord(Handler& handler, std::string_view line_ending) {
    handler.FieldEnd();
    handler.RecordEnd(line_ending);
    has_content_ = false;
    record_line_ = line_;
  }

  char delimiter_;
  State state_ = State::kFieldStart;
  bool has_content_ = false;
  bool after_cr_ = false;  // the last byte fed was CR
  std::uint64_t line_ = 1;
  std::uint64_t record_line_ = 1;
  std::uint64_t quote_line_ = 1;
};

template <typename Handler>
void CsvScanner::Feed(std::string_view chunk, Handler& handler) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const std::size_t size = chunk.size();
  std::size_t raw_from = 0;
  std::size_t value_from =
      state_ == State::kUnquoted || state_ == State::kQuoted ? 0 : kNone;
  const auto flush_value = [&](std::size_t to) {
    if (value_from != kNone && to > value_from) {
      handler.Value(chunk.substr(value_from, to - value_from));
    }
    value_from = kNone;
  };
  const auto flush_raw = [&](std::size_t to) {
    if (to > raw_from) {
      handler.Raw(chunk.substr(raw_from, to - raw_from));
      has_content_ = true;
    }
    raw_from = to;
  };
  // A delimiter, LF or CR outside quotes at `i`; false for any other byte.
  const auto field_or_record_end = [&](char c, std::size_t i) {
    if (c == delimiter_) {
      flush_value(i);
      handler.FieldEnd();
      state_ = State::kFieldStart;
      return true;
    }
    if (c != '\n' && c != '\r') return false;
    flush_value(i);
    flush_raw(i);
    raw_from = i + 1;
    if (c == '\n') {
      EndRecord(handler, "\n");
      state_ = State::kFieldStart;
    } else {
      state_ = State::kAfterCr;
    }
    return true;
  };

  for (std::size_t i = 0; i < size; ++i) {
    const char c = chunk[i];
    // A line ends with LF, CRLF or a lone CR, inside quotes or not: a lone
    // CR counts once the byte after it shows that no LF follows.
    if (c == '\n' || after_cr_) ++line_;
    after_cr_ = c == '\r';
    if (state_ == State::kAfterCr) {
      if (c == '\n') {
        EndRecord(handler, "\r\n");
        state_ = State::kFieldStart;
        raw_from = i + 1;
        continue;
      }
      EndRecord(handler, "\r");
      state_ = State::kFieldStart;
    }
    switch (state_) {
      case State::kFieldStart:
        if (c == '"') {
          state_ = State::kQuoted;
          quote_line_ = line_;
          value_from = i + 1;
          has_content_ = true;
        } else if (!field_or_record_end(c, i)) {
          state_ = State::kUnquoted;
          value_from = i;
        }
        break;
      case State::kUnquoted:
        field_or_record_end(c, i);
        break;
      case State::kQuoted:
        if (c == '"') {
          flush_value(i);
          state_ = State::kQuoteInQuoted;
        }
        break;
      case State::kQuoteInQuoted:
        if (c == '"') {
          state_ = State::kQuoted;
          value_from = i;
        } else if (!field_or_record_end(c, i)) {
          state_ = State::kUnquoted;
          value_from = i;
        }
        break;
      case State::kAfterCr:
        break;
    }
  }
  flush_value(size);
  flush_raw(size);
}

template <typename Handler>
bool CsvScanner::Finish(Handler& handler) {
  if (state_ == State::kQuoted) return false;
  if (state_ == State::kAfterCr) {
    EndRecord(handler, "\r");
  } else if (has_content_ || state_ != State::kFieldStart) {
    EndRecord(handler, "");
  }
  state_ = State::kFieldStart;
  return true;
}

}  // namespace zelvora::cli

#endif  // ZELVORA_CLI_CSV_SCANNER_H_
