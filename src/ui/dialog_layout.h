// The dialog template ABOUTBOX as data: the Windows resource (res/zelvora.rc)
// must match it, and the Qt and web back ends build their dialog from it.
#ifndef ZELVORA_UI_DIALOG_LAYOUT_H_
#define ZELVORA_UI_DIALOG_LAYOUT_H_

#include <cstdint>
#include <span>

namespace zelvora {

// The predefined classes, by the atoms a dialog template records them with.
enum class ControlClass : std::uint16_t {
  kButton = 0x0080,
  kEdit = 0x0081,
  kStatic = 0x0082,
};

struct ControlTemplate {
  int id;
  ControlClass control_class;
  const char* text;           // UTF-8
  std::int16_t x, y, cx, cy;  // dialog units
  std::uint32_t style;        // complete, WS_CHILD and WS_VISIBLE included
  std::uint32_t ex_style;
};

struct DialogTemplate {
  const char* name;  // resource name
  std::uint32_t style;
  std::uint32_t ex_style;
  std::int16_t x, y, cx, cy;  // dialog units, client size
  const char* caption;        // UTF-8
  std::uint16_t font_points;
  const char* font_face;
  std::span<const ControlTemplate> controls;  // template, tab and Z order
};

const DialogTemplate& AboutBoxTemplate();

// The template of the program's resources named `name`, or nullptr: how a
// back end without resources finds what DialogBoxParamA is asked for.
const DialogTemplate* FindDialogTemplate(const char* name);

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_LAYOUT_H_
