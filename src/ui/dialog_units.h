// Dialog units, the measure of the layout table, in pixels: a horizontal
// unit is a quarter of the font's average character width, a vertical unit
// an eighth of its character height, rounded as the platform's dialog
// manager rounds them. The back ends measure their own font.
#ifndef ZELVORA_UI_DIALOG_UNITS_H_
#define ZELVORA_UI_DIALOG_UNITS_H_

#include <cstdint>
#include <functional>
#include <string_view>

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

// Whether `control` is an input field that holds only what its width shows:
// an edit field without ES_AUTOHSCROLL that is not read-only.
bool HoldsOnlyWhatFits(const ControlTemplate& control);

// A UTF-8 text's width in whole pixels in a back end's dialog font.
using TextWidthOf = std::function<int(std::string_view utf8)>;

// The units a back end lays `layout` out in: `own` (its font's own units),
// widened where its font is wider than the template's, so that a one-line
// label shows its whole text and an input field that holds only what fits
// holds the sample code the dialog opens with, as the template's font fits
// them. `field_chrome` is what such a field's width holds besides its text.
DialogBaseUnits UnitsToFit(const DialogTemplate& layout, DialogBaseUnits own,
                           const TextWidthOf& text_width, int field_chrome);

// The width in pixels that the text of `control`, a field that holds only
// what fits, may take: as much as its width holds in the font's own units
// `own` (the widening for the labels gives it no more characters), less
// its chrome, and never less than the sample code.
int FieldTextLine(const ControlTemplate& control, DialogBaseUnits own,
                  const TextWidthOf& text_width, int field_chrome);

// (x, y, cx, cy) in dialog units to pixels.
DialogPixelRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y,
                                    int cx, int cy);

}  // namespace zelvora

#endif  // ZELVORA_UI_DIALOG_UNITS_H_
