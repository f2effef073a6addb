#pragma once
// The rectangles of the legends (box, tip marker, their places on the previews and in the
// reduced sprite) and the confinement of the boxes inside the image or the printable part of
// the printed page.
#include "measurements/render/page_layout.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/screen/scope_screen.h"

// The box of a legend around its anchor (xCeOsc, yCeOsc): twLX + thL wide, its top 3/5 of thL
// above the anchor, its bottom thL below.
template <typename L>
TRect BoiteLegende(const L& legende) {
  const int w = legende.twLX + legende.thL;
  return {legende.xCeOsc - w / 2, legende.yCeOsc - (3 * legende.thL) / 5, legende.xCeOsc + w / 2,
          legende.yCeOsc + legende.thL};
}

class TPlacementLegendes {
 public:
  TPlacementLegendes(TDonnees& dm, const TEcranOscillo& ecranEnrI, const TEcranOscillo& ecranImpAp,
                     const TMiseEnPage& page);

  // The image-side rectangles of series kLeg1's legends in the current general mode (every
  // diagram of a Bode or impedance series). An index outside the mode's series throws
  // std::out_of_range before anything is written.
  void MAJRectLegEnr(int kLeg1);
  // The same for the printed page and its preview.
  void MAJRectLegImp(int kLeg1);
  // Pulls the legend boxes of the current mode back into the image (sub-mode 2) or into the
  // printable part of the sheet (sub-mode 3), stores their physical place again, and refreshes
  // their rectangles.
  void confinementLegendes(int modeExpGeneral);

 private:
  template <typename L>
  void rectangles(L& legende, const L* precedente, bool impression) const;
  void verifieIndex(int kLeg1) const;
  void majRectangles(int kLeg1, bool impression);
  void confineVoie(int i, bool impression);

  TDonnees& dm_;
  const TEcranOscillo& ecranEnrI_;
  const TEcranOscillo& ecranImpAp_;
  const TMiseEnPage& page_;
};
