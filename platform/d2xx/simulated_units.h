#pragma once
// The registry of simulated units, and the device source that lists them.
//
// A test or the program plugs simulated units in; while simulation is on, the device list
// holds these units only and no USB device is looked at, so every program path runs without
// hardware. Simulation is on when the environment variable PELMORAX_SIMULATED_UNITS is "1" at
// the registry's first use, or after setEnabled(true).
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/d2xx/backend.h"
#include "platform/d2xx/simulated_device.h"

namespace platform::d2xx {

class SimulatedUnits final : public Backend {
 public:
  // The registry of this module. The shared D2XX library has its own, reached through
  // platform/d2xx/library/simulation_access.h.
  static SimulatedUnits& instance();

  SimulatedUnits();

  bool enabled() const;
  void setEnabled(bool on);

  // Plugs a unit in, after those already plugged; plugging a unit twice does nothing.
  void plug(std::shared_ptr<SimulatedDevice> device);
  // Unplugs a unit: it leaves the list and its open handle fails with IoError from now on.
  void unplug(const SimulatedDevice& device);
  void unplugAll();
  std::vector<std::shared_ptr<SimulatedDevice>> plugged() const;

  // Backend
  std::vector<DeviceInfo> devices() override;
  Status open(std::size_t index, std::unique_ptr<Device>& device) override;

  // A port cycle: the device leaves and comes back under the identity last programmed.
  void cyclePort(SimulatedDevice& device);

 private:
  static DeviceInfo infoOf(const SimulatedDevice& device);

  mutable std::mutex mutex_;
  bool enabled_ = false;
  std::uint32_t nextLocation_ = 0x101;
  std::vector<std::shared_ptr<SimulatedDevice>> devices_;
};

}  // namespace platform::d2xx
