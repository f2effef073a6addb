#pragma once
// With simulation on (PELMORAX_SIMULATED_UNITS=1), the program runs its Telmar and K4 paths
// without hardware: the D2XX library plugs its simulated Telmar board in by itself (see
// telmar/simulator/simulation_board.h), and a simulated K4 unit is plugged in after it, before the
// units are detected. The Telmar board comes first: its library takes back a lost link only from
// the machine's first device. The library stays loaded while the returned object lives.
#include <QString>
#include <memory>

class TUnitesSimulees {
 public:
  virtual ~TUnitesSimulees() = default;
};

// Nothing (nullptr) when simulation is off or the library cannot be loaded.
std::unique_ptr<TUnitesSimulees> BrancheUnitesSimulees(const QString& cheminD2XX);
