/*
 * Converts between track-bar positions and divisions, factors or zooms, and computes where a
 * position button moves the bar, using plain functions that keep no state.
 */
#include "scope/window/vertical_position.h"

#include <algorithm>

#include "platform/numerics.h"

float PositionVertDepuisTB(int p) { return -static_cast<float>(p) / kPasParDivision; }

int PositionTBDepuisPositionVert(float posVert) {
  return -platform::Round32(static_cast<long double>(posVert) * kPasParDivision);
}

float FacteurDecal(int p) { return static_cast<float>(350 - p) / 100.0f; }

float ZoomSpectre(int p) { return static_cast<float>(1100 - p) / 100.0f; }

int NouvellePositionBouton(TBoutonPosition b, int P) {
  const long double p = P;
  switch (b) {
    case TBoutonPosition::Centrage:
      return 0;
    case TBoutonPosition::UneDivHaut:
      // From P = -30 (1.5 divisions up), Trunc(5001.5) + 1 - 5000 = 2 gives -40. From -40, already
      // a whole division, it gives -60, so the button still moves.
      return static_cast<int>(-20 * (platform::Trunc(5000.0L - p / 20.0L) + 1 - 5000));
    case TBoutonPosition::UneDivBas:
      return static_cast<int>(20 * (platform::Trunc(5000.0L + p / 20.0L) + 1 - 5000));
    case TBoutonPosition::CinquiemeHaut:
      return static_cast<int>(-4 * (platform::Trunc(5000.0L - p / 4.0L) + 1 - 5000));
    case TBoutonPosition::CinquiemeBas:
      return static_cast<int>(4 * (platform::Trunc(5000.0L + p / 4.0L) + 1 - 5000));
  }
  return P;
}

int NouvellePositionBouton(TBoutonPosition b, int P, int tbMin, int tbMax) {
  // std::clamp needs its bounds in order, hence the min and max.
  return std::clamp(NouvellePositionBouton(b, P), std::min(tbMin, tbMax), std::max(tbMin, tbMax));
}
