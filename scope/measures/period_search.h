#pragma once
// The period of a channel of the sweep and XY modes, searched in its samples. First the level
// the signal reaches after leaving its starting value, its next crossing in the same direction
// within the first half of the points used once both extremes were seen, checked by the period
// correlation and refined over the following periods from the crossing where each comparison
// ends (placed on the parabola through the samples around it): a few millionths on a clean sine.
// Where that search gives up (its level next to an extreme that the signal only touches, a
// frame of less than about two periods, a refined period that no longer repeats), or takes a
// whole multiple of the period, a second search takes over: a level away from the extremes a
// sine only touches, crossings up to the last samples placed by a line through the samples near
// the level, a candidate checked over at least half of it (a frame of one and a half periods,
// wherever it starts), fractions of the candidate tried. Either search takes a candidate only on
// evidence that a period of its length exists: compared over a few pairs at least, its window
// holding the signal's swing, the next one repeating its level as well as its shape; none is
// "not found", never a few samples of a plateau's noise. Below 10 samples per period, for a
// level reached by a jump (a square's) and for a period that they contradict, the period is the
// time between the first and the last rising crossing of the middle of the range over the whole
// periods between them, or, for a level reached by a jump, the time between the two crossings
// of a frame of one and a half to three periods (period_crossings.h).
#include <cstdint>
#include <span>

#include "scope/measures/period_correlation.h"

struct TDonneesPeriode {
  std::span<const float> y;     // samples of the frame
  std::int64_t nbPts = 0;       // samples of the frame (nbPtsDo of the frame)
  std::int64_t nbPtsMax = 0;    // the unit's largest point count
  double sensibilite = 0.0;     // volts per division of the channel
  double dt = 0.0;              // sample interval, seconds
  double max = 0.0, min = 0.0;  // extremes of the frame
};

struct TResultatPeriode {
  // 0: found; 1 to 6: the step of the first search that failed (never left the starting level,
  // an extreme not reached, only flat samples, no crossing after one was rejected, no crossing,
  // too many rejections); 7: no whole period of the found period fits in the points used; 8: its
  // level lies next to an extreme that the signal only touches; 9: the refined period no longer
  // passes the check. The second search, when it finds nothing either, leaves the first's code.
  int code = 0;
  double perP = 0.0;         // period in samples (0 when not found)
  // Whole periods for the mean, RMS and phase, from the first sample (0 when not found): those
  // of the search from the first crossing as the measurements have always counted them (m - 2
  // of its refinement, first_crossing_period.h) where it finds the same period, which is then
  // its period too; else those of the first search's crossings where it found the period, all
  // that the points used hold where it gave up or found another.
  int nbPerEntieres = 0;
  std::int64_t nbPtsUt = 0;  // samples used by the search
  double epsilon = 0.0;      // level tolerance used, volts
  bool trouvee() const { return code == 0; }
};

// The level tolerance: sensibilite/100 × dt/1e-5, which grows with the sample interval, kept at
// most a 400th of the signal's range so that slow time bases still leave their starting level
// (by a quarter of the range at most) and still see slopes.
double ToleranceNiveau(double sensibilite, double dt, double max, double min);

TResultatPeriode RecherchePeriode(const TDonneesPeriode& d);

// Whether a candidate's comparison c (period_correlation.h) shows that a period of its length
// exists, the evidence both searches ask before they take a candidate: its comparison holds a few
// pairs (5 at least), its first window, from sample debut, holds the signal's swing (a period
// holds both extremes; half the range is asked for), and the second window repeats the first
// one's level (within a tenth of the range) as well as its shape. Three samples of a square's
// plateau noise that happen to correlate showed a period of 2 to 4 samples; a three-level
// signal's step from 0 to 2 V matched its step from -2 to 0 V three quarters of a period later.
bool PreuveDePeriode(const TDonneesPeriode& d, const TResultatCorrelation& c, double debut);
