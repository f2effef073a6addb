/*
 * Simulates the D2XX driver in memory. SimulatedUnits holds the plugged units and lists them;
 * open() wraps one in a SimulatedLink, which passes the host's writes to the model's receive() and
 * serves reads from the unit's queue. Line settings live in the unit, so they outlast the link.
 * Link and unit are tied by a generation number: plugging, unplugging and port cycles raise it,
 * and a link holding an older number answers its operations with IoError. The registry's mutex
 * guards the list of units, while the link's reads and writes run without it.
 */
#include "platform/d2xx/simulated_units.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/time_seam.h"

namespace platform::d2xx {

// An open handle on a simulated unit.
class SimulatedLink final : public Device {
 public:
  SimulatedLink(SimulatedUnits& units, std::shared_ptr<SimulatedDevice> device)
      : units_(units), device_(std::move(device)), generation_(device_->generation_) {
    device_->open_ = true;
    device_->opened();
  }

  ~SimulatedLink() override {
    // A stale link must leave the unit alone: after a port cycle the unit may already be open
    // through a newer link, which this one would otherwise mark as closed.
    if (live()) {
      device_->open_ = false;
      device_->closed();
    }
  }

  Status read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& returned) override {
    returned = 0;
    if (!live()) return Status::IoError;
    if (count == 0) return Status::Ok;
    if (buffer == nullptr) return Status::InvalidParameter;
    const std::int64_t start = platform::GetTickCount();
    // The model may shorten the read but not lengthen it: with count 10 and a limit of 4, the read
    // ends with Ok as soon as 4 bytes have come.
    const std::uint32_t limit = std::min(count, device_->readLimit(count));
    for (;;) {
      // Polled on every round, so that bytes which fall due while the read waits are queued and
      // taken.
      device_->poll();
      returned += take(buffer + returned, limit - returned);
      if (returned == limit) return Status::Ok;
      const std::uint32_t timeout = device_->settings_.readTimeoutMs;
      // A time-out is not an error: with 100 ms set and 3 of 10 bytes there, the read ends after
      // 100 ms with Ok and returned = 3. A time-out of 0 allows exactly one round.
      if (timeout == 0 || platform::GetTickCount() - start >= timeout) return Status::Ok;
      platform::Sleep(1);
      // The unit may have been unplugged while the read waited.
      if (!live()) return Status::IoError;
    }
  }

  Status write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override {
    written = 0;
    if (!live()) return Status::IoError;
    if (count == 0) return Status::Ok;
    if (buffer == nullptr) return Status::InvalidParameter;
    // The model handles the bytes within this call, so an answer it sends from receive() is
    // already queued when the write returns.
    device_->receive(buffer, count);
    written = count;
    return Status::Ok;
  }

  Status queueStatus(std::uint32_t& waiting) override {
    waiting = 0;
    if (!live()) return Status::IoError;
    // Lets the model queue what is due first, so the count includes bytes that no read has asked
    // for yet.
    device_->poll();
    waiting = static_cast<std::uint32_t>(device_->toHost_.size());
    return Status::Ok;
  }

  Status purge(std::uint32_t mask) override {
    if (!live()) return Status::IoError;
    // Unknown bits are refused before anything is cleared. A mask of 0 passes: it clears nothing,
    // yet the model is still told.
    if ((mask & ~(kPurgeReceive | kPurgeTransmit)) != 0) return Status::InvalidParameter;
    if ((mask & kPurgeReceive) != 0) device_->toHost_.clear();
    device_->purged(mask);
    return Status::Ok;
  }

  Status setBaudRate(std::uint32_t baudRate) override {
    if (!live()) return Status::IoError;
    if (baudRate == 0) return Status::InvalidBaudRate;
    device_->settings_.baudRate = baudRate;
    return Status::Ok;
  }

