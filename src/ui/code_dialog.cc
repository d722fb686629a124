// CodeDialogProc: what the main dialog does with each message it receives.
#include "ui/code_dialog.h"

#include <cstdint>
#include <string>

#include "decode/decoder.h"
#include "ui/command_id.h"
#include "ui/win_constants.h"
#include "zelvora_config.h"

namespace zelvora {

// 12 May 1987, male, with a correct check digit.
const char* const kSampleCode = "3190812358";
const char* const kHomePageAddress = ZELVORA_HOME_PAGE;

namespace {

// Nine characters and the end-of-text mark: the tenth and later characters of
// the input field never reach the decoder.
constexpr int kCodeTextCapacity = 10;

// Differences of two window coordinates wrap around as in the platform's own
// 32-bit arithmetic, so that no rectangle, however odd, is undefined
// behaviour here.
std::int32_t WrappingDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) -
                                   static_cast<std::uint32_t>(b));
}

// Centres the dialog's outer rectangle on the primary screen and shows it.
// Integer division truncates toward zero and nothing is clamped: on a screen
// smaller than the dialog the corner goes negative.
void CentreAndShow(DialogPlatform& platform, WindowHandle dialog) {
  const WindowRect rect = platform.GetWindowRect(dialog);
  const std::int32_t width = WrappingDifference(rect.right, rect.left);
  const std::int32_t height = WrappingDifference(rect.bottom, rect.top);
  const std::int32_t screen_width = platform.GetSystemMetrics(SM_CXSCREEN);
  const std::int32_t screen_height = platform.GetSystemMetrics(SM_CYSCREEN);
  const std::int32_t x = WrappingDifference(screen_width, width) / 2;
  const std::int32_t y = WrappingDifference(screen_height, height) / 2;
  platform.SetWindowPos(dialog, nullptr, x, y, width, height, SWP_SHOWWINDOW);
}

void Initialize(DialogPlatform& platform, WindowHandle dialog) {
  platform.InitCommonControls();
  CentreAndShow(platform, dialog);
  platform.SetDlgItemTextA(dialog, IDC_CODE, kSampleCode,
                           TextEncoding::kCp1251);
  platform.SetFocus(platform.GetDlgItem(dialog, IDC_CODE));
}

// Each result is written as soon as it is ready, the date first. A failure of
// either decoding is not caught: the rest of the command does not run.
void Decode(DialogPlatform& platform, const DateSettings& settings,
            WindowHandle dialog) {
  const std::string code_text =
      platform.GetDlgItemTextA(dialog, IDC_CODE, kCodeTextCapacity);
  platform.SetDlgItemTextA(dialog, IDC_BIRTHDATE,
                           DecodeBirthDate(settings, code_text),
                           TextEncoding::kLocale);
  platform.SetDlgItemTextA(dialog, IDC_SEX, DecodeSex(code_text),
                           TextEncoding::kCp1251);
}

// Only the low 16 bits of wParam name the command: every notification of a
// control acts as its command, so a double click on the credits panel
// (STN_CLICKED, then STN_DBLCLK) opens the home page twice.
bool Command(DialogPlatform& platform, const DateSettings& settings,
             WindowHandle dialog, WParam wparam) {
  switch (CommandIdOf(wparam)) {
    case IDCANCEL:
      platform.EndDialog(dialog, IDCANCEL);
      platform.PostQuitMessage(0);
      return true;
    case IDC_GO:
      Decode(platform, settings, dialog);
      return false;
    case IDC_CREDITS:
      platform.ShellExecuteA(nullptr, "open", kHomePageAddress, nullptr,
                             nullptr, SW_SHOWNORMAL);
      return false;
    default:
      return false;
  }
}

}  // namespace

bool CodeDialogProc(DialogPlatform& platform, const DateSettings& settings,
                    WindowHandle dialog, std::uint32_t message, WParam wparam,
                    LParam /*lparam*/) {
  switch (message) {
    case WM_INITDIALOG:
      Initialize(platform, dialog);
      return false;  // keeps the focus in the input field
    case WM_COMMAND:
      return Command(platform, settings, dialog, wparam);
    default:
      return false;
  }
}

}  // namespace zelvora
