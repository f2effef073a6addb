/*
 * Turns a channel's samples into amplitude and phase per bin, then derives the maximum, decibels
 * and peaks from the amplitudes. prepare must succeed before calcule, which uses its size and
 * tables. The sign calcule returns goes to AmplitudesEnDecibels for bin 0, since the amplitude
 * itself has lost it.
 */
#include "scope/measures/spectrum.h"

#include <algorithm>
#include <cmath>

bool TTransformeeSpectre::prepare(int N) {
  int ordre = 0, erreur = 0;
  DetermineOrdreFFT(N, ordre, erreur);
  if (erreur != 0) return false;
  // A refused size has returned above, so the previous tables stay usable.
  if (N != n_) {
    n_ = N;
    ordre_ = ordre;
    PrepareTablesFFT(N, sinus_, cosinus_);
  }
  return true;
}

int TTransformeeSpectre::calcule(std::span<const float> y, TNvector& ampl, TNvector& phi) const {
  const auto n = static_cast<std::size_t>(n_);
  // The vectors only grow: entries past n stay as they were, so readers must stop at n.
  if (ampl.size() < n) ampl.resize(n);
  if (phi.size() < n) phi.resize(n);
  // In place: the real parts in ampl, the imaginary parts in phi.
  std::fill_n(ampl.begin(), n, 0.0);
  std::fill_n(phi.begin(), n, 0.0);
  std::copy_n(y.begin(), std::min(n, y.size()), ampl.begin());
  CalculeFFT(ordre_, n_, false, ampl, phi, sinus_, cosinus_);
  // Taken before the loop, which overwrites ampl[0] with a magnitude that has no sign.
  const int signe = ampl[0] > 0 ? 1 : (ampl[0] < 0 ? -1 : 0);
  for (std::size_t k = 0; k < n; ++k) {
    const double re = ampl[k], im = phi[k];
    ampl[k] = 2.0 * std::sqrt((re * re + im * im) / static_cast<double>(n_));
    phi[k] = std::atan2(im, re);
  }
  return signe;
}

float MaxAmplitudeSpectre(std::span<const double> ampl) {
  if (ampl.size() < 2) return 0.0f;
  float m = static_cast<float>(ampl[1]);
  for (std::size_t k = 2; k < ampl.size(); ++k)
    if (ampl[k] > m) m = static_cast<float>(ampl[k]);
  return m;
}

void AmplitudesEnDecibels(std::span<const double> ampl, float aMax, int signeCC, bool avecBin0,
                          TNvector& dB) {
  if (dB.size() < ampl.size()) dB.resize(ampl.size());
  for (std::size_t k = 1; k < ampl.size(); ++k) dB[k] = 20.0 * std::log10(ampl[k] / aMax);
  if (avecBin0 && !ampl.empty()) {
    const double s = signeCC;
    dB[0] = 20.0 * s * std::log10(s * ampl[0] / aMax);
  }
}

std::vector<TPicSpectre> RecherchePics(std::span<const double> ampl, double seuil) {
  std::vector<TPicSpectre> pics;
  const auto n = static_cast<std::ptrdiff_t>(ampl.size());
  // With 1024 bins fin is 512, so the last bin tested is 511.
  const std::ptrdiff_t fin = std::min(n - 3, n / 2);
  const auto seuilS = static_cast<float>(seuil);
  for (std::ptrdiff_t k = 3; k < fin;) {
    const auto a = static_cast<float>(ampl[static_cast<std::size_t>(k)]);
    if (a > static_cast<float>(ampl[static_cast<std::size_t>(k - 1)]) &&
        a > static_cast<float>(ampl[static_cast<std::size_t>(k + 1)]) && a > seuilS) {
      pics.push_back({static_cast<int>(k), ampl[static_cast<std::size_t>(k)]});
      // Bin k + 1 is lower than this peak, so it cannot be one itself.
      k += 2;
    } else {
      ++k;
    }
  }
  return pics;
}
