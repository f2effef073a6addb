#pragma once
// The measurement window's drawing presets: one TParamDessinOsc per target (its graph, the
// scope's own colours, the image in colour, monochrome and grey levels, the printed page in
// colour and monochrome, and the copy kept while the colours are edited), and the palette of
// the saved image built from one of them.
//
// The presets are rebuilt when the stored series change, when the scope colours are restored,
// and just before a monochrome image or page is drawn.
#include <QImage>
#include <QVector>
#include <array>

#include "platform/canvas/colour.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/drawing_preset.h"
#include "scope/screen/scope_screen.h"

// The colour slot 10 of every preset but the initial one: palette-relative ($02 high byte).
inline constexpr platform::TColor kCouleurFondRelative = 0x02E8E6E0;
// The grey 248 that follows the preset's colours in the palette.
inline constexpr int kGrisPalette = 248;

// The palette of the saved image: logical entry 0 and the 256 entries after it, kept between
// builds (an entry not written keeps what an earlier build wrote; all black at first).
struct TPaletteBmEI {
  TPaletteBmEI() { entrees.fill(qRgb(0, 0, 0)); }
  std::array<QRgb, 257> entrees;
  int nbEntrees = 0;     // 16 or 256 once built
  int bitsParPixel = 0;  // 4 or 8 once built
  int nbCouleurs = 0;    // distinct colours of the preset written into it (at most 255)

  // The entries of the bitmap's colour table.
  QVector<QRgb> tableCouleurs() const;
};

class TPresetsDessin {
 public:
  // `ecranOExp` gives the frame, screen and grid colours; `bitsImprimante` the printer's bits
  // per pixel when the colour print preset is built.
  TPresetsDessin(const TDonnees& dm, const TEcranOscillo& ecranOExp, const int& bitsImprimante);

  TParamDessinOsc pdOExp, pdOIni, pdOEnrCX, pdOEnrMX, pdOEnrNG, pdOImpCAp, pdOImpNGAp, pdOSauve;
  TPaletteBmEI PaletteBmEI;

  // `mode1`: the series list refreshed, -1 all, 0 or 1 channels, 2 spectra, 3 Bode, 4
  // impedance, any other none; from series `ncl1` on (the whole list for -1). `base1`: the 11
  // base colours are written.
  void preparePDOIni(int mode1, int ncl1, bool base1);
  void preparePDOExpX(int mode1, int ncl1, bool base1);
  void preparePDOEnrC(int epCourbes1, int epQuad1, int mode1, int ncl1, bool base1);
  // The name is set only with the base colours; the bar width is the curve width.
  void preparePDOImpCAp(int epCourbes1, int epQuad1, int epBatons1, int mode1, int ncl1, bool base1);
  // Monochrome presets: every series in black.
  void preparePDOEnrM(int epCourbes1, int epQuad1);
  void preparePDOEnrNG(int epCourbes1, int epQuad1);
  void preparePDOImpMAp(int epCourbes1, int epQuad1, int epBatons1);
  // The scope's own colours back into the colour image preset.
  void preparePDOEnrCini(int ncl1);

  // The palette of the image from the preset's distinct colours (all 32 bits compared): entry 0
  // black, the colours from entry 1 in the order of first appearance, then grey 248; 16 entries
  // (4 bits) when that fits, else 256 (8 bits). Colours beyond the 256 entries are not written:
  // the conversion gives them their nearest entry.
  void preparePaletteBMEI(const TParamDessinOsc& pdO1);

 private:
  enum class TBase { Ini, Ecran, Mono, Gris, ImpCouleur };
  void ecritBase(TParamDessinOsc& p, TBase base) const;
  void dimensionne(TParamDessinOsc& p) const;
  void rafraichitSeries(TParamDessinOsc& p, int mode1, int ncl1) const;
  void prepareAvecSeries(TParamDessinOsc& p, int ep, int epQ, int mode1, int ncl1, bool base1, TBase base);
  void prepareMonochrome(TParamDessinOsc& p, const char16_t* nom, int ep, int epQ, TBase base);

  const TDonnees& dm_;
  const TEcranOscillo& ecran_;
  const int& bitsImprimante_;
};

// A 24-bit drawing converted to an indexed image with the given colour table: each pixel takes
// the nearest entry (the first of equal distance). The table keeps its size (16 or 256).
QImage ConvertitAvecPalette(const QImage& dessin, const QVector<QRgb>& table);
