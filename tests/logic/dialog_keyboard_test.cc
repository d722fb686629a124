// The dialog manager's keyboard rules on the real template and on one with
// a group of three buttons and a label between tab stops, where the
// template alone would not show a wrong wrap or a label taking the focus.
#include "ui/dialog_keyboard.h"

#include <gtest/gtest.h>

#include <array>

#include "ui/code_dialog.h"
#include "ui/win_constants.h"

namespace zelvora {
namespace {

using Action = DialogKeyOutcome::Action;

constexpr std::uint32_t kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr std::array<ControlTemplate, 6> kThreeButtons{{
    {10, ControlClass::kButton, "A", 0, 0, 1, 1, kTab | WS_GROUP, 0},
    {11, ControlClass::kButton, "B", 0, 0, 1, 1, kTab | BS_DEFPUSHBUTTON, 0},
    {12, ControlClass::kButton, "C", 0, 0, 1, 1, WS_CHILD | WS_VISIBLE, 0},
    {13, ControlClass::kStatic, "L", 0, 0, 1, 1, WS_CHILD | WS_GROUP, 0},
    {14, ControlClass::kEdit, "", 0, 0, 1, 1, kTab, 0},
    {15, ControlClass::kStatic, "P", 0, 0, 1, 1, WS_CHILD | WS_GROUP, 0},
}};

struct KeyCase {
  int focused;
  std::uint16_t key;
  bool shift;
  Action action;
  int result;  // the control focused, or the command given
};

TEST(DialogKeyboardTest, ThreeButtonsALabelAndAField) {
  const KeyCase cases[] = {
      {0, VK_TAB, false, Action::kFocus, 1},   // C is no tab stop
      {1, VK_TAB, false, Action::kFocus, 4},   // nor is the label
      {4, VK_TAB, false, Action::kFocus, 0},   // wraps to the first
      {0, VK_TAB, true, Action::kFocus, 4},    // and back
      {-1, VK_TAB, false, Action::kFocus, 0},  // no focus yet
      {-1, VK_TAB, true, Action::kFocus, 4},
      {0, VK_RIGHT, false, Action::kFocus, 1},  // arrows reach C
      {1, VK_DOWN, false, Action::kFocus, 2},
      {2, VK_RIGHT, false, Action::kFocus, 0},  // and wrap in the group
      {0, VK_UP, false, Action::kFocus, 2},
      {4, VK_LEFT, false, Action::kNone, 0},        // a field keeps its arrows
      {4, VK_RETURN, false, Action::kCommand, 11},  // the default button
      {2, VK_RETURN, false, Action::kCommand, 12},  // the focused button
      {4, VK_ESCAPE, false, Action::kCommand, IDCANCEL},
  };
  for (const KeyCase& c : cases) {
    const DialogKeyOutcome outcome =
        DialogKey(kThreeButtons, c.focused, c.key, c.shift);
    SCOPED_TRACE(testing::Message() << "focus " << c.focused << " key " << c.key
                                    << " shift " << c.shift);
    EXPECT_EQ(outcome.action, c.action);
    if (c.action == Action::kFocus) EXPECT_EQ(outcome.control, c.result);
    if (c.action == Action::kCommand) EXPECT_EQ(outcome.command, c.result);
  }
  EXPECT_EQ(FirstTabStop(kThreeButtons), 0);
}

TEST(DialogKeyboardTest, AboutBoxStartsAtGoAndEnterOnXCancels) {
  const auto controls = AboutBoxTemplate().controls;
  EXPECT_EQ(controls[static_cast<std::size_t>(FirstTabStop(controls))].id,
            IDC_GO);
  EXPECT_EQ(DialogKey(controls, 1, VK_RETURN, false).command, IDCANCEL);
  EXPECT_EQ(DialogKey(controls, 3, VK_RETURN, false).command, IDC_GO);
}

}  // namespace
}  // namespace zelvora
