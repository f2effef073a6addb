/*
 * Helpers for phases and fitted lines: they fold a raw phase into one turn, count whole turns from
 * point to point, fit a line, and spread new frequencies into a list. None of them calls another
 * or keeps state; the turn count and the gap marker belong to the caller and come in by reference.
 * Phases are single-precision radians, while the line fit accumulates in double.
 */
#include "scope/analysis/phase_tracking.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/numerics.h"

namespace analyse_bodez {

namespace {
constexpr float kPiSuivi = std::numbers::pi_v<float>;
constexpr float kDeuxPiSuivi = 2.0f * std::numbers::pi_v<float>;
constexpr float kQuartDeTour = std::numbers::pi_v<float> / 2.0f;
}  // namespace

float RamenePhase(float d) {
  // An infinite d would never leave the loops below, since taking 2π off leaves it unchanged.
  if (!std::isfinite(d)) return d;
  while (d > kPiSuivi) d -= kDeuxPiSuivi;
  while (d < -kPiSuivi) d += kDeuxPiSuivi;
  return d;
}

// At most one turn is moved, so the result lies in [−π, π] just for inputs within ±3π: 3.5π gives
// 1.5π.
float RamenePhaseUneFois(float d) {
  if (d > kPiSuivi) return d - kDeuxPiSuivi;
  if (d < -kPiSuivi) return d + kDeuxPiSuivi;
  return d;
}

TDroite DroiteMoindresCarres(const std::vector<double>& x, const std::vector<double>& y) {
  TDroite d;
  const std::size_t n = x.size();
  if (n < 2 || y.size() != n) return d;
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < n; ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= static_cast<double>(n);
  my /= static_cast<double>(n);
  double sxx = 0, syy = 0, sxy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
    sxy += (x[i] - mx) * (y[i] - my);
  }
  const double vx = sxx / static_cast<double>(n);
  const double vy = syy / static_cast<double>(n);
  const double c = sxy / static_cast<double>(n);
  // Written as negated comparisons so that a NaN variance is refused too, before it reaches the
  // divisions.
  if (!(vx > 0) || !(vy > 0) || !std::isfinite(vx) || !std::isfinite(vy)) return d;
  d.valide = true;
  d.r = std::fabs(c / (std::sqrt(vx) * std::sqrt(vy)));
  d.pente = c / vx;
  return d;
}

float PhaseAsymptote(int m, float phaseBrute) {
  const float quarts = static_cast<float>(platform::Round32(phaseBrute / kQuartDeTour));
  // With m = −1 and a raw phase of 3.0, the nearest quarter turn is 2 (3.1416), the residue
  // −0.1416 and the result −1.5708 − 0.1416 = −1.712.
  const float residu = phaseBrute - quarts * kQuartDeTour;
  return static_cast<float>(m) * kQuartDeTour + residu;
}

void InsereFrequences(std::vector<TEFreqBodeZAcq>& frequences, int n, float f0, float pas, int k) {
  if (k < 1 || n < 1 || n >= static_cast<int>(frequences.size())) return;
  const auto debut = frequences.begin() + n;
  // One blank fewer than k, because the former entry n is overwritten as well. With n = 3 and k =
  // 4, blanks fill 3 to 5, the old entry 3 moves to 6, and the loop writes 3 to 6.
  frequences.insert(debut, static_cast<std::size_t>(k - 1), TEFreqBodeZAcq{});
  for (int i = 1; i <= k; ++i) {
    const float f = f0 + static_cast<float>(i) * pas;
    auto& e = frequences[static_cast<std::size_t>(n - 1 + i)];
    e.fr2 = f;
    e.per2 = 1.0 / static_cast<double>(f);
  }
}

void SuitTours(int& zone, float brute, bool precedentValide, float brutePrecedente, float saut,
               int& sensLacune, float phaseAvantLacune) {
  if (precedentValide) {
    const float d = brute - brutePrecedente;
    // A large upward step is a downward crossing of −π: from −3.0 to 3.0 the raw step is +6.0, the
    // true one 6.0 − 2π = −0.28, so the count drops by one.
    if (d > saut) --zone;
    if (d < -saut) ++zone;
    return;
  }
  if (sensLacune == -1 && phaseAvantLacune >= 0) ++zone;
  if (sensLacune == 1 && phaseAvantLacune <= 0) --zone;
  sensLacune = 0;
}

}  // namespace analyse_bodez
