// The Wine tests' hands and eyes: a small Windows console program that
// starts zelvora.exe, drives its dialog from outside as a user would (real
// keyboard and mouse input through SendInput) and prints what it sees.
//
// Usage: probe.exe STEP [ARG...] [-- STEP [ARG...]]...
// Each step prints "key=value" lines (UTF-8) on standard output; the driver
// (wine_e2e.py) checks them. Texts in arguments may carry {U+XXXX} escapes.
// Every wait is bounded; a step that cannot be done prints "error=..." and
// ends the probe with exit code 2.
//
// The stand-in browser: "probe.exe record-url FILE URL" appends URL and a
// line feed to FILE; the tests register it as the prefix's https handler.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 15000;
constexpr DWORD kPollMs = 25;

// ---------------------------------------------------------------- output --

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr,
                                         0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                        out.data(), size, nullptr, nullptr);
  return out;
}

// Control characters are escaped so that every value stays on its line.
std::string Printable(const std::wstring& text) {
  std::wstring escaped;
  for (wchar_t c : text) {
    if (c == L'\\') {
      escaped += L"\\\\";
    } else if (c < 0x20) {
      wchar_t code[8];
      std::swprintf(code, 8, L"\\x%02x", static_cast<unsigned>(c));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return Utf8(escaped);
}

void Print(const std::string& key, const std::string& value) {
  const std::string line = key + "=" + value + "\n";
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), line.data(),
              static_cast<DWORD>(line.size()), &written, nullptr);
}

[[noreturn]] void Fail(const std::string& what) {
  Print("error", what);
  ::ExitProcess(2);
}

// Arguments: "{U+XXXX}" stands for one UTF-16 unit, so that any text
// reaches the probe whatever the Unix locale does to a command line.
std::wstring Unescape(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, L"{U+") == 0 && i + 7 < text.size() &&
        text[i + 7] == L'}' &&
        text.find_first_not_of(L"0123456789ABCDEFabcdef", i + 3) == i + 7) {
      out += static_cast<wchar_t>(
          std::wcstoul(text.substr(i + 3, 4).c_str(), nullptr, 16));
      i += 7;
    } else {
      out += text[i];
    }
  }
  return out;
}

int Number(const std::wstring& text) {
  return static_cast<int>(std::wcstol(text.c_str(), nullptr, 0));
}

// --------------------------------------------------------------- windows --

struct State {
  PROCESS_INFORMATION process{};
  HWND dialog = nullptr;
};

struct FindData {
  DWORD process_id;        // 0: any process's
  const wchar_t* caption;  // nullptr: any
  HWND skip;
  HWND found;
  bool any_class = false;  // not only dialog boxes (#32770)
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM lparam) {
  auto* data = reinterpret_cast<FindData*>(lparam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  wchar_t class_name[64] = {};
  ::GetClassNameW(window, class_name, 64);
  if ((data->process_id != 0 && owner != data->process_id) ||
      window == data->skip || std::wcscmp(class_name, L"#32770") != 0 ||
      !::IsWindowVisible(window)) {
    return TRUE;
  }
  if (data->caption != nullptr) {
    wchar_t caption[256] = {};
    ::GetWindowTextW(window, caption, 256);
    // Trailing blanks aside: the installer's caption ends in one.
    std::wstring text(caption);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    if (text != data->caption) return TRUE;
  }
  data->found = window;
  return FALSE;
}

// Waits until `window` is the foreground window. A new window comes to the
// front by itself; only when it does not is it asked for, as a user's click
// would. Asking at once would activate it a second time, after its own
// initialisation, and the dialog manager would then move the focus.
bool WaitForeground(HWND window) {
  const ULONGLONG start = ::GetTickCount64();
  while (::GetForegroundWindow() != window) {
    const ULONGLONG waited = ::GetTickCount64() - start;
    if (waited >= kWaitMs) return false;
    if (waited >= kWaitMs / 3) ::SetForegroundWindow(window);
    ::Sleep(kPollMs);
  }
  return true;
}

// A visible dialog-class window of the process, other than `skip`.
HWND WaitForWindow(const State& state, const wchar_t* caption, HWND skip,
                   DWORD timeout_ms, bool any_class = false) {
  const ULONGLONG end = ::GetTickCount64() + timeout_ms;
  do {
    FindData data{state.process.dwProcessId, caption, skip, nullptr, any_class};
    ::EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&data));
    if (data.found != nullptr) return data.found;
    ::Sleep(kPollMs);
  } while (::GetTickCount64() < end);
  return nullptr;
}

