#pragma once
// The extremes of the impedance series of a record gathered again from the stored series, as
// memorising and the deletion of a series need them: set 1 (the data) from its starting values
// widened by every series, and set 1 handed to set 2 (the proposed ranges).
#include "scope/acquisition/measurement_record.h"

// ZZMax1 .. PhiZMin1 from their starting values (an empty range around the usual impedances,
// a phase of ±π/20) widened by the extremes of every stored impedance series. A value that is
// not a number widens nothing.
void ExtremesZ1DesSeries(TDonnees& dm);
// ZZMax2 .. PhiZMin2 := ZZMax1 .. PhiZMin1 (the modulus, real, imaginary, logarithmic and phase
// extremes; the shared-axis ones are left to the caller).
void CopieExtremesZ1VersZ2(TDonnees& dm);
