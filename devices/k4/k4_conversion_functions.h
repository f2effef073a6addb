#pragma once
// Conversion functions that a channel record of the K4 driver carries (TVoie::grCap and
// TVoie::FcUUp).
#include <cmath>

#include "devices/unit/input_channel.h"

namespace k4 {

// The shown quantity is the measured one.
inline float FcIdentite(float /*k*/, float x) { return x; }
// The quantity proportional to the measured one.
inline float FcProduit(float k, float x) { return x * k; }
inline float FcQuotient(float k, float x) { return x / k; }
// Transmittance in percent to absorbance; 0 for a transmittance at or below 1e-20 %.
inline float FcAbsorbance(float /*k*/, float x) {
  if (!(x > 1e-20f)) return 0.0f;
  return -std::log10(x / 100.0f);
}
// Absorbance to transmittance in percent.
inline float FcTransmittance(float /*k*/, float x) { return 100.0f * std::pow(10.0f, -x); }

// The pair of physical quantities unchanged.
inline TDoubletReels FcDoubletIdentite(const TDoubletReels& u) { return u; }
// The ratio second / first, given for both quantities.
inline TDoubletReels FcRapportDoublet(const TDoubletReels& u) {
  const double r = u[1] / u[0];
  return {r, r};
}

}  // namespace k4
