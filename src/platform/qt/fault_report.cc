#include "platform/qt/fault_report.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/report_texts.h"

namespace zelvora::qt {

namespace {

// The copy's environment names the descriptor of its end of the socket; the
// window the report stands over comes with it.
constexpr std::string_view kReportVariable = "ZELVORA_FAULT_REPORT";
constexpr std::string_view kOwnerVariable = "ZELVORA_FAULT_OWNER";
constexpr int kReportExitCode = 1;
constexpr int kExecFailedExitCode = 127;
constexpr std::size_t kSignalStackSize = std::size_t{64} * 1024;
constexpr std::array<int, 4> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The copy asks, the waiting process answers: one byte each.
constexpr char kCopyAsks = 'R';
constexpr char kParentAnswers = 'Y';
// The waiting process answers at once; the bound only matters for a socket
// that someone else hands a fresh start.
constexpr int kAnswerTimeoutMs = 5000;

// What standard error gets when the copy cannot show the report.
constexpr std::string_view kReportLine = "zelvora: " ZELVORA_FAILURE_TEXT "\n";

// The signal handlers reach the installed report through this, and nothing
// else.
std::atomic<FaultReport*> g_installed{nullptr};

extern "C" void OnFaultSignal(int /*signal_number*/) {
  FaultReport* report = g_installed.load();
  if (report == nullptr) _exit(kReportExitCode);
  report->OnFault();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix &&
         text.size() > prefix.size() && text[prefix.size()] == '=';
}

// A variable's value as a whole decimal number; -1 when it is absent or not
// one.
long long VariableNumber(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || *value < '0' || *value > '9') return -1;
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(value, &end, 10);
  return *end == '\0' && errno == 0 ? number : -1;
}

// Async-signal-safe: `number` in decimal at `out`, ended with a zero.
void WriteDecimal(char* out, const char* end, int number) {
  char digits[16];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0 && count < static_cast<int>(sizeof digits));
  while (count > 0 && out + 1 < end) *out++ = digits[--count];
  *out = '\0';
}

bool TransferByte(int descriptor, char* byte, bool send) {
  for (;;) {
    const ssize_t done =
        send ? write(descriptor, byte, 1) : read(descriptor, byte, 1);
    if (done == 1) return true;
    if (done == -1 && errno == EINTR) continue;
    return false;
  }
}

[[noreturn]] void WriteReportLineAndExit() {
  const ssize_t written =
      write(STDERR_FILENO, kReportLine.data(), kReportLine.size());
  static_cast<void>(written);
  _exit(kReportExitCode);
}

bool SameExecutable(pid_t other) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/exe", static_cast<int>(other));
  struct stat own {};
  struct stat theirs {};
  return stat("/proc/self/exe", &own) == 0 && stat(path, &theirs) == 0 &&
         own.st_dev == theirs.st_dev && own.st_ino == theirs.st_ino;
}

// The copy's question, and the answer of a parent that waits for it.
bool ParentAnswers(int channel) {
  char byte = kCopyAsks;
  if (!TransferByte(channel, &byte, true)) return false;
  pollfd ready{channel, POLLIN, 0};
  int polled = 0;
  do {
    polled = poll(&ready, 1, kAnswerTimeoutMs);
  } while (polled == -1 && errno == EINTR);
  return polled == 1 && TransferByte(channel, &byte, false) &&
         byte == kParentAnswers;
}

}  // namespace

FaultReport::FaultReport() { SetOwnerWindow(0); }

FaultReport::~FaultReport() {
  Remove();
  // Handlers left behind by a report find none and end the process.
  FaultReport* self = this;
  g_installed.compare_exchange_strong(self, nullptr);
}

void FaultReport::Install() {
  if (installed_) return;
  // Everything the handler needs is made here: it allocates nothing.
  environment_.clear();
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (StartsWith(text, kReportVariable) || StartsWith(text, kOwnerVariable)) {
      continue;
    }
    environment_.emplace_back(text);
  }
  environment_pointers_.clear();
  for (std::string& entry : environment_) {
    environment_pointers_.push_back(entry.data());
  }
  environment_pointers_.push_back(owner_entry_.data());
  environment_pointers_.push_back(channel_entry_.data());
  environment_pointers_.push_back(nullptr);
  std::snprintf(channel_entry_.data(), channel_entry_.size(),
                "%.*s=", static_cast<int>(kReportVariable.size()),
                kReportVariable.data());
  InstallHandlers();
  installed_ = true;
}

