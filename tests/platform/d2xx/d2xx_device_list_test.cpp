// The device layer through its C++ interface, on simulated units and the fake clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/d2xx/device_list.h"
#include "platform/d2xx/libftdi_backend.h"
#include "platform/d2xx/simulated_units.h"
#include "tests/platform/d2xx/simulated_test_units.h"
#include "tests/support/case_printers.h"
#include "tests/support/fake_time.h"

namespace {

using d2xx_testing::EchoDevice;
using d2xx_testing::ScriptedDevice;
using platform::d2xx::Device;
using platform::d2xx::DeviceInfo;
using platform::d2xx::DeviceList;
using platform::d2xx::OpenBy;
using platform::d2xx::SimulatedUnits;
using platform::d2xx::Status;
namespace d2xx = platform::d2xx;

// Returns just the bytes that the read reported: the buffer starts at the size asked for and is
// cut to the reported count. That count starts at 99, so a read that fails without setting it
// gives a 99-byte string instead of passing as an empty one.
std::string readText(Device& device, std::uint32_t count, Status* status = nullptr) {
  std::string bytes(count, '\0');
  std::uint32_t got = 99;
  const Status s = device.read(reinterpret_cast<std::uint8_t*>(bytes.data()), count, got);
  if (status != nullptr) *status = s;
  bytes.resize(got);
  return bytes;
}

// The status is the return value, and the count of bytes taken is handed out only to callers that
// ask for it.
Status writeText(Device& device, const std::string& text, std::uint32_t* written = nullptr) {
  std::uint32_t n = 0;
  const Status s = device.write(reinterpret_cast<const std::uint8_t*>(text.data()),
                                static_cast<std::uint32_t>(text.size()), n);
  if (written != nullptr) *written = n;
  return s;
}

// Holds two simulated units in a registry of its own. The order of plugging matters: the echo unit
// becomes index 0 and the scripted one index 1, and tests that open by index depend on it.
class SimulatedUnitsTest : public ::testing::Test {
 protected:
  SimulatedUnitsTest() {
    units.setEnabled(true);
    units.plug(echo);
    units.plug(scripted);
  }

  // A failed open is recorded here but does not stop the test, so callers must check the result
  // for null before they use it.
  std::unique_ptr<Device> openByDescription(const std::string& description) {
    std::unique_ptr<Device> device;
    EXPECT_EQ(list.openEx(OpenBy::Description, description, device), Status::Ok);
    return device;
  }

  // Declared first, so the guard is in place before the registry and the units are built and goes
  // away after them.
  testing_support::FakeTimeGuard time;
  SimulatedUnits units;
  // The list gets this fixture's registry explicitly, so these tests do not touch the process-wide
  // instance. It keeps to the declaration order too: the registry must be declared before the list
  // that is given its address.
  DeviceList list{&units};
  std::shared_ptr<EchoDevice> echo = std::make_shared<EchoDevice>("Torva-K4", "K4000017");
  std::shared_ptr<ScriptedDevice> scripted =
      std::make_shared<ScriptedDevice>("Torva Telmar", "TM000001");
};

TEST_F(SimulatedUnitsTest, EchoesWhatTheHostWritesThroughTheQueue) {
  auto device = openByDescription("Torva-K4");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(echo->opens, 1);
  std::uint32_t written = 0;
  EXPECT_EQ(writeText(*device, "I\x1b", &written), Status::Ok);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(echo->received, "I\x1b");

  // The two echoed bytes are read one at a time, so the queue must count down 2, 1, 0. Asking for
  // the queue status must not consume anything.
  std::uint32_t waiting = 0;
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 2u);
  EXPECT_EQ(readText(*device, 1), "I");
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 1u);
  EXPECT_EQ(readText(*device, 1), "\x1b");
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 0u);

  // There is no separate close call: destroying the Device object is what closes the unit.
  device.reset();
  EXPECT_EQ(echo->closes, 1);
  EXPECT_FALSE(echo->isOpen());
}

// A read returns when all the bytes asked for have come or when its time-out has passed.
struct ReadCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::uint32_t timeoutMs;
  std::string waiting;
  std::uint32_t asked;
  std::string expected;
  // Time on the fake clock: 0 when the read can be met at once, the whole time-out when bytes are
  // lacking.
  std::int64_t expectedElapsedMs;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failures
