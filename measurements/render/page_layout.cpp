/*
 * Converts points between the page bitmap and its preview in the graph image: dividing by the
 * reduction ratio and adding the preview's corner one way, the reverse the other way. Both round
 * to whole pixels.
 */
#include "measurements/render/page_layout.h"

#include <cmath>

#include "platform/numerics.h"

namespace {

// Zero, negative, infinite and NaN ratios count as 1, which keeps the divisions below defined.
float RapportApercu(const TMiseEnPage& page) {
  const float c = page.coRedEnrOsc;
  return std::isfinite(c) && c > 0 ? c : 1.0f;
}

}  // namespace

int xBmEI_IGrEO(const TMiseEnPage& page, int xBmEI1) {
  return platform::Round32(static_cast<float>(xBmEI1) / RapportApercu(page)) + page.rectDApercu.Left;
}

int yBmEI_IGrEO(const TMiseEnPage& page, int yBmEI1) {
  return platform::Round32(static_cast<float>(yBmEI1) / RapportApercu(page)) + page.rectDApercu.Top;
}

int xIGrE_BmEIO_(const TMiseEnPage& page, int xIgrE1) {
  return platform::Round32(static_cast<float>(xIgrE1 - page.rectDApercu.Left) * RapportApercu(page));
}

int yIGrE_BmEIO_(const TMiseEnPage& page, int yIgrE1) {
  return platform::Round32(static_cast<float>(yIgrE1 - page.rectDApercu.Top) * RapportApercu(page));
}
