#pragma once
// The period of a channel of the sweep and XY modes, searched in its samples: the level the
// signal reaches after leaving its starting value (taken on the way back from an extreme that
// the signal only touches there), the next crossing of that level in the same direction once
// both extremes were seen (up to the last samples, so that two whole periods are enough), placed
// by a line through the samples near the level, checked by the period correlation and refined
// over the following periods. Below 10 samples per period, where the refinement does not run, the
// period is the time between the first and the last rising crossing of the middle of the range
// over the whole periods between them (period_crossings.h); so it is too when the search took a
// whole multiple of such a period.
#include <cstdint>
#include <span>

struct TDonneesPeriode {
  std::span<const float> y;     // samples of the frame
  std::int64_t nbPts = 0;       // samples of the frame (nbPtsDo of the frame)
  std::int64_t nbPtsMax = 0;    // the unit's largest point count
  double sensibilite = 0.0;     // volts per division of the channel
  double dt = 0.0;              // sample interval, seconds
  double max = 0.0, min = 0.0;  // extremes of the frame
};

struct TResultatPeriode {
  // 0: found; 1 to 6: the step of the search that failed (never left the starting level, an
  // extreme not reached, only flat samples, no crossing after one was rejected, no crossing, too
  // many rejections); 7: no whole period of the found period fits in the points used.
  int code = 0;
  double perP = 0.0;         // period in samples (0 when not found)
  int nbPerEntieres = 0;     // whole periods for the mean, RMS and phase (0 when not found)
  std::int64_t nbPtsUt = 0;  // samples used by the search
  double epsilon = 0.0;      // level tolerance used, volts
  bool trouvee() const { return code == 0; }
};

// The level tolerance: sensibilite/100 × dt/1e-5, which grows with the sample interval, kept at
// most a 400th of the signal's range so that slow time bases still leave their starting level
// (by a quarter of the range at most) and still see slopes.
double ToleranceNiveau(double sensibilite, double dt, double max, double min);

TResultatPeriode RecherchePeriode(const TDonneesPeriode& d);
