// Win32 back end: the dialog-manager operations.
#include "platform/win32/win32_dialog_platform.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>
// clang-format on

#include "platform/win32/base/text_codec.h"

namespace zelvora::win32 {

namespace {

HWND Hwnd(WindowHandle window) { return static_cast<HWND>(window); }

// Null stays null: ShellExecute takes a null pointer for "none".
std::wstring WideOrEmpty(const char* text) {
  return text == nullptr ? std::wstring() : ToWide(CP_UTF8, text);
}

const wchar_t* PointerOrNull(const char* text, const std::wstring& wide) {
  return text == nullptr ? nullptr : wide.c_str();
}

}  // namespace

void Win32DialogPlatform::InitCommonControls() { ::InitCommonControls(); }

WindowRect Win32DialogPlatform::GetWindowRect(WindowHandle window) {
  RECT rect{};
  ::GetWindowRect(Hwnd(window), &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

std::int32_t Win32DialogPlatform::GetSystemMetrics(int index) {
  return ::GetSystemMetrics(index);
}

void Win32DialogPlatform::SetWindowPos(WindowHandle window,
                                       WindowHandle insert_after,
                                       std::int32_t x, std::int32_t y,
                                       std::int32_t cx, std::int32_t cy,
                                       std::uint32_t flags) {
  ::SetWindowPos(Hwnd(window), Hwnd(insert_after), x, y, cx, cy, flags);
}

void Win32DialogPlatform::SetDlgItemTextA(WindowHandle dialog, int id,
                                          std::string_view text,
                                          TextEncoding encoding) {
  const unsigned code_page =
      encoding == TextEncoding::kCp1251 ? kCp1251 : CP_ACP;
  ::SetDlgItemTextW(Hwnd(dialog), id, ToWide(code_page, text).c_str());
}

std::string Win32DialogPlatform::GetDlgItemTextA(WindowHandle dialog, int id,
                                                 int capacity) {
  if (capacity <= 0) {
    return {};
  }
  // The capacity counts characters, the end-of-text mark included, so the
  // code text is the field's first capacity - 1 characters.
  std::wstring text(static_cast<std::size_t>(capacity), L'\0');
  const UINT length =
      ::GetDlgItemTextW(Hwnd(dialog), id, text.data(), capacity);
  text.resize(length);
  return FromWide(kCp1251, text);
}

WindowHandle Win32DialogPlatform::GetDlgItem(WindowHandle dialog, int id) {
  return ::GetDlgItem(Hwnd(dialog), id);
}

void Win32DialogPlatform::SetFocus(WindowHandle window) {
  ::SetFocus(Hwnd(window));
}

void Win32DialogPlatform::EndDialog(WindowHandle dialog, std::intptr_t result) {
  ::EndDialog(Hwnd(dialog), result);
}

void Win32DialogPlatform::PostQuitMessage(int exit_code) {
  ::PostQuitMessage(exit_code);
}

void Win32DialogPlatform::ShellExecuteA(WindowHandle owner, const char* verb,
                                        const char* file,
                                        const char* parameters,
                                        const char* directory,
                                        int show_command) {
  // The handler of an address may be a shell extension that needs COM on
  // this thread. Initialised once, never undone: the process ends with
  // ExitProcess.
  if (!com_initialized_) {
    com_initialized_ = true;
    ::CoInitializeEx(nullptr,
                     COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  }
  const std::wstring wide_verb = WideOrEmpty(verb);
  const std::wstring wide_file = WideOrEmpty(file);
  const std::wstring wide_parameters = WideOrEmpty(parameters);
  const std::wstring wide_directory = WideOrEmpty(directory);
  ::ShellExecuteW(Hwnd(owner), PointerOrNull(verb, wide_verb),
                  PointerOrNull(file, wide_file),
                  PointerOrNull(parameters, wide_parameters),
                  PointerOrNull(directory, wide_directory), show_command);
}

}  // namespace zelvora::win32
