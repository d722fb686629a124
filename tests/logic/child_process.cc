#include "child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelvora::fakes {

namespace {

constexpr unsigned kChildSeconds = 10;
constexpr int kReturnedExitCode = 120;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos;
       end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

ChildRun RunInChildProcess(CallLog& log, const std::function<void()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) {
    std::perror("pipe");
    std::abort();
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::perror("fork");
    std::abort();
  }
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(kChildSeconds);
    log.StreamTo(fds[1]);
    body();
    log.Record("<returned without ending the process>");
    ::_exit(kReturnedExitCode);
  }
  ::close(fds[1]);
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);

  ChildRun run;
  run.calls = SplitLines(output);
  if (WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
    run.ending = "exited with " + std::to_string(run.exit_code);
  } else if (WIFSIGNALED(status)) {
    run.ending = "killed by signal " + std::to_string(WTERMSIG(status));
  } else {
    run.ending = "ended oddly";
  }
  return run;
}

}  // namespace zelvora::fakes
