#pragma once
// A first-order circuit between a generator output and an input, one of the table of
// simulated_circuits_table.h: an RC low-pass, an RC high-pass, or the impedance bench (a
// reference resistor R in series with a load that is a resistor, a capacitor or an inductor;
// the input sees the voltage across R).
//
// Every one of them is either a plain divider or one state v with dv/dt = (u - v)/tau, where u
// is the output voltage, read as the table says (v, or u - v). The circuit sees the output as the inputs read it back, each played sample held
// until the next one, and the state is integrated exactly sample by sample. A started output has
// its transient: the state at the start decays towards the periodic steady state of the table. A stopped output
// gives 0 V and the state decays from where it was.
//
// Values are available at any instant of the current segment (since the last start or stop),
// so the unit can compute a block of samples whenever it is read.
#include <cstdint>
#include <vector>

#include "devices/ql7/simulator/simulated_circuits_table.h"

namespace ql7sim {

class SimulatedCircuit {
 public:
  // False (and the circuit unchanged) for an unknown kind, an output other than 1 or 2, or
  // values that are not finite and positive (R' may be 0).
  bool Fixe(std::int32_t genre, std::int32_t sortie, double resistance, double valeur);
  void Retire() { genre_ = GenreCircuit::Aucun; }
  bool Actif() const { return genre_ != GenreCircuit::Aucun; }
  int Sortie() const { return sortie_; }

  // The output starts playing `table` (volts, one value every `periodeTicks`) at `tick`, once
  // (monocoup: the last value is held) or repeatedly. The circuit keeps a copy, in the storage
  // of its last one.
  void Demarre(std::int64_t tick, const std::vector<double>& table, std::int64_t periodeTicks,
               bool monocoup);
  // The output stops at `tick` (0 V from then on).
  void Arrete(std::int64_t tick);
  // Back to rest: output stopped long ago, no charge left.
  void Repos();

  // The voltage the input sees at `nombre` instants from `tick`, `periode` ticks apart.
  void Tensions(std::int64_t tick, std::int64_t periode, std::size_t nombre, double* volts) const;
  // The largest voltage the input can see while the state stays as it is.
  double Borne() const;

 private:
  // The state v at an instant of the current segment (before its start: its start value).
  double Etat(std::int64_t tick) const;
  double Entree(std::int64_t tick) const;  // u
  double Tau() const;                     // seconds; 0 for the divider
  double Facteur(double secondes) const;  // exp(-secondes / tau)

  GenreCircuit genre_ = GenreCircuit::Aucun;
  const TCircuitSimule* circuit_ = nullptr;  // its row of the table
  int sortie_ = 1;
  double resistance_ = 0.0;
  double valeur_ = 0.0;
  // The segment: output running or stopped since `depart_`, with the state `v0_` then.
  bool enMarche_ = false;
  std::int64_t depart_ = 0;
  double v0_ = 0.0;
  std::vector<double> table_;
  std::int64_t periodeTicks_ = 1;
  bool monocoup_ = false;
  // Running: the state at the start of each sample on the first pass from v0_ (monocoup), or
  // of the periodic steady state (repeated playing).
  std::vector<double> etats_;
  double tau_ = 0.0;
};

}  // namespace ql7sim