// Text of a window of another process: WM_GETTEXT is marshalled across
// processes, GetWindowText is not.
std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR length = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, 1024,
                        reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        kWaitMs, &length);
  return std::wstring(text, length);
}

// A control by identifier ("325"), or by its place among the dialog's
// children in Z order ("@8"), for the labels and the credits panel, which
// share one identifier.
HWND Control(const State& state, const std::wstring& name) {
  HWND control = nullptr;
  if (!name.empty() && name[0] == L'@') {
    control = ::GetWindow(state.dialog, GW_CHILD);
    for (int place = Number(name.substr(1)); control != nullptr && place > 0;
         --place) {
      control = ::GetWindow(control, GW_HWNDNEXT);
    }
  } else {
    control = ::GetDlgItem(state.dialog, Number(name));
  }
  if (control == nullptr) Fail("no control " + Utf8(name));
  return control;
}

// The control with the keyboard focus in the dialog's thread, by identifier:
// "none" when nothing has it, "dialog" for the dialog itself.
std::string FocusName(const State& state) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = ::GetWindowThreadProcessId(state.dialog, nullptr);
  if (!::GetGUIThreadInfo(thread, &info) || info.hwndFocus == nullptr) {
    return "none";
  }
  if (info.hwndFocus == state.dialog) return "dialog";
  return std::to_string(::GetDlgCtrlID(info.hwndFocus));
}

std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

void PrintWindow(const std::string& prefix, HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  Print(prefix + ".rect", RectText(rect));
  Print(prefix + ".style",
        Hex(static_cast<std::uint32_t>(::GetWindowLongW(window, GWL_STYLE))));
  Print(prefix + ".exstyle",
        Hex(static_cast<std::uint32_t>(::GetWindowLongW(window, GWL_EXSTYLE))));
  Print(prefix + ".enabled", ::IsWindowEnabled(window) ? "1" : "0");
  Print(prefix + ".visible", ::IsWindowVisible(window) ? "1" : "0");
  Print(prefix + ".caption", Printable(TextOf(window)));
}

struct ChildList {
  std::vector<HWND> children;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM lparam) {
  reinterpret_cast<ChildList*>(lparam)->children.push_back(window);
  return TRUE;
}

// Every child of `window`: its class, identifier, style and text.
void PrintChildren(const std::string& prefix, HWND window) {
  ChildList list;
  ::EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&list));
  Print(prefix + ".children", std::to_string(list.children.size()));
  int index = 0;
  for (HWND child : list.children) {
    wchar_t class_name[64] = {};
    ::GetClassNameW(child, class_name, 64);
    const std::string key = prefix + ".child" + std::to_string(index++);
    Print(key + ".class", Utf8(class_name));
    Print(key + ".id", std::to_string(::GetDlgCtrlID(child)));
    Print(key + ".style",
          Hex(static_cast<std::uint32_t>(::GetWindowLongW(child, GWL_STYLE))));
    Print(key + ".visible", ::IsWindowVisible(child) ? "1" : "0");
    Print(key + ".text", Printable(TextOf(child)));
  }
}

// ----------------------------------------------------------------- input --

void Send(std::vector<INPUT> inputs) {
  const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(),
                                sizeof(INPUT));
  if (sent != inputs.size()) Fail("SendInput");
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) {
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  return input;
}

const std::map<std::wstring, WORD>& KeyNames() {
  static const std::map<std::wstring, WORD> kNames = {
      {L"tab", VK_TAB},   {L"enter", VK_RETURN}, {L"esc", VK_ESCAPE},
      {L"left", VK_LEFT}, {L"right", VK_RIGHT},  {L"up", VK_UP},
      {L"down", VK_DOWN}, {L"space", VK_SPACE},  {L"end", VK_END},
      {L"back", VK_BACK}, {L"home", VK_HOME},    {L"f4", VK_F4},
  };
  return kNames;
}

