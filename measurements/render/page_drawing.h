#pragma once
// The drawing of a laid-out page (the saved image, or the printed page of the print preview):
// the screen of the stored record with its base, frame, curves and centring marks in the
// colours of the page's preset, then the texts around it (title, sensitivity texts, centring
// labels) and, on the printed page, the unprintable margins in grey. Everything is drawn on a
// 32-bit image; the saved image is then converted to its file format (1 bit, or 4 or 8 bits with
// the palette of its preset, or 24 bits for the preview).
#include <QImage>
#include <QString>
#include <vector>

#include "measurements/render/drawing_presets.h"
#include "measurements/render/page_layout.h"
#include "platform/canvas/canvas.h"
#include "scope/display/scope_display.h"

// A centring label: its top, the channel's 0 V line where its leader starts, its text.
struct TPosCentrage {
  int ytC = 0;
  int ytr1 = 0;
  int th = 0;
  QString s;
};

// Inserts `etiquette` before the first label whose top is not above it.
void InsereCentrage(std::vector<TPosCentrage>& liste, TPosCentrage etiquette);
// Spreads the labels at least `d` apart: the middle one stays, the upper half moves up, the
// lower half down.
void EspaceCentrages(std::vector<TPosCentrage>& liste, int d);

// Top-left corner of sensitivity text k: two per row.
QPoint PlaceSensibilite(int k, int largeur, int x0leg, int y0leg, int hauteurLigne);

// The sensitivity texts of the record's general mode in the order of their slots. The values
// are those of the recorded series (the sensitivity and time base they were recorded with,
// with their verniers), so they do not depend on the unit connected now.
std::vector<QString> TextesSensibilites(const TDonnees& dm, const TOptionsImage& options, bool impression);

class TDessinPage {
 public:
  TDessinPage(TDonnees& dm, TPresetsDessin& presets);

  // The font of the title and legends (its height is set from the screen's scale).
  platform::TFont fontEnrOscX;
  int fzEnrOsc = 15;
  // Fonts of the Bode and impedance quadrants, as the scope's.
  TPolice policeBode{QStringLiteral("Arial"), 8};
  TPolice policeSymbol1{QStringLiteral("Symbol"), 8};

  // The saved image: `mode1` 0 the 24-bit preview picture, 1 the picture in its file format.
  QImage DessineBMEIEnrOsc(int mode1, TEcranOscillo& ecranEnrI, TMiseEnPage& page, const TOptionsImage& options);
  // The printed page on the page bitmap; `EpCourbes`: curve thickness on paper, mm.
  QImage DessineBMEIImpOsc(TEcranOscillo& ecranImpAp, TMiseEnPage& page, const TOptionsImage& options,
                           float EpCourbes);

 private:
  void ecran(platform::TCanvas& c, TEcranOscillo& e, TParamDessinOsc& P, bool image, bool centrages);
  void textes(platform::TCanvas& c, TEcranOscillo& e, TMiseEnPage& p, const TOptionsImage& o, bool impression);

  TDonnees& dm_;
  TPresetsDessin& presets_;
  // The curve painter draws on the screen model given to each call; its own is not used.
  TEcranOscillo ecranPeintre_;
  TAffichageOscillo affichage_{ecranPeintre_, dm_};
};
