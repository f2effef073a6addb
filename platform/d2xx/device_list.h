#pragma once
// The device list and the ways to open a device: by its index in the list, by description, by
// serial number or by location, as the D2XX open calls do.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/d2xx/backend.h"

namespace platform::d2xx {

// The source in use: the simulated units while simulation is on, else the USB devices.
Backend& activeBackend();

class DeviceList {
 public:
  // Works on the given source; without one, on activeBackend() at each call.
  explicit DeviceList(Backend* backend = nullptr) : backend_(backend) {}

  // Takes a snapshot of the attached devices and gives their number.
  Status createDeviceInfoList(std::uint32_t& count);
  // The snapshot of the last createDeviceInfoList(); DeviceListNotReady before the first one.
  Status deviceInfoList(std::vector<DeviceInfo>& entries) const;

  // Opens the device at index of the list as it is now.
  Status open(int index, std::unique_ptr<Device>& device);
  // Opens the first device whose description (or serial number) equals text exactly.
  Status openEx(OpenBy by, std::string_view text, std::unique_ptr<Device>& device);
  Status openByLocation(std::uint32_t locationId, std::unique_ptr<Device>& device);

  static std::uint32_t libraryVersion() { return kLibraryVersion; }

 private:
  Backend& backend() const { return backend_ != nullptr ? *backend_ : activeBackend(); }

  Backend* backend_;
  std::optional<std::vector<DeviceInfo>> snapshot_;
};

}  // namespace platform::d2xx
