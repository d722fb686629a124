// Qt back end: dialog units, the measure of the layout table, in pixels.
//
// Provides: the base units of a font as the platform's dialog manager works
// them out (a horizontal unit is a quarter of the average character width, a
// vertical unit an eighth of the character height) and the conversion of a
// rectangle, rounded as the platform rounds it.
// Leaves out: the pixel sizes of the platform's own font: the Qt dialog uses
// the desktop's UI font, so it keeps its proportions at any font size.
// Leaves to the caller: widening the unit where a text that the platform's
// font fits on one line does not fit with the desktop's font.
#ifndef ZELVORA_PLATFORM_QT_DIALOG_UNITS_H_
#define ZELVORA_PLATFORM_QT_DIALOG_UNITS_H_

#include <QFont>
#include <QRect>

namespace zelvora::qt {

struct DialogBaseUnits {
  int horizontal = 0;  // average character width, whole pixels
  int vertical = 0;    // character height, whole pixels
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

// The smallest horizontal unit at which `cx` dialog units are at least
// `pixels` wide.
int HorizontalUnitToFit(int pixels, int cx);

// (x, y, cx, cy) in dialog units to pixels.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx,
                          int cy);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_DIALOG_UNITS_H_
