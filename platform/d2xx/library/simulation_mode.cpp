/*
 * Keeps the registered unit makers and, each time the library asks for its registry while the
 * environment variable is "1", plugs in a fresh unit wherever the last one is missing or
 * unplugged.
 */
#include "platform/d2xx/library/simulation_mode.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform::d2xx {

namespace {

struct UnitOfTheMode {
  SimulationModeUnitMaker make;
  std::shared_ptr<SimulatedDevice> unit;  // the one made last
};

struct SimulationMode {
  std::mutex mutex;
  std::vector<UnitOfTheMode> units;
};

// A function-local static, so it is ready even for makers registered during static initialisation.
SimulationMode& mode() {
  static SimulationMode m;
  return m;
}

bool askedByTheEnvironment() {
  const char* value = std::getenv("PELMORAX_SIMULATED_UNITS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

void addSimulationModeUnit(SimulationModeUnitMaker make) {
  if (make == nullptr) return;
  SimulationMode& m = mode();
  std::lock_guard lock(m.mutex);
  m.units.push_back({make, nullptr});
}

SimulatedUnits& unitsOfSimulationMode() {
  SimulatedUnits& registry = SimulatedUnits::instance();
  if (!askedByTheEnvironment()) return registry;
  SimulationMode& m = mode();
  std::lock_guard lock(m.mutex);
  registry.setEnabled(true);
  for (UnitOfTheMode& u : m.units) {
    if (u.unit != nullptr && u.unit->isPlugged()) continue;
    // Runs with the mode's mutex held: a maker must not call back into this file's two public
    // functions.
    u.unit = u.make();
    registry.plug(u.unit);
  }
  return registry;
}

}  // namespace platform::d2xx
