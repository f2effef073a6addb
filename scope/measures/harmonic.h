#pragma once
// One harmonic of a periodic channel by direct summation over whole periods.
#include <span>

struct TPeriodeSerie {
  double perP = 0.0;      // period in samples, not rounded
  double perR = 0.0;      // period in seconds
  int nbPerEntieres = 0;  // whole periods available from the first sample
};

struct THarmonique {
  double a = 0.0;         // amplitude
  double phi = 0.0;       // phase in [0, 2π): the harmonic is a·cos(jω + phi) at sample j
  bool calculee = false;  // false when not even one whole period could be summed
};

// Harmonic numH of y over M = round(min(nbPerEntieres, nbMaxPer)) whole periods from sample 0:
// trapezoidal sums of y·cos(jω) and y·sin(jω), ω = 2π·numH/perP, the cosines and sines made by
// rotation, the fraction of a sample after the last whole one added as one more trapezoid.
// dt is the sample interval (seconds). The sums never read past the array: M is lowered until
// the periods fit, and no whole period (or a period that is not a positive number) gives
// a = 0, phi = 0, calculee false. An amplitude of at most 1e-50 gets phase 0.
THarmonique CalculeHarmonique(std::span<const float> y, const TPeriodeSerie& periode, double dt,
                              int numH, int nbMaxPer);
