#pragma once
// The simulation mode of libftd2xx-k4.so: while PELMORAX_SIMULATED_UNITS is "1", simulation is on
// and the library holds one unit of each kind registered here, plugged in by itself, so that any
// program that loads the library (or a library linked against it) finds those units without
// hardware and without setting anything up. The library checks it whenever it looks at its
// devices (the device list, the opens) and when a program asks for its registry
// (PelmoraxD2xxSimulatedUnits), so a program that set the variable after loading the library
// finds them too; a unit of the mode that was unplugged is replaced by a new one.
//
// The units come from the folders that own them: a file of the unit's folder, compiled into the
// library only, registers its maker when the library is loaded (the Telmar folder registers the
// simulated Telmar board).
#include <memory>

#include "platform/d2xx/simulated_device.h"
#include "platform/d2xx/simulated_units.h"

namespace platform::d2xx {

using SimulationModeUnitMaker = std::shared_ptr<SimulatedDevice> (*)();

// Registers the maker of a unit of the mode; units are plugged in the order of registration.
void addSimulationModeUnit(SimulationModeUnitMaker make);

// The library's registry, with the units of the mode plugged in while the variable asks for them.
SimulatedUnits& unitsOfSimulationMode();

}  // namespace platform::d2xx
