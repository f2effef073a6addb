#pragma once
// A fixture for the Telmar library's tests: the library's modules as just loaded, the D2XX
// library's simulated units on, and one fake clock for the library, the D2XX library and the
// simulated boards.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/d2xx/library/simulation_access.h"
#include "platform/d2xx/simulated_device.h"
#include "platform/d2xx/simulated_units.h"
#include "telmar/ftdi_link.h"
#include "telmar/load_state.h"
#include "telmar/simulator/simulated_board.h"
#include "tests/support/fake_time.h"

// The simulation entry points of libftd2xx-k4.so, which the tests link against.
extern "C" platform::d2xx::SimulatedUnits* PelmoraxD2xxSimulatedUnits();
extern "C" void PelmoraxD2xxSetTimeSource(platform::TimeSource* source);

namespace telmar_testing {

using telmar::simulator::ModeleCarte;
using telmar::simulator::SimulatedTelmarBoard;

// What ends each of the board's replies.
inline const std::string kFin = "@\n\r";
// An unused place in a channel order.
constexpr std::int32_t X = -1;

// Another FTDI device: it never answers.
class OtherFtdiDevice final : public platform::d2xx::SimulatedDevice {
 public:
  using SimulatedDevice::SimulatedDevice;
  int received = 0;

 protected:
  void receive(const std::uint8_t*, std::size_t size) override {
    received += static_cast<int>(size);
  }
};

class TelmarLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    telmar::RetablitEtatDeChargement();
    units = PelmoraxD2xxSimulatedUnits();
    ASSERT_NE(units, nullptr);
    PelmoraxD2xxSetTimeSource(&time.clock);
    units->unplugAll();
    units->setEnabled(true);
  }

  void TearDown() override {
    telmar::FermeCentraleUSB();
    units->unplugAll();
    units->setEnabled(false);
    PelmoraxD2xxSetTimeSource(nullptr);
    telmar::RetablitEtatDeChargement();
  }

  std::shared_ptr<SimulatedTelmarBoard> plugBoard(ModeleCarte modele = ModeleCarte::Telmar) {
    auto board = std::make_shared<SimulatedTelmarBoard>(modele);
    units->plug(board);
    return board;
  }

  std::shared_ptr<OtherFtdiDevice> plugOther(const std::string& description = "Torva-K4") {
    auto other = std::make_shared<OtherFtdiDevice>(description, "K4000017");
    units->plug(other);
    return other;
  }

  std::int64_t now() { return time.clock.tickCountMs(); }

  testing_support::FakeTimeGuard time;
  platform::d2xx::SimulatedUnits* units = nullptr;
};

}  // namespace telmar_testing
