// Conversion between the 12-bit codes of the QL7 inputs and their values, through the
// calibration of the input's current calibre.
#include <algorithm>
#include <cmath>

#include "devices/ql7/ql7_driver.h"
#include "platform/numerics.h"

namespace {
constexpr int kCodeMilieu = 2048;
}  // namespace

double TQL7::Ux(int voieX, int vNum) { return ConversionEntree(voieX)(vNum); }

TConversionEntree TQL7::ConversionEntree(int voieX) {
  if (voieX < 0 || voieX >= static_cast<int>(VoiesX.size()) || voieX >= static_cast<int>(a1.size()))
    return TConversionEntree::Nulle();
  const int k = VoiesX[static_cast<std::size_t>(voieX)].idxCalibreEA;
  if (k < 0 || k >= static_cast<int>(calibresEAStandard.size()) ||
      k >= static_cast<int>(a1[0].size()))
    return TConversionEntree::Nulle();
  const auto v = static_cast<std::size_t>(voieX);
  const auto c = static_cast<std::size_t>(k);
  const bool diff = voieX < 4 && v < canauxDiff.size() && canauxDiff[v];
  // The value is held within the calibre.
  return TConversionEntree::Bornee(a1[v][c], diff ? b1diff[v][c] : b1[v][c], calibresEAStandard[c]);
}

int TQL7::ValUx(int voieX, float U1) {
  if (voieX < 0 || voieX >= static_cast<int>(VoiesX.size()) || voieX >= static_cast<int>(a1.size()))
    return kCodeMilieu;
  const int k = VoiesX[static_cast<std::size_t>(voieX)].idxCalibreEA;
  if (k < 0 || k >= static_cast<int>(a1[0].size())) return kCodeMilieu;
  const auto v = static_cast<std::size_t>(voieX);
  const auto c = static_cast<std::size_t>(k);
  const bool diff = voieX < 4 && v < canauxDiff.size() && canauxDiff[v];
  const double quotient = (U1 - (diff ? b1diff[v][c] : b1[v][c])) / a1[v][c];
  // Without a calibration (gain 0, an absent unit) there is no code for the value: the
  // mid-scale code stands for it, never a conversion of an infinity.
  if (!std::isfinite(quotient)) return kCodeMilieu;
  return static_cast<int>(std::clamp<std::int64_t>(platform::Round(quotient), 0, 4095));
}
