// Dialog units to pixels, with the platform's rounding.
#include "ui/dialog_units.h"

#include <algorithm>
#include <string_view>

#include "ui/code_dialog.h"
#include "ui/win_constants.h"

namespace zelvora {

namespace {

// number * numerator / denominator, rounded half away from zero; the
// denominator is positive.
int MulDiv(int number, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{number} * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) /
                          denominator);
}

}  // namespace

DialogBaseUnits BaseUnitsFromMeasures(int latin_letters_width, int height) {
  // The average over the 52 letters, rounded to whole pixels.
  return {(latin_letters_width / 26 + 1) / 2, height};
}

bool IsOneLineLabel(const ControlTemplate& control) {
  constexpr int kOneLineHeight = 8;
  const std::string_view text(control.text);
  return control.control_class == ControlClass::kStatic &&
         control.cy <= kOneLineHeight && text.find('\n') == text.npos;
}

bool HoldsOnlyWhatFits(const ControlTemplate& control) {
  return control.control_class == ControlClass::kEdit &&
         !HasStyle(control.style, ES_AUTOHSCROLL) &&
         !HasStyle(control.style, ES_READONLY);
}

DialogBaseUnits UnitsToFit(const DialogTemplate& layout, DialogBaseUnits own,
                           const TextWidthOf& text_width, int field_chrome) {
  DialogBaseUnits units = own;
  for (const ControlTemplate& control : layout.controls) {
    int needed = 0;
    if (IsOneLineLabel(control)) {
      needed = text_width(control.text);
    } else if (HoldsOnlyWhatFits(control)) {
      needed = text_width(kSampleCode) + field_chrome;
    }
    if (needed > 0) {
      units.horizontal =
          std::max(units.horizontal, HorizontalUnitToFit(needed, control.cx));
    }
  }
  return units;
}

int FieldTextLine(const ControlTemplate& control, DialogBaseUnits own,
                  const TextWidthOf& text_width, int field_chrome) {
  return std::max(DialogUnitsToPixels(own, 0, 0, control.cx, control.cy).width -
                      field_chrome,
                  text_width(kSampleCode));
}

int HorizontalUnitToFit(int pixels, int cx) {
  if (cx <= 0) return 0;
  int unit = 4 * pixels / cx;
  while (MulDiv(cx, unit, 4) < pixels) ++unit;
  return unit;
}

DialogPixelRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y,
                                    int cx, int cy) {
  return {MulDiv(x, units.horizontal, 4), MulDiv(y, units.vertical, 8),
          MulDiv(cx, units.horizontal, 4), MulDiv(cy, units.vertical, 8)};
}

}  // namespace zelvora