  Status setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                std::uint8_t parity) override {
    if (!live()) return Status::IoError;
    // All three values are checked before any is stored, so a refused call leaves the earlier
    // settings whole.
    if ((wordLength != kBits7 && wordLength != kBits8) ||
        (stopBits != kStopBits1 && stopBits != kStopBits2) || parity > kParitySpace) {
      return Status::InvalidParameter;
    }
    LineSettings& s = device_->settings_;
    s.wordLength = wordLength;
    s.stopBits = stopBits;
    s.parity = parity;
    return Status::Ok;
  }

  Status setFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) override {
    if (!live()) return Status::IoError;
    if (mode != kFlowNone && mode != kFlowRtsCts && mode != kFlowDtrDsr && mode != kFlowXonXoff) {
      return Status::InvalidParameter;
    }
    LineSettings& s = device_->settings_;
    s.flowControl = mode;
    s.xon = xon;
    s.xoff = xoff;
    return Status::Ok;
  }

  Status setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    if (!live()) return Status::IoError;
    // read() looks at this value on each round.
    device_->settings_.readTimeoutMs = readMs;
    device_->settings_.writeTimeoutMs = writeMs;
    return Status::Ok;
  }

  Status setChars(std::uint8_t eventChar, bool eventEnabled, std::uint8_t errorChar,
                  bool errorEnabled) override {
    if (!live()) return Status::IoError;
    LineSettings& s = device_->settings_;
    s.eventChar = eventChar;
    s.eventCharEnabled = eventEnabled;
    s.errorChar = errorChar;
    s.errorCharEnabled = errorEnabled;
    return Status::Ok;
  }

  Status setRts() override {
    if (!live()) return Status::IoError;
    device_->settings_.rts = true;
    return Status::Ok;
  }

  Status setLatencyTimer(std::uint8_t ms) override {
    if (!live()) return Status::IoError;
    if (ms == 0) return Status::InvalidParameter;
    device_->settings_.latencyMs = ms;
    return Status::Ok;
  }

  Status programEeprom(const EepromIdentity& identity) override {
    if (!live()) return Status::IoError;
    // Only recorded here; the listed identity stays as it was until cyclePort() copies the record
    // over it.
    device_->programmed_ = identity;
    return Status::Ok;
  }

  Status cyclePort() override {
    if (!live()) return Status::IoError;
    // Raises the unit's generation, so this link is stale from here on and its next operation
    // gives IoError.
    units_.cyclePort(*device_);
    return Status::Ok;
  }

  DeviceInfo info() const override {
    DeviceInfo info;
    info.description = device_->identity_.description;
    info.serialNumber = device_->identity_.serialNumber;
    info.vendorId = device_->identity_.vendorId;
    info.productId = device_->identity_.productId;
    info.type = device_->chipType_;
    info.locationId = device_->locationId_;
    // Taken from live() and not from the unit's open_, which may by now belong to a newer link.
    info.flags = live() ? kFlagOpened : 0;
    return info;
  }

 private:
  // Being plugged is not enough: a link made at generation 1 sees 2 after a port cycle, although
  // the unit never left the list.
  bool live() const { return device_->plugged_ && device_->generation_ == generation_; }

  std::uint32_t take(std::uint8_t* buffer, std::uint32_t count) {
    auto& queue = device_->toHost_;
    // Never more than is queued, so an empty queue gives 0 and the caller decides whether to wait.
    const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(count, queue.size()));
    std::copy_n(queue.begin(), n, buffer);
    queue.erase(queue.begin(), queue.begin() + n);
    return n;
  }

  // The order of these members matters: generation_ is initialised from device_, which must be set
  // by then. The shared pointer keeps an unplugged unit alive until its link is closed.
  SimulatedUnits& units_;
  std::shared_ptr<SimulatedDevice> device_;
  std::uint32_t generation_;
};

SimulatedUnits& SimulatedUnits::instance() {
  static SimulatedUnits units;
  return units;
}

SimulatedUnits::SimulatedUnits() {
  const char* value = std::getenv("PELMORAX_SIMULATED_UNITS");
  // Only the starting value, read once when the registry is built; setEnabled() overrides it
  // later.
  enabled_ = value != nullptr && std::strcmp(value, "1") == 0;
}

