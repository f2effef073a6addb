#pragma once
// What the outside world puts on the eight analog inputs. By default inputs EA0 and EA1 are
// wired to generator outputs 1 and 2 (loopback) and EA2..EA7 carry sines of known amplitude and
// frequency: EAk has amplitude k/2 V and frequency 100·k Hz, with no phase and no offset.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ql7sim {

enum class Forme : std::int32_t {
  BouclageSA1 = 0,
  BouclageSA2 = 1,
  Sinus = 2,
  Continu = 3,
  Bruit = 4,
  Circuit = 5  // the response of a circuit driven by a generator output (see the unit)
};

struct SignalEntree {
  Forme forme = Forme::Sinus;
  double amplitude = 0.0;
  double frequence = 0.0;
  double phase = 0.0;  // radians
  double decalage = 0.0;
};

class InputSignals {
 public:
  InputSignals() { Defaut(); }
  void Defaut();
  // Ignores an input outside 0..7 or a shape that does not exist.
  void Fixe(std::int32_t entree, std::int32_t forme, double amplitude, double frequence,
            double phase, double decalage);
  // The input carries a circuit's response, which the unit computes.
  void FixeCircuit(std::int32_t entree);
  // The input's default signal again.
  void RetablitDefaut(std::int32_t entree);
  const SignalEntree& Signal(int entree) const {
    return signaux_[static_cast<std::size_t>(entree)];
  }

  // Voltage of a sine, DC or noise input at a time; loopback inputs are resolved by the unit.
  double Tension(int entree, std::int64_t tick) const;
  // The same at `nombre` instants from `tick`, `periode` ticks apart, into `volts`.
  void Tensions(int entree, std::int64_t tick, std::int64_t periode, std::size_t nombre,
                double* volts) const;
  // Bounds of every voltage that a sine, DC or noise input can give; false when the signal's
  // numbers are not finite.
  bool Bornes(int entree, double& minimum, double& maximum) const;

 private:
  std::array<SignalEntree, 8> signaux_;
};

}  // namespace ql7sim
