/*
 * Lists devices and opens them through a backend, the given one or the active one. Only
 * createDeviceInfoList writes the snapshot and only deviceInfoList reads it; the open calls look
 * at the devices attached now, so they need no list made beforehand.
 */
#include "platform/d2xx/device_list.h"

#include "platform/d2xx/libftdi_backend.h"
#include "platform/d2xx/simulated_units.h"

namespace platform::d2xx {

Backend& activeBackend() {
  SimulatedUnits& simulated = SimulatedUnits::instance();
  if (simulated.enabled()) return simulated;
  return LibftdiBackend::instance();
}

Status DeviceList::createDeviceInfoList(std::uint32_t& count) {
  snapshot_ = backend().devices();
  count = static_cast<std::uint32_t>(snapshot_->size());
  return Status::Ok;
}

Status DeviceList::deviceInfoList(std::vector<DeviceInfo>& entries) const {
  if (!snapshot_) return Status::DeviceListNotReady;
  entries = *snapshot_;
  return Status::Ok;
}

Status DeviceList::open(int index, std::unique_ptr<Device>& device) {
  // Dropping the old handle first lets a caller reopen the same unit through the same pointer, and
  // leaves the pointer empty when the index is refused.
  device.reset();
  if (index < 0) return Status::DeviceNotFound;
  return backend().open(static_cast<std::size_t>(index), device);
}

Status DeviceList::openEx(OpenBy by, std::string_view text, std::unique_ptr<Device>& device) {
  device.reset();
  if (by != OpenBy::Description && by != OpenBy::SerialNumber) return Status::InvalidParameter;
  // The listing and the open must use one source, since an index has meaning only in the backend
  // that gave it.
  Backend& source = backend();
  const std::vector<DeviceInfo> devices = source.devices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const std::string& field =
        by == OpenBy::Description ? devices[i].description : devices[i].serialNumber;
    // The first match decides: its status is returned even when a later device carries the same
    // text.
    if (field == text) return source.open(i, device);
  }
  return Status::DeviceNotFound;
}

Status DeviceList::openByLocation(std::uint32_t locationId, std::unique_ptr<Device>& device) {
  device.reset();
  Backend& source = backend();
  const std::vector<DeviceInfo> devices = source.devices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (devices[i].locationId == locationId) return source.open(i, device);
  }
  return Status::DeviceNotFound;
}

}  // namespace platform::d2xx
