// Win32 back end: the process services and the two procedure trampolines.
#include "platform/win32/win32_process_platform.h"

#include <windows.h>

#include "app/failure_boundary.h"
#include "platform/win32/base/text_codec.h"
#if ZELVORA_TEST_HOOKS
#include "platform/win32/test_hooks.h"
#endif

namespace zelvora::win32 {

namespace {

HWND Hwnd(WindowHandle window) { return static_cast<HWND>(window); }
HINSTANCE Instance(InstanceHandle instance) {
  return static_cast<HINSTANCE>(instance);
}

// What the dialog procedure trampoline needs, handed over through the real
// lParam of WM_INITDIALOG and kept in the dialog's DWLP_USER slot.
struct DialogContext {
  Win32ProcessPlatform* platform;
  DialogProcedure* procedure;
  LParam init_param;
};

// The dialog manager hands the context over as an integer: the lParam of
// WM_INITDIALOG, then the dialog's DWLP_USER slot.
DialogContext* ContextOf(LONG_PTR value) {
  return reinterpret_cast<DialogContext*>(  // NOLINT(performance-no-int-to-ptr)
      value);
}

// The program's icon (resource 1, res/program_resources.rc) in the title bar
// and in the Alt+Tab list, at the sizes the system asks for: a dialog box
// otherwise shows the system's default. Shared icons, which the system frees.
void ShowProgramIcon(HWND dialog) {
  struct IconKind {
    WPARAM kind;
    int width_metric, height_metric;
  };
  constexpr IconKind kKinds[] = {{ICON_BIG, SM_CXICON, SM_CYICON},
                                 {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
  HINSTANCE module = ::GetModuleHandleW(nullptr);
  for (const IconKind& kind : kKinds) {
    HANDLE icon =
        ::LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON,
                     ::GetSystemMetrics(kind.width_metric),
                     ::GetSystemMetrics(kind.height_metric), LR_SHARED);
    if (icon != nullptr) {
      ::SendMessageW(dialog, WM_SETICON, kind.kind,
                     reinterpret_cast<LPARAM>(icon));
    }
  }
}

INT_PTR CALLBACK DialogTrampoline(HWND dialog, UINT message, WPARAM wparam,
                                  LPARAM lparam) {
  DialogContext* context = ContextOf(::GetWindowLongPtrW(dialog, DWLP_USER));
  LParam forwarded = lparam;
  if (message == WM_INITDIALOG) {
    context = ContextOf(lparam);
    ::SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    forwarded = context->init_param;
    ShowProgramIcon(dialog);
  }
  if (context == nullptr) {
    return FALSE;
  }
  try {
#if ZELVORA_TEST_HOOKS
    RunTestHook(dialog, message, wparam);
#endif
    return context->procedure->HandleMessage(dialog, message, wparam, forwarded)
               ? TRUE
               : FALSE;
  } catch (...) {
    // A failure must not unwind into user32, whose frames the C++ runtime
    // cannot cross. The place of a raised failure is not known here.
    HandOverCurrentFailure(context->platform->Trap(), 0);
  }
}

LRESULT CALLBACK WindowTrampoline(HWND window, UINT message, WPARAM wparam,
                                  LPARAM lparam) {
  Win32ProcessPlatform* platform = Win32ProcessPlatform::Current();
  WindowProcedure* procedure =
      platform == nullptr ? nullptr : platform->ApplicationWindowProcedure();
  if (procedure == nullptr) {
    return ::DefWindowProcA(window, message, wparam, lparam);
  }
  try {
    return procedure->HandleMessage(window, message, wparam, lparam);
  } catch (...) {
    HandOverCurrentFailure(platform->Trap(), 0);
  }
}

// The template name as the wide call takes it: a resource number stays a
// number (MAKEINTRESOURCE), a name is widened.
class ResourceName {
 public:
  explicit ResourceName(const char* name)
      : number_(IS_INTRESOURCE(name) ? name : nullptr),
        wide_(number_ == nullptr ? ToWide(CP_ACP, name) : std::wstring()) {}
  const wchar_t* Get() const {
    return number_ != nullptr ? reinterpret_cast<const wchar_t*>(number_)
                              : wide_.c_str();
  }

 private:
  const char* number_;
  std::wstring wide_;
};

}  // namespace

Win32ProcessPlatform* Win32ProcessPlatform::current_ = nullptr;

Win32ProcessPlatform::Win32ProcessPlatform() { current_ = this; }

Win32ProcessPlatform::~Win32ProcessPlatform() {
  InstallFailureTrap(nullptr);
  current_ = nullptr;
}

InstanceHandle Win32ProcessPlatform::GetModuleHandleA(const char* module_name) {
  return ::GetModuleHandleA(module_name);
}

std::uint16_t Win32ProcessPlatform::RegisterClassA(
    const WindowClassRecord& record) {
  WNDCLASSA window_class{};
  window_class.style = record.style;
  window_class.lpfnWndProc = &WindowTrampoline;
  window_class.cbClsExtra = record.class_extra_bytes;
  window_class.cbWndExtra = record.window_extra_bytes;
  window_class.hInstance = Instance(record.instance);
  window_class.hIcon = static_cast<HICON>(record.icon);
  window_class.hCursor = static_cast<HCURSOR>(record.cursor);
  window_class.hbrBackground = static_cast<HBRUSH>(record.background_brush);
  window_class.lpszMenuName = record.menu_name;
  window_class.lpszClassName = record.class_name;
  window_procedure_ = record.window_procedure;
  return ::RegisterClassA(&window_class);
}

void Win32ProcessPlatform::DialogBoxParamA(
    InstanceHandle instance, const char* template_name, WindowHandle owner,
    DialogProcedure& procedure, LParam init_param, DialogEnded ended) {
  DialogContext context{this, &procedure, init_param};
  const ResourceName name(template_name);
  // The modal loop blocks; the program goes on once the dialog is gone.
  ended(::DialogBoxParamW(Instance(instance), name.Get(), Hwnd(owner),
                          &DialogTrampoline,
                          reinterpret_cast<LPARAM>(&context)));
}

bool Win32ProcessPlatform::UnregisterClassA(const char* class_name,
                                            InstanceHandle instance) {
  return ::UnregisterClassA(class_name, Instance(instance)) != FALSE;
}

std::intptr_t Win32ProcessPlatform::DefWindowProcA(WindowHandle window,
                                                   std::uint32_t message,
                                                   WParam wparam,
                                                   LParam lparam) {
  return ::DefWindowProcA(Hwnd(window), message, wparam, lparam);
}

void Win32ProcessPlatform::PostQuitMessage(int exit_code) {
  ::PostQuitMessage(exit_code);
}

std::string Win32ProcessPlatform::LoadStringA(InstanceHandle instance,
                                              std::uint32_t id, int capacity) {
  // A capacity of 0 would ask LoadStringW for a pointer instead of a copy.
  if (capacity <= 0) {
    return {};
  }
  std::wstring text(static_cast<std::size_t>(capacity), L'\0');
  const int length =
      ::LoadStringW(Instance(instance), id, text.data(), capacity);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return FromWide(kCp1251, text);
}

void Win32ProcessPlatform::MessageBoxA(WindowHandle owner,
                                       std::string_view text,
                                       std::string_view caption,
                                       std::uint32_t style,
                                       MessageBoxClosed closed) {
  closed(::MessageBoxW(Hwnd(owner), ToWide(kCp1251, text).c_str(),
                       ToWide(kCp1251, caption).c_str(), style));
}

void Win32ProcessPlatform::ExitProcess(std::uint32_t exit_code) {
  ::ExitProcess(exit_code);
}

void Win32ProcessPlatform::InstallFailureTrap(FailureTrap* trap) {
  trap_ = trap;
  fault_handler_.Install(trap);
}

}  // namespace zelvora::win32
