#pragma once
// With simulation on (PELMORAX_SIMULATED_UNITS=1), the program runs its Telmar and K4 paths
// without hardware: the D2XX library plugs its simulated Telmar board in by itself (see
// telmar/simulator/simulation_board.h), and a simulated K4 unit is listed before it, before the
// units are detected. The library stays loaded while the returned object lives.
#include <QString>
#include <memory>

class TUnitesSimulees {
 public:
  virtual ~TUnitesSimulees() = default;
};

// Nothing (nullptr) when simulation is off or the library cannot be loaded.
std::unique_ptr<TUnitesSimulees> BrancheUnitesSimulees(const QString& cheminD2XX);

// Whether the simulated QL7 runs on demand, with no wall clock (PELMORAX_QL7SIM_TIME set to
// anything but "realtime", as the test sessions set it); unset, the program runs it in real time.
bool QL7SimuleALaDemande();

// The signals of the simulated K4, in volts as a function of the time since the acquisition
// began: a sine on EA1, the other inputs at 0 V. The K4 turns them into codes through its
// calibration, so the program reads the same volts whatever range it chooses. (The Telmar
// board's signal is telmar::simulator::TensionDeSimulation.)
struct TSinusSimule {
  double amplitude;  // volts
  double frequence;  // hertz
};
inline constexpr TSinusSimule kSinusK4Simule{3.0, 10.0};
double TensionK4Simulee(int entree, double secondes);
