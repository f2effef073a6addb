/*
 * Gives the voltage that an input sees through a first-order circuit driven by a generator output,
 * at any instant and without stepping through time. A start or a stop opens a segment by freezing
 * the state reached so far in v0_; a start also stores the state at the beginning of each table
 * sample. Reading then takes one stored state and one or two exponentials, so instants can be
 * asked for in any order within the segment.
 */
#include "devices/ql7/simulator/simulated_circuit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "devices/ql7/simulator/simulated_time.h"

namespace ql7sim {

bool SimulatedCircuit::Fixe(std::int32_t genre, std::int32_t sortie, double resistance,
                            double valeur) {
  const TCircuitSimule* circuit = CircuitSimule(genre);
  if (circuit == nullptr || (sortie != 1 && sortie != 2)) return false;
  if (!std::isfinite(resistance) || !(resistance > 0.0) || !std::isfinite(valeur) ||
      valeur < 0.0 || (valeur == 0.0 && !circuit->valeurNulleAdmise)) {
    return false;
  }
  genre_ = circuit->genre;
  circuit_ = circuit;
  sortie_ = sortie;
  resistance_ = resistance;
  valeur_ = valeur;
  // The new circuit starts uncharged and with its output stopped, so a caller whose output is
  // already playing has to call Demarre afterwards.
  Repos();
  return true;
}

double SimulatedCircuit::Tau() const {
  return Actif() && circuit_ != nullptr ? circuit_->tau(resistance_, valeur_) : 0.0;
}

double SimulatedCircuit::Facteur(double secondes) const {
  const double tau = Tau();
  return tau > 0.0 ? std::exp(-secondes / tau) : 0.0;
}

void SimulatedCircuit::Repos() {
  enMarche_ = false;
  depart_ = 0;
  v0_ = 0.0;
  table_.clear();
  etats_.clear();
}

void SimulatedCircuit::Arrete(std::int64_t tick) {
  if (!enMarche_) return;
  // Etat reads the running segment's table and start, so it must come before they are overwritten.
  v0_ = Etat(tick);
  enMarche_ = false;
  depart_ = tick;
  table_.clear();
  etats_.clear();
}

void SimulatedCircuit::Demarre(std::int64_t tick, const std::vector<double>& table,
                               std::int64_t periodeTicks, bool monocoup) {
  const double v = Etat(tick);
  tau_ = Tau();
  enMarche_ = !table.empty();
  depart_ = tick;
  v0_ = v;
  table_.assign(table.begin(), table.end());
  // At least one tick, since Etat and Entree divide by it.
  periodeTicks_ = std::max<std::int64_t>(periodeTicks, 1);
  monocoup_ = monocoup;
  etats_.assign(table_.size(), 0.0);
  // A divider stays running here, because Entree needs its table, but it has no state to prepare.
  if (!enMarche_ || Tau() <= 0.0) return;
  // Over one sample the input holds the sample's value u0; the state then moves from s to
  // u0 + (s − u0)·a.
  const double a = Facteur(EnSecondes(periodeTicks_));
  const auto parcours = [&](double s) {
    for (std::size_t j = 0; j < table_.size(); ++j) {
      etats_[j] = s;
      s = table_[j] + (s - table_[j]) * a;
    }
    return s;
  };
  if (monocoup_) {
    parcours(v0_);
    return;
  }
  // Periodic steady state: the state after one pass is A·s + B; its fixed point starts it.
  const double b = parcours(0.0);
  // The fixed point is B / (1 − A). With samples 4 and 0 and a = 0.5, the pass from 0 ends at B =
  // 1 and A = 0.25, so the cycle starts at 1.333, goes to 2.667 and returns to 1.333. When tau is
  // so long that A rounds to 1, the pass starts from 0 instead of dividing by zero.
  const double aTable = Facteur(EnSecondes(periodeTicks_) * static_cast<double>(table_.size()));
  parcours(aTable < 1.0 ? b / (1.0 - aTable) : 0.0);
}

double SimulatedCircuit::Etat(std::int64_t tick) const {
  if (Tau() <= 0.0) return 0.0;
  const std::int64_t ecoule = tick - depart_;
  if (ecoule <= 0) return v0_;
  if (!enMarche_) return v0_ * Facteur(EnSecondes(ecoule));
  const auto n = static_cast<std::int64_t>(table_.size());
  const std::int64_t k = ecoule / periodeTicks_;
  const std::int64_t j = monocoup_ ? std::min(k, n - 1) : k % n;
  double s = etats_[static_cast<std::size_t>(j)];
  // The gap between the real start and the steady state fades over the k whole samples played; the
  // last line fades it over the rest of the current one.
  if (!monocoup_) s += (v0_ - etats_[0]) * Facteur(EnSecondes(k * periodeTicks_));
  // Within the sample played now (a one-shot table holds its last sample).
  const std::int64_t dansEchantillon = ecoule - (monocoup_ ? j : k) * periodeTicks_;
  const double u0 = table_[static_cast<std::size_t>(j)];
  return u0 + (s - u0) * Facteur(EnSecondes(dansEchantillon));
}

double SimulatedCircuit::Entree(std::int64_t tick) const {
  if (!enMarche_ || tick < depart_) return 0.0;
  const auto n = static_cast<std::int64_t>(table_.size());
  const std::int64_t k = (tick - depart_) / periodeTicks_;
  const auto valeur = [&](std::int64_t i) {
    return table_[static_cast<std::size_t>(monocoup_ ? std::min(i, n - 1) : i % n)];
  };
  // On the edge between two samples, the middle of the edge (as the loopback reads it).
  if (k >= 1 && (tick - depart_) % periodeTicks_ == 0) return (valeur(k - 1) + valeur(k)) / 2.0;
  return valeur(k);
}

void SimulatedCircuit::Tensions(std::int64_t tick, std::int64_t periode, std::size_t nombre,
                                double* volts) const {
  for (std::size_t i = 0; i < nombre; ++i) {
    const std::int64_t t = tick + static_cast<std::int64_t>(i) * periode;
    if (!Actif() || circuit_ == nullptr) {
      volts[i] = 0.0;
      continue;
    }
    switch (circuit_->lecture) {
      case LectureCircuit::Etat: volts[i] = Etat(t); break;
      case LectureCircuit::EntreeMoinsEtat: volts[i] = Entree(t) - Etat(t); break;
      case LectureCircuit::Diviseur: volts[i] = Entree(t) * circuit_->facteur(resistance_, valeur_); break;
    }
  }
}

double SimulatedCircuit::Borne() const {
  double m = std::fabs(v0_);
  for (const double u : table_) m = std::max(m, std::fabs(u));
  // u - v may reach twice the largest value of either.
  return 2.0 * m;
}

}  // namespace ql7sim