bool SimulatedUnits::enabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

void SimulatedUnits::setEnabled(bool on) {
  std::lock_guard lock(mutex_);
  enabled_ = on;
}

void SimulatedUnits::plug(std::shared_ptr<SimulatedDevice> device) {
  if (device == nullptr) return;
  std::lock_guard lock(mutex_);
  // Plugging a unit twice is ignored; going on would raise its generation and cut off a link that
  // is in use.
  if (std::find(devices_.begin(), devices_.end(), device) != devices_.end()) return;
  device->plugged_ = true;
  device->open_ = false;
  ++device->generation_;
  // Each plugging takes a new number, so a unit that is unplugged and plugged again appears at
  // another location.
  device->locationId_ = nextLocation_++;
  devices_.push_back(std::move(device));
}

void SimulatedUnits::unplug(const SimulatedDevice& device) {
  std::lock_guard lock(mutex_);
  // The unit is matched by address, not by its texts, which several units may share. One that is
  // not plugged is ignored.
  auto it = std::find_if(devices_.begin(), devices_.end(),
                         [&](const auto& d) { return d.get() == &device; });
  if (it == devices_.end()) return;
  (*it)->plugged_ = false;
  (*it)->open_ = false;
  // Keeps old links stale even if the same unit is plugged in again later.
  ++(*it)->generation_;
  devices_.erase(it);
}

void SimulatedUnits::unplugAll() {
  std::lock_guard lock(mutex_);
  for (auto& d : devices_) {
    d->plugged_ = false;
    d->open_ = false;
    ++d->generation_;
  }
  devices_.clear();
}

std::vector<std::shared_ptr<SimulatedDevice>> SimulatedUnits::plugged() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through the units while others are plugged or unplugged.
  return devices_;
}

// Takes no lock itself; devices() calls it with mutex_ held.
DeviceInfo SimulatedUnits::infoOf(const SimulatedDevice& device) {
  DeviceInfo info;
  info.flags = device.open_ ? kFlagOpened : 0;
  info.type = device.chipType_;
  info.vendorId = device.identity_.vendorId;
  info.productId = device.identity_.productId;
  info.locationId = device.locationId_;
  info.serialNumber = device.identity_.serialNumber;
  info.description = device.identity_.description;
  return info;
}

std::vector<DeviceInfo> SimulatedUnits::devices() {
  std::lock_guard lock(mutex_);
  std::vector<DeviceInfo> list;
  list.reserve(devices_.size());
  for (const auto& d : devices_) list.push_back(infoOf(*d));
  return list;
}

Status SimulatedUnits::open(std::size_t index, std::unique_ptr<Device>& device) {
  device.reset();
  std::shared_ptr<SimulatedDevice> unit;
  {
    std::lock_guard lock(mutex_);
    // The index is a position in the order that devices() lists; unplugging a unit moves the later
    // ones down by one.
    if (index >= devices_.size()) return Status::DeviceNotFound;
    unit = devices_[index];
    // One handle per device, as with the real driver.
    if (unit->open_) return Status::DeviceNotOpened;
  }
  // Built after the lock is released, because the link's constructor runs the model's opened(),
  // which may then use the registry.
  device = std::make_unique<SimulatedLink>(*this, std::move(unit));
  return Status::Ok;
}

void SimulatedUnits::cyclePort(SimulatedDevice& device) {
  std::lock_guard lock(mutex_);
  // The model hears of the close here, under mutex_, so its closed() must not call the registry's
  // locking methods. The link's destructor later finds itself stale and does not report the close
  // again.
  if (device.open_) device.closed();
  device.open_ = false;
  ++device.generation_;
  device.toHost_.clear();
  // The unit keeps its place and location and takes on the programmed identity. The record is not
  // cleared, so each later cycle applies it again.
  if (device.programmed_) device.identity_ = *device.programmed_;
}

}  // namespace platform::d2xx
