#pragma once
// With simulation on (PELMORAX_SIMULATED_UNITS=1), a simulated K4 unit is plugged into the
// D2XX library's registry before the units are detected, so that the program runs its K4 paths
// without hardware. The library stays loaded while the returned object lives.
#include <QString>
#include <memory>

class TUnitesSimulees {
 public:
  virtual ~TUnitesSimulees() = default;
};

// Nothing (nullptr) when simulation is off or the library cannot be loaded.
std::unique_ptr<TUnitesSimulees> BrancheUnitesSimulees(const QString& cheminD2XX);
