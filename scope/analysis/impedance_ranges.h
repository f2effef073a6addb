#pragma once
// The ranges of the impedance diagrams. Re Z, Im Z and |Z| share one axis (linear or
// logarithmic), the phase of Z has its own, the Nyquist diagram two. Two levels of extremes
// live in the record: the data (fields ending in 1) and the proposed ranges (ending in 2);
// calibragesZPourEcran turns the proposed ones into display ranges, by the record's recalibrer
// flags, always including 0 (0 Ω, 1 Ω on the logarithmic axis, phase 0). Ranges widen as soon
// as a point falls outside and narrow only for the first series of a record, from the fifth
// frequency on or when the run stops.
#include "scope/acquisition/measurement_record.h"
#include "scope/analysis/analysis_screen_ranges.h"
#include "scope/analysis/extremes_rules.h"
#include "scope/analysis/impedance_point_storage.h"

namespace analyse_bodez {

// The shared-axis extremes of level `niveau` (1 or 2) from the other extremes of that level and
// the diagrams shown (ModesZ). Other levels: nothing.
void PrepareZZExtremes(TDonnees& DM, int niveau);

// Level 2 rebuilt from the extremes of every impedance series of DM; nothing without series.
void MAJTousExtremesZ2(TDonnees& DM);

// The displayed Nyquist axes of Z each at least half as wide as the other: the narrower one is
// widened about its middle (so that it keeps 0). A pure capacitor's or inductor's real part, or a
// resistor's imaginary part, is measurement noise, which an axis fitted to it alone spreads over
// the whole diagram. Bounds that are not numbers are left as they are.
inline constexpr float kPartMinAxeNyquistZ = 0.5f;
void LargeurMinimaleNyquistZ(float& reMin, float& reMax, float& imMin, float& imMax);

// The proposed ranges of DM turned into display ranges by its recalibrer flags (the Nyquist axes
// at least half as wide as each other) and handed to the screen; the cursors updated.
void calibragesZPourEcran(TDonnees& DM, TEcranPlagesBodeZ& ecran);

// The extremes at the start of a run by EffacementAcqsZ: 0 (and 1 with one series left) the
// start table and the unit's gain span; 1 the series of the record; 2 the run goes on from the
// proposed ranges (nothing redrawn).
void ExtremesDebutRunZ(TDonnees& DM, int EffacementAcqsZ, const TLimitesGain& limites,
                       TEcranPlagesBodeZ& ecran);

// After each stored point of series s: the level-1 extremes (the gain always; the rest for a
// valid point).
void MAJExtremesApresPointZ(TDonnees& DM, const TSerieZ& s, int err);

// What a frequency tells the ranges.
struct TFrequencePlagesZ {
  int numFrequence = 0;         // k
  bool arret = false;           // sortieBoucleX
  bool premiereSerie = true;    // numPremCMZ = 0: narrowing allowed
  bool pointValide = false;     // the frequency gave a valid point
  bool phaseCorrigee = false;   // the absolute phase was set: full rebuild
};

// After a frequency whose point was accepted, or one ended by an exit request at k ≥ 1.
void MAJPlagesApresFrequenceZ(TDonnees& DM, const TRunZ& run, const TFrequencePlagesZ& fq,
                              TEcranPlagesBodeZ& ecran);

}  // namespace analyse_bodez
