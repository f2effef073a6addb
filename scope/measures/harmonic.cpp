/*
 * One pass over the samples collects a cosine sum and a sine sum, and the amplitude and phase are
 * read from the pair at the end. perP sets how far the sums run and how fast the angle turns,
 * while perR only scales the amplitude, so the caller must keep perR equal to perP times dt.
 */
#include "scope/measures/harmonic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/numerics.h"

THarmonique CalculeHarmonique(std::span<const float> y, const TPeriodeSerie& periode, double dt,
                              int numH, int nbMaxPer) {
  THarmonique h;
  const double perP = periode.perP;
  if (!(perP > 0.0) || !std::isfinite(perP)) return h;
  std::int64_t m = platform::Round(std::min<double>(periode.nbPerEntieres, nbMaxPer));
  // Sample L + 1 is read for the fraction after the last whole sample.
  const auto dernier = static_cast<std::int64_t>(y.size()) - 1;
  while (m >= 1 && platform::Trunc(static_cast<double>(m) * perP) + 1 > dernier) --m;
  if (m < 1) return h;
  const std::int64_t l = platform::Trunc(static_cast<double>(m) * perP);
  const double omega = 2.0 * std::numbers::pi * numH / perP;
  const double cw = std::cos(omega), sw = std::sin(omega);
  auto at = [&](std::int64_t j) { return static_cast<double>(y[static_cast<std::size_t>(j)]); };

  double sc = at(0) / 2.0, ss = 0.0;
  double c = 1.0, s = 0.0;
  for (std::int64_t j = 1; j < l; ++j) {
    // cn holds the new cosine back because the sine's update still needs the old one.
    const double cn = c * cw - s * sw;
    s = c * sw + s * cw;
    c = cn;
    sc += at(j) * c;
    ss += at(j) * s;
  }
  const double lw = static_cast<double>(l) * omega;
  const double cL = at(l) * std::cos(lw), sL = at(l) * std::sin(lw);
  sc += cL / 2.0;
  ss += sL / 2.0;
  // The part of a sample after the last whole one, interpolated towards sample L + 1.
  const double phiFrac = static_cast<double>(m) * perP - static_cast<double>(l);
  const double l1w = static_cast<double>(l + 1) * omega;
  // The product is interpolated, not the sample: with m = 3 and perP = 10.5, l is 31 and the slice
  // ends halfway to sample 32.
  const double vC = (at(l + 1) * std::cos(l1w) - cL) * phiFrac + cL;
  const double vS = (at(l + 1) * std::sin(l1w) - sL) * phiFrac + sL;
  sc += phiFrac * (cL + vC) / 2.0;
  ss += phiFrac * (sL + vS) / 2.0;

  sc = sc * dt / static_cast<double>(m);
  ss = ss * dt / static_cast<double>(m);
  const double mod = std::sqrt(sc * sc + ss * ss);
  h.a = 2.0 * mod / periode.perR;
  h.calculee = true;
  if (h.a > 1e-50) {
    // cos(jω + phi) expands with -sin(phi)·sin(jω), hence the minus sign on ss.
    h.phi = std::atan2(-ss / mod, sc / mod);
    while (h.phi < 0.0) h.phi += 2.0 * std::numbers::pi;
  }
  return h;
}
