#pragma once
// Small helpers shared by the layout and drawing code of the scope screen.
#include <algorithm>
#include <cmath>

namespace ecran_detail {

// The even part of n ((n div 2) * 2), and at least 2: the smallest grid a layout gives.
inline int PartiePaireAuMoins2(int n) { return std::max((n / 2) * 2, 2); }

// A pixel pitch that is a positive finite number; anything else becomes 1.
inline float PpdUtilisable(float ppd) { return std::isfinite(ppd) && ppd > 0 ? ppd : 1.0f; }

// usable / span when the span is a positive finite number and the result finite; otherwise the
// previous scale (no infinite or undefined scale out of an empty or broken range).
inline float EchelleOuPrecedente(double usable, double span, float precedente) {
  if (!(std::isfinite(span) && span > 0)) return precedente;
  const double e = usable / span;
  return std::isfinite(e) ? static_cast<float>(e) : precedente;
}

// A divisor that may be 0 or not a number in the stored fields: 1 in that case.
inline double FacteurUtilisable(double f) { return std::isfinite(f) && f != 0 ? f : 1.0; }

}  // namespace ecran_detail
