#include "cli/code_lines.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::cli {
namespace {

constexpr std::size_t kBufferSize = kReadChunkSize;

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void JudgeArguments(const std::vector<std::string>& codes, RecordWriter& writer,
                    CliContext& context) {
  for (const std::string& code : codes) {
    if (context.out.Stopped()) return;
    writer.Record(code, context.judge.Judge(code));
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
  std::size_t held = 0;     // bytes of an unfinished line at the front
  bool streaming = false;   // inside a line too long to hold
  bool cr_pending = false;  // a streamed line's last byte so far was CR
  // A piece of a streamed line that does not end it. A last CR is held
  // back: it may turn out to end the line.
  const auto stream_on = [&](std::string_view piece) {
    if (cr_pending) writer.CodePiece("\r");
    cr_pending = !piece.empty() && piece.back() == '\r';
    writer.CodePiece(cr_pending ? piece.substr(0, piece.size() - 1) : piece);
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
        stream_on(data);
        held = 0;
        continue;
      }
      const std::string_view last_piece = data.substr(0, end);
      if (cr_pending && !last_piece.empty()) writer.CodePiece("\r");
      writer.CodePiece(WithoutCr(last_piece));
      writer.FinishRecord(context.judge.Judge({}, /*cut_short=*/true));
      streaming = cr_pending = false;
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
      // Too long to hold: what has come of the line goes out now.
      writer.BeginCode();
      streaming = true;
      stream_on(rest);
      held = 0;
    } else {
      std::memmove(buffer.data(), rest.data(), rest.size());
      held = rest.size();
    }
    if (input.Interactive()) context.out.Flush();
  }
  if (streaming) {
    // A CR held back ends the last line, as it would end any other.
    writer.FinishRecord(context.judge.Judge({}, /*cut_short=*/true));
  } else if (held != 0) {
    JudgeWholeLines(std::string_view(buffer.data(), held), writer,
                    context.judge);
  }
  return RunEnd::kDone;
}

}  // namespace zelvora::cli
