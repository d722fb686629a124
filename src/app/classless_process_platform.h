// The part of ProcessPlatform that a platform without window classes,
// resources or a thread message queue (Qt, a web page) answers the same way:
// the program's module is this object, its strings are those of the string
// table in string_table.h, a class registration always succeeds and has
// nothing to remove, no window of the class exists for DefWindowProcA, and
// a quit request has no queue to go to, since nothing reads one after the
// dialog.
#ifndef ZELVORA_APP_CLASSLESS_PROCESS_PLATFORM_H_
#define ZELVORA_APP_CLASSLESS_PROCESS_PLATFORM_H_

#include <cstdint>

#include "app/process_platform.h"
#include "app/string_table.h"

namespace zelvora {

class ClasslessProcessPlatform : public ProcessPlatform {
 public:
  InstanceHandle GetModuleHandleA(const char* /*module_name*/) override {
    return this;
  }
  std::string LoadStringA(InstanceHandle /*instance*/, std::uint32_t id,
                          int capacity) override {
    return StringTableCp1251(id, capacity);
  }
  std::uint16_t RegisterClassA(const WindowClassRecord& /*record*/) override {
    return 1;
  }
  bool UnregisterClassA(const char* /*class_name*/,
                        InstanceHandle /*instance*/) override {
    return true;
  }
  std::intptr_t DefWindowProcA(WindowHandle /*window*/,
                               std::uint32_t /*message*/, WParam /*wparam*/,
                               LParam /*lparam*/) override {
    return 0;
  }
  void PostQuitMessage(int /*exit_code*/) override {}
};

}  // namespace zelvora

#endif  // ZELVORA_APP_CLASSLESS_PROCESS_PLATFORM_H_
