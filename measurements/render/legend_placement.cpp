/*
 * Works out in page pixels where each legend's box and arrow tip marker lie, and where both land
 * on the reduced preview and in the reduced sprite. Everything derives from the pixel anchors
 * already stored in the legend and from the page's reduction factor. Confinement reads the box
 * computed earlier, moves the anchor, converts it back to physical units and then computes the
 * rectangles again. Sprite slots are chained from one series to the next, so series must be
 * refreshed in ascending order.
 */
#include "measurements/render/legend_placement.h"

#include <stdexcept>

#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"

namespace {

int ArrondiPlacement(float x) { return platform::Round32(x); }

}  // namespace

TPlacementLegendes::TPlacementLegendes(TDonnees& dm, const TEcranOscillo& ecranEnrI, const TEcranOscillo& ecranImpAp,
                                       const TMiseEnPage& page)
    : dm_(dm), ecranEnrI_(ecranEnrI), ecranImpAp_(ecranImpAp), page_(page) {}

template <typename L>
void TPlacementLegendes::rectangles(L& l, const L* precedente, bool impression) const {
  const float c = page_.coRedEnrOsc;
  // Image preview: reduced and placed in the graph image; print preview: reduced only.
  auto px = [&](int v) { return impression ? ArrondiPlacement(static_cast<float>(v) / c) : xBmEI_IGrEO(page_, v); };
  auto py = [&](int v) { return impression ? ArrondiPlacement(static_cast<float>(v) / c) : yBmEI_IGrEO(page_, v); };
  l.rectBMEI = BoiteLegende(l);
  // The size is reduced on its own, not as a difference of reduced corners, so the preview box and
  // the sprite slot always have equal sizes. With c = 3, a printed box from 11 to 67 has corners
  // reduced to 4 and 22, 18 apart, while its width of 56 gives 19.
  const int wp = ArrondiPlacement(static_cast<float>(l.rectBMEI.Right - l.rectBMEI.Left) / c);
  const int hp = ArrondiPlacement(static_cast<float>(l.rectBMEI.Bottom - l.rectBMEI.Top) / c);
  const int x0 = px(l.rectBMEI.Left), y0 = py(l.rectBMEI.Top);
  l.rectBMAp0 = {x0, y0, x0 + wp, y0 + hp};
  // One free pixel separates two slots: after a slot ending at Right = 27 the next starts at 28.
  // The previous series' slot must therefore be up to date already.
  const int s = precedente != nullptr ? precedente->rectBMApLeg0.Right + 1 : 0;
  l.rectBMApLeg0 = {s, 0, s + wp, hp};
  // Half sides of the tip marker. With ep1X = 1 and c = 2 the image gets mx = 5 and my = 6, the
  // printed page 6 for both.
  const int mx = page_.ep1X + ArrondiPlacement((impression ? 2.5f : 2.0f) * c);
  const int my = page_.ep1X + ArrondiPlacement(2.5f * c);
  l.rectBMEIFle = {l.xFeOsc - mx, l.yFeOsc - my, l.xFeOsc + mx, l.yFeOsc + my};
  l.rectBMApFle0 = {px(l.rectBMEIFle.Left), py(l.rectBMEIFle.Top), px(l.rectBMEIFle.Right), py(l.rectBMEIFle.Bottom)};
}

// Tests k against both the declared count and the real list size, since either can be the smaller.
// A general mode outside 0 to 4 passes, because majRectangles then does nothing.
void TPlacementLegendes::verifieIndex(int k) const {
  const int n = dm_.modeGeneral <= 1 ? dm_.nbVM
                : dm_.modeGeneral == 2 ? dm_.nbVMS
                : dm_.modeGeneral == 3 ? dm_.nbCourbesBode
                : dm_.modeGeneral == 4 ? dm_.nbCourbesZ
                                       : 0;
  const std::size_t taille = dm_.modeGeneral <= 1 ? dm_.VM.size()
                             : dm_.modeGeneral == 2 ? dm_.VMS.size()
                             : dm_.modeGeneral == 3 ? dm_.CMB.size()
                                                    : dm_.CMZ.size();
  if (dm_.modeGeneral >= 0 && dm_.modeGeneral <= 4 && (k < 0 || k >= n || static_cast<std::size_t>(k) >= taille))
    throw std::out_of_range("legend series index");
}

