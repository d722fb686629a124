// Win32 back end: processor faults made into failures.
#include "platform/win32/fault_handler.h"

#include <array>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "platform/win32/base/text_codec.h"

namespace zelvora::win32 {

namespace {

struct FaultKind {
  DWORD code;
  int runtime_error_number;
  const char* message;
};

constexpr int kOtherFaultNumber = 255;

constexpr std::array<FaultKind, 14> kFaultKinds{{
    {EXCEPTION_ACCESS_VIOLATION, 216, "Access violation"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, 200, "Division by zero"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, 200, "Floating point division by zero"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, 201, "Range check error"},
    {EXCEPTION_STACK_OVERFLOW, 202, "Stack overflow"},
    {EXCEPTION_FLT_OVERFLOW, 205, "Floating point overflow"},
    {EXCEPTION_FLT_UNDERFLOW, 206, "Floating point underflow"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, 206, "Floating point denormal operand"},
    {EXCEPTION_FLT_INVALID_OPERATION, 207, "Invalid floating point operation"},
    {EXCEPTION_FLT_INEXACT_RESULT, 207, "Inexact floating point result"},
    {EXCEPTION_FLT_STACK_CHECK, 207, "Floating point stack check"},
    {EXCEPTION_INT_OVERFLOW, 215, "Arithmetic overflow"},
    {EXCEPTION_PRIV_INSTRUCTION, 218, "Privileged instruction"},
    {STATUS_CONTROL_C_EXIT, 217, "Control-C hit"},
}};

const FaultKind* KindOf(DWORD code) {
  for (const FaultKind& kind : kFaultKinds) {
    if (kind.code == code) {
      return &kind;
    }
  }
  return nullptr;
}

// Status codes of severity "error" raised by the system, as opposed to the
// codes that programs and runtimes raise for their own purposes.
bool IsSystemError(DWORD code) { return (code & 0xF0000000u) == 0xC0000000u; }

HMODULE ModuleHolding(const void* address) {
  HMODULE module = nullptr;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module)) {
    return nullptr;
  }
  return module;
}

// The report needs far less than this; the thread's own stack may have none
// left when the fault is a stack overflow.
constexpr SIZE_T kReportStackSize = 256 * 1024;

}  // namespace

FaultHandler* FaultHandler::active_ = nullptr;

int RuntimeErrorNumberOf(std::uint32_t exception_code) {
  const FaultKind* kind = KindOf(exception_code);
  return kind == nullptr ? kOtherFaultNumber : kind->runtime_error_number;
}

FaultHandler::~FaultHandler() { Install(nullptr); }

void FaultHandler::Install(FailureTrap* trap) {
  if (trap != nullptr && trap_ == nullptr) {
    Start();
  } else if (trap == nullptr && trap_ != nullptr) {
    Stop();
  }
  trap_ = trap;
}

void FaultHandler::Start() {
  active_ = this;
  own_module_ =
      ModuleHolding(reinterpret_cast<const void*>(&RuntimeErrorNumberOf));
  thread_id_ = ::GetCurrentThreadId();
  // The report's own stack. Without it (a thread that cannot become a fiber)
  // the report runs on the faulting stack.
  converted_thread_ = ::ConvertThreadToFiber(nullptr) != nullptr;
  if (converted_thread_) {
    report_fiber_ = ::CreateFiber(kReportStackSize, &ReportOnOwnStack, this);
  }
  vectored_handler_ = ::AddVectoredExceptionHandler(1, &OnVectoredException);
  previous_filter_ = ::SetUnhandledExceptionFilter(&OnUnhandledException);
}

void FaultHandler::Stop() {
  if (vectored_handler_ != nullptr) {
    ::RemoveVectoredExceptionHandler(vectored_handler_);
    vectored_handler_ = nullptr;
  }
  ::SetUnhandledExceptionFilter(previous_filter_);
  // A report that came here through a fault runs on the report fiber, which
  // must outlive it: the process ends right after.
  if (!reporting_) {
    if (report_fiber_ != nullptr) {
      ::DeleteFiber(report_fiber_);
    }
    if (converted_thread_) {
      ::ConvertFiberToThread();
    }
    report_fiber_ = nullptr;
    converted_thread_ = false;
  }
  active_ = nullptr;
}

LONG FaultHandler::Handle(const EXCEPTION_RECORD& record, bool last_chance) {
  if (trap_ == nullptr) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const void* address = record.ExceptionAddress;
  const HMODULE module = ModuleHolding(address);
  // First chance: only faults of the program's own code, which has no frame
  // handlers of its own. System code may fault on purpose and handle it.
  if (!last_chance &&
      (!IsSystemError(record.ExceptionCode) || module != own_module_)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const auto raw_address = reinterpret_cast<std::uintptr_t>(address);
  fault_.code = record.ExceptionCode;
  fault_.in_module = module != nullptr;
  fault_.module_offset =
      module == nullptr
          ? raw_address
          : raw_address - reinterpret_cast<std::uintptr_t>(module);
  if (!reporting_ && report_fiber_ != nullptr &&
      ::GetCurrentThreadId() == thread_id_) {
    reporting_ = true;
    ::SwitchToFiber(report_fiber_);  // does not come back
  }
  reporting_ = true;
  Report();
}

void FaultHandler::Report() {
  std::string message;
  // A memory-access failure at an address that lies in no module has a
  // message of its own in the string table; no message is ever shown.
  if (fault_.code == EXCEPTION_ACCESS_VIOLATION && !fault_.in_module) {
    wchar_t text[256];
    const int length =
        ::LoadStringW(own_module_, kAccessViolationTextId, text, 256);
    message = FromWide(
        kCp1251, std::wstring_view(
                     text, static_cast<std::size_t>(length > 0 ? length : 0)));
  } else {
    const FaultKind* kind = KindOf(fault_.code);
    message = kind == nullptr ? "External exception" : kind->message;
  }
  trap_->OnFailure(
      EPlatformFault(RuntimeErrorNumberOf(fault_.code), std::move(message)),
      fault_.module_offset);
  // Not reached: the trap ends the process. The compiler cannot see that
  // through the virtual call.
  std::abort();
}

LONG CALLBACK FaultHandler::OnVectoredException(EXCEPTION_POINTERS* pointers) {
  return active_ == nullptr
             ? EXCEPTION_CONTINUE_SEARCH
             : active_->Handle(*pointers->ExceptionRecord, false);
}

LONG WINAPI FaultHandler::OnUnhandledException(EXCEPTION_POINTERS* pointers) {
  return active_ == nullptr ? EXCEPTION_CONTINUE_SEARCH
                            : active_->Handle(*pointers->ExceptionRecord, true);
}

void CALLBACK FaultHandler::ReportOnOwnStack(void* handler) {
  static_cast<FaultHandler*>(handler)->Report();
}

}  // namespace zelvora::win32
