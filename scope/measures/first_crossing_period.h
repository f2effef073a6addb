#pragma once
// The period search from the first crossing as the measurements have always counted whole
// periods: the count of whole periods of the mean, RMS and phase (m - 2 of its refinement) that
// stored files and the programs that read them hold. Step by step:
//   - the level: the first sample 100 level tolerances away from the first one, within the first
//     half of the points used (the tolerance sensibilite/100 × dt/1e-5, as it stands);
//   - the direction of the crossings, both extremes reached (within a hundredth of the range)
//     before the candidate, the level left;
//   - the next crossing of the level in that direction, placed on the line between two samples
//     (on the sample itself where the step is below the tolerance), checked by the period
//     correlation (at most 20 candidates, two samples apart after a refusal);
//   - the refinement: the window m periods later compared with the first, m from 2, the crossing
//     on the line through the two samples where each comparison ends giving the period over m of
//     them, while the next period fits in the points used.
// Nothing here looks whether the level lies next to an extreme, whether a candidate holds a few
// pairs or the signal's swing, or where the nearest crossing lies: RecherchePeriode takes this
// search's period and count only where they agree with its own period.
#include <cstdint>
#include <functional>

#include "scope/measures/period_correlation.h"
#include "scope/measures/period_search.h"

// code 0: found; 1 to 6 as RecherchePeriode's first search. nbPerEntieres is m - 2 as the
// refinement leaves it: -2 when the first comparison already reached the end of the points
// used (no refinement ran); 0 when an estimate fell below 10 samples a period, where the
// refinement stops (the count of so short a period is left to the caller).
TResultatPeriode RecherchePeriodeDuPremierCroisement(const TDonneesPeriode& d);

// ---- The steps up to the first candidate, shared with RecherchePeriode's first search --------

// The level, its direction and the first candidate accepted.
struct TCandidatPremierCroisement {
  int code = 0;           // 0, or the step that failed: 1 to 6, or what `auNiveau` gave
  std::int64_t nu = 0;    // points used
  std::int64_t jRef = 0;  // the level's sample
  double ref = 0.0;       // the level
  int sens = 1;           // direction of the counted crossings
  double p = 0.0;         // the candidate accepted, samples
  TResultatCorrelation c;  // its comparison with the window one candidate later
};

// The steps with level tolerance eps. `auNiveau`, once the level is known, may give up with a
// code of its own (0 goes on); `accepte` takes or refuses a candidate of p samples from the
// level's sample jRef, from its comparison c.
TCandidatPremierCroisement CandidatDuPremierCroisement(
    const TDonneesPeriode& d, double eps, const std::function<int(std::int64_t jRef)>& auNiveau,
    const std::function<bool(double p, const TResultatCorrelation& c, std::int64_t jRef)>& accepte);

// The crossing of level ref at sample i: on the sample where its step is below eps, else on the
// line through samples i - 1 and i.
double CroisementSurLaDroite(std::span<const float> y, std::int64_t i, double ref, double eps);
