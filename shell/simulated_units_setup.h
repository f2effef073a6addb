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

// The simulated Telmar board's signal: a sine on V1 (amplitude 1000 codes, 200 points a period),
// the other inputs at 0 V (code 2048).
std::uint16_t SignalTelmarSimule(int voie, int point);
