#pragma once
// The USB devices of FTDI's vendor id (0x0403, any product id), reached through libftdi1.
#include <cstdint>
#include <mutex>
#include <set>

#include "platform/d2xx/backend.h"

namespace platform::d2xx {

// FTDI's USB vendor id.
inline constexpr std::uint16_t kFtdiVendorId = 0x0403;

class LibftdiBackend final : public Backend {
 public:
  static LibftdiBackend& instance();

  // The USB devices that the backend lists: FTDI's vendor id, any product id.
  static bool looksFor(std::uint16_t vendorId, std::uint16_t productId);

  // Backend. A machine without USB access, or without any such device, lists nothing.
  std::vector<DeviceInfo> devices() override;
  Status open(std::size_t index, std::unique_ptr<Device>& device) override;

  // Kept by the open handles, so that the list marks their devices as opened.
  void markOpened(std::uint32_t locationId, bool opened);

 private:
  bool isOpened(std::uint32_t locationId) const;

  mutable std::mutex mutex_;
  std::set<std::uint32_t> opened_;
};

}  // namespace platform::d2xx
