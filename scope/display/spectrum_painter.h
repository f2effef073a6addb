#pragma once
// The spectrum branch of the curve painter: the amplitude spectra of a record as bars or lines,
// the Fourier series as harmonic bars and, on a screen with the signal strip, the time signals
// under the spectrum. It draws on any canvas in the geometry of any screen model; the density
// decisions are measured on the scope's own screen model, whatever screen is drawn.
#include "platform/canvas/canvas.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/display/screen_model.h"

class TAffichageOscillo;

// What the spectrum drawing reads of the scope window and writes back for it.
struct TEtatSpectreEcran {
  int TypeEchFreqSPEC = 0;        // read: 0 linear, 1 logarithmic frequency scale
  float freqCentraleSpecLIN = 0;  // written: frequency at the centre of the screen
  float tCentralSpec = 0;         // written: time at the centre of the strip
  int modeDessinCourbeSpec = 0;   // written: 1 when the strip's samples are denser than 3 pixels
};

// The red of a negative (or, in the line drawings, null) DC component.
inline constexpr platform::TColor kClCCNegative = 0x000000FF;

// The spectrum branch; the caller has set the whole screen's clip, the pen and the brush, and
// removes the clip afterwards.
void DessineSpectreO(TAffichageOscillo& affichage, platform::TCanvas& canvas1, TEcranOscillo& ecran,
                     TDonnees& DM, const TParamDessinOsc& pDessin);

// The interpolated spectrum curve between bins: the value at L = s / n of the way from bin k
// to bin k + 1, from the parabola through bins k - 1, k, k + 1 (moins) or k, k + 1, k + 2 (plus).
double ParaboleMoins(const double* a, int k, double L);
double ParabolePlus(const double* a, int k, double L);
