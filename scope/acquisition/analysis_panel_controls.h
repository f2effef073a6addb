#pragma once
// The rows of the Bode and impedance panels' controls whose action is the window's own
// arithmetic: the reference resistor of the impedance set-up, the erase choice that the next
// sweep reads, the largest generator amplitude, and the wiring help.
#include <QString>

// The reference resistor: {10, 20, 50}[mantissa] × {1, 10, 100, 1000}[multiplier] ohms, and
// its text (one digit, SI prefix). Indexes outside their tables are clamped.
struct TResistanceReferenceZ {
  float RModeZ = 0;
  QString sRModeZ;
};
TResistanceReferenceZ ResistanceReferenceZ(int idxZResA, int idxZResMult);

// The erase choice of a sweep after a click on one of its two buttons: 0 all sweeps erased
// (a new set of curves), 1 the last one, 2 none. A button pressed sets its choice; released,
// it gives 2 when the other one is up too, and leaves the choice as it was otherwise.
int EffacementAcqs(int actuel, bool dernierClique, bool dernierBas, bool toutesBas);

// The largest generator amplitude in volts from the two panels' bars (range 20..100), which
// run in opposite directions: 2 V at 20 on the Bode panel, 10 V at 20 on the impedance panel.
float UeMaxBodeDepuisPosition(int position);
float UeMaxZDepuisPosition(int position);