// instead of a dump of its fields.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ReadTimeoutTest : public SimulatedUnitsTest,
                        public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTimeoutTest, ReturnsWhatCameWhenTheTimeOutPasses) {
  const ReadCase& c = GetParam();
  auto device = openByDescription("Torva Telmar");
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->setTimeouts(c.timeoutMs, 1000), Status::Ok);
  // The bytes are queued before the start time is taken, so in these cases any elapsed time comes
  // from the read itself.
  scripted->sendNow(c.waiting);
  const std::int64_t start = platform::GetTickCount();
  // Starts at a value that no case expects, so the Ok checked below must come from the read.
  Status status = Status::OtherError;
  EXPECT_EQ(readText(*device, c.asked, &status), c.expected);
  EXPECT_EQ(status, Status::Ok);
  EXPECT_EQ(platform::GetTickCount() - start, c.expectedElapsedMs);
}

// A time-out is not an error: each case ends with Ok, and a short count is the only sign of it. In
// PartOfTheBytes, 4 bytes are asked for and 2 are waiting, so the read returns "AB" after 25 ms.
// In MoreThanAsked, 4 of 6 waiting bytes satisfy the read at once. A zero time-out takes what is
// there without waiting.
INSTANTIATE_TEST_SUITE_P(Cases, ReadTimeoutTest,
                         ::testing::Values(ReadCase{"NothingComes", 100, "", 1, "", 100},
                                           ReadCase{"PartOfTheBytes", 25, "AB", 4, "AB", 25},
                                           ReadCase{"AllBytesWaiting", 100, "ABCD", 4, "ABCD", 0},
                                           ReadCase{"MoreThanAsked", 100, "ABCDEF", 4, "ABCD", 0},
                                           ReadCase{"ZeroTimeOutTakesWhatWaits", 0, "A", 4, "A", 0},
                                           ReadCase{"ZeroBytesAsked", 100, "A", 0, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedUnitsTest, AReadCollectsBytesThatArriveWhileItWaits) {
  auto device = openByDescription("Torva Telmar");
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->setTimeouts(100, 1000), Status::Ok);
  const std::int64_t start = platform::GetTickCount();
  // The send times are absolute ticks, not delays. The read needs 4 bytes: it has two at 30 ms and
  // the other two at 60 ms, so it returns then, 40 ms before its time-out.
  scripted->sendAt(start + 30, ":1");
  scripted->sendAt(start + 60, "2@");
  scripted->sendAt(start + 500, "late");
  EXPECT_EQ(readText(*device, 4), ":12@");
  EXPECT_EQ(platform::GetTickCount() - start, 60);
  // The late bytes are not there before their time.
  std::uint32_t waiting = 7;
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 0u);
  // The read ended at 60 ms, so this moves the clock to 560 ms after the start, past the 500 ms at
  // which the four bytes of "late" are due.
  time.clock.advanceMs(500);
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 4u);
}

TEST_F(SimulatedUnitsTest, PurgeEmptiesTheReceiveQueueAndTellsTheUnit) {
  auto device = openByDescription("Torva-K4");
  ASSERT_NE(device, nullptr);
  // The echo puts these five bytes into the receive queue, which gives the purges something to
  // remove or to spare.
  ASSERT_EQ(writeText(*device, "stale"), Status::Ok);
  EXPECT_EQ(device->purge(d2xx::kPurgeTransmit), Status::Ok);
  std::uint32_t waiting = 0;
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 5u);  // a transmit purge leaves received bytes alone
  EXPECT_EQ(device->purge(d2xx::kPurgeReceive), Status::Ok);
  EXPECT_EQ(device->queueStatus(waiting), Status::Ok);
  EXPECT_EQ(waiting, 0u);
  // The refused mask must not reach the unit either: the list checked next holds just the two
  // accepted purges, in the order they were made.
  EXPECT_EQ(device->purge(4), Status::InvalidParameter);
  EXPECT_EQ(echo->purges, (std::vector<std::uint32_t>{d2xx::kPurgeTransmit, d2xx::kPurgeReceive}));
}

