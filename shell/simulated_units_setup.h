#pragma once
// With simulation on (PELMORAX_SIMULATED_UNITS=1), a simulated Telmar board and a simulated K4
// unit are plugged into the D2XX library's registry before the units are detected, so that the
// program runs its Telmar and K4 paths without hardware. The Telmar board comes first: its
// library takes back a lost link only from the machine's first device. The library stays loaded
// while the returned object lives.
#include <QString>
#include <cstdint>
#include <memory>

class TUnitesSimulees {
 public:
  virtual ~TUnitesSimulees() = default;
};

// Nothing (nullptr) when simulation is off or the library cannot be loaded.
std::unique_ptr<TUnitesSimulees> BrancheUnitesSimulees(const QString& cheminD2XX);

// The signals of the simulated units, in volts as a function of the time since the acquisition
// began: a sine on the Telmar board's V1 and one on the K4's EA1, the other inputs at 0 V. The
// board and the K4 turn them into codes through their calibration, so the program reads the
// same volts whatever range it chooses.
struct TSinusSimule {
  double amplitude;  // volts
  double frequence;  // hertz
};
inline constexpr TSinusSimule kSinusTelmarSimule{4.0, 250.0};
inline constexpr TSinusSimule kSinusK4Simule{3.0, 10.0};
double TensionTelmarSimulee(int voie, double secondes);
double TensionK4Simulee(int entree, double secondes);
