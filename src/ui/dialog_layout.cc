// The layout of the dialog template ABOUTBOX, control by control.
#include "ui/dialog_layout.h"

#include <array>
#include <cstring>

#include "ui/code_dialog.h"
#include "ui/win_constants.h"
#include "zelvora_config.h"

namespace zelvora {

namespace {

// The three field labels share identifier 60 with the credits panel; having
// no SS_NOTIFY they send no command.
constexpr int kLabelId = 60;

constexpr std::uint32_t kControl = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t kButton = kControl | WS_TABSTOP;
constexpr std::uint32_t kLabel = kControl | WS_GROUP | SS_LEFT;
// The input field does not scroll: it takes only as much text as it shows.
constexpr std::uint32_t kInputField =
    kControl | WS_BORDER | WS_TABSTOP | ES_LEFT;
// The output fields are read-only but take the focus, so their text can be
// selected and copied.
constexpr std::uint32_t kOutputField =
    kInputField | ES_READONLY | ES_AUTOHSCROLL;

// Template order, which is also the tab order and the Z order from the top.
constexpr std::array<ControlTemplate, 9> kControls{{
    {IDC_GO, ControlClass::kButton, "Go", 150, 4, 18, 16,
     kButton | BS_DEFPUSHBUTTON, 0},
    {IDCANCEL, ControlClass::kButton, "X", 150, 45, 18, 16,
     kButton | BS_PUSHBUTTON, 0},
    {kLabelId, ControlClass::kStatic, "Идентификационный код:", 4, 8, 91, 8,
     kLabel, 0},
    {IDC_CODE, ControlClass::kEdit, "", 95, 5, 50, 13, kInputField, 0},
    {kLabelId, ControlClass::kStatic, "Дата рождения:", 4, 29, 101, 8, kLabel,
     0},
    {IDC_BIRTHDATE, ControlClass::kEdit, "", 95, 25, 50, 13, kOutputField, 0},
    {kLabelId, ControlClass::kStatic, "Пол:", 4, 48, 101, 8, kLabel, 0},
    {IDC_SEX, ControlClass::kEdit, "", 95, 45, 50, 13, kOutputField, 0},
    {IDC_CREDITS, ControlClass::kStatic, ZELVORA_CREDITS_TEXT, 173, 4, 110, 56,
     kControl | WS_GROUP | SS_CENTER | SS_NOTIFY | SS_SUNKEN, 0},
}};

// Created hidden (no WS_VISIBLE): the dialog procedure centres and shows it.
// No system menu, no sizing frame, no DS_CENTER.
constexpr DialogTemplate kAboutBox{
    "ABOUTBOX", WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    0,          18,
    30,         287,
    65,         "Zelvora",
    8,          "MS Sans Serif",
    kControls,
};

}  // namespace

const DialogTemplate& AboutBoxTemplate() { return kAboutBox; }

const DialogTemplate* FindDialogTemplate(const char* name) {
  if (name == nullptr || std::strcmp(name, kAboutBox.name) != 0) {
    return nullptr;
  }
  return &kAboutBox;
}

}  // namespace zelvora
