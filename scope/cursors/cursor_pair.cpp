/*
 * Applies one update to a cursor pair, whatever its quantity or screen. MetAJourPaire places the
 * cursors from their values when priorite is 1, then bounds them, separates them and reads the
 * values back; the axis supplies the conversions and one of the bounds built below.
 */
#include "scope/cursors/cursor_pair.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"

namespace {

// Halves go to the even pixel: 10.5 gives 10 and 11.5 gives 12.
float PixelEntier(float p) { return static_cast<float>(platform::Round32(p)); }

long double LimiteValeur(long double v, long double lo, long double hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

// With a middle of 300 and a gap of 12, ref 350 and autre 355 move ref to 343; ref 100 and autre
// 105 move autre to 112.
void Ecarte(float& ref, float& autre, float milieu, float ecart, int sens) {
  if (sens > 0) {
    if (ref >= milieu) ref = std::min(ref, autre - ecart);
    else autre = std::max(autre, ref + ecart);
  } else {
    if (ref <= milieu) ref = std::max(ref, autre + ecart);
    else autre = std::min(autre, ref - ecart);
  }
}

// The pair is passed by value but holds references, so the caller's state is written.
void MetAJourPaire(TPaireCurseurs p, const TAxePaire& axe, int priorite) {
  if (priorite == 1) {
    for (auto [pos, val] : {std::pair<float*, long double>{&p.pRef, p.vRef}, {&p.pAutre, p.vAutre}}) {
      if (!std::isfinite(val)) continue;
      // A pixel is always a whole number, so a value that cannot be placed shows in the value
      // read back at its place.
      const float q = axe.position(val);
      if (std::isfinite(q) && std::isfinite(axe.valeur(q))) *pos = q;
    }
  }
  axe.borne(p.pRef, p.pAutre);
  Ecarte(p.pRef, p.pAutre, axe.milieu, axe.ecart, axe.sens);
  // Values are read back even when they led, so they match the place actually reached. The limits
  // then correct the value only, not the position.
  const long double vRef = axe.valeur(p.pRef);
  if (std::isfinite(vRef)) p.vRef = LimiteValeur(vRef, axe.minRef, axe.maxRef);
  const long double vAutre = axe.valeur(p.pAutre);
  if (std::isfinite(vAutre)) p.vAutre = LimiteValeur(vAutre, axe.minAutre, axe.maxAutre);
}

std::function<void(float&, float&)> BornesCommunes(float a, float b) {
  return [a, b](float& ref, float& autre) {
    ref = std::min(std::max(ref, a), b);
    autre = std::min(std::max(autre, a), b);
  };
}

std::function<void(float&, float&)> BornesCommunesPixels(float a, float b) {
  return [a, b](float& ref, float& autre) {
    ref = PixelEntier(std::min(std::max(ref, a), b));
    autre = PixelEntier(std::min(std::max(autre, a), b));
  };
}

// A right cursor dragged past the left one is brought back by Ecarte, not here.
std::function<void(float&, float&)> BornesExterieuresPixels(float gauche, float droite) {
  return [gauche, droite](float& ref, float& autre) {
    ref = PixelEntier(std::max(ref, gauche));
    autre = PixelEntier(std::min(autre, droite));
  };
}
