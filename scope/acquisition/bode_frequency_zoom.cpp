/*
 * Derives the strip's margin, scroll position, text and button states from one zoom factor; the
 * strip's columns must be set beforehand.
 */
#include "scope/acquisition/bode_frequency_zoom.h"

#include <algorithm>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"

QString TexteZoomFreqBodeZ(float zoom1) {
  return NormaliseChaineNombre(FormeGenerale(zoom1, 7, 0), 2);
}

void TZoomFreqBodeZ::setZoomFreqBodeZ(float zoom1) {
  zoomEchFIBZ = zoom1;
  margeIBZ = platform::Round32(static_cast<long double>(iiBZx02 - iiBZx01 - 1) * (zoom1 - 1));
  // The lower bound is applied last: at zoom 1 the margin is 0, min gives at most -1, and max
  // restores 0.
  posFIBZ = std::max(std::min(posFIBZ, margeIBZ - 1), 0);
  texteZoom = TexteZoomFreqBodeZ(zoom1);
  zoomPlusActif = zoom1 < 4.95f;
  zoomMoinsActif = zoom1 > 1.05f;
}

float TZoomFreqBodeZ::zoomPlus() const {
  return static_cast<float>(platform::Round32(2.0L * zoomEchFIBZ) + 1) / 2.0f;
}

float TZoomFreqBodeZ::zoomMoins() const {
  return static_cast<float>(platform::Round32(2.0L * zoomEchFIBZ) - 1) / 2.0f;
}
