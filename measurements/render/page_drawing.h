#pragma once
// The drawing of a laid-out page (the saved image, or the printed page of the print preview):
// the screen of the stored record with its base, frame, curves and centring marks in the
// colours of the page's preset, then the texts around it (title, sensitivity texts, centring
// labels) and, on the printed page, the unprintable margins in grey. Everything is drawn on a
// 32-bit image; the saved image is then converted to its file format (1 bit, or 4 or 8 bits with
// the palette of its preset, or 24 bits for the preview).
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "measurements/render/drawing_presets.h"
#include "measurements/render/page_layout.h"
#include "measurements/render/preview_flags.h"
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

  // The pictures of the page, owned here. `bmEI`: the page drawn last (the image or the printed
  // page); `bmEILeg`: every legend box at full size, side by side; `bmApercu0` and
  // `bmApercuLeg0`: the page and the legend sprite reduced to the preview's size (24 bits).
  QImage bmEI, bmEILeg, bmApercu0, bmApercuLeg0;

  // The catalogue's out-of-memory text after a drawing whose page bitmap could not be made
  // (nothing is drawn then: `bmEI` and the preview stay as they were); empty after a drawing.
  // The image-saving window shows it in its caption.
  QString messageEchec;

  // What is drawn on the page after it and before its conversion to its file format: the
  // legends of the saved image.
  using TSurLaPage = std::function<void(platform::TCanvas&)>;

  // The saved image: `mode1` 0 the 24-bit preview picture, 1 the picture in its file format.
  // The picture is kept in `bmEI` and returned (a null picture when it could not be made).
  QImage DessineBMEIEnrOsc(int mode1, TEcranOscillo& ecranEnrI, TMiseEnPage& page, const TOptionsImage& options,
                           const TSurLaPage& surLaPage = {});
  // The printed page on the page bitmap (kept in `bmEI` and returned, a null picture when it
  // could not be made); `EpCourbes`: curve thickness on paper, mm.
  QImage DessineBMEIImpOsc(TEcranOscillo& ecranImpAp, TMiseEnPage& page, const TOptionsImage& options,
                           float EpCourbes);

  // Every legend box of the record's general mode, without its arrow, drawn with its label in
  // its slot of the legend sprite `bmEILeg` (sized `page.bmEILeg`). The sprite's background is
  // `ecranEnrI`'s screen colour in colour rendering, white otherwise; the label's font follows
  // the scale of `ecranPage`, the screen model of the page being previewed (the image's or the
  // printed page's).
  void DessineBMLegOsc(const TEcranOscillo& ecranEnrI, const TEcranOscillo& ecranPage, const TMiseEnPage& page,
                       const TOptionsImage& options);
  // Reduces `bmEI` by `page.coRedEnrOsc` into `bmApercu0`, showing the reduction grow in
  // `iGrapheE` inside `page.rectDApercu`, then each legend box of `bmEILeg` into its slot of
  // `bmApercuLeg0` (sized `page.bmApercuLeg0`). Does nothing when the image is not reduced
  // (coRedEnrOsc <= 1.0001: its preview shows `bmEI` itself) or when the preview is being replaced
  // or abandoned; stops between steps when that happens meanwhile. Lets events through after each
  // step. The printed page (`feuille`) is only ever shown through this picture, so it is brought
  // to the size of its preview sheet whatever the ratio, also when the sheet is larger than the page.
  void PrepareApercuEnrOsc(const TMiseEnPage& page, QImage& iGrapheE, TDrapeauxApercu& drapeaux = DrapeauxApercu(),
                           bool feuille = false);

 protected:
  // A blank 32-bit page bitmap of the given size; a null picture when the memory cannot hold it.
  virtual QImage nouvellePage(QSize taille) const;

 private:
  // Keeps `dessin` as the page, or reports that the memory could not hold it.
  QImage garde(QImage dessin);
  void ecran(platform::TCanvas& c, TEcranOscillo& e, TParamDessinOsc& P, bool image, bool centrages);
  void textes(platform::TCanvas& c, TEcranOscillo& e, TMiseEnPage& p, const TOptionsImage& o, bool impression);

  TDonnees& dm_;
  TPresetsDessin& presets_;
  // The curve painter draws on the screen model given to each call; its own is not used.
  TEcranOscillo ecranPeintre_;
  TAffichageOscillo affichage_{ecranPeintre_, dm_};
};
