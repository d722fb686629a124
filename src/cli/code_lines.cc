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

RunEnd JudgeLines(InputBytes& input, std::string_view input_name,
                  RecordWriter& writer, CliContext& context) {
  std::vector<char> buffer(kBufferSize);
  std::size_t held = 0;     // bytes of an unfinished line at the front
  bool streaming = false;   // inside a line too long to hold
  bool cr_pending = false;  // a streamed line's last byte so far was CR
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
    for (;;) {
      const char* newline = static_cast<const char*>(
          std::memchr(data.data() + start, '\n', data.size() - start));
      if (newline == nullptr) break;
      const std::size_t end = static_cast<std::size_t>(newline - data.data());
      const std::string_view line = data.substr(start, end - start);
      if (streaming) {
        if (cr_pending && !line.empty()) writer.CodePiece("\r");
        writer.CodePiece(WithoutCr(line));
        writer.FinishRecord(context.judge.Judge({}, /*cut_short=*/true));
        streaming = cr_pending = false;
      } else {
        const std::string_view code = WithoutCr(line);
        writer.Record(code, context.judge.Judge(code));
      }
      start = end + 1;
    }
    const std::string_view rest = data.substr(start);
    if (streaming || rest.size() == buffer.size()) {
      // Too long to hold: what has come of the line goes out now, but for a
      // last CR, which may turn out to end the line.
      if (!streaming) writer.BeginCode();
      if (cr_pending) writer.CodePiece("\r");
      cr_pending = !rest.empty() && rest.back() == '\r';
      writer.CodePiece(cr_pending ? rest.substr(0, rest.size() - 1) : rest);
      streaming = true;
      held = 0;
    } else {
      std::memmove(buffer.data(), rest.data(), rest.size());
      held = rest.size();
    }
  }
  if (streaming) {
    if (cr_pending) writer.CodePiece("\r");
    writer.FinishRecord(context.judge.Judge({}, /*cut_short=*/true));
  } else if (held != 0) {
    const std::string_view code =
        WithoutCr(std::string_view(buffer.data(), held));
    writer.Record(code, context.judge.Judge(code));
  }
  return RunEnd::kDone;
}

}  // namespace zelvora::cli
