#pragma once
// What the measuring cursors read in the Bode and impedance diagrams: the quantity of each pair
// of cursors, their values, uncertainties and read-out texts, and the differences of a pair.
// The cursor update, the GDI drag and the OpenGL drag all write through these; they differ
// only in the rules of TRegleLecture.
//
// Every cursor uncertainty has a pixel part (the value of one pixel of its axis), a measured part
// (0: the cursors read no samples) and the combined uncertainty, the larger of the two rounded
// up to one significant digit. A frequency has a generator part f/2000 in place of the measured
// part. Phases are stored in radians and shown in radians or degrees (UnitePhase 0 or 1; with any
// other value no phase text is rebuilt).
//
// A ratio (transmittance, |Z|) or a count of decades whose operand is 0 (below 1e-7 in
// magnitude for a ratio's denominator), negative (for decades) or not finite reads "Non défini"
// and keeps its previous value.
#include <QString>

#include "scope/cursors/cursor_state.h"

// The quantity a pair of cursors reads.
enum class TGrandeurBodeZ {
  Aucune,
  FrequenceBode,  // gain and phase diagrams, vertical
  Transmittance,  // gain diagram on a linear scale
  Decibels,       // gain diagram in dB, and the Black diagram's horizontal cursors
  PhaseBode,      // phase diagram, and the Black diagram's vertical cursors
  ReelBode,       // Nyquist, vertical
  ImagBode,       // Nyquist, horizontal
  FrequenceZ,     // |Z| and phase diagrams, vertical
  ModuleZ,        // |Z| diagram on a linear scale
  LogModuleZ,     // |Z| diagram on a logarithmic scale (log10 of the ohms)
  PhaseZ,         // phase of Z
  ReelZ,          // Nyquist of Z, vertical
  ImagZ,          // Nyquist of Z, horizontal
};

// The quantity of the vertical or horizontal cursors of diagram d (modeSourisBode or modeSourisZ)
// in general mode m (3 or 4). Aucune for a diagram that does not exist in the mode, and for the
// horizontal cursors of the gain or |Z| diagram when their scale type is neither 0 nor 1.
TGrandeurBodeZ GrandeurBodeZ(int m, int d, bool vertical, int typeEchBodeGain, int typeEchZZ);

// Who writes the read-outs, where the rules differ.
enum class TOrigineLecture { Mise, GlissementGDI, GlissementGL };

struct TRegleLecture {
  TOrigineLecture origine = TOrigineLecture::Mise;
  bool ecranGL = false;           // the live screen is the OpenGL one
  bool black = false;             // the cursors are in the Bode Black diagram
  bool deltaDuSuperieur = false;  // the difference's uncertainty from the upper cursor's
  int unitePhase = 0;             // DM1.UnitePhase
  QString sUPhase;                // DM1.sUPhase
};

// A logarithm (log10 of ohms) and its uncertainty as plain decimals down to the uncertainty's
// first digit, "-0,730 ± 0,005": a logarithm takes no SI prefix ("-730 m" would read as a
// thousandth of something).
QString TexteLogarithme(long double v, float u);
// The same with a unit after each number ("0,93 dB ± 0,05 dB"): the logarithmic units (dB,
// decades) and the quantities without a unit take no prefix either.
QString TexteDecimales(long double v, float u, const QString& unite);

// The pixel part of a frequency cursor's uncertainty at frequency f: the step of one pixel on
// the linear axis (echelle: pixels per hertz) or on the logarithmic axis (echelle: pixels per
// decade): f × ln 10 / echelle.
float PixelFrequence(bool logarithmique, long double f, float echelle);

// Cursor (lower or left when inferieur) of quantity g reads v (already limited) with the pixel
// part upix; its uncertainty and its text are rebuilt.
void LectureCurseurBodeZ(TEtatCurseurs& c, TGrandeurBodeZ g, bool inferieur, long double v, float upix,
                         const TRegleLecture& r);
// A frequency cursor that keeps its frequency and pixel part (no scale to read it on): its
// generator part, uncertainty and text are rebuilt from them.
void RelectureFrequence(TEtatCurseurs& c, TGrandeurBodeZ g, bool inferieur, const TRegleLecture& r);
// The difference of the pair of quantity g (with the span in decades for frequencies, whose
// uncertainty is (u1/f1 + u2/f2) / ln 10), its uncertainty and its text.
void DifferenceBodeZ(TEtatCurseurs& c, TGrandeurBodeZ g, const TRegleLecture& r);

// The value of the lower (or left) and upper cursor of quantity g, in radians for phases.
long double& ValeurCurseurBodeZ(TEtatCurseurs& c, TGrandeurBodeZ g, bool inferieur);
