#pragma once
// The scope window's remaining front-panel buttons (single shot, measurement window, the
// button that sends the spectrum to a generator), the generator outputs sent again, and the
// mouse on the window's background.
#include <QString>

// The sampling interval and frequency as the edits show them: the interval with 4 digits above
// 9.9999999e-5 s, else 3, and "s"; the frequency with 3 digits and "Hz".
struct TTextesEchantillonnage {
  QString Te, Fe;
};
TTextesEchantillonnage TextesTeFe(double dt0X);

// The send-spectrum button is offered with the period search on and a Fourier result, and,
// on a unit with two generator outputs, while one of them is off (mode -1).
bool EnvoiSpectreGBFPossible(bool recherchePeriodeBas, bool recherchePeriodeActif,
                             bool fourierDispo, int nbSA, int modeEmission1, int modeEmission2);
