#pragma once
// A source of devices: the USB units seen through libftdi, or the simulated units.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/d2xx/device.h"

namespace platform::d2xx {

class Backend {
 public:
  virtual ~Backend() = default;
  // The devices attached now, in a stable order.
  virtual std::vector<DeviceInfo> devices() = 0;
  // Opens the device at index of devices(). DeviceNotFound when there is no such index,
  // DeviceNotOpened when the device is there but cannot be opened (already open, no access).
  virtual Status open(std::size_t index, std::unique_ptr<Device>& device) = 0;
};

}  // namespace platform::d2xx
