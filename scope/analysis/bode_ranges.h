#pragma once
// The ranges of the gain, phase and Nyquist diagrams while a Bode run adds points. Two levels
// of extremes live in the measurement record: the data (fields ending in 1) and the targets
// (ending in 2). The targets widen as soon as the data leave the shown range, with a 10 %
// margin, and in the first run of a measurement they also narrow, from the fifth frequency on
// or when the run stops, where the data leave much of the range empty. Each diagram whose
// target moved has its flag raised, and the raised ones are handed to the screen.
#include "scope/acquisition/measurement_record.h"
#include "scope/analysis/analysis_screen_ranges.h"
#include "scope/analysis/bode_point_storage.h"
#include "scope/analysis/extremes_rules.h"

namespace analyse_bodez {

// The diagrams whose targets are to be applied.
struct TDrapeauxPlagesBode {
  bool nyquist = false;
  bool gain = false;
  bool phase = false;
};

// Level 1 at its start values (the first real point replaces them).
void ValeursDepartBode(TDonnees& DM);
// Level 1 widened by the extremes of every series of the measurement.
void ElargitParSeriesBode(TDonnees& DM);
// Level 2 := level 1.
void CiblesDepuisDonneesBode(TDonnees& DM);

// The ranges at the start of a run, by EffacementAcqsBode: 0 (and 1 with a single series) start
// values and the unit's whole gain span; 1 the earlier series; 2 the run goes on from the
// targets of the previous run (nothing is applied).
void PlagesDebutRunBode(TDonnees& DM, int EffacementAcqsBode, const TLimitesGain& limites,
                        TEcranPlagesBodeZ& ecran);

// What a frequency tells the ranges.
struct TFrequencePlagesBode {
  int numFrequence = 0;       // index of the current frequency
  bool arret = false;         // the run is stopping (sortieBoucleX)
  bool premierRun = true;     // numPremCMB = 0: narrowing allowed
  bool pointValide = false;   // a valid point was stored at this frequency
  bool decalageChange = false;  // the phase offset was set at this frequency
};

// After a frequency whose point was accepted, or when the run stops at an index ≥ 1: the phase
// extremes of the run's series and of level 1, then the targets, then the screen.
void MAJPlagesBode(TDonnees& DM, const TSeriesRunBode& run, const TFrequencePlagesBode& fq,
                   const TLimitesGain& limites, TEcranPlagesBodeZ& ecran);

// The targets of the gain diagram by typeEchBodeGain (1 dB, 0 linear; other values: none).
// True when a target moved.
bool CiblesGainBode(TDonnees& DM, bool resserrer, const TLimitesGain& limites);

// The raised targets handed to the screen, in the order Nyquist, gain, phase; the quadrants
// laid out again when any was raised; the cursors updated in every case.
void AppliquePlagesBode(TDonnees& DM, const TDrapeauxPlagesBode& d, TEcranPlagesBodeZ& ecran);

}  // namespace analyse_bodez
