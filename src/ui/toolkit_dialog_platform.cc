// The toolkit back ends' shared answers: the screen metric and "open".
#include "ui/toolkit_dialog_platform.h"

#include <cstring>

#include "ui/screen_geometry.h"

namespace zelvora {

std::int32_t ToolkitDialogPlatform::GetSystemMetrics(int index) {
  const ScreenSize screen = PrimaryScreenSize();
  return ScreenSizeMetric(index, screen.width, screen.height);
}

void ToolkitDialogPlatform::ShellExecuteA(WindowHandle /*owner*/,
                                          const char* verb, const char* file,
                                          const char* /*parameters*/,
                                          const char* /*directory*/,
                                          int /*show_command*/) {
  if (file == nullptr) return;
  // No verb is the default one, "open".
  if (verb != nullptr && std::strcmp(verb, "open") != 0) return;
  OpenWithHandler(file);
}

}  // namespace zelvora
