/*
 * Converts packed colours to QColor and back, through RGB whatever the QColor's own spec.
 */
#include "platform/canvas/colour.h"

namespace platform {

QColor ToQColor(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

TColor FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace platform