// "shift+tab", "alt+f4", "enter", "x" ...: the modifiers go down first and
// up last, like fingers on a keyboard.
void PressKey(const std::wstring& chord) {
  std::vector<WORD> modifiers;
  std::wstring rest = chord;
  for (;;) {
    if (rest.rfind(L"shift+", 0) == 0) {
      modifiers.push_back(VK_SHIFT);
      rest = rest.substr(6);
    } else if (rest.rfind(L"ctrl+", 0) == 0) {
      modifiers.push_back(VK_CONTROL);
      rest = rest.substr(5);
    } else if (rest.rfind(L"alt+", 0) == 0) {
      modifiers.push_back(VK_MENU);
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  WORD vk = 0;
  const auto named = KeyNames().find(rest);
  if (named != KeyNames().end()) {
    vk = named->second;
  } else if (rest.size() == 1 && std::iswalnum(rest[0])) {
    vk = static_cast<WORD>(std::towupper(rest[0]));
  } else {
    Fail("unknown key " + Utf8(chord));
  }
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
    inputs.push_back(KeyInput(*it, true));
  }
  Send(inputs);
}

// Characters typed as such, whatever the keyboard layout (VK_PACKET).
void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = c;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    Send({down, up});
  }
}

// Puts `text` on the clipboard as Unicode text, NULs inside it included,
// and pastes it with Ctrl+V as a user would.
void PasteText(const std::wstring& text) {
  if (!::OpenClipboard(nullptr)) Fail("OpenClipboard");
  ::EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) Fail("GlobalAlloc");
  void* data = ::GlobalLock(memory);
  std::memcpy(data, text.c_str(), bytes);
  ::GlobalUnlock(memory);
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    Fail("SetClipboardData");
  }
  ::CloseClipboard();
  PressKey(L"ctrl+v");
}

INPUT MouseInput(int x, int y, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  // The system maps 0..65536 onto the screen and truncates: round up.
  input.mi.dx = static_cast<LONG>((x * 65536LL + width - 1) / width);
  input.mi.dy = static_cast<LONG>((y * 65536LL + height - 1) / height);
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

bool CursorAt(int x, int y) {
  POINT point{};
  return ::GetCursorPos(&point) && point.x == x && point.y == y;
}

// Moves the pointer and waits until the system has kept it there for a
// moment, then presses the left button `clicks` times. Every button event
// carries the position too, so that a late pointer motion from the X server
// cannot move the click elsewhere.
void ClickAt(int x, int y, int clicks) {
  const ULONGLONG end = ::GetTickCount64() + kWaitMs / 3;
  int steady = 0;
  while (steady < 3 && ::GetTickCount64() < end) {
    if (CursorAt(x, y)) {
      ++steady;
    } else {
      steady = 0;
      Send({MouseInput(x, y, 0)});
    }
    ::Sleep(kPollMs);
  }
  for (int i = 0; i < clicks; ++i) {
    Send({MouseInput(x, y, MOUSEEVENTF_LEFTDOWN),
          MouseInput(x, y, MOUSEEVENTF_LEFTUP)});
  }
}

void ClickWindow(HWND window, int clicks) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, clicks);
}

// Input reaches the dialog through its thread's queue; a short pause lets it
// be handled before the next look. Looks that expect a change poll for it
// instead (wait-*).
void Settle() { ::Sleep(200); }

// ----------------------------------------------------------------- steps --

// Starts `exe` and waits for its dialog box captioned `caption` (with
// `any_class`, for its window of any class so captioned).
void Launch(State& state, const std::wstring& exe, const std::wstring& caption,
            bool any_class) {
  // The program gets no console handles of the probe's: under Wine they are
  // the driver's pipes, which would stay open as long as the program runs.
  // With PROBE_CHILD_STDIO set it keeps them, for Wine's debug output.
  const bool keep_stdio =
      ::GetEnvironmentVariableW(L"PROBE_CHILD_STDIO", nullptr, 0) > 0;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE null_device = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = keep_stdio ? 0 : STARTF_USESTDHANDLES;
  startup.hStdInput = null_device;
  startup.hStdOutput = null_device;
  startup.hStdError = null_device;
  std::wstring command = L"\"" + exe + L"\"";
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr,
                        keep_stdio ? FALSE : TRUE, 0, nullptr, nullptr,
                        &startup, &state.process)) {
    Fail("CreateProcess " + std::to_string(::GetLastError()));
  }
  state.dialog =
      WaitForWindow(state, caption.c_str(), nullptr, kWaitMs, any_class);
  if (state.dialog == nullptr) Fail("no dialog");
  // The dialog is shown during its initialisation, before it is active and
  // has put the focus in its field: input sent earlier would go astray, and
  // the focus read then may be the dialog manager's first choice, not the
  // field's. Being idle once is not enough (the process may have been idle
  // before the dialog existed), so a message is sent through the dialog's
  // thread: it is handled only in the modal loop, after the initialisation.
  if (!WaitForeground(state.dialog))
    Fail("the dialog does not come to the front");
  if (::WaitForInputIdle(state.process.hProcess, kWaitMs) != 0)
    Fail("the dialog does not wait for input");
  DWORD_PTR ignored = 0;
  if (::SendMessageTimeoutW(state.dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                            kWaitMs, &ignored) == 0) {
    Fail("the dialog does not handle messages");
  }
  const ULONGLONG end = ::GetTickCount64() + kWaitMs;
  for (std::string focus = FocusName(state);
       (focus == "none" || focus == "dialog") && ::GetTickCount64() < end;
       focus = FocusName(state)) {
    ::Sleep(kPollMs);
  }
  Print("launched", "1");
}

