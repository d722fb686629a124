// Qt back end: dialog units, the measure of the layout table, in pixels.
//
// Provides: the base units of a QFont, and the conversion of a rectangle to
// a QRect, with the arithmetic shared by every back end (ui/dialog_units.h).
// Leaves out: the pixel sizes of the platform's own font: the Qt dialog uses
// the desktop's UI font, so it keeps its proportions at any font size.
// Leaves to the caller: widening the unit where a text that the platform's
// font fits on one line does not fit with the desktop's font.
#ifndef ZELVORA_PLATFORM_QT_DIALOG_UNITS_H_
#define ZELVORA_PLATFORM_QT_DIALOG_UNITS_H_

#include <QFont>
#include <QRect>

#include "ui/dialog_units.h"

namespace zelvora::qt {

DialogBaseUnits BaseUnitsOf(const QFont& font);

// (x, y, cx, cy) in dialog units to pixels.
QRect DialogUnitsToRect(const DialogBaseUnits& units, int x, int y, int cx,
                        int cy);

}  // namespace zelvora::qt

#endif  // ZELVORA_PLATFORM_QT_DIALOG_UNITS_H_
