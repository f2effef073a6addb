#pragma once
// Simulated units for the device-layer tests.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/d2xx/simulated_device.h"
#include "platform/time_seam.h"

namespace d2xx_testing {

// Sends back every byte it receives, and counts what the host did to it.
class EchoDevice : public platform::d2xx::SimulatedDevice {
 public:
  using SimulatedDevice::SimulatedDevice;

  std::string received;
  std::vector<std::uint32_t> purges;
  int opens = 0;
  int closes = 0;

 protected:
  void receive(const std::uint8_t* data, std::size_t size) override {
    received.append(reinterpret_cast<const char*>(data), size);
    send(data, size);
  }
  void purged(std::uint32_t mask) override { purges.push_back(mask); }
  void opened() override { ++opens; }
  void closed() override { ++closes; }
};

// Says nothing until told: sends each scripted text when the clock reaches its time.
class ScriptedDevice : public platform::d2xx::SimulatedDevice {
 public:
  using SimulatedDevice::SimulatedDevice;

  void sendAt(std::int64_t tickMs, std::string bytes) { due_.emplace(tickMs, std::move(bytes)); }
  void sendNow(const std::string& bytes) { send(bytes); }

 protected:
  void receive(const std::uint8_t*, std::size_t) override {}
  void poll() override {
    const std::int64_t now = platform::GetTickCount();
    while (!due_.empty() && due_.begin()->first <= now) {
      send(due_.begin()->second);
      due_.erase(due_.begin());
    }
  }

 private:
  std::multimap<std::int64_t, std::string> due_;
};

}  // namespace d2xx_testing
