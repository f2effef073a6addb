#pragma once
// The fundamental of a channel's spectrum: its peaks, then the frequency whose first harmonic,
// summed over whole periods of the samples, is largest near the lowest peak, checked against the
// samples by the period correlation.
#include <cstdint>
#include <span>
#include <vector>

#include "scope/measures/harmonic.h"
#include "scope/measures/spectrum.h"

struct TDonneesFondamental {
  std::span<const double> ampl;  // FFT amplitudes, N bins
  float aMax = 0.0f;             // largest amplitude of bins 1 .. N - 1
  std::span<const float> y;      // samples of the frame
  std::int64_t nbPts = 0;        // samples acquired (limit of the period correlation)
  double pasF = 0.0;             // hertz between two bins
  double dt = 0.0;               // sample interval, seconds
  double duree = 0.0;            // duration of the FFT window, seconds
  int nbPtsUt = 0;               // samples the measurements may use
};

enum class TIssueFondamental {
  Trouve,
  Bruit,  // mean amplitude above a third of the largest, or largest below 0.05 V
  SansPic,
  SansMontee,   // no frequency near the first peak gives three quarters of its amplitude
  SansPeriode,  // the period correlation accepts none of the first nine multiples
};

struct TResultatFondamental {
  TIssueFondamental issue = TIssueFondamental::Bruit;
  std::vector<TPicSpectre> pics;
  double fMeilleure = 0.0;  // frequency found by the climb
  double fInf = 0.0;        // lower end of the climb's last interval
  TPeriodeSerie periode;    // the accepted period (k/fMeilleure), with its whole periods
  bool trouve() const { return issue == TIssueFondamental::Trouve; }
};

// Whole periods of frequency f within the window and the samples used: the smaller of
// trunc(duree·f) - 1 and trunc(nbPtsUt/perP) - 1, rounded, and at least 1.
int PeriodesEntieresSpectre(double f, double perP, double duree, int nbPtsUt);

TResultatFondamental RechercheFondamental(const TDonneesFondamental& d);