TEST_F(SimulatedUnitsTest, KeepsTheLinkSettingsAndRefusesImpossibleOnes) {
  auto device = openByDescription("Torva-K4");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->setBaudRate(1'250'000), Status::Ok);
  EXPECT_EQ(device->setDataCharacteristics(d2xx::kBits8, d2xx::kStopBits1, d2xx::kParityNone),
            Status::Ok);
  EXPECT_EQ(device->setFlowControl(d2xx::kFlowRtsCts, 0x11, 0x13), Status::Ok);
  EXPECT_EQ(device->setChars(0, false, 0, false), Status::Ok);
  EXPECT_EQ(device->setTimeouts(100, 1000), Status::Ok);
  EXPECT_EQ(device->setRts(), Status::Ok);
  EXPECT_EQ(device->setLatencyTimer(2), Status::Ok);
  // Bound as a reference after all the setters have run. The checks below read what arrived at the
  // unit, not what the handle may have kept.
  const d2xx::LineSettings& s = echo->lineSettings();
  EXPECT_EQ(s.baudRate, 1'250'000u);
  EXPECT_EQ(s.wordLength, 8);
  EXPECT_EQ(s.flowControl, d2xx::kFlowRtsCts);
  EXPECT_EQ(s.xon, 0x11);
  EXPECT_EQ(s.xoff, 0x13);
  EXPECT_EQ(s.readTimeoutMs, 100u);
  EXPECT_EQ(s.writeTimeoutMs, 1000u);
  EXPECT_TRUE(s.rts);
  EXPECT_EQ(s.latencyMs, 2);

  // From here on each value must be refused, and a refusal must leave the earlier setting as it
  // was. The baud rate and the latency are read again at the end to show it.
  EXPECT_EQ(device->setBaudRate(0), Status::InvalidBaudRate);
  EXPECT_EQ(device->setDataCharacteristics(6, d2xx::kStopBits1, d2xx::kParityNone),
            Status::InvalidParameter);
  // The bare number 1 is refused although kStopBits1 was accepted above, so the stop bits have to
  // be given by the constant and not as a count.
  EXPECT_EQ(device->setDataCharacteristics(d2xx::kBits8, 1, d2xx::kParityNone),
            Status::InvalidParameter);
  EXPECT_EQ(device->setFlowControl(0x0300, 0, 0), Status::InvalidParameter);
  EXPECT_EQ(device->setLatencyTimer(0), Status::InvalidParameter);
  EXPECT_EQ(echo->lineSettings().baudRate, 1'250'000u);
  EXPECT_EQ(echo->lineSettings().latencyMs, 2);
}

struct OpenCase {
  const char* name;
  OpenBy by;
  std::string text;
  // Also decides whether a device must come back: Ok goes with a non-null pointer and the other
  // results with null.
  Status expected;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenTest : public SimulatedUnitsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, OpensOnlyAnExactMatch) {
  const OpenCase& c = GetParam();
  std::unique_ptr<Device> device;
  EXPECT_EQ(list.openEx(c.by, c.text, device), c.expected);
  EXPECT_EQ(device != nullptr, c.expected == Status::Ok);
}

// The whole text must match. "Torva" begins both descriptions yet finds neither, and a serial
// number given as a description finds nothing. Opening by location with a text is a wrong call,
// not a failed search, so it gives InvalidParameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenTest,
    ::testing::Values(
        OpenCase{"Description", OpenBy::Description, "Torva-K4", Status::Ok},
        OpenCase{"Serial", OpenBy::SerialNumber, "TM000001", Status::Ok},
        OpenCase{"UnknownDescription", OpenBy::Description, "Torva-K5", Status::DeviceNotFound},
        OpenCase{"PrefixOfADescription", OpenBy::Description, "Torva", Status::DeviceNotFound},
        OpenCase{"LongerThanADescription", OpenBy::Description, "Torva Telmar Vardo",
                 Status::DeviceNotFound},
        OpenCase{"SerialGivenAsDescription", OpenBy::Description, "K4000017",
                 Status::DeviceNotFound},
        OpenCase{"EmptyDescription", OpenBy::Description, "", Status::DeviceNotFound},
        OpenCase{"ByLocationIsNotAText", OpenBy::Location, "Torva-K4", Status::InvalidParameter}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedUnitsTest, ADeviceIsOpenedOnceAtATimeAndAgainAfterClosing) {
  auto first = openByDescription("Torva-K4");
  ASSERT_NE(first, nullptr);
  std::unique_ptr<Device> second;
  // A unit in use is told apart from an absent one: this gives DeviceNotOpened, not
  // DeviceNotFound.
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva-K4", second), Status::DeviceNotOpened);
  EXPECT_EQ(second, nullptr);
  // The first handle must be gone before the next open, which would otherwise fail as the one
  // above did.
  first.reset();
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva-K4", second), Status::Ok);
  EXPECT_NE(second, nullptr);
}

