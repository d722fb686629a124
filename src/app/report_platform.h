// The two services the failure report asks of a platform: its strings and
// one message box. Narrow on purpose, so that a process which has nothing
// else to do (a back end's separate report step) can show the report
// without the rest of the process platform.
#ifndef ZELVORA_APP_REPORT_PLATFORM_H_
#define ZELVORA_APP_REPORT_PLATFORM_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/dialog_platform.h"

namespace zelvora {

// An opaque module handle: an HINSTANCE on Windows.
using InstanceHandle = void*;

// What runs once a message box is closed, with the button that closed it.
using MessageBoxClosed = std::function<void(int answer)>;

class ReportPlatform {
 public:
  virtual ~ReportPlatform() = default;

  // The string-table entry `id`, cut to `capacity` - 1 characters, as CP1251.
  // Empty when there is no such entry.
  virtual std::string LoadStringA(InstanceHandle instance, std::uint32_t id,
                                  int capacity) = 0;

  // Shows a message box with CP1251 `text` and `caption` and, once the user
  // has closed it, calls `closed`. With MB_TASKMODAL every top-level window
  // of the thread is disabled meanwhile. A platform with a blocking box
  // (Windows, Qt) calls `closed` before it returns; the web page's box
  // leaves the program's stack for the page's events instead, and `closed`
  // runs from the page's event. Either way `closed` is where the program
  // goes on: what follows the call in the caller never runs after a box
  // that was shown.
  virtual void MessageBoxA(WindowHandle owner, std::string_view text,
                           std::string_view caption, std::uint32_t style,
                           MessageBoxClosed closed) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_APP_REPORT_PLATFORM_H_
