// The layout table of ABOUTBOX, checked through the properties the dialog's
// behaviour rests on rather than line by line.
#include "ui/dialog_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/code_dialog.h"
#include "ui/win_constants.h"
#include "zelvora_config.h"

namespace zelvora {
namespace {

constexpr std::uint32_t kTypeMask = 0x000F;  // BS_/SS_ type bits

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

TEST(DialogLayoutTest, DialogIsHiddenFixedAndWithoutSystemMenu) {
  const DialogTemplate& dialog = AboutBoxTemplate();
  EXPECT_STREQ(dialog.name, "ABOUTBOX");
  EXPECT_EQ(dialog.style, WS_CAPTION | DS_MODALFRAME | DS_SETFONT);
  EXPECT_EQ(dialog.ex_style, 0u);
  EXPECT_STREQ(dialog.caption, "Zelvora");
  EXPECT_EQ(dialog.font_points, 8);
  EXPECT_STREQ(dialog.font_face, "MS Sans Serif");
  EXPECT_EQ((std::vector<int>{dialog.x, dialog.y, dialog.cx, dialog.cy}),
            (std::vector<int>{18, 30, 287, 65}));
}

TEST(DialogLayoutTest, ControlsGiveTheDialogItsBehaviour) {
  const DialogTemplate& dialog = AboutBoxTemplate();
  const auto& controls = dialog.controls;

  std::vector<int> tab_stops;
  std::vector<std::vector<int>> groups;
  std::vector<int> command_sources;  // buttons and notifying statics
  std::vector<int> default_buttons;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlTemplate& c = controls[i];
    SCOPED_TRACE("control #" + std::to_string(i + 1));
    EXPECT_EQ(c.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(c.ex_style, 0u);
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.cx, dialog.cx);
    EXPECT_LE(c.y + c.cy, dialog.cy);
    if (c.style & WS_TABSTOP) tab_stops.push_back(c.id);
    if (i == 0 || (c.style & WS_GROUP)) groups.emplace_back();
    groups.back().push_back(c.id);
    const bool button = c.control_class == ControlClass::kButton;
    if (button || (c.style & SS_NOTIFY)) command_sources.push_back(c.id);
    if (button && (c.style & kTypeMask) == BS_DEFPUSHBUTTON) {
      default_buttons.push_back(c.id);
    }
    if (c.control_class == ControlClass::kEdit) {
      // Only the input field is writable, and it does not scroll.
      const bool input = c.id == IDC_CODE;
      EXPECT_EQ((c.style & ES_READONLY) != 0, !input) << c.id;
      EXPECT_EQ((c.style & ES_AUTOHSCROLL) != 0, !input) << c.id;
      EXPECT_NE(c.style & WS_BORDER, 0u) << c.id;
      EXPECT_STREQ(c.text, "");
      // Each field follows its label, which ends with a colon.
      ASSERT_GT(i, 0u);
      const ControlTemplate& label = controls[i - 1];
      EXPECT_EQ(label.control_class, ControlClass::kStatic);
      EXPECT_EQ(std::string(label.text).back(), ':');
      EXPECT_EQ(label.style & kTypeMask, SS_LEFT);
    }
  }
  EXPECT_EQ(tab_stops, (std::vector<int>{IDC_GO, IDCANCEL, IDC_CODE,
                                         IDC_BIRTHDATE, IDC_SEX}));
  EXPECT_EQ(groups, (std::vector<std::vector<int>>{{IDC_GO, IDCANCEL},
                                                   {60, IDC_CODE},
                                                   {60, IDC_BIRTHDATE},
                                                   {60, IDC_SEX},
                                                   {IDC_CREDITS}}));
  EXPECT_EQ(command_sources, (std::vector<int>{IDC_GO, IDCANCEL, IDC_CREDITS}));
  EXPECT_EQ(default_buttons, (std::vector<int>{IDC_GO}));

  // The first label ends where its field begins; the other two reach 10 units
  // into their fields. No other controls overlap.
  EXPECT_EQ(controls[2].x + controls[2].cx, controls[3].x);
  std::vector<std::vector<int>> overlaps;  // {first, second, width}
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const ControlTemplate& a = controls[i];
      const ControlTemplate& b = controls[j];
      const int width = std::min(a.x + a.cx, b.x + b.cx) - std::max(a.x, b.x);
      const int height = std::min(a.y + a.cy, b.y + b.cy) - std::max(a.y, b.y);
      if (width > 0 && height > 0) {
        overlaps.push_back(
            {static_cast<int>(i + 1), static_cast<int>(j + 1), width});
      }
    }
  }
  EXPECT_EQ(overlaps, (std::vector<std::vector<int>>{{5, 6, 10}, {7, 8, 10}}));
}

TEST(DialogLayoutTest, CreditsPanelHoldsTwoEmptyLinesAndThreeCentredLines) {
  const ControlTemplate& credits = AboutBoxTemplate().controls.back();
  EXPECT_EQ(credits.id, IDC_CREDITS);
  EXPECT_EQ(credits.style & kTypeMask, SS_CENTER);
  EXPECT_NE(credits.style & SS_SUNKEN, 0u);
  EXPECT_EQ(Lines(credits.text),
            (std::vector<std::string>{"", "", ZELVORA_CREDITS_LINE,
                                      kHomePageAddress, ZELVORA_MAIL}));
}

}  // namespace
}  // namespace zelvora
