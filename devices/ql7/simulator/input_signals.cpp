#include "devices/ql7/simulator/input_signals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "devices/ql7/simulator/simulated_time.h"

namespace ql7sim {

namespace {
// A reproducible value in [-1, 1) for an input and an instant: the same instant always gives
// the same noise, whatever the order in which instants are sampled.
double BruitUniforme(int entree, std::int64_t tick) {
  std::uint64_t x =
      static_cast<std::uint64_t>(tick) ^ (static_cast<std::uint64_t>(entree + 1) << 56);
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) / 4503599627370496.0 - 1.0;  // 2^52
}
}  // namespace

void InputSignals::Defaut() {
  signaux_[0] = SignalEntree{Forme::BouclageSA1};
  signaux_[1] = SignalEntree{Forme::BouclageSA2};
  for (int k = 2; k < 8; ++k) {
    signaux_[static_cast<std::size_t>(k)] =
        SignalEntree{Forme::Sinus, 0.5 * k, 100.0 * k, 0.0, 0.0};
  }
}

void InputSignals::FixeCircuit(std::int32_t entree) {
  if (entree < 0 || entree > 7) return;
  signaux_[static_cast<std::size_t>(entree)] = SignalEntree{Forme::Circuit};
}

void InputSignals::RetablitDefaut(std::int32_t entree) {
  if (entree < 0 || entree > 7) return;
  const InputSignals defaut;
  signaux_[static_cast<std::size_t>(entree)] = defaut.signaux_[static_cast<std::size_t>(entree)];
}

void InputSignals::Fixe(std::int32_t entree, std::int32_t forme, double amplitude,
                        double frequence, double phase, double decalage) {
  if (entree < 0 || entree > 7 || forme < 0 || forme > 4) return;
  signaux_[static_cast<std::size_t>(entree)] =
      SignalEntree{static_cast<Forme>(forme), amplitude, frequence, phase, decalage};
}

namespace {
// The voltage of a sine, DC or noise signal at an instant.
inline double TensionSignal(const SignalEntree& s, int entree, std::int64_t tick) {
  switch (s.forme) {
    case Forme::Sinus: {
      // The phase of a long run is taken modulo one period of the tick count, so precision
      // does not fade after hours of simulated time.
      const double t = EnSecondes(tick);
      const double tours = s.frequence * t;
      const double reste = tours - std::floor(tours);
      return s.decalage + s.amplitude * std::sin(2.0 * std::numbers::pi * reste + s.phase);
    }
    case Forme::Continu: return s.decalage;
    case Forme::Bruit: return s.decalage + s.amplitude * BruitUniforme(entree, tick);
    default: return 0.0;
  }
}
}  // namespace

double InputSignals::Tension(int entree, std::int64_t tick) const {
  return TensionSignal(signaux_[static_cast<std::size_t>(entree)], entree, tick);
}

void InputSignals::Tensions(int entree, std::int64_t tick, std::int64_t periode,
                            std::size_t nombre, double* volts) const {
  const SignalEntree& s = signaux_[static_cast<std::size_t>(entree)];
  switch (s.forme) {
    case Forme::Sinus:
    case Forme::Bruit:
      for (std::size_t j = 0; j < nombre; ++j)
        volts[j] = TensionSignal(s, entree, tick + static_cast<std::int64_t>(j) * periode);
      break;
    case Forme::Continu:
      std::fill(volts, volts + nombre, s.decalage);
      break;
    default:
      std::fill(volts, volts + nombre, 0.0);
      break;
  }
}

bool InputSignals::Bornes(int entree, double& minimum, double& maximum) const {
  const SignalEntree& s = signaux_[static_cast<std::size_t>(entree)];
  switch (s.forme) {
    case Forme::Sinus:
    case Forme::Bruit: {
      // The sine and the noise lie within [-1, 1], so the product with the amplitude within
      // [-|a|, |a|] and the sum with the offset between these rounded bounds. A sine of a
      // frequency so high that its phase is not a finite number gives no bounds.
      if (!std::isfinite(s.amplitude) || !std::isfinite(s.decalage)) return false;
      if (s.forme == Forme::Sinus && !(std::fabs(s.frequence) < 1e12 && std::isfinite(s.phase))) return false;
      minimum = s.decalage - std::fabs(s.amplitude);
      maximum = s.decalage + std::fabs(s.amplitude);
      return true;
    }
    case Forme::Continu:
      minimum = maximum = s.decalage;
      return std::isfinite(s.decalage);
    default:
      minimum = maximum = 0.0;
      return true;
  }
}

}  // namespace ql7sim