TEST_F(SimulatedUnitsTest, OpensByIndexAndByLocation) {
  std::unique_ptr<Device> device;
  EXPECT_EQ(list.open(1, device), Status::Ok);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->info().description, "Torva Telmar");
  // Copied out while the device is open, because the reset below destroys the object it is read
  // from.
  const std::uint32_t location = device->info().locationId;
  // Closed before the same unit is opened by its location, since a unit can be open only once.
  device.reset();
  EXPECT_EQ(list.openByLocation(location, device), Status::Ok);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->info().serialNumber, "TM000001");
  device.reset();
  // Indexes start at 0, so with two units plugged in index 2 is the first one past the end.
  // Negative indexes must give the same result.
  EXPECT_EQ(list.open(2, device), Status::DeviceNotFound);
  EXPECT_EQ(list.open(-1, device), Status::DeviceNotFound);
  EXPECT_EQ(list.openByLocation(location + 100, device), Status::DeviceNotFound);
}

TEST_F(SimulatedUnitsTest, DeviceInfoListIsTheSnapshotOfItsCreation) {
  std::vector<DeviceInfo> entries;
  // Asking for the entries before a list was created is an error of its own, not an empty list.
  EXPECT_EQ(list.deviceInfoList(entries), Status::DeviceListNotReady);

  // Opened before the snapshot is taken, so its entry must carry the opened flag while the echo
  // unit's must not.
  auto device = openByDescription("Torva Telmar");
  std::uint32_t count = 0;
  ASSERT_EQ(list.createDeviceInfoList(count), Status::Ok);
  EXPECT_EQ(count, 2u);
  // A unit plugged in after the snapshot shows at the next one only.
  units.plug(std::make_shared<EchoDevice>("Other", "X1"));
  ASSERT_EQ(list.deviceInfoList(entries), Status::Ok);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].description, "Torva-K4");
  EXPECT_EQ(entries[0].serialNumber, "K4000017");
  EXPECT_EQ(entries[0].flags & d2xx::kFlagOpened, 0u);
  // The id holds the vendor in its upper 16 bits and the product in its lower 16: 0x0403 and
  // 0x6001 give 0x04036001.
  EXPECT_EQ(entries[0].id(), 0x04036001u);
  EXPECT_EQ(entries[1].description, "Torva Telmar");
  EXPECT_EQ(entries[1].flags & d2xx::kFlagOpened, d2xx::kFlagOpened);
  EXPECT_NE(entries[0].locationId, entries[1].locationId);

  ASSERT_EQ(list.createDeviceInfoList(count), Status::Ok);
  EXPECT_EQ(count, 3u);
}

TEST_F(SimulatedUnitsTest, AnUnpluggedUnitFailsItsHandleWithAnIoError) {
  auto device = openByDescription("Torva-K4");
  ASSERT_NE(device, nullptr);
  // The handle stays open while its unit goes away. Each later call on it has to report the loss
  // and not crash or wait.
  units.unplug(*echo);
  EXPECT_EQ(writeText(*device, "I"), Status::IoError);
  Status status = Status::Ok;
  // The empty result also shows that the failed read set its count to 0, because readText starts
  // that count at 99.
  EXPECT_EQ(readText(*device, 1, &status), "");
  EXPECT_EQ(status, Status::IoError);
  std::uint32_t waiting = 0;
  EXPECT_EQ(device->queueStatus(waiting), Status::IoError);
  std::unique_ptr<Device> again;
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva-K4", again), Status::DeviceNotFound);

  // Plugged back, it opens anew; the stale handle stays dead.
  units.plug(echo);
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva-K4", again), Status::Ok);
  EXPECT_EQ(writeText(*device, "I"), Status::IoError);
  EXPECT_EQ(writeText(*again, "I"), Status::Ok);
}

TEST_F(SimulatedUnitsTest, AUnitUnpluggedDuringAReadEndsTheRead) {
  auto device = openByDescription("Torva Telmar");
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->setTimeouts(1000, 1000), Status::Ok);
  // The read waits by sleeping on the fake clock, and this hook runs at those sleeps, so the unit
  // can vanish in the middle of a read without a second thread.
  time.clock.onSleep([&](std::int64_t) {
    if (platform::GetTickCount() >= 1'000'050) units.unplug(*scripted);
  });
  Status status = Status::Ok;
  EXPECT_EQ(readText(*device, 1, &status), "");
  EXPECT_EQ(status, Status::IoError);
  // The read must stop at the very tick of the unplugging and not wait out its 1000 ms. This
  // equality needs the read's sleeps to land on that tick, so a coarser waiting step could break
  // it.
  EXPECT_EQ(platform::GetTickCount(), 1'000'050);
}

