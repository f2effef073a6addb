#pragma once
// Coordinate transforms of the spectrum, Bode and impedance screens from physical values to
// pixels of a screen model (its zoom, position, origins and scales). Pixel results are the
// value rounded halves to even through the guarded conversions and then moved by the screen's
// integer origins, saturated instead of overflowing; a non-finite value gives a saturated or
// zero coordinate instead of undefined behaviour. The names ending in r return the unrounded
// real.
#include "scope/acquisition/measurement_record.h"
#include "scope/display/screen_model.h"

// ---- Spectrum
// Amplitude of series VM to row in the spectrum part of a screen with the signal strip; 0 when
// the computation has no number.
int yeSpecS(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM);
// Time to column in the signal strip.
int xeSpecC(float t1, const TEcranOscillo& ecran, const TDonnees& DM);
// Signal value to row in the strip, normalised by the series' own norm (voieVM1) or by the
// record's common norm.
int yeSpecC(float U1, int voieVM1, const TEcranOscillo& ecran, const TDonnees& DM);
int yeSpecC(float U1, const TEcranOscillo& ecran, const TDonnees& DM);

// ---- Bode and impedance
int xeBodeZLin(float f1, const TEcranOscillo& ecran);
int xeBodeZLog(float f1, const TEcranOscillo& ecran);
float xeBodeZLinr(float f1, const TEcranOscillo& ecran);
float xeBodeZLogr(float f1, const TEcranOscillo& ecran);
int yeBodeDB(float ggX, const TEcranOscillo& ecran);
int yeBodeLin(float trX, const TEcranOscillo& ecran);
int yeBodePhase(float phiX, const TEcranOscillo& ecran);
int xeBodeNyqRe(float trReX, const TEcranOscillo& ecran);
int yeBodeNyqIm(float trImX, const TEcranOscillo& ecran);
int xeBodeBlackPhase(float phiX, const TEcranOscillo& ecran);
int yeBodeBlackdB(float ggX, const TEcranOscillo& ecran);
int yeZLinZ(float ZX, const TEcranOscillo& ecran);
int yeZLogZ(float LogZX, const TEcranOscillo& ecran);
float yeZLinZr(float ZX, const TEcranOscillo& ecran);
float yeZLogZr(float LogZX, const TEcranOscillo& ecran);
int yeZPhiZ(float phiX, const TEcranOscillo& ecran);
int xeZNyqRe(float ReZX, const TEcranOscillo& ecran);
int yeZNyqIm(float ImZX, const TEcranOscillo& ecran);
