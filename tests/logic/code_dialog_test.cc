// CodeDialogProc over a recording DialogPlatform: what each message does, in
// which order, and what the fields show afterwards.
#include "ui/code_dialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "call_log.h"
#include "decode/exception.h"
#include "recording_dialog_platform.h"
#include "ui/win_constants.h"

namespace zelvora::fakes {
namespace {

using Calls = std::vector<std::string>;

WParam Command(int id, std::uint16_t notification = 0) {
  return static_cast<WParam>(id) | (static_cast<WParam>(notification) << 16);
}

const std::string kHomePage = Quoted(kHomePageAddress);

class CodeDialogTest : public ::testing::Test {
 protected:
  CodeDialogTest() {
    settings_.ShortDateLayout = "dd/MM/yyyy";
    settings_.DateSeparatorChar = '.';
    dialog_.texts = {{IDC_CODE, kSampleCode},
                     {IDC_BIRTHDATE, "old date"},
                     {IDC_SEX, "old sex"}};
  }

  bool Handle(std::uint32_t message, WParam wparam = 0) {
    return CodeDialogProc(dialog_, settings_, &dialog_tag, message, wparam,
                          0x5A5A);
  }

  CallLog log_;
  RecordingDialogPlatform dialog_{log_};
  DateSettings settings_;
};

TEST_F(CodeDialogTest, InitialisationCentresShowsFillsAndFocuses) {
  dialog_.texts.clear();
  EXPECT_FALSE(Handle(WM_INITDIALOG));
  EXPECT_EQ(
      log_.Calls(),
      (Calls{"InitCommonControls()", "GetWindowRect(dialog)",
             "GetSystemMetrics(SM_CXSCREEN)", "GetSystemMetrics(SM_CYSCREEN)",
             "SetWindowPos(dialog, null, 179, 233, 441, 133, 0x40)",
             "SetDlgItemTextA(dialog, 325, \"3190812358\", cp1251)",
             "GetDlgItem(dialog, 325)", "SetFocus(item 325)"}));
  EXPECT_EQ(dialog_.texts.count(IDC_BIRTHDATE), 0u);
  EXPECT_EQ(dialog_.texts.count(IDC_SEX), 0u);
}

struct Centring {
  WindowRect rect;
  std::int32_t screen_width, screen_height;
  std::string set_window_pos;
};

TEST_F(CodeDialogTest, CentringTruncatesTowardZeroAndNeverClamps) {
  const Centring cases[] = {
      {{0, 0, 441, 133}, 800, 600, "179, 233, 441, 133"},
      {{18, 30, 459, 163}, 800, 600, "179, 233, 441, 133"},
      {{-100, -50, 341, 83}, 800, 600, "179, 233, 441, 133"},
      {{0, 0, 440, 132}, 800, 600, "180, 234, 440, 132"},
      // -41 / 2 is -20, not -21.
      {{0, 0, 441, 133}, 400, 600, "-20, 233, 441, 133"},
      {{0, 0, 441, 133}, 300, 100, "-70, -16, 441, 133"},
      // Coordinates wrap as 32-bit values: odd, but defined.
      {{INT32_MIN, 0, INT32_MAX, 0}, 800, 600, "400, 300, -1, 0"},
  };
  for (const Centring& c : cases) {
    CallLog log;
    RecordingDialogPlatform dialog(log);
    dialog.window_rect = c.rect;
    dialog.screen_width = c.screen_width;
    dialog.screen_height = c.screen_height;
    CodeDialogProc(dialog, settings_, &dialog_tag, WM_INITDIALOG, 0, 0);
    EXPECT_EQ(log.Calls().at(4),
              "SetWindowPos(dialog, null, " + c.set_window_pos + ", 0x40)")
        << "screen " << c.screen_width << "x" << c.screen_height;
  }
}

struct FailingGo {
  std::string code;
  std::string birth_date_after;  // the sex field keeps "old sex" throughout
};

TEST_F(CodeDialogTest, FailingGoStopsAtTheFailureAndLetsItPass) {
  const FailingGo cases[] = {
      {"", "old date"},
      {"12a4567890", "old date"},
      {"1234 56789", "old date"},
      // The date is written before the ninth character fails.
      {"12345678", "19.10.1933"},
      {"12345678x", "19.10.1933"},
      {"1234567", "19.10.1933"},
  };
  for (const FailingGo& c : cases) {
    SCOPED_TRACE("code \"" + c.code + "\"");
    CallLog log;
    RecordingDialogPlatform dialog(log);
    dialog.texts = {
        {IDC_CODE, c.code}, {IDC_BIRTHDATE, "old date"}, {IDC_SEX, "old sex"}};
    EXPECT_THROW(CodeDialogProc(dialog, settings_, &dialog_tag, WM_COMMAND,
                                Command(IDC_GO), 0),
                 EConvertError);
    EXPECT_EQ(dialog.texts[IDC_BIRTHDATE], c.birth_date_after);
    EXPECT_EQ(dialog.texts[IDC_SEX], "old sex");
    const std::size_t writes = c.birth_date_after == "old date" ? 0 : 1;
    EXPECT_EQ(log.Calls().size(), 1 + writes);  // one read, no retries
  }
}

struct CommandCase {
  const char* name;
  std::uint32_t message;
  WParam wparam;
  Calls calls;
  bool result;
};

TEST_F(CodeDialogTest, CommandsAreToldApartByTheLowWordAlone) {
  const Calls go = {"GetDlgItemTextA(dialog, 325, 10)",
                    "SetDlgItemTextA(dialog, 324, \"12.05.1987\", locale)",
                    "SetDlgItemTextA(dialog, 323, \"Мужской\", cp1251)"};
  const Calls cancel = {"EndDialog(dialog, 2)", "PostQuitMessage(0)"};
  const Calls credits = {"ShellExecuteA(null, \"open\", " + kHomePage +
                         ", null, null, 1)"};
  const CommandCase cases[] = {
      {"X clicked", WM_COMMAND, Command(IDCANCEL, BN_CLICKED), cancel, true},
      {"cancel, any notification", WM_COMMAND, Command(IDCANCEL, 0xFFFF),
       cancel, true},
      // The date is written first, then the sex.
      {"Go clicked", WM_COMMAND, Command(IDC_GO, BN_CLICKED), go, false},
      {"Go, any notification", WM_COMMAND, Command(IDC_GO, 5), go, false},
      {"credits clicked", WM_COMMAND, Command(IDC_CREDITS, STN_CLICKED),
       credits, false},
      {"credits double-clicked", WM_COMMAND, Command(IDC_CREDITS, STN_DBLCLK),
       credits, false},
      {"bits above the low word", WM_COMMAND,
       static_cast<WParam>(0xABCD0000u) | IDC_CREDITS, credits, false},
      {"IDOK", WM_COMMAND, Command(IDOK), {}, false},
      {"input field", WM_COMMAND, Command(IDC_CODE, 0x0300), {}, false},
      {"output field", WM_COMMAND, Command(IDC_SEX), {}, false},
      {"command 0", WM_COMMAND, 0, {}, false},
      {"WM_CLOSE is no command", WM_CLOSE, IDCANCEL, {}, false},
      {"WM_DESTROY", WM_DESTROY, 0, {}, false},
  };
  for (const CommandCase& c : cases) {
    CallLog log;
    RecordingDialogPlatform dialog(log);
    dialog.texts[IDC_CODE] = kSampleCode;
    EXPECT_EQ(
        CodeDialogProc(dialog, settings_, &dialog_tag, c.message, c.wparam, 0),
        c.result)
        << c.name;
    EXPECT_EQ(log.Calls(), c.calls) << c.name;
  }
}

}  // namespace
}  // namespace zelvora::fakes
