// The two services the failure report asks of a platform: its strings and
// one message box. Narrow on purpose, so that a process which has nothing
// else to do (a back end's separate report step) can show the report
// without the rest of the process platform.
#ifndef ZELVORA_APP_REPORT_PLATFORM_H_
#define ZELVORA_APP_REPORT_PLATFORM_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/dialog_platform.h"

namespace zelvora {

// An opaque module handle: an HINSTANCE on Windows.
using InstanceHandle = void*;

class ReportPlatform {
 public:
  virtual ~ReportPlatform() = default;

  // The string-table entry `id`, cut to `capacity` - 1 characters, as CP1251.
  // Empty when there is no such entry.
  virtual std::string LoadStringA(InstanceHandle instance, std::uint32_t id,
                                  int capacity) = 0;

  // Shows a message box with CP1251 `text` and `caption` and returns once the
  // user has closed it. With MB_TASKMODAL every top-level window of the thread
  // is disabled meanwhile.
  virtual int MessageBoxA(WindowHandle owner, std::string_view text,
                          std::string_view caption, std::uint32_t style) = 0;
};

}  // namespace zelvora

#endif  // ZELVORA_APP_REPORT_PLATFORM_H_