TEST_F(SimulatedUnitsTest, ProgrammedIdentityShowsAfterThePortCycle) {
  std::unique_ptr<Device> device;
  // Index 0 is the echo unit, the first one that the fixture plugs in.
  ASSERT_EQ(list.open(0, device), Status::Ok);
  d2xx::EepromIdentity identity;
  identity.vendorId = 0x0403;
  identity.productId = 0x6015;
  identity.manufacturer = "Dovantrix";
  identity.description = "Torva Telmar Vardo";
  identity.serialNumber = "00000001";
  ASSERT_EQ(device->programEeprom(identity), Status::Ok);
  ASSERT_TRUE(echo->programmedEeprom().has_value());
  // Until the port cycles the device keeps its old identity.
  EXPECT_EQ(echo->description(), "Torva-K4");
  ASSERT_EQ(device->cyclePort(), Status::Ok);
  EXPECT_EQ(echo->description(), "Torva Telmar Vardo");
  EXPECT_EQ(echo->identity().productId, 0x6015);
  // The port cycle acts like unplugging and plugging back: the handle that asked for it is dead
  // afterwards, and the unit has to be opened again.
  EXPECT_EQ(writeText(*device, "I"), Status::IoError);
  device.reset();

  std::unique_ptr<Device> reopened;
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva-K4", reopened), Status::DeviceNotFound);
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva Telmar Vardo", reopened), Status::Ok);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->info().serialNumber, "00000001");
  EXPECT_EQ(reopened->info().id(), 0x04036015u);
}

struct EnvironmentCase {
  // Null stands for a variable that is not set, as distinct from one set to an empty text.
  const char* value;
  bool enabled;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "value", c.value, "enabled", c.enabled);
}

class SimulationSwitchTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(SimulationSwitchTest, TheEnvironmentVariableTurnsSimulationOn) {
  const EnvironmentCase& c = GetParam();
  if (c.value != nullptr) {
    // The last argument makes setenv replace a value inherited from the shell that runs the tests.
    setenv("PELMORAX_SIMULATED_UNITS", c.value, 1);
  } else {
    unsetenv("PELMORAX_SIMULATED_UNITS");
  }
  // The variable has to be set before this line, because the constructor takes its value. It is
  // removed again before enabled() is asked, so the "1" case passes only if the object remembers
  // what it saw.
  SimulatedUnits units;
  unsetenv("PELMORAX_SIMULATED_UNITS");
  EXPECT_EQ(units.enabled(), c.enabled);
  // An explicit setting wins over the environment in both directions.
  units.setEnabled(!c.enabled);
  EXPECT_EQ(units.enabled(), !c.enabled);
}

// Of these values only "1" turns simulation on. Being set is not enough: "0" and the empty text
// leave it off.
INSTANTIATE_TEST_SUITE_P(Cases, SimulationSwitchTest,
                         ::testing::Values(EnvironmentCase{"1", true}, EnvironmentCase{"0", false},
                                           EnvironmentCase{"", false},
                                           EnvironmentCase{nullptr, false}));

TEST(ActiveBackend, IsTheSimulatedUnitsOnlyWhileSimulationIsOn) {
  SimulatedUnits& units = SimulatedUnits::instance();
  // The instance is shared by the whole process, so its state is kept here and put back at the end
  // for the tests that follow.
  const bool before = units.enabled();
  units.setEnabled(true);
  EXPECT_EQ(&d2xx::activeBackend(), static_cast<d2xx::Backend*>(&units));
  auto echo = std::make_shared<EchoDevice>("Torva-K4", "K4");
  units.plug(echo);
  // Built without a backend, the list must find the unit plugged into the shared instance, which
  // shows that it uses the active backend.
  DeviceList list;
  std::unique_ptr<Device> device;
  EXPECT_EQ(list.openEx(OpenBy::Description, "Torva-K4", device), Status::Ok);
  device.reset();
  // Takes the unit out of the shared registry, so that later tests do not find it there.
  units.unplugAll();
  units.setEnabled(false);
  EXPECT_EQ(&d2xx::activeBackend(), static_cast<d2xx::Backend*>(&d2xx::LibftdiBackend::instance()));
  units.setEnabled(before);
}

}  // namespace