void FaultReport::InstallHandlers() {
  if (handlers_installed_) return;
  signal_stack_.assign(kSignalStackSize, 0);
  stack_t stack{};
  stack.ss_sp = signal_stack_.data();
  stack.ss_size = signal_stack_.size();
  sigaltstack(&stack, nullptr);

  g_installed.store(this);
  struct sigaction action {};
  action.sa_handler = OnFaultSignal;
  sigemptyset(&action.sa_mask);
  // A fault while a handler runs, in the handler itself or sent from
  // outside, comes back to it and ends the process: no loop, no hang, no
  // second report.
  action.sa_flags = static_cast<int>(SA_ONSTACK | SA_NODEFER);
  for (const int signal_number : kFaultSignals) {
    sigaction(signal_number, &action, nullptr);
  }
  handlers_installed_ = true;
}

void FaultReport::Remove() {
  installed_ = false;
  // After a report only the end steps run: a fault among them ends the
  // process as the report would.
  if (!handlers_installed_ || reporting_.load()) return;
  for (const int signal_number : kFaultSignals) {
    std::signal(signal_number, SIG_DFL);
  }
  g_installed.store(nullptr);
  handlers_installed_ = false;
}

void FaultReport::SetOwnerWindow(WId window) {
  std::snprintf(owner_entry_.data(), owner_entry_.size(), "%.*s=%llu",
                static_cast<int>(kOwnerVariable.size()), kOwnerVariable.data(),
                static_cast<unsigned long long>(window));
}

void FaultReport::ReportStarted() {
  reporting_.store(true);
  InstallHandlers();
}

void FaultReport::OnFault() {
  if (reporting_.exchange(true)) _exit(kReportExitCode);
  Report();
}

void FaultReport::Report() {
  const pid_t parent = getpid();
  int channel[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
    WriteReportLineAndExit();
  }
  const pid_t child = _Fork();
  if (child == 0) StartCopy(parent, channel[1]);
  close(channel[1]);
  if (child < 0) WriteReportLineAndExit();
  char byte = 0;
  if (!TransferByte(channel[0], &byte, false) || byte != kCopyAsks) {
    // The copy did not start, or ended before it asked.
    WriteReportLineAndExit();
  }
  byte = kParentAnswers;
  TransferByte(channel[0], &byte, true);
  int status = 0;
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  // The copy ends with 1 once its report is closed, or once a fault ends it;
  // anything else means the report did not get to the screen.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != kReportExitCode) {
    WriteReportLineAndExit();
  }
  _exit(kReportExitCode);
}

void FaultReport::StartCopy(pid_t parent, int channel) {
  // The copy ends with this process; had it ended before the request took
  // effect, the copy would be another's child by now.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(kReportExitCode);
  // The copy starts with no signal blocked, whatever the handler blocks.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Only the copy's end of the socket survives the start, under the number
  // its environment names.
  fcntl(channel, F_SETFD, 0);
  char* number = channel_entry_.data() + kReportVariable.size() + 1;
  WriteDecimal(number, channel_entry_.data() + channel_entry_.size(), channel);
  char program_name[] = "zelvora";
  char* arguments[] = {program_name, nullptr};
  execve("/proc/self/exe", arguments, environment_pointers_.data());
  _exit(kExecFailedExitCode);
}

bool FaultReport::IsReportProcess() {
  const long long number = VariableNumber(kReportVariable);
  if (number < 0 || number > INT32_MAX) return false;
  const int channel = static_cast<int>(number);
  struct stat info {};
  if (fstat(channel, &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
  // The socket must come from the parent itself...
  ucred peer{};
  socklen_t size = sizeof peer;
  const pid_t parent = getppid();
  if (getsockopt(channel, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
      peer.pid != parent || peer.uid != getuid()) {
    return false;
  }
  // ...which must be this same program, waiting for its copy and answering.
  const bool confirmed = SameExecutable(parent) && ParentAnswers(channel);
  close(channel);
  unsetenv(std::string(kReportVariable).c_str());
  return confirmed;
}

WId FaultReport::ReportOwner() {
  const long long window = VariableNumber(kOwnerVariable);
  return window > 0 ? static_cast<WId>(window) : 0;
}

#if ZELVORA_TEST_HOOKS
void RaiseTestFault() {
  const char* fault = std::getenv("ZELVORA_TEST_FAULT");
  if (fault == nullptr) return;
  if (std::strcmp(fault, "segv") == 0) std::raise(SIGSEGV);
  if (std::strcmp(fault, "fpe") == 0) std::raise(SIGFPE);
}
#endif

}  // namespace zelvora::qt
