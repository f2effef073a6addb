#pragma once
// The layout of the printed page: the sheet from the printer metrics and the orientation, its
// unprintable margins, the preview sheet in the graph image, the screen model at a chosen or
// fitted scale, the block (title, screen, sensitivity band, centring column) and its place on
// the sheet, the anchors of the texts, and the legends. The page bitmap has `a` = 5.7 pixels per
// millimetre.
#include <QLocale>
#include <QSize>

#include "measurements/render/page_layout.h"
#include "measurements/render/printer_metrics.h"
#include "measurements/render/text_metrics.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

struct TEntreesImpression {
  TDonnees& dm;
  TEcranOscillo& ecranImpAp;
  const TEcranOscillo& ecranOExp;  // its division counts
  const TParametresImprimante& imprimante;
  const TOptionsImage& image;      // the composition panel
  TOptionsImpression& impression;  // the print window (a fit writes its scale back)
  QString sMaxEntete;              // the widest channel header
  int fzEnrOsc = 0;
  QSize iGrapheE;
  TMesuresTexte& mesures;
  QLocale locale = QLocale();
};

// The scale as the print window shows it: three significant digits, the locale's separator.
QString TexteEchelleImpression(float echImmPD, const QLocale& locale);

// The pen of a printed page's grid (and of its preview), in pixels, from the curves' pen and the
// page's pixels per millimetre: half the curves' pen, at least one pixel and at most 0.2 mm. A
// grid line is drawn with a one-pixel relief beside it, so at the curves' own width it stood out
// heavier than the curves; frames of the labels and the centring connectors stay 0.2 mm.
int EpaisseurGrilleImprimee(int epCourbes, double pixelsParMm);

// The block `contour` (page pixels) moved whole so that at least min(sheet / 3, block / 4) of it
// stays inside the printable area on each side, the centring column counted on the left; the
// right, bottom, left and top limits apply in that order, so the later wins when both bite.
void RetientBlocSurFeuille(const TMiseEnPage& page, TRect& contour);

// Lays the printed page out into `page` and `ecranImpAp`. Nothing changes while
// `bloqueDessineApercuImpOsc` is raised, nor with metrics that describe no page.
void PrepareDessinBMEIImpOsc(TEntreesImpression& entrees, TMiseEnPage& page, bool bloqueDessineApercuImpOsc);
