#pragma once
// Base of a simulated unit: a model that speaks a unit's serial protocol over a byte stream.
//
// The host's writes reach the model through receive(); the model answers with send(), which
// queues bytes for the host's reads. A model that sends on its own (a sample stream, a late
// answer) does so in poll(), which runs every time the host looks for bytes; it reads the
// time with platform::GetTickCount(), so a test's fake clock drives it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/d2xx/device.h"

namespace platform::d2xx {

class SimulatedLink;
class SimulatedUnits;

class SimulatedDevice {
 public:
  SimulatedDevice(std::string description, std::string serialNumber);
  virtual ~SimulatedDevice() = default;
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;

  const std::string& description() const { return identity_.description; }
  const std::string& serialNumber() const { return identity_.serialNumber; }
  // The identity under which the device is listed (USB ids, texts).
  const EepromIdentity& identity() const { return identity_; }
  void setIds(std::uint16_t vendorId, std::uint16_t productId);
  ChipType chipType() const { return chipType_; }

  // Link settings last made by the host (kept across opens, as on a real chip).
  const LineSettings& lineSettings() const { return settings_; }
  bool isOpen() const { return open_; }
  bool isPlugged() const { return plugged_; }
  // The record of the last EEPROM programming, shown as the identity after the next port cycle.
  const std::optional<EepromIdentity>& programmedEeprom() const { return programmed_; }
  // Bytes queued for the host and not read yet.
  std::size_t waitingForHost() const { return toHost_.size(); }

 protected:
  // Bytes that the host wrote.
  virtual void receive(const std::uint8_t* data, std::size_t size) = 0;
  // The host's events below are ignored by default: each device reacts only to those it needs.
  // The host looks for bytes: queue whatever is due by now.
  virtual void poll() {}
  // The host opened, resp. closed, the device (a device with no state to set or reset ignores it).
  virtual void opened() {}
  virtual void closed() {}  // the same for the close
  // The host purged its buffers (kPurgeReceive, kPurgeTransmit); the receive queue is already
  // empty when this runs.
  virtual void purged(std::uint32_t /*mask*/) {}
  // The host reads up to `count` bytes: how many of them this read may return at most. Fewer
  // than the queue holds makes a short read, which returns at once with what it was allowed.
  virtual std::uint32_t readLimit(std::uint32_t count) { return count; }

  // Queues bytes for the host.
  void send(const std::uint8_t* data, std::size_t size);
  void send(std::string_view bytes);

 private:
  friend class SimulatedLink;
  friend class SimulatedUnits;

  EepromIdentity identity_;
  ChipType chipType_ = ChipType::Chip232R;
  LineSettings settings_;
  std::optional<EepromIdentity> programmed_;
  std::deque<std::uint8_t> toHost_;
  bool open_ = false;
  bool plugged_ = false;
  // Changes at every unplugging and port cycle: a handle opened before is stale.
  std::uint32_t generation_ = 0;
  std::uint32_t locationId_ = 0;
};

}  // namespace platform::d2xx
