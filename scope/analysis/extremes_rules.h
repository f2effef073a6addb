#pragma once
// The small rules that the Bode and impedance runs share when they keep extremes and derive
// display ranges: widening that keeps values which are not numbers out, the gain limits of the
// unit and the ratio held within them, and the rule that moves one side of a displayed range toward the data.
#include <cmath>

namespace analyse_bodez {

// The gain ratio and gain limits of the unit measuring.
struct TLimitesGain {
  float trMinAbs = 0.0003f;
  float trMaxAbs = 200.0f;
  float dBMinAbs = -70.0f;
  float dBMaxAbs = 46.0f;
};

// A measured gain ratio held within the unit's limits: `retenu` takes tr, or the limit it
// crosses; the result is the point's state, 0 within the limits, −1 / 1 clamped low / high.
// 0/0 is no ratio at all: it counts as below the minimum.
inline int BorneRapport(float tr, const TLimitesGain& limites, float& retenu) {
  if (!(tr >= limites.trMinAbs)) {
    retenu = limites.trMinAbs;
    return -1;
  }
  if (tr > limites.trMaxAbs) {
    retenu = limites.trMaxAbs;
    return 1;
  }
  retenu = tr;
  return 0;
}

// A maximum or minimum widened by v. A v that is NaN or infinite leaves it as it is (a zero
// resistance has a logarithm of −∞: no axis may go there); a bound that is not a number takes
// any finite v.
inline void ElargitMax(float& m, float v) {
  if (std::isfinite(v) && !(v <= m)) m = v;
}
inline void ElargitMin(float& m, float v) {
  if (std::isfinite(v) && !(v >= m)) m = v;
}

// One side of a displayed range [bas, haut] moved toward the data extremes [dmin, dmax]: a side
// that the data cross goes out with a margin of a tenth of the span to the other display side;
// when narrowing is allowed, a side that leaves more than 9 % of that span empty comes in to a
// tenth of the data's own span from them. A display side that is not a number counts as
// crossed; data extremes that are not finite leave the side alone. The result goes into `cible`; true when the side moved (the diagram's flag).
bool RegleCoteHaut(float bas, float haut, float dmin, float dmax, bool resserrer, float& cible);
bool RegleCoteBas(float bas, float haut, float dmin, float dmax, bool resserrer, float& cible);

}  // namespace analyse_bodez
