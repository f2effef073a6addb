#pragma once
// The life of the Bode and impedance series of a run: their values when a run creates them,
// the extremes that restart when the phase offset is set again, and the points of a frequency
// that was not measured.
#include "scope/acquisition/bode_z_series.h"

namespace analyse_bodez {

// A Bode series at the start of a run: `nbFrequences` points, the creation extremes, no index
// range yet, the colour and the channel it measures.
void CreeSerieBode(TSerieBode& s, int nbFrequences, platform::TColor couleur, int idxVoieAcq);
// The phase and Nyquist extremes when the series' phase offset is set again (they are then
// recomputed over the valid points).
void RelanceExtremesPhaseBode(TSerieBode& s);

// The impedance series at the start of a run.
void CreeSerieZ(TSerieZ& s, int nbFrequences, platform::TColor couleur, int voieZZR);
// The phase, Nyquist and impedance extremes when the phase correction rewrites earlier points;
// the gain extremes stay.
void RelanceExtremesPhaseZ(TSerieZ& s);

// A point of a frequency that was not measured (2) or given up (100): only its state is
// written. A given-up impedance point also carries its frequency and period.
void MarquePointNonMesure(TEBode& p, int err);
void MarquePointNonMesure(TEZ& p, int err, float fr2, float per2);

}  // namespace analyse_bodez