// A window that is already open, of any process and class (one that an
// earlier run of the probe launched and left open).
void Attach(State& state, const std::wstring& caption) {
  const ULONGLONG end = ::GetTickCount64() + kWaitMs;
  do {
    FindData data{0, caption.c_str(), nullptr, nullptr, true};
    ::EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&data));
    state.dialog = data.found;
    if (state.dialog == nullptr) ::Sleep(kPollMs);
  } while (state.dialog == nullptr && ::GetTickCount64() < end);
  if (state.dialog == nullptr) Fail("no window " + Utf8(caption));
  Print("attached", "1");
}

void WaitFocus(const State& state, const std::wstring& id) {
  const std::string wanted = Utf8(id);
  const ULONGLONG end = ::GetTickCount64() + kWaitMs / 3;
  std::string focus = FocusName(state);
  while (focus != wanted && ::GetTickCount64() < end) {
    ::Sleep(kPollMs);
    focus = FocusName(state);
  }
  Print("focus", focus);
}

// Waits until the control's text is `text` (or, with `differ`, is no longer
// `text`) and prints it.
void WaitText(const State& state, const std::wstring& id,
              const std::wstring& text, bool differ) {
  const ULONGLONG end = ::GetTickCount64() + kWaitMs / 3;
  HWND control = Control(state, id);
  std::wstring current = TextOf(control);
  while ((current == text) == differ && ::GetTickCount64() < end) {
    ::Sleep(kPollMs);
    current = TextOf(control);
  }
  Print("text." + Utf8(id), Printable(current));
}

constexpr int kIconSize = 32;

// A 32 x 32 bitmap in memory, compatible with the screen, to draw or copy
// into and read back as 0x00RRGGBB values.
class IconCanvas {
 public:
  IconCanvas()
      : screen_(::GetDC(nullptr)),
        memory_(::CreateCompatibleDC(screen_)),
        bitmap_(::CreateCompatibleBitmap(screen_, kIconSize, kIconSize)),
        old_(::SelectObject(memory_, bitmap_)) {}
  IconCanvas(const IconCanvas&) = delete;
  IconCanvas& operator=(const IconCanvas&) = delete;
  ~IconCanvas() {
    ::SelectObject(memory_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(memory_);
    ::ReleaseDC(nullptr, screen_);
  }

  HDC Screen() const { return screen_; }
  HDC Memory() const { return memory_; }

  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < kIconSize; ++row) {
      for (int column = 0; column < kIconSize; ++column) {
        pixels.push_back(::GetPixel(memory_, column, row) & 0xFFFFFFu);
      }
    }
    return pixels;
  }

 private:
  HDC screen_;
  HDC memory_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// 32 x 32 pixels of the screen from (x, y).
std::vector<std::uint32_t> ScreenPixels(int x, int y) {
  const IconCanvas canvas;
  ::BitBlt(canvas.Memory(), 0, 0, kIconSize, kIconSize, canvas.Screen(), x, y,
           SRCCOPY);
  return canvas.Pixels();
}

// `icon` drawn at 32 x 32 on a plain background.
std::vector<std::uint32_t> DrawnPixels(HICON icon, COLORREF background) {
  const IconCanvas canvas;
  HBRUSH brush = ::CreateSolidBrush(background);
  const RECT all{0, 0, kIconSize, kIconSize};
  ::FillRect(canvas.Memory(), &all, brush);
  ::DeleteObject(brush);
  ::DrawIconEx(canvas.Memory(), 0, 0, icon, kIconSize, kIconSize, 0, nullptr,
               DI_NORMAL);
  return canvas.Pixels();
}

