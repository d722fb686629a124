// Win32 back end: the test-only fault trigger.
#include "platform/win32/test_hooks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "ui/command_id.h"
#include "ui/resource.h"

namespace zelvora::win32 {

namespace {

// Volatile, so that the compiler can prove nothing about these values and
// emits the faulting instructions as written.
volatile std::uintptr_t bad_address = 0x10;
volatile int zero = 0;
volatile int depth_limit = -1;
// Called through a pointer, so that the fault is raised inside the C
// runtime's DLL rather than in an inlined copy.
void* (*volatile fill)(void*, int, std::size_t) = &std::memset;

[[gnu::noinline]] int Recurse(int depth) {
  volatile char block[4096];
  block[0] = static_cast<char>(depth);
  if (depth == depth_limit) {
    return block[0];
  }
  return Recurse(depth + 1) + block[0];
}

}  // namespace

void RunTestHook(HWND dialog, UINT message, WPARAM wparam) {
  if (message != WM_COMMAND || CommandIdOf(wparam) != IDC_GO) {
    return;
  }
  wchar_t text[16] = {};
  ::GetDlgItemTextW(dialog, IDC_CODE, text, 16);
  // The bad address is an integer on purpose.
  // NOLINTBEGIN(performance-no-int-to-ptr)
  if (std::wcscmp(text, L"!av") == 0) {
    *reinterpret_cast<volatile int*>(bad_address) = 1;
  } else if (std::wcscmp(text, L"!div") == 0) {
    volatile int quotient = 1 / zero;
    (void)quotient;
  } else if (std::wcscmp(text, L"!stack") == 0) {
    Recurse(0);
  } else if (std::wcscmp(text, L"!crt") == 0) {
    fill(reinterpret_cast<void*>(bad_address), 0, 16);
  }
  // NOLINTEND(performance-no-int-to-ptr)
}

}  // namespace zelvora::win32
