#include "platform/qt/dialog_units.h"

#include <QFontMetrics>
#include <QLatin1StringView>

namespace zelvora::qt {

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return BaseUnitsFromMeasures(
      metrics.horizontalAdvance(QLatin1StringView(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
      metrics.height());
}

QRect DialogUnitsToRect(const DialogBaseUnits& units, int x, int y, int cx,
                        int cy) {
  const DialogPixelRect rect =
      zelvora::DialogUnitsToPixels(units, x, y, cx, cy);
  return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace zelvora::qt
