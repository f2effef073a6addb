#pragma once
// The sketch of the impedance measuring circuit beside the impedance diagrams: the generator
// feeding Z in series with the reference resistor R to earth, with the voltages u[Z+R] and u[R]
// that two channels measure. Drawn in a square of side W, in units of W / 20.
#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"

namespace analyse_bodez {

// Black lines on white on a light panel (grey level 127 or more), white on black on a dark
// one; the two components filled with clComp, the voltage names on the panel colour.
void DessineMontageZ(platform::TCanvas& c, int W, platform::TColor clFond1, platform::TColor clComp);

}  // namespace analyse_bodez