// Which of the system's message-box icons the icon control `control` of
// another process shows. Its handle cannot be read from here, so the
// pictures on the screen are compared: every opaque pixel of the candidate
// (the same on black and on white) must match.
std::string IconKind(HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  const std::vector<std::uint32_t> shown = ScreenPixels(rect.left, rect.top);
  // IDI_ERROR, IDI_QUESTION, IDI_WARNING and IDI_INFORMATION.
  const std::pair<WORD, const char*> kKinds[] = {
      {32513, "error"},
      {32514, "question"},
      {32515, "warning"},
      {32516, "information"},
  };
  for (const auto& [id, name] : kKinds) {
    HICON icon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(id));
    const std::vector<std::uint32_t> on_black = DrawnPixels(icon, RGB(0, 0, 0));
    const std::vector<std::uint32_t> on_white =
        DrawnPixels(icon, RGB(255, 255, 255));
    std::size_t opaque = 0;
    std::size_t matching = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (on_black[i] != on_white[i]) continue;
      ++opaque;
      if (on_black[i] == shown[i]) ++matching;
    }
    if (opaque > 0 && matching * 100 >= opaque * 98) return name;
  }
  return "other";
}

void WaitBox(State& state) {
  HWND box = WaitForWindow(state, nullptr, state.dialog, kWaitMs);
  if (box == nullptr) {
    Print("box", "none");
    return;
  }
  Print("box", "1");
  PrintWindow("box", box);
  PrintChildren("box", box);
  // Whether the dialog can still take input while the box is up.
  Print("dialog.enabled", ::IsWindowEnabled(state.dialog) ? "1" : "0");
  Print("dialog.visible", ::IsWindowVisible(state.dialog) ? "1" : "0");
  // The icon beside the text: compared with the system's error icon.
  ChildList list;
  ::EnumChildWindows(box, &CollectChild, reinterpret_cast<LPARAM>(&list));
  std::string icon = "none";
  for (HWND child : list.children) {
    const LONG style = ::GetWindowLongW(child, GWL_STYLE);
    wchar_t class_name[64] = {};
    ::GetClassNameW(child, class_name, 64);
    if (std::wcscmp(class_name, L"Static") == 0 &&
        (style & SS_TYPEMASK) == SS_ICON) {
      DWORD_PTR handle = 0;
      ::SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kWaitMs,
                            &handle);
      icon = handle == 0 ? "empty" : IconKind(child);
    }
  }
  Print("box.icon", icon);
}

// Clicks the only button of the message box, as a user would.
void CloseBox(State& state) {
  HWND box = WaitForWindow(state, nullptr, state.dialog, kWaitMs);
  if (box == nullptr) Fail("no box to close");
  HWND button = ::FindWindowExW(box, nullptr, L"Button", nullptr);
  if (button == nullptr) Fail("no button in the box");
  if (!WaitForeground(box)) Fail("the box does not come to the front");
  ClickWindow(button, 1);
  Print("box.closed", "1");
}

void WaitExit(State& state, DWORD timeout_ms) {
  if (::WaitForSingleObject(state.process.hProcess, timeout_ms) !=
      WAIT_OBJECT_0) {
    Print("exit", "timeout");
    return;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(state.process.hProcess, &code);
  Print("exit", std::to_string(code));
}

std::vector<std::string> ReadLines(const std::wstring& file) {
  std::vector<std::string> lines;
  HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return lines;
  std::string data;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(handle, buffer, sizeof buffer, &read, nullptr) &&
         read > 0) {
    data.append(buffer, read);
  }
  ::CloseHandle(handle);
  std::size_t start = 0;
  for (std::size_t end; (end = data.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(data.substr(start, end - start));
  }
  return lines;
}

// Waits until FILE holds at least `count` lines, then a while longer so that
// an extra line would have come too, and prints them.
void WaitUrls(const std::wstring& file, std::size_t count) {
  const ULONGLONG end = ::GetTickCount64() + kWaitMs;
  while (ReadLines(file).size() < count && ::GetTickCount64() < end) {
    ::Sleep(kPollMs);
  }
  ::Sleep(2000);
  const std::vector<std::string> lines = ReadLines(file);
  Print("urls", std::to_string(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Print("url" + std::to_string(i), lines[i]);
  }
}

int RecordUrl(const std::wstring& file, const std::wstring& url) {
  HANDLE handle = ::CreateFileW(file.c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 1;
  const std::string line = Utf8(url) + "\n";
  DWORD written = 0;
  ::WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written,
              nullptr);
  ::CloseHandle(handle);
  return 0;
}

void SetUserString(const std::wstring& key, const std::wstring& name,
                   const std::wstring& value) {
  HKEY handle = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS) {
    Fail("RegCreateKeyEx");
  }
  ::RegSetValueExW(handle, name.c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(handle);
}

void PrintLocale() {
  Print("acp", std::to_string(::GetACP()));
  Print("user_lcid", Hex(::GetUserDefaultLCID()));
  wchar_t text[256] = {};
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, text, 256);
  Print("short_date", Printable(text));
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, text, 256);
  Print("date_separator", Printable(text));
}

