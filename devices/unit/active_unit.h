#pragma once
// The program-wide reference to the active unit. The control bar holds the active unit in a
// field of its own and publishes the address of that field here; code that runs outside any
// unit object (the sound card's buffer procedure) reads the active unit through it. Reading
// through the field's address always gives the unit the control bar holds now, also after a
// change of unit.
class TCentrale;

// Publishes the address of the control bar's field (nullptr withdraws it).
void PublieReferenceCentraleActive(TCentrale** champCentrale);
// True once a field has been published.
bool ReferenceCentraleActivePubliee();
// The active unit; nullptr before the first publication and while the field holds no unit.
TCentrale* CentraleActive();
