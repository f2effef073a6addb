#pragma once
// The coordinate transforms between physical values and GDI pixels of a screen model, for a
// stored record: the screen passed in (with its offset posXO/posYO and its zoom zoomO) and the
// record or channel passed in, so that a record keeps its look whatever the scope's settings
// are now. The curve painter, the measurement window, its graph and its print and image
// rendering draw with these; the scope window's own forms (its screen and its present
// settings) are in window_transforms.h, the OpenGL converters in gl_converters.h.
//
// Names beginning xe/ye give a pixel (y grows downwards, so every ye member subtracts its
// scaled term from the origin); their inverses (tr, U, fr, gg, phi, ZZ, Re, Im) give the value
// under a pixel. Expressions are evaluated in extended precision in the order written and real
// results are stored as single. A pixel is the scaled term rounded alone plus the integer
// origin (pixel_rounding.h): no non-finite value reaches an integer.
//
// Nothing is guarded against a zero sensitivity, time base, hertz-per-division, norm or scale,
// nor against a non-positive frequency on a logarithmic axis: a real result is then infinite or
// NaN (callers that keep values, as the cursors do, test it), a pixel lies at the far limit of
// its side (pixel_rounding.h). A channel index outside the record reads a NaN scale.
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// ---- Time sweep ------------------------------------------------------------------------------

