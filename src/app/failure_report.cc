// The failure report step: two strings and one box.
#include "app/failure_report.h"

#include <string>

#include "ui/win_constants.h"

namespace zelvora {

namespace {

// The report loads at most 255 characters of its text and 63 of its caption.
constexpr int kFailureTextCapacity = 256;
constexpr int kFailureCaptionCapacity = 64;

}  // namespace

void ShowFailureReport(ReportPlatform& platform, InstanceHandle instance,
                       const ReportDone& done) {
  // The text is the same for every failure: its class, address and own
  // message are never shown. An open dialog stays open behind the box.
  try {
    const std::string text =
        platform.LoadStringA(instance, kFailureTextId, kFailureTextCapacity);
    const std::string caption = platform.LoadStringA(
        instance, kFailureCaptionId, kFailureCaptionCapacity);
    platform.MessageBoxA(nullptr, text, caption,
                         MB_OK | MB_ICONERROR | MB_TASKMODAL,
                         [done](int /*answer*/) { done(kExitAfterReport); });
    return;
  } catch (...) {
    // The report itself failed: it was shown as far as it could be, and only
    // the end steps are left.
  }
  done(kExitAfterReport);
}

}  // namespace zelvora
