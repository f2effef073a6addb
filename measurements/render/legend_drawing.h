#pragma once
// The legends of a stored record on a page: for each legend picked by the mode's lists, its
// arrow line from the box to the curve, a small white tip marker on the curve and its rounded
// box with the label. Three passes (every line, then every marker, then every box), the first
// list entry last, so that its box covers the others.
//
// At full size the label is written; the previews instead copy each box from the reduced legend
// sprite (prepared by TDessinPage::PrepareApercuEnrOsc after the last change of a label or of the
// reduction), through a rounded clip region that they remove before they return. The canvas's
// pen, brush and font are left as last set.
#include <QImage>

#include "measurements/render/legend_selection.h"
#include "measurements/render/page_layout.h"
#include "platform/canvas/canvas.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The clip region through which a preview box is copied: the box one pixel taller above and one
// wider right, with r by r corners, r = max(round(h / 4), 2), h its height. `elargie` (the image
// preview's sweep) makes it one pixel wider left and one lower, and counts that row in h.
QRegion RegionBoiteApercu(const TRect& rectBMAp0, bool elargie);

class TDessinLegendes {
 public:
  // What the routines read: the record and its legends' rectangles, the image-saving options
  // (colour rendering), the page's layout (reduction, preview place, printed page's size, scale
  // and margins), the screen models of the image and of the printed page, the legend font and its
  // stored height, and the reduced legend sprite.
  TDessinLegendes(const TDonnees& dm, const TOptionsImage& options, const TMiseEnPage& page,
                  const TEcranOscillo& ecranEnrI, const TEcranOscillo& ecranImpAp, platform::TFont& fontEnrOscX,
                  int fzEnrOsc, const QImage& bmApercuLeg0);

  // Full size in image pixels, labels written (the saved image, or an unreduced preview).
  void dessineLegEnrOscX(platform::TCanvas& canvas1);
  // The reduced image preview, in graph-image pixels (the preview placed at page.rectDApercu).
  void dessineApercuEnrLegOscX(platform::TCanvas& canvas1);
  // The reduced printed-page preview, in preview-bitmap pixels; then the unprintable margins are
  // painted over in grey.
  void dessineApercuImpLegOscX(platform::TCanvas& canvas1);
  // Full size on a printed-page canvas.
  void dessineLegImpOscX(platform::TCanvas& canvas1);

 private:
  void apercu(platform::TCanvas& c, bool impression);
  // The rounded box with corners coinX by coinY, and its label.
  void cadreLegende(platform::TCanvas& c, const TVueLegende& l, int coinX, int coinY);
  void policePage(platform::TCanvas& c, const TEcranOscillo& e);
  // The order in which the Bode and impedance diagrams are drawn: the page's, whose last diagram
  // is the one whose legend was grabbed last on a preview.
  TOrdreDiagrammes ordre() const { return {page_.DiDeB, page_.DiDeZ}; }

  const TDonnees& dm_;
  const TOptionsImage& options_;
  const TMiseEnPage& page_;
  const TEcranOscillo& ecranEnrI_;
  const TEcranOscillo& ecranImpAp_;
  platform::TFont& fontEnrOscX_;
  int fzEnrOsc_;
  const QImage& bmApercuLeg0_;
};
