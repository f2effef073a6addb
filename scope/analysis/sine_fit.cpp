/*
 * Estimates the amplitude and phase of a sine of known frequency in one channel's samples and
 * grades the result. AjusteSinus first finds the phase by correlating with a cosine and a sine,
 * builds a unit cosine with that phase, then regresses the samples on it through Regresse. A
 * well-correlated fit returns at once; a poor one goes through clipping, stability and
 * plausibility tests in that order, and the first that matches sets the code. A poor fit that
 * passes them all keeps the good code, with its amplitude averaged over the periods that fit well.
 */
#include "scope/analysis/sine_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/numerics.h"

namespace analyse_bodez {

namespace {

// The regression of x on the model over [debut, fin): population statistics.
struct Regression {
  double cov = 0;
  double varM = 0;
  double varX = 0;
  double Amplitude() const { return cov / varM; }
  double Correlation() const { return cov / std::sqrt(varM * varX); }
};

// Both arrays are indexed from the start of the frame, so debut and fin apply to x and m alike.
// The means are removed first, which keeps a DC offset out of the amplitude. An empty range leaves
// all the statistics at zero.
Regression Regresse(const float* x, const std::vector<float>& m, std::int64_t debut,
                    std::int64_t fin) {
  Regression r;
  const auto n = static_cast<double>(fin - debut);
  if (n <= 0) return r;
  double sx = 0, sm = 0;
  for (std::int64_t k = debut; k < fin; ++k) {
    sx += x[k];
    sm += m[static_cast<std::size_t>(k)];
  }
  const double mx = sx / n, mm = sm / n;
  for (std::int64_t k = debut; k < fin; ++k) {
    const double dx = x[k] - mx;
    const double dm = m[static_cast<std::size_t>(k)] - mm;
    r.cov += dx * dm;
    r.varM += dm * dm;
    r.varX += dx * dx;
  }
  r.cov /= n;
  r.varM /= n;
  r.varX /= n;
  return r;
}

std::int64_t Plafond(double v) { return platform::ToInt64(std::ceil(v)); }

}  // namespace

bool AjustementPossible(const TDonneesAjustement& d) {
  // The finiteness tests precede the ceiling, so an infinite or NaN N never reaches the integer
  // conversion.
  return d.x != nullptr && d.P >= 2 && std::isfinite(d.spp) && d.spp >= 3.0f &&
         std::isfinite(d.N) && Plafond(d.N) <= d.nbEchantillons;
}

TResultatAjustement AjusteSinus(const TDonneesAjustement& d) {
  TResultatAjustement res;
  const float* x = d.x;
  // 1. Phase from the Fourier coefficient at the excitation frequency, the cosines and sines
  // by rotation; the last sample weighs the fraction of N it covers.
  const std::int64_t K = Plafond(static_cast<double>(d.N) - 1.0);
  // The cosine and sine of Δ are computed once; each sample then turns (c, s) by Δ instead of
  // calling the trigonometric functions again.
  const double cosD = std::cos(static_cast<double>(d.delta));
  const double sinD = std::sin(static_cast<double>(d.delta));
  double c = 1.0, s = 0.0, C = 0.0, S = 0.0;
  for (std::int64_t k = 0; k <= K; ++k) {
    // With N = 240.4, K is 240 and the last sample weighs 0.4; with N = 240, K is 239 and it
    // weighs 1.
    const double poids = k == K ? static_cast<double>(d.N) - static_cast<double>(K) : 1.0;
    C += poids * x[k] * c;
    S += poids * x[k] * s;
    const double c1 = c * cosD - s * sinD;
    s = s * cosD + c * sinD;
    c = c1;
  }
  C *= d.dt0X / (d.P - 1);
  S *= d.dt0X / (d.P - 1);
  const double R = std::sqrt(C * C + S * S);
  // For x = A·cos(kΔ + φ), C is proportional to A·cos φ and S to −A·sin φ, hence the minus sign.
  // The scale shared by C and S cancels in the angle; R guards against a frame with no component
  // at this frequency.
  double phi = R > 0 ? std::atan2(-S / R, C / R) : 0.0;
  if (phi < 0) phi += 2.0 * std::numbers::pi;
  res.phi = static_cast<float>(phi);
  // 2. The model.
  const std::int64_t M = Plafond(d.N);
  std::vector<float> m(static_cast<std::size_t>(M));
  for (std::int64_t k = 0; k < M; ++k)
    m[static_cast<std::size_t>(k)] = static_cast<float>(std::cos(k * static_cast<double>(d.delta) + phi));
  // 3. Regression of the samples on the model.
  const Regression g = Regresse(x, m, 0, M);
  const double r = g.Correlation();
  res.A = static_cast<float>(g.varM > 0 ? g.Amplitude() : 0.0);
  res.r = static_cast<float>(r);
  res.u = static_cast<float>(std::fabs(1.0 - r));
  // 4. Too small.
  if (!(res.A >= d.AmpMinBodeZ)) {
    res.code = kAmplitudeTropFaible;
    return res;
  }
  // 5. A good fit.
  if (std::fabs(1.0 - r) <= 0.01) return res;
  // 6. Clipping: three successive samples at the extreme.
  if (d.tvMaxAbs > 0.5f) {
    const float L = (d.tvMax - d.tvMin) / 2;
    // Samples count as equal to the extreme within 0.3 % of the largest absolute value: 15 mV for
    // 5 V.
    const float eps = 0.003f * d.tvMaxAbs;
    const double limite = static_cast<double>(d.N) - d.spp - 4;
    for (std::int64_t k = 0; k < limite && k + 2 < d.nbEchantillons; ++k) {
      const auto pres = [&](float extreme) {
        return std::fabs(x[k] - extreme) < eps && std::fabs(x[k + 1] - extreme) < eps &&
               std::fabs(x[k + 2] - extreme) < eps;
      };
      if ((x[k] > L && pres(d.tvMax)) || (x[k] < L && pres(d.tvMin))) {
        res.code = kSignalEcrete;
        return res;
      }
    }
  }
  // 7. Period by period.
  for (int j = 0; j <= d.P - 2; ++j) {
    // Both bounds truncate the same products, so neighbouring periods meet without gap or overlap
    // when spp is fractional: 18.5 gives [0, 18) then [18, 37).
    const std::int64_t debut = platform::Trunc(static_cast<long double>(j) * d.spp);
    const std::int64_t fin = std::min<std::int64_t>(
        platform::Trunc(static_cast<long double>(j + 1) * d.spp), M);
    const Regression gj = Regresse(x, m, debut, fin);
    res.aPeriodes.push_back(static_cast<float>(gj.varM > 0 ? gj.Amplitude() : 0.0));
    res.rPeriodes.push_back(static_cast<float>(gj.Correlation()));
  }
  // 8. Stability.
  if (res.A > d.AmpMinBodeZ && !res.aPeriodes.empty()) {
    double somme = 0, somme2 = 0;
    for (const float a : res.aPeriodes) somme += a;
    const double moyenne = somme / static_cast<double>(res.aPeriodes.size());
    for (const float a : res.aPeriodes) somme2 += (a - moyenne) * (a - moyenne);
    const double ecart = std::sqrt(somme2 / static_cast<double>(res.aPeriodes.size()));
    // The spread is judged relative to the mean: periods at 0.50 and 0.54 have mean 0.52 and
    // deviation 0.02, a ratio of 0.038, which is unstable. A mean of 0.02 or less is not judged.
    if (moyenne > 0.02 && ecart / moyenne > 0.03) {
      res.code = kAmplitudeInstable;
      return res;
    }
  }
  // 9. Plausibility.
  if (res.A >= 1.0f || res.A >= 1.5f * d.tvMaxAbs) {
    res.code = kAjustementDouteux;
    return res;
  }
  // 10. The mean over the well-fitted periods.
  double somme = 0;
  int nombre = 0;
  for (std::size_t j = 0; j < res.aPeriodes.size(); ++j) {
    // The tolerance is wider than the 0.01 asked of the whole frame. A period whose correlation is
    // NaN fails the comparison and is left out.
    if (std::fabs(1.0 - res.rPeriodes[j]) <= 0.04) {
      somme += res.aPeriodes[j];
      ++nombre;
    }
  }
  // When no period qualifies, the amplitude of the whole-frame regression stands. The phase, r and
  // u keep their whole-frame values either way.
  if (nombre > 0) res.A = static_cast<float>(somme / nombre);
  return res;
}

}  // namespace analyse_bodez