// Refreshes one series only: if its width changes, the slots of the following series stay where
// they were until they are refreshed in turn.
void TPlacementLegendes::majRectangles(int k, bool impression) {
  verifieIndex(k);
  const auto i = static_cast<std::size_t>(k);
  // Series k's slot in the reduced sprite follows series k - 1's, diagram by diagram.
  auto series = [&](auto& liste) {
    auto& l = liste[i].legendes;
    for (std::size_t d = 0; d < l.size(); ++d) rectangles(l[d], k > 0 ? &liste[i - 1].legendes[d] : nullptr, impression);
  };
  switch (dm_.modeGeneral) {
    case 0:
    case 1: rectangles(dm_.VM[i].legende, k > 0 ? &dm_.VM[i - 1].legende : nullptr, impression); break;
    case 2: rectangles(dm_.VMS[i].legende, k > 0 ? &dm_.VMS[i - 1].legende : nullptr, impression); break;
    case 3: series(dm_.CMB); break;
    case 4: series(dm_.CMZ); break;
    default: break;
  }
}

void TPlacementLegendes::MAJRectLegEnr(int k) { majRectangles(k, false); }

void TPlacementLegendes::MAJRectLegImp(int k) { majRectangles(k, true); }

// Needs a current rectBMEI, whose size gives the half extents. The lower bound is applied first
// and the upper one last, so the upper bound wins for a box larger than the space.
void TPlacementLegendes::confineVoie(int i, bool impression) {
  TVoieMesuree& v = dm_.VM[static_cast<std::size_t>(i)];
  TLegende& l = v.legende;
  const float c = page_.coRedEnrOsc;
  if (impression) {
    const float hw = static_cast<float>(l.rectBMEI.Right - l.rectBMEI.Left) / 2;
    const float hh = static_cast<float>(l.rectBMEI.Bottom - l.rectBMEI.Top) / 2;
    const float a = page_.a;
    l.xCeOsc = ArrondiMin(static_cast<float>(ArrondiMax(static_cast<float>(l.xCeOsc), hw + page_.mGauImm * a)),
                          static_cast<float>(page_.larImpBmEIX) - page_.mDroImm * a - hw);
    l.yCeOsc = ArrondiMin(
        static_cast<float>(ArrondiMax(static_cast<float>(l.yCeOsc), hh + page_.mSupImm * a - 2 * c - 1)),
        static_cast<float>(page_.hauImpBmEIX) - page_.mInfImm * a - hh - 2 * c - 1);
  } else {
    const int hw = (l.rectBMEI.Right - l.rectBMEI.Left) / 2;
    const int hh = (l.rectBMEI.Bottom - l.rectBMEI.Top) / 2;
    l.xCeOsc = ArrondiMin(static_cast<float>(ArrondiMax(static_cast<float>(l.xCeOsc), static_cast<float>(hw))),
                          static_cast<float>(page_.larEnrOsc - hw));
    // The box reaches further below its anchor than above it, hence the shift by 2c + 1. With thL
    // = 15 and c = 1 it spans -9 to +15, so hh = 12 and the lowest anchor is 12 - 3 = 9, which
    // puts the top edge at 0.
    l.yCeOsc = ArrondiMin(static_cast<float>(ArrondiMax(static_cast<float>(l.yCeOsc), static_cast<float>(hh) - 2 * c - 1)),
                          static_cast<float>(page_.hauEnrOsc - hh) - 2 * c - 1);
  }
  // The physical anchor is taken from the confined pixels with the screen model of the same
  // target; the other model would give another place.
  const TEcranOscillo& e = impression ? ecranImpAp_ : ecranEnrI_;
  if (dm_.modeGeneral == 0) {
    l.tCL = trOsc(static_cast<float>(l.xCeOsc), e, dm_);
    l.UCL = U1rOsc(static_cast<float>(l.yCeOsc), v, e);
  } else {
    l.UCLXYx = U1rOscXY(static_cast<float>(l.xCeOsc), dm_.VM.at(static_cast<std::size_t>(dm_.VoieAbsDo)), e);
    l.UCLXYy = U1rOsc(static_cast<float>(l.yCeOsc), v, e);
  }
  // The rectangles still surround the old anchor until this call.
  if (impression)
    MAJRectLegImp(i);
  else
    MAJRectLegEnr(i);
}

void TPlacementLegendes::confinementLegendes(int modeExpGeneral) {
  if (modeExpGeneral != 2 && modeExpGeneral != 3) return;
  const bool impression = modeExpGeneral == 3;
  switch (dm_.modeGeneral) {
    case 0:
      if (impression && dm_.nbVD == 0) return;
      for (int i = 0; i < dm_.nbVM; ++i) confineVoie(i, impression);
      break;
    case 1:
      if ((impression ? dm_.nbVD : dm_.nbVM) < 2) return;
      for (int i = 0; i < dm_.nbVM; ++i) confineVoie(i, impression);
      break;
    case 2:
      if (impression ? dm_.nbCDS == 0 : dm_.nbVMS < 2) return;
      // Spectrum legends keep their anchors here; only their rectangles are computed again.
      for (int i = 0; i < dm_.nbVMS; ++i) {
        if (impression)
          MAJRectLegImp(i);
        else
          MAJRectLegEnr(i);
      }
      break;
    default: break;
  }
}
