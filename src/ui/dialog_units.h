// Dialog units, the measure of the layout table, in pixels: a horizontal
// unit is a quarter of the font's average character width, a vertical unit
// an eighth of its character height, rounded as the platform's dialog
// manager rounds them. The back ends measure their own font.
#ifndef ZELVORA_UI_DIALOG_UNITS_H_
#define ZELVORA_UI_DIALOG_UNITS_H_

#include <cstdint>

#include "ui/dialog_layout.h"

namespace zelvora {

struct DialogBaseUnits {
  int horizontal = 0;  // average character width, whole pixels
  int vertical = 0;    // character height, whole pixels
};

struct DialogPixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The base units of a font from the width of the 52 Latin letters and its
// height, in whole pixels.
DialogBaseUnits BaseUnitsFromMeasures(int latin_letters_width, int height);

// The smallest horizontal unit at which `cx` dialog units are at least
// `pixels` wide.
int HorizontalUnitToFit(int pixels, int cx);

// Whether `control` is a label of one line: a static control at most eight
// vertical units (one line of the font) high whose text has no line break.
// Its text must show whole, so a back end whose font is wider than the
// template's widens its units to fit it.
bool IsOneLineLabel(const ControlTemplate& control);

// (x, y, cx, cy) in dialog units to pixels.
DialogPixelRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y,
                                    int cx, int cy);

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_UNITS_H_
