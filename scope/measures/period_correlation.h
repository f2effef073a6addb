#pragma once
// The period check of the measurements: the samples of one window of a channel compared with
// those of a second window one trial period (or several) later.
#include <cstdint>
#include <limits>
#include <span>

struct TResultatCorrelation {
  double r = 0.0;        // correlation coefficient of the two windows (-1 when the second is flat)
  double rapport = 0.0;  // regression slope of the second window on the first (1 for a match)
  std::int64_t fin = 0;  // index after the last sample of the second window that was used
  int n = 0;             // number of sample pairs compared
  // Mean square of the differences C_j - E_j of the two windows, and of the steps
  // C_j - C_(j-1) of the first one from one sample to the next (0 with fewer than two pairs).
  double ecartCarre = 0.0;
  double pasCarre = 0.0;
  // Mean of the second window less the mean of the first (0 when nothing was compared): r and
  // rapport see the shape only, a step from 0 to 2 V matches one from -2 to 0 V.
  double ecartMoyennes = 0.0;
};

// Compares C_j = y(debut1 + j) with E_j = y(debut2 + j) (linear interpolation) for
// j = 0, 1, ... while j < p and debut2 + j <= nbPts - 3. The window extremes are taken over
// 3 < j < p - 4; two windows that vary by less than a tenth of their means count as a match
// (r = 1, rapport = ratio of the means). fin = min(round(debut2) + the j compared, nbPts - 3).
// With a sautMax, a pair of which one value is read between two samples further apart than
// sautMax is left out: a value read across a jump (a square's edge, a sawtooth's fall) was never
// measured, and the two windows, read at different distances from the samples, read it
// differently.
TResultatCorrelation CorrelationPeriode(std::span<const float> y, double debut1, double debut2,
                                        double p, std::int64_t nbPts,
                                        double sautMax = std::numeric_limits<double>::infinity());

// A trial period passes the check when the windows correlate above 0.945 (0.995 - 0.05) and the
// regression slope is within 5 % of 1.
bool PeriodeAcceptee(const TResultatCorrelation& c);
