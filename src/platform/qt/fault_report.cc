#include "platform/qt/fault_report.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zelvora::qt {

namespace {

// The copy's environment names its parent, so that a variable that merely
// happens to be set never starts the report mode.
constexpr std::string_view kReportVariable = "ZELVORA_FAULT_REPORT";
constexpr std::string_view kOwnerVariable = "ZELVORA_FAULT_OWNER";
constexpr int kReportExitCode = 1;
constexpr std::size_t kSignalStackSize = std::size_t{64} * 1024;
constexpr std::array<int, 4> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The signal handlers reach the installed report through this, and nothing
// else.
std::atomic<const FaultReport*> g_installed{nullptr};

extern "C" void OnFault(int /*signal_number*/) {
  const FaultReport* report = g_installed.load();
  if (report == nullptr) _exit(kReportExitCode);
  report->Report();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix &&
         text.size() > prefix.size() && text[prefix.size()] == '=';
}

unsigned long long VariableNumber(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || *value == '\0') return 0;
  char* end = nullptr;
  const unsigned long long number = std::strtoull(value, &end, 10);
  return *end == '\0' ? number : 0;
}

}  // namespace

FaultReport::FaultReport() { SetOwnerWindow(0); }

FaultReport::~FaultReport() { Remove(); }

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
  environment_.push_back(std::string(kReportVariable) + "=" +
                         std::to_string(getpid()));
  environment_pointers_.clear();
  for (std::string& entry : environment_) {
    environment_pointers_.push_back(entry.data());
  }
  environment_pointers_.push_back(owner_entry_.data());
  environment_pointers_.push_back(nullptr);

  signal_stack_.assign(kSignalStackSize, 0);
  stack_t stack{};
  stack.ss_sp = signal_stack_.data();
  stack.ss_size = signal_stack_.size();
  sigaltstack(&stack, nullptr);

  g_installed.store(this);
  struct sigaction action {};
  action.sa_handler = OnFault;
  sigemptyset(&action.sa_mask);
  // A fault inside the handler takes the default action: no loop, no hang.
  action.sa_flags = static_cast<int>(SA_ONSTACK | SA_RESETHAND);
  for (const int signal_number : kFaultSignals) {
    sigaction(signal_number, &action, nullptr);
  }
  installed_ = true;
}

void FaultReport::Remove() {
  if (!installed_) return;
  for (const int signal_number : kFaultSignals) {
    std::signal(signal_number, SIG_DFL);
  }
  g_installed.store(nullptr);
  installed_ = false;
}

void FaultReport::SetOwnerWindow(WId window) {
  std::snprintf(owner_entry_.data(), owner_entry_.size(), "%.*s=%llu",
                static_cast<int>(kOwnerVariable.size()), kOwnerVariable.data(),
                static_cast<unsigned long long>(window));
}

void FaultReport::Report() const {
  const pid_t child = _Fork();
  if (child == 0) {
    // The copy starts with no signal blocked, whatever the handler blocks.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    char program_name[] = "zelvora";
    char* arguments[] = {program_name, nullptr};
    execve("/proc/self/exe", arguments, environment_pointers_.data());
    _exit(kReportExitCode);
  }
  if (child > 0) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
  }
  _exit(kReportExitCode);
}

bool FaultReport::IsReportProcess() {
  const unsigned long long parent = VariableNumber(kReportVariable);
  return parent != 0 && parent == static_cast<unsigned long long>(getppid());
}

WId FaultReport::ReportOwner() {
  return static_cast<WId>(VariableNumber(kOwnerVariable));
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
