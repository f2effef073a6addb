#pragma once
// The scope window's side of the measurements after a frame: what the calculations read of the
// window, and the calculations that the shown values need.
#include "scope/acquisition/measurement_context.h"
#include "scope/acquisition/measurement_record.h"

class TFicheOscillo_QL7_001;

// The window's display options, channel tables and phase references, the bar's multi-spectrum
// option and the active unit's point count and sample interval.
TContexteMesures ContexteMesures(TFicheOscillo_QL7_001& f);

// Only what is shown: the periods (sweep and XY; the spectrum finds its own) when any value is
// shown, the mean and RMS values when either is, the absolute then relative phases when the
// phase is. Nothing when no value is shown.
void CalculeMesuresAffichees(TDonnees& DM1, const TContexteMesures& ctx, bool spectre);

// The legends' value rows blank (no series shows a value) and drawn again: the frame whose
// values they were is no longer on the screen.
void EffaceValeursAffichees(TFicheOscillo_QL7_001& f);
