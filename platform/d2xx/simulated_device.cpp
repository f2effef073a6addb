/*
 * Gives a simulated unit its default USB identity and queues the model's answers, in order, for
 * the host's reads.
 */
#include "platform/d2xx/simulated_device.h"

#include <utility>

namespace platform::d2xx {

SimulatedDevice::SimulatedDevice(std::string description, std::string serialNumber) {
  identity_.vendorId = 0x0403;
  identity_.productId = 0x6001;
  identity_.description = std::move(description);
  identity_.serialNumber = std::move(serialNumber);
}

// Changes the listed identity directly; a later port cycle replaces these ids if an EEPROM record
// was programmed.
void SimulatedDevice::setIds(std::uint16_t vendorId, std::uint16_t productId) {
  identity_.vendorId = vendorId;
  identity_.productId = productId;
}

void SimulatedDevice::send(const std::uint8_t* data, std::size_t size) {
  toHost_.insert(toHost_.end(), data, data + size);
}

void SimulatedDevice::send(std::string_view bytes) {
  for (char c : bytes) toHost_.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace platform::d2xx
