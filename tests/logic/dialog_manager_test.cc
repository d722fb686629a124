// The dialog manager of the toolkit back ends over recording widgets and a
// recording procedure, on the real template: what each step hands the
// procedure (the identifier, the notification and the control's own handle)
// and how the focus moves. The keyboard rules themselves are tested in
// dialog_keyboard_test.cc.
#include "ui/dialog_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ui/command_id.h"
#include "ui/resource.h"
#include "ui/win_constants.h"

namespace zelvora {
namespace {

// Controls are named by their index: the handle of control i is &handles[i].
class RecordingWidgets : public DialogWidgets {
 public:
  WindowHandle DialogHandle() override { return &dialog; }
  WindowHandle ControlHandle(int index) override {
    return &handles.at(static_cast<std::size_t>(index));
  }
  void FocusControl(int index, FocusCause cause) override {
    focus.push_back({index, cause});
  }
  int IndexOf(LParam handle) const {
    for (std::size_t i = 0; i < handles.size(); ++i) {
      if (reinterpret_cast<LParam>(&handles[i]) == handle) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  struct Focus {
    int index;
    FocusCause cause;
    friend bool operator==(const Focus&, const Focus&) = default;
  };
  int dialog = 0;
  std::array<int, 9> handles{};
  std::vector<Focus> focus;
};

struct Message {
  std::uint32_t message;
  WParam wparam;
  LParam lparam;
};

class RecordingProcedure : public DialogProcedure {
 public:
  bool HandleMessage(WindowHandle /*dialog*/, std::uint32_t message,
                     WParam wparam, LParam lparam) override {
    messages.push_back({message, wparam, lparam});
    return answer;
  }
  bool answer = false;
  std::vector<Message> messages;
};

struct World {
  RecordingWidgets widgets;
  RecordingProcedure procedure;
  DialogManager manager{AboutBoxTemplate(), widgets, procedure};
};

// Go, X, three labels with their fields, the credits panel.
constexpr int kGo = 0;
constexpr int kX = 1;
constexpr int kCodeField = 3;
constexpr int kBirthField = 5;
constexpr int kSexField = 7;
constexpr int kCredits = 8;

TEST(DialogManagerTest, InitialisationOffersTheFirstTabStop) {
  for (const bool answer : {false, true}) {
    World world;
    world.procedure.answer = answer;
    world.manager.Initialize(77);
    ASSERT_EQ(world.procedure.messages.size(), 1u);
    const Message& init = world.procedure.messages[0];
    EXPECT_EQ(init.message, WM_INITDIALOG);
    EXPECT_EQ(init.wparam,
              reinterpret_cast<WParam>(world.widgets.ControlHandle(kGo)));
    EXPECT_EQ(init.lparam, 77);
    // FALSE keeps the focus where the procedure put it.
    using Focus = RecordingWidgets::Focus;
    const std::vector<Focus> expected =
        answer ? std::vector<Focus>{{kGo, FocusCause::kProgram}}
               : std::vector<Focus>{};
    EXPECT_EQ(world.widgets.focus, expected);
  }
}

TEST(DialogManagerTest, KeysMoveTheFocusWithTheirCause) {
  struct Case {
    int focused;
    std::uint16_t key;
    bool shift;
    int to;
    FocusCause cause;
  };
  const Case cases[] = {
      {kCodeField, VK_TAB, false, kBirthField, FocusCause::kTab},
      {kGo, VK_TAB, true, kSexField, FocusCause::kShiftTab},  // wraps back
      {-1, VK_TAB, false, kGo, FocusCause::kTab},
      {kGo, VK_RIGHT, false, kX, FocusCause::kArrow},
      {kGo, VK_UP, false, kX, FocusCause::kArrow},  // wraps in the group
  };
  for (const Case& c : cases) {
    World world;
    EXPECT_TRUE(world.manager.Key(c.focused, c.key, c.shift)) << c.focused;
    EXPECT_EQ(world.widgets.focus,
              (std::vector<RecordingWidgets::Focus>{{c.to, c.cause}}))
        << "from " << c.focused << " key " << c.key;
    EXPECT_TRUE(world.procedure.messages.empty());
  }
}

TEST(DialogManagerTest, ArrowsInAFieldAreTheFields) {
  World world;
  EXPECT_FALSE(world.manager.Key(kCodeField, VK_LEFT, false));
  EXPECT_TRUE(world.widgets.focus.empty());
  EXPECT_TRUE(world.procedure.messages.empty());
}

// Every command carries its identifier, the notification in the high word,
// and the handle of the control it comes from.
TEST(DialogManagerTest, CommandsCarryTheControlTheyComeFrom) {
  struct Case {
    const char* what;
    void (*act)(DialogManager&);
    int id;
    std::uint16_t notification;
    int control;
  };
  const Case cases[] = {
      {"Enter in the field",
       [](DialogManager& m) { m.Key(kCodeField, VK_RETURN, false); }, IDC_GO,
       BN_CLICKED, kGo},
      {"Enter on X", [](DialogManager& m) { m.Key(kX, VK_RETURN, false); },
       IDCANCEL, BN_CLICKED, kX},
      {"Esc", [](DialogManager& m) { m.Key(kBirthField, VK_ESCAPE, false); },
       IDCANCEL, BN_CLICKED, kX},
      {"a close request", [](DialogManager& m) { m.Cancel(); }, IDCANCEL,
       BN_CLICKED, kX},
      {"a click on Go", [](DialogManager& m) { m.Notify(kGo, BN_CLICKED); },
       IDC_GO, BN_CLICKED, kGo},
      // The panel shares its identifier with the labels before it: the
      // handle is the panel's own.
      {"a double click on the panel",
       [](DialogManager& m) { m.Notify(kCredits, STN_DBLCLK); }, IDC_CREDITS,
       STN_DBLCLK, kCredits},
  };
  for (const Case& c : cases) {
    World world;
    c.act(world.manager);
    ASSERT_EQ(world.procedure.messages.size(), 1u) << c.what;
    const Message& command = world.procedure.messages[0];
    EXPECT_EQ(command.message, WM_COMMAND) << c.what;
    EXPECT_EQ(command.wparam, MakeCommandWParam(c.id, c.notification))
        << c.what;
    EXPECT_EQ(world.widgets.IndexOf(command.lparam), c.control) << c.what;
    EXPECT_TRUE(world.widgets.focus.empty()) << c.what;
  }
}

TEST(DialogManagerTest, NotificationOfNoControlIsDropped) {
  World world;
  world.manager.Notify(-1, BN_CLICKED);
  world.manager.Notify(9, BN_CLICKED);
  EXPECT_TRUE(world.procedure.messages.empty());
}

}  // namespace
}  // namespace zelvora
