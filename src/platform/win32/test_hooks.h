// Win32 back end: the test-only fault trigger. Built only with
// ZELVORA_TEST_HOOKS (the win32-testhooks preset); the shipped program has no
// such trigger.
//
// Provides: on "Go", when the input field holds one of the magic texts, a
// real processor fault inside the dialog procedure: "!av" a write to a bad
// address, "!div" an integer division by zero, "!stack" a stack overflow,
// "!crt" a bad memory access inside the C runtime's DLL (system code).
// Leaves out: everything else; any other text goes its ordinary way.
#ifndef ZELVORA_PLATFORM_WIN32_TEST_HOOKS_H_
#define ZELVORA_PLATFORM_WIN32_TEST_HOOKS_H_

#include <windows.h>

namespace zelvora::win32 {

void RunTestHook(HWND dialog, UINT message, WPARAM wparam);

}  // namespace zelvora::win32

#endif  // ZELVORA_PLATFORM_WIN32_TEST_HOOKS_H_
