#pragma once
// Coordinate transforms of the sweep and XY screens between physical values and pixels of a
// screen model. Pixel results are rounded halves to even through the guarded conversions, so
// a non-finite value gives a saturated coordinate instead of undefined behaviour; the names
// ending in r return the unrounded real.
#include "scope/acquisition/measurement_record.h"
#include "scope/display/screen_model.h"

// Time t1 (s) to column: zoomO x ppdOh x t1 / balayageDo x decalBalDo + posXO + xOriO.
int xeOsc(float t1, const TEcranOscillo& ecran, const TDonnees& DM);
float xeOSCr(float t1, const TEcranOscillo& ecran, const TDonnees& DM);
// Column to time, the inverse of xeOsc.
float trOsc(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
// Value of series VM to row.
int yeOsc(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran);
float yeOscr(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran);
// Row to value of series VM, the inverse of yeOsc.
float U1rOsc(float ye1, const TVoieMesuree& VM, const TEcranOscillo& ecran);
// Value of the abscissa series VMA to column (XY).
int xeOscXY(float U1, const TVoieMesuree& VMA, const TEcranOscillo& ecran);
// Column to value of the abscissa series VMA, the inverse of xeOscXY.
float U1rOscXY(float xe1, const TVoieMesuree& VMA, const TEcranOscillo& ecran);
// The same with the record's abscissa series VM[VoieAbsDo].
int xeOscXY(float U1, const TDonnees& DM, const TEcranOscillo& ecran);

// Frequency to column on the linear spectrum axis.
int xeSpecLIN(float f1, const TEcranOscillo& ecran, const TDonnees& DM);
// Spectrum amplitude of series VM to row (spectrum without the signal strip).
int yeSpec(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM);
