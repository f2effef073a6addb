#pragma once
// Conversion functions that a channel record of the K4 driver carries (TVoie::grCap and
// TVoie::FcUUp).
#include "devices/unit/input_channel.h"

namespace k4 {

// The shown quantity is the measured one.
inline float FcIdentite(float /*k*/, float x) { return x; }
// The pair of physical quantities unchanged.
inline TDoubletReels FcDoubletIdentite(const TDoubletReels& u) { return u; }

}  // namespace k4