// Number of arguments each step takes.
const std::map<std::wstring, int>& StepArity() {
  static const std::map<std::wstring, int> kArity = {
      {L"launch", 1},       {L"window", 0},      {L"children", 0},
      {L"focus", 0},        {L"wait-focus", 1},  {L"text", 1},
      {L"wait-text", 2},    {L"wait-change", 2}, {L"set-text", 2},
      {L"key", 1},          {L"type", 1},        {L"click", 1},
      {L"double-click", 1}, {L"wait-box", 0},    {L"close-box", 0},
      {L"wait-exit", 1},    {L"wait-urls", 2},   {L"set-user-string", 3},
      {L"locale", 0},       {L"paste", 1},       {L"launch-titled", 2},
      {L"attach", 1},
  };
  return kArity;
}

void RunStep(State& state, const std::wstring& step,
             const std::vector<std::wstring>& args) {
  if (step == L"launch") {
    Launch(state, args[0], L"Zelvora", false);
    return;
  }
  if (step == L"launch-titled") {
    Launch(state, args[0], args[1], true);
    return;
  }
  if (step == L"attach") {
    Attach(state, args[0]);
    return;
  }
  if (step == L"set-user-string") {
    SetUserString(args[0], args[1], args[2]);
    return;
  }
  if (step == L"locale") {
    PrintLocale();
    return;
  }
  if (step == L"wait-urls") {
    WaitUrls(args[0], static_cast<std::size_t>(Number(args[1])));
    return;
  }
  if (state.dialog == nullptr) Fail("no dialog launched");
  if (step == L"window") {
    PrintWindow("dialog", state.dialog);
    Print("screen", std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "," +
                        std::to_string(::GetSystemMetrics(SM_CYSCREEN)));
  } else if (step == L"children") {
    PrintChildren("dialog", state.dialog);
  } else if (step == L"focus") {
    Print("focus", FocusName(state));
  } else if (step == L"wait-focus") {
    WaitFocus(state, args[0]);
  } else if (step == L"text") {
    Print("text." + Utf8(args[0]), Printable(TextOf(Control(state, args[0]))));
  } else if (step == L"wait-text") {
    WaitText(state, args[0], args[1], false);
  } else if (step == L"wait-change") {
    WaitText(state, args[0], args[1], true);
  } else if (step == L"set-text") {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(Control(state, args[0]), WM_SETTEXT, 0,
                          reinterpret_cast<LPARAM>(args[1].c_str()),
                          SMTO_ABORTIFHUNG, kWaitMs, &result);
  } else if (step == L"key") {
    PressKey(args[0]);
    Settle();
  } else if (step == L"type") {
    TypeText(args[0]);
    Settle();
  } else if (step == L"paste") {
    PasteText(args[0]);
    Settle();
  } else if (step == L"click" || step == L"double-click") {
    ClickWindow(Control(state, args[0]), step == L"click" ? 1 : 2);
    Settle();
  } else if (step == L"wait-box") {
    WaitBox(state);
  } else if (step == L"close-box") {
    CloseBox(state);
  } else if (step == L"wait-exit") {
    WaitExit(state, static_cast<DWORD>(Number(args[0])));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(Unescape(argv[i]));
  if (args.size() == 3 && args[0] == L"record-url") {
    return RecordUrl(args[1], args[2]);
  }
  State state;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::wstring step = args[i++];
    if (step == L"--") continue;
    const auto arity = StepArity().find(step);
    if (arity == StepArity().end()) Fail("unknown step " + Utf8(step));
    if (i + static_cast<std::size_t>(arity->second) > args.size()) {
      Fail("missing arguments for " + Utf8(step));
    }
    const std::vector<std::wstring> step_args(
        args.begin() + static_cast<std::ptrdiff_t>(i),
        args.begin() + static_cast<std::ptrdiff_t>(i) + arity->second);
    i += static_cast<std::size_t>(arity->second);
    RunStep(state, step, step_args);
  }
  return 0;
}
