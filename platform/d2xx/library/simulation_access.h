#pragma once
// Extra entry points of libftd2xx-k4.so for the simulated units. The library holds its own
// registry of simulated units and its own clock; a program or a test that loaded the library
// plugs its units into that registry and, in tests, gives it the fake clock. The objects cross
// the library boundary as C++ objects: only code of the same build may use these.
#include "platform/d2xx/simulated_units.h"
#include "platform/time_seam.h"

extern "C" {
// The library's registry of simulated units. While PELMORAX_SIMULATED_UNITS is "1" it holds the
// units of the library's simulation mode (simulation_mode.h), plugged in before anything that a
// program plugs after asking for the registry.
using PelmoraxD2xxSimulatedUnitsFn = platform::d2xx::SimulatedUnits* (*)();
// Installs the time source that the library's waits use (not owned); nullptr restores the
// system clock.
using PelmoraxD2xxSetTimeSourceFn = void (*)(platform::TimeSource*);
// The time source in use by the library: the Telmar library, when it finds this entry in the
// D2XX library it is bound to, waits on the same clock.
using PelmoraxD2xxTimeSourceFn = platform::TimeSource* (*)();
}

namespace platform::d2xx {
inline constexpr const char* kSimulatedUnitsEntry = "PelmoraxD2xxSimulatedUnits";
inline constexpr const char* kSetTimeSourceEntry = "PelmoraxD2xxSetTimeSource";
inline constexpr const char* kTimeSourceEntry = "PelmoraxD2xxTimeSource";
}  // namespace platform::d2xx
