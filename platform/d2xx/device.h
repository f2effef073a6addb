#pragma once
// One open FTDI-style device: a byte link with serial-line settings, the EEPROM that gives the
// device its identity, and a port reset. Every call answers with a D2XX status.
#include <cstdint>
#include <string>

#include "platform/d2xx/status.h"

namespace platform::d2xx {

// The link settings as the host last set them. A fresh handle starts from these values.
struct LineSettings {
  std::uint32_t baudRate = 9600;
  std::uint8_t wordLength = kBits8;
  std::uint8_t stopBits = kStopBits1;
  std::uint8_t parity = kParityNone;
  std::uint16_t flowControl = kFlowNone;
  std::uint8_t xon = 0x11;
  std::uint8_t xoff = 0x13;
  std::uint8_t eventChar = 0;
  bool eventCharEnabled = false;
  std::uint8_t errorChar = 0;
  bool errorCharEnabled = false;
  // Read time-out: a read waits this long for the bytes it asks; 0 returns at once with what
  // is waiting (a read never waits without limit).
  std::uint32_t readTimeoutMs = 0;
  std::uint32_t writeTimeoutMs = 0;
  std::uint8_t latencyMs = 16;
  bool rts = false;
};

// The identity written into a device's EEPROM (the version-0 programming record).
struct EepromIdentity {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::string manufacturer;
  std::string manufacturerId;
  std::string description;
  std::string serialNumber;
  std::uint16_t maxPowerMa = 100;
  bool plugAndPlay = true;
  bool selfPowered = false;
  bool remoteWakeup = false;
  bool rev4 = false;
  bool isoIn = false;
  bool isoOut = false;
  bool pullDownInSuspend = false;
  bool serialNumberEnabled = true;
  bool usbVersionEnabled = false;
  std::uint16_t usbVersion = 0x0110;
};

// What the device list tells of one device.
struct DeviceInfo {
  std::uint32_t flags = 0;  // kFlagOpened, kFlagHighSpeed
  ChipType type = ChipType::Unknown;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint32_t locationId = 0;
  std::string serialNumber;
  std::string description;
  // The ID field of the list: vendor id in the high 16 bits, product id in the low ones.
  std::uint32_t id() const { return (std::uint32_t{vendorId} << 16) | productId; }
};

class Device {
 public:
  virtual ~Device() = default;

  // Reads up to count bytes: returns when count bytes have come or when the read time-out has
  // passed; returned holds how many came (Ok also on a time-out).
  virtual Status read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& returned) = 0;
  virtual Status write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) = 0;
  // Bytes received and waiting to be read.
  virtual Status queueStatus(std::uint32_t& waiting) = 0;
  // Empties the receive (kPurgeReceive) and/or transmit (kPurgeTransmit) buffers.
  virtual Status purge(std::uint32_t mask) = 0;

  virtual Status setBaudRate(std::uint32_t baudRate) = 0;
  virtual Status setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                        std::uint8_t parity) = 0;
  virtual Status setFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) = 0;
  virtual Status setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;
  virtual Status setChars(std::uint8_t eventChar, bool eventEnabled, std::uint8_t errorChar,
                          bool errorEnabled) = 0;
  virtual Status setRts() = 0;
  virtual Status setLatencyTimer(std::uint8_t ms) = 0;

  // Writes the identity into the EEPROM; the device shows it after re-enumerating.
  virtual Status programEeprom(const EepromIdentity& identity) = 0;
  // Resets the USB port: the device leaves and comes back (under its programmed identity).
  // The handle is of no further use but to be closed.
  virtual Status cyclePort() = 0;

  // The list entry of this device.
  virtual DeviceInfo info() const = 0;
};

}  // namespace platform::d2xx
