#include "cli/code_lines.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "decode/code_cell_stream.h"
#include "decode/utf8.h"

namespace zelvora::cli {
namespace {

constexpr std::size_t kBufferSize = kReadChunkSize;

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A line too long to hold, judged as it streams through: a CodeCellStream
// keeps a digest of it with the verdict of the whole line, in bounded
// memory. A character cut between two reads is joined first, and a last
// CR is held back, since it may turn out to end the line.
class LongLine {
 public:
  void Add(std::string_view piece) {
    if (piece.empty()) return;
    if (cr_pending_) Feed("\r");
    cr_pending_ = piece.back() == '\r';
    if (cr_pending_) piece.remove_suffix(1);
    Feed(piece);
  }
  // The digest of the line, which is then done with.
  std::string_view Finish() {
    // A character still cut short is one, as at the end of any line.
    if (!cut_.empty()) cell_.Add(cut_);
    cut_.clear();
    cr_pending_ = false;
    text_ = cell_.Text();
    cell_.Clear();
    return text_;
  }

 private:
  // The stream takes whole characters, as many at once as there are.
  void Feed(std::string_view bytes) {
    while (!cut_.empty() && !bytes.empty()) {
      cut_ += bytes.front();
      bytes.remove_prefix(1);
      const std::size_t complete = CompleteUtf8Length(cut_);
      if (complete != 0) cell_.Add(std::string_view(cut_).substr(0, complete));
      cut_.erase(0, complete);
    }
    const std::size_t complete = CompleteUtf8Length(bytes);
    if (complete != 0) cell_.Add(bytes.substr(0, complete));
    cut_.assign(bytes.substr(complete));
  }

  CodeCellStream cell_;
  std::string cut_;  // the start of a character that the last piece cut
  std::string text_;
  bool cr_pending_ = false;
};

// Input of a read buffer's size or more is no echo: as for a table's long
// cell, its code column holds the ten digits or nothing.
std::string_view Echo(std::string_view input) {
  return input.size() < kBufferSize ? input : std::string_view();
}

}  // namespace

void JudgeArguments(const std::vector<std::string>& codes, RecordWriter& writer,
                    CliContext& context) {
  for (const std::string& code : codes) {
    if (context.out.Stopped()) return;
    writer.Record(Echo(code), context.judge.Judge(code));
  }
}

void JudgeWholeLines(std::string_view lines, RecordWriter& writer,
                     CodeJudge& judge) {
  while (!lines.empty()) {
    const void* newline = std::memchr(lines.data(), '\n', lines.size());
    const std::size_t end =
        newline == nullptr
            ? lines.size()
            : static_cast<std::size_t>(static_cast<const char*>(newline) -
                                       lines.data());
    const std::string_view code = WithoutCr(lines.substr(0, end));
    writer.Record(code, judge.JudgeLine(code));
    lines.remove_prefix(end == lines.size() ? end : end + 1);
  }
}

RunEnd JudgeLines(InputBytes& input, std::string_view input_name,
                  RecordWriter& writer, CliContext& context) {
  std::vector<char> buffer(kBufferSize);
  std::size_t held = 0;    // bytes of an unfinished line at the front
  bool streaming = false;  // inside a line too long to hold
  LongLine long_line;
  const auto finish_long_line = [&] {
    writer.Record({}, context.judge.JudgeLine(long_line.Finish()));
    streaming = false;
  };
  std::string error;
  for (;;) {
    if (context.out.Stopped()) return RunEnd::kDone;
    const std::ptrdiff_t got =
        input.Read(buffer.data() + held, buffer.size() - held, error);
    if (got < 0) {
      context.errors.Report(input_name, error);
      return RunEnd::kInputError;
    }
    if (got == 0) break;
    const std::string_view data(buffer.data(),
                                held + static_cast<std::size_t>(got));
    std::size_t start = 0;
    if (streaming) {
      const std::size_t end = data.find('\n');
      if (end == std::string_view::npos) {
        long_line.Add(data);
        held = 0;
        continue;
      }
      long_line.Add(data.substr(0, end));
      finish_long_line();
      start = end + 1;
    }
    const std::size_t last_newline = data.rfind('\n');
    if (last_newline != std::string_view::npos && last_newline >= start) {
      JudgeWholeLines(data.substr(start, last_newline + 1 - start), writer,
                      context.judge);
      start = last_newline + 1;
    }
    const std::string_view rest = data.substr(start);
    if (rest.size() == buffer.size()) {
      // Too long to hold: it is judged as it streams through.
      streaming = true;
      long_line.Add(rest);
      held = 0;
    } else {
      std::memmove(buffer.data(), rest.data(), rest.size());
      held = rest.size();
    }
    if (input.Interactive()) context.out.Flush();
  }
  if (streaming) {
    // A CR held back ends the last line, as it would end any other.
    finish_long_line();
  } else if (held != 0) {
    JudgeWholeLines(std::string_view(buffer.data(), held), writer,
                    context.judge);
  }
  return RunEnd::kDone;
}

}  // namespace zelvora::cli
