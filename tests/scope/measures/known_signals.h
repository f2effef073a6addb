#pragma once
// Known signals for the measurement tests, sampled at whole sample indexes: sample j of a
// signal of period P samples is taken at phase 2π·j/P + phase. Each comes with its analytic
// values in the tests that use it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace signaux {

enum class Forme { Sinus, Carre, Triangle, DentDeScie, PaireDeSinus };

struct Signal {
  Forme forme = Forme::Sinus;
  double amplitude = 1.0;  // peak value around the offset
  double decalage = 0.0;   // DC offset
  double periode = 100.0;  // samples
  double phase = 0.0;      // radians at sample 0
};

// Value of a unit waveform at phase θ: sine sin θ; square +1 on [0, π), -1 on [π, 2π);
// triangle rising from -1 at 0 to +1 at π; sawtooth rising from -1 at 0 to +1 just before 2π;
// a pair of sines, sin θ + 0.5·sin(2θ + 1) (its peak is not 1).
inline double Forme1(Forme f, double theta) {
  constexpr double deuxPi = 2.0 * std::numbers::pi;
  const double t = std::fmod(std::fmod(theta, deuxPi) + deuxPi, deuxPi) / deuxPi;  // 0..1
  switch (f) {
    case Forme::Sinus:
      return std::sin(theta);
    case Forme::Carre:
      return t < 0.5 ? 1.0 : -1.0;
    case Forme::Triangle:
      return t < 0.5 ? -1.0 + 4.0 * t : 3.0 - 4.0 * t;
    case Forme::DentDeScie:
      return -1.0 + 2.0 * t;
    case Forme::PaireDeSinus:
      return std::sin(theta) + 0.5 * std::sin(2.0 * theta + 1.0);
  }
  return 0.0;
}

inline std::vector<float> Echantillons(const Signal& s, std::int64_t n, std::int64_t marge = 1) {
  std::vector<float> y(static_cast<std::size_t>(n + marge), 0.0f);
  for (std::int64_t j = 0; j < n; ++j) {
    const double theta = 2.0 * std::numbers::pi * static_cast<double>(j) / s.periode + s.phase;
    y[static_cast<std::size_t>(j)] =
        static_cast<float>(s.decalage + s.amplitude * Forme1(s.forme, theta));
  }
  return y;
}

// Adds Gaussian noise of standard deviation sigma (reproducible: fixed seed).
inline void AjouteBruit(std::vector<float>& y, double sigma, std::int64_t n, unsigned graine = 7) {
  std::mt19937 gen(graine);
  std::normal_distribution<double> d(0.0, sigma);
  for (std::int64_t j = 0; j < n; ++j) y[static_cast<std::size_t>(j)] += static_cast<float>(d(gen));
}

// The whole periods of P samples that the period search from the first crossing counts on a
// clean frame of n samples (at sens volts per division, dt seconds per sample): those after its
// level, the first sample 100 level tolerances away from the first one, less the two that its
// last comparisons reach past.
inline int PeriodesApresLeNiveau(const std::vector<float>& y, std::int64_t n, double periode,
                                 double sens, double dt) {
  const double max = *std::max_element(y.begin(), y.begin() + n);
  const double min = *std::min_element(y.begin(), y.begin() + n);
  // The level tolerance of the search: sens/100 × dt/1e-5, at most a 400th of the range.
  const double tolerance = std::min(sens / 100.0 * dt / 1e-5, (max - min) / 400.0);
  std::int64_t j = 1;
  while (j < n && std::fabs(y[static_cast<std::size_t>(j)] - y[0]) < 100.0 * tolerance) ++j;
  return static_cast<int>(std::floor(static_cast<double>(n - j) / periode)) - 2;
}

}  // namespace signaux