// Time t1 (s) to column: R(zoomO × ppdOh × t1 ÷ balayageDo × decalBalDo) + posXO + xOriO.
int xeOsc(float t1, const TEcranOscillo& ecran, const TDonnees& DM);
// The same unrounded (where the cursor lines of a stored record are drawn).
float xeOSCr(float t1, const TEcranOscillo& ecran, const TDonnees& DM);
// Column to time: (xe1 − posXO − xOriO) × balayageDo ÷ (ppdOh × zoomO × decalBalDo).
float trOsc(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
// Voltage of channel VM to row: posYO + yOriO − R((U1 × decalVM ÷ sensVM + posVertVM) × zoomO × ppdOv).
int yeOsc(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran);
// The same unrounded.
float yeOscr(float U1, const TVoieMesuree& VM, const TEcranOscillo& ecran);
// Row to voltage of channel VM.
float U1rOsc(float ye1, const TVoieMesuree& VM, const TEcranOscillo& ecran);

// ---- XY ----------------------------------------------------------------------------------------

// Voltage of the abscissa channel VMA to column:
// R((U1 × decalVM ÷ sensVM + posVertVM) × zoomO × ppdOh) + posXO + xOriXYO.
int xeOscXY(float U1, const TVoieMesuree& VMA, const TEcranOscillo& ecran);
// The same with the record's abscissa channel VM[VoieAbsDo].
int xeOscXY(float U1, const TDonnees& DM, const TEcranOscillo& ecran);
// Column to voltage of the abscissa channel VM.
float U1rOscXY(float xe1, const TVoieMesuree& VM, const TEcranOscillo& ecran);

// ---- Spectrum (linear frequency axis) ------------------------------------------------------

// Frequency to column: R((f1 ÷ FreqParDivSPEC_LIN_Do − posDivFreqSPEC_LIN_Do) ×
// (ppdSPEC_HoriSPEC × zoomO)) + posXO + xOriSpecSpecLIN.
int xeSpecLIN(float f1, const TEcranOscillo& ecran, const TDonnees& DM);
float frSpecLIN(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
// Amplitude of spectrum channel VM to row, the spectrum shown alone:
// posYO + yOriSpecX − R(ppdSPEC_VertSansC × zoomO × (zoomOSpecVMS × U1 ÷ sensVMS + posVertVMS)).
// The record is not read.
int yeSpec(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& DM);
int yeSpec(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM);
float UrSpec(float ye1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& DM);
// The same with the spectrum below the signal curves (yOriSpecS, ppdSPEC_VertSPEC). yeSpecS
// gives 0 when its computation fails (its scaled term is not finite).
int yeSpecS(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& DM);
int yeSpecS(float U1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM);
float UrSpecS(float ye1, const TEcranOscillo& ecran, const TVoieMesureeSpectre& VM, const TDonnees& DM);
// Voltage of the signal curve of spectrum channel voieVM1 to row, on its own scale (normeC) or
// on the common scale of all curves (normeCComDo).
int yeSpecC(float U1, int voieVM1, const TEcranOscillo& ecran, const TDonnees& DM);
int yeSpecC(float U1, const TEcranOscillo& ecran, const TDonnees& DM);
// Nothing reads a voltage off the curve strip: the measurement window's wheel over it keeps the
// frequency under the pointer and the strip follows the spectrum (graph_area.cpp).
float UrSpecC(float ye1, int voieVM1, const TEcranOscillo& ecran, const TDonnees& DM);
// Time of the signal-curve area to column, and back.
int xeSpecC(float t1, const TEcranOscillo& ecran, const TDonnees& DM);
// Nothing reads a time off the curve strip either (UrSpecC): the inverse kept for the family.
float trSpecC(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);

// ---- Bode diagrams (the record and the channel argument do not enter the results) ----------

// Frequency axis shared by the gain, phase and impedance diagrams; fg1BodeZ at the origin.
int xeBodeZLog(float f1, const TEcranOscillo& ecran, const TDonnees& DM);
float xeBodeZLogr(float f1, const TEcranOscillo& ecran, const TDonnees& DM);
float frBodeZLog(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
int xeBodeZLin(float f1, const TEcranOscillo& ecran, const TDonnees& DM);
float xeBodeZLinr(float f1, const TEcranOscillo& ecran, const TDonnees& DM);
float frBodeZLin(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
// Gain in dB, transmittance, phase.
int yeBodeDB(float ggX, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
float ggBodeDB(float ye1, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
int yeBodeLin(float trX, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
float trBodeLin(float ye1, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
int yeBodePhase(float phiX, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
float phiBodePhase(float ye1, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
// Nyquist diagram: real part across, imaginary part up.
int xeBodeNyqRe(float trReX, const TEcranOscillo& ecran, const TDonnees& DM);
float trBodeNyqRe(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
int yeBodeNyqIm(float trImX, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
float trBodeNyqIm(float ye1, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
// Black diagram: phase across, gain in dB up.
int xeBodeBlackPhase(float phiX, const TEcranOscillo& ecran, const TDonnees& DM);
float phiBodeBlackPhase(float xe1, const TEcranOscillo& ecran, const TDonnees& DM);
int yeBodeBlackdB(float ggX, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);
float ggBodeBlackdB(float ye1, int voie1, const TEcranOscillo& ecran, const TDonnees& DM);

// ---- Impedance diagrams (given screen) -------------------------------------------------------

// |Z| on the logarithmic axis: the decimal logarithm in ohms in, and out of ZZLogZ.
int yeZLogZ(float LogZX, const TEcranOscillo& ecran);
float yeZLogZr(float LogZX, const TEcranOscillo& ecran);
float ZZLogZ(float ye1, const TEcranOscillo& ecran);
// |Z| (or Re Z, Im Z) on the linear axis, in ohms.
int yeZLinZ(float ZX, const TEcranOscillo& ecran);
float yeZLinZr(float ZX, const TEcranOscillo& ecran);
float ZZLinZ(float ye1, const TEcranOscillo& ecran);
// Phase of Z.
int yeZPhiZ(float phiX, const TEcranOscillo& ecran);
float phiZZ(float ye1, const TEcranOscillo& ecran);
// Nyquist diagram of Z, in ohms.
int xeZNyqRe(float ReZX, const TEcranOscillo& ecran);
float ReZNyq(float xe1, const TEcranOscillo& ecran);
int yeZNyqIm(float trImX, const TEcranOscillo& ecran);
float ImZNyq(float ye1, const TEcranOscillo& ecran);
