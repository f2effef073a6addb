#include "devices/waveforms/periodic_waveform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "devices/waveforms/frequency_multipliers.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"

namespace {
constexpr long double kDeuxPi = 2.0L * std::numbers::pi_v<long double>;
// Keeps an instant that falls exactly on a period boundary in the period that ends there.
constexpr long double kFacteurFinDePeriode = 0.9999999999L;
}  // namespace

TuPer::TuPer() : A(10, 0.0f), phiH(10, 0.0f) { A[0] = 1.0f; }

void TuPer::ajustePerSurtSkip(double tskip1) {
  if (!(tskip1 > 0.0)) return;
  const std::int64_t pas = std::max<std::int64_t>(platform::Round(per / tskip1), 1);
  per = tskip1 * static_cast<long double>(pas);
  freq = 1.0L / per;
}

void TuPer::setNbHarmoniques(int nbH1) {
  nbH = ArrondiMax(static_cast<float>(ArrondiMin(static_cast<float>(nbH1), kNbHarmoniquesMax)),
                   kNbHarmoniquesMin);
  A.resize(static_cast<std::size_t>(nbH), 0.0f);
  phiH.resize(static_cast<std::size_t>(nbH), 0.0f);
}

std::size_t TuPer::nbHarmoniquesUtilisables() const {
  const std::size_t demandees = nbH > 0 ? static_cast<std::size_t>(nbH) : 0;
  return std::min({demandees, A.size(), phiH.size()});
}

void TuPer::detMaxMin(float dureeG1, std::int64_t nbPtsG1) {
  // Samples in one period at the table's sample spacing; the period is examined whole even when
  // the table is shorter (a table cut to an acquisition window keeps the shape's true peak).
  // Without a table (no duration or no samples) there is no spacing and nothing to examine.
  // A period that is not a finite positive number (a frequency of 0 makes it infinite) has no
  // whole period to walk through: the table's own instants are examined instead.
  std::int64_t n = 0;
  if (dureeG1 > 0.0f && nbPtsG1 > 0) {
    const long double parPeriode =
        per / static_cast<long double>(dureeG1) * static_cast<long double>(nbPtsG1);
    n = per > 0.0L && std::isfinite(parPeriode) ? platform::Round(parPeriode) : nbPtsG1;
  }
  const std::size_t nbHarm = nbHarmoniquesUtilisables();
  maxA = -100.0f;
  MinA = 100.0f;
  for (std::int64_t a = 0; a < n; ++a) {
    const float t =
        VersSimple(static_cast<long double>(a) * dureeG1 / static_cast<long double>(nbPtsG1));
    float s = 0.0f;
    for (std::size_t i = 0; i < nbHarm; ++i) {
      const long double terme =
          A[i] * std::cos(phiH[i] + t * kDeuxPi * static_cast<long double>(i + 1) * freq);
      s = VersSimple(s + terme);
    }
    maxA = static_cast<float>(MaxReel(maxA, s));
    MinA = static_cast<float>(MinReel(MinA, s));
  }
  maxA = static_cast<float>(MaxReel(std::fabs(maxA), std::fabs(MinA)));
}

void TuPer::prepareCoFreq(float freqMAxGBF1, float tSkipSA1, float CoFreqC1) {
  const float f = VersSimple(MaxReel(MinReel(freqMAxGBF1, static_cast<double>(freq)), 0.1));
  freq = f;
  per = 1.0L / f;
  if (forme == kCreneau) ajustePerSurtSkip(tSkipSA1);
  waveforms::ChoisitMultiplicateur(*this, f, freqMAxGBF1, CoFreqC1);
}

long double TuPer::enPeriodes(long double t) const {
  if (per == 0.0L || std::isnan(per)) return 0.0L;
  return t / per;
}

long double TuPer::uSinus(long double t) const {
  return Ampl * std::sin(kDeuxPi * freq * t + phi) + CC;
}

long double TuPer::uCosinus(long double t) const {
  return Ampl * std::cos(kDeuxPi * freq * t + phi) + CC;
}

long double TuPer::uSinus(long double t, long double phi1) const {
  return Ampl * std::sin(kDeuxPi * freq * t + phi1) + CC;
}

double TuPer::uScie(double t) const {
  // The rise fraction is kept inside 0..1: at 0 the rise has no length and at 1 the fall has
  // none, and neither side is ever divided by its zero length.
  const long double rc = std::clamp(RC, 0.0L, 1.0L);
  const long double h = rc / 2.0L;
  const long double c = enPeriodes(t);
  const long double k = static_cast<long double>(platform::Trunc(kFacteurFinDePeriode * c + h));
  if (k - h < c && c < k + h) {
    return static_cast<double>(CC + (Ampl / h) * (freq * t - k));
  }
  if (rc >= 1.0L) return static_cast<double>(CC + Ampl);  // the top, where the rise ends
  return static_cast<double>(CC + Ampl / (1.0L - rc) * (2.0L * k + 1.0L - 2.0L * freq * t));
}

double TuPer::uScieMBr(double t) const {
  const long double k =
      static_cast<long double>(platform::Trunc(kFacteurFinDePeriode * enPeriodes(t)));
  return static_cast<double>(CC + Ampl * (2.0L * k + 1.0L - 2.0L * freq * t));
}

double TuPer::uScieDBr(double t) const {
  const long double k =
      static_cast<long double>(platform::Trunc(kFacteurFinDePeriode * enPeriodes(t)));
  return static_cast<double>(CC + Ampl * (2.0L * freq * t - (2.0L * k + 1.0L)));
}

double TuPer::uCreneau(double t) const {
  // A negative fraction (t before 0) counts as inside the high part.
  const long double f = platform::Frac(enPeriodes(t));
  return static_cast<double>(f < 0.995L * RC ? CC + Ampl : CC - Ampl);
}

double TuPer::uCreneau(double t, double dt2) const {
  const long double f = platform::Frac(enPeriodes(static_cast<long double>(t) - dt2));
  return static_cast<double>(f < RC ? CC + Ampl : CC - Ampl);
}

double TuPer::uComposee(double t) const {
  // With every harmonic at 0 the sum has no peak to scale by (0 / 0): the shape is its offset.
  if (maxA == 0.0f) return static_cast<double>(CC);
  const std::size_t nbHarm = nbHarmoniquesUtilisables();
  double s = 0.0;
  for (std::size_t i = 0; i < nbHarm; ++i) {
    s += static_cast<double>(
        A[i] * std::cos(kDeuxPi * static_cast<long double>(i + 1) * freq * t + phiH[i]));
  }
  return static_cast<double>(Ampl * (s / maxA) + CC);
}
