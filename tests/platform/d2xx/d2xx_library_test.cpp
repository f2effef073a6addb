// libftd2xx-k4.so loaded at run time and bound by name, as the K4 driver does, with simulated
// units plugged into the library's own registry and the library's waits on the fake clock.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/library_loader.h"
#include "tests/platform/d2xx/simulated_test_units.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"

namespace {

using d2xx_testing::EchoDevice;
using d2xx_testing::ScriptedDevice;
using platform::SharedLibrary;
using platform::d2xx::SimulatedUnits;

// The library is opened from this path at run time, so it must have been built there before these
// tests run.
QString libraryPath() { return testing_support::CheminConstruction("/bin/libftd2xx-k4.so"); }

// The entry points, bound by name.
struct Ft {
  // The types come from the library's header through decltype, which does not evaluate its
  // operand. A changed signature therefore changes the pointer too, and the test program needs no
  // link to the functions themselves.
  decltype(&FT_Open) Open = nullptr;
  decltype(&FT_OpenEx) OpenEx = nullptr;
  decltype(&FT_Close) Close = nullptr;
  decltype(&FT_Read) Read = nullptr;
  decltype(&FT_Write) Write = nullptr;
  decltype(&FT_GetQueueStatus) GetQueueStatus = nullptr;
  decltype(&FT_Purge) Purge = nullptr;
  decltype(&FT_SetBaudRate) SetBaudRate = nullptr;
  decltype(&FT_SetDataCharacteristics) SetDataCharacteristics = nullptr;
  decltype(&FT_SetFlowControl) SetFlowControl = nullptr;
  decltype(&FT_SetTimeouts) SetTimeouts = nullptr;
  decltype(&FT_SetChars) SetChars = nullptr;
  decltype(&FT_SetRts) SetRts = nullptr;
  decltype(&FT_SetLatencyTimer) SetLatencyTimer = nullptr;
  decltype(&FT_CreateDeviceInfoList) CreateDeviceInfoList = nullptr;
  decltype(&FT_GetDeviceInfoList) GetDeviceInfoList = nullptr;
  decltype(&FT_GetLibraryVersion) GetLibraryVersion = nullptr;
  decltype(&FT_EE_Program) EE_Program = nullptr;
  decltype(&FT_CyclePort) CyclePort = nullptr;

  // Stops at the first name that cannot be bound, and the pointers after it stay null. Call
  // through this table only after bind has returned true. A new entry point needs both a pointer
  // above and a line here.
  bool bind(SharedLibrary& lib) {
    return lib.bind(Open, "FT_Open") && lib.bind(OpenEx, "FT_OpenEx") &&
           lib.bind(Close, "FT_Close") && lib.bind(Read, "FT_Read") &&
           lib.bind(Write, "FT_Write") && lib.bind(GetQueueStatus, "FT_GetQueueStatus") &&
           lib.bind(Purge, "FT_Purge") && lib.bind(SetBaudRate, "FT_SetBaudRate") &&
           lib.bind(SetDataCharacteristics, "FT_SetDataCharacteristics") &&
           lib.bind(SetFlowControl, "FT_SetFlowControl") &&
           lib.bind(SetTimeouts, "FT_SetTimeouts") && lib.bind(SetChars, "FT_SetChars") &&
           lib.bind(SetRts, "FT_SetRts") && lib.bind(SetLatencyTimer, "FT_SetLatencyTimer") &&
           lib.bind(CreateDeviceInfoList, "FT_CreateDeviceInfoList") &&
           lib.bind(GetDeviceInfoList, "FT_GetDeviceInfoList") &&
           lib.bind(GetLibraryVersion, "FT_GetLibraryVersion") &&
           lib.bind(EE_Program, "FT_EE_Program") && lib.bind(CyclePort, "FT_CyclePort");
  }
};

class LibraryTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves SetUp early and skips the test body, but TearDown still runs. The
  // members that TearDown uses therefore start as null.
  void SetUp() override {
    ASSERT_TRUE(lib.open(libraryPath())) << lib.errorText().toStdString();
    ASSERT_TRUE(ft.bind(lib)) << lib.missingSymbol();
    PelmoraxD2xxSimulatedUnitsFn unitsOf = nullptr;
    ASSERT_TRUE(lib.bind(unitsOf, platform::d2xx::kSimulatedUnitsEntry));
    ASSERT_TRUE(lib.bind(setTimeSource, platform::d2xx::kSetTimeSourceEntry));
    units = unitsOf();
    ASSERT_NE(units, nullptr);
    // The library's registry is not this program's.
    EXPECT_NE(units, &SimulatedUnits::instance());
    // The library has its own copy of the platform code, so the fake clock installed in this
    // program does not reach it. Without this call its reads would not wait on the test's clock.
    setTimeSource(&time.clock);
    units->setEnabled(true);
    units->plug(k4);
    units->plug(telmar);
  }

  void TearDown() override {
    if (units != nullptr) {
      // The library's registry must let go of the units and be switched off before the fixture is
      // destroyed, or the next test could start with leftovers.
      units->unplugAll();
      units->setEnabled(false);
    }
    // The clock belongs to the fixture and dies with it, so the library must not keep its address.
    if (setTimeSource != nullptr) setTimeSource(nullptr);
  }

  FT_HANDLE openK4() {
    FT_HANDLE handle = nullptr;
    // A fixed buffer that is longer than its text, the rest filled with zeros. The open succeeds
    // only if the library stops at the first zero and does not compare all 50 bytes.
    char description[50] = "Torva-K4";
    EXPECT_EQ(ft.OpenEx(description, FT_OPEN_BY_DESCRIPTION, &handle), FT_OK);
    EXPECT_NE(handle, nullptr);
    return handle;
  }

  testing_support::FakeTimeGuard time;
  SharedLibrary lib;
  Ft ft;
  // Stays null until SetUp has bound it, which tells TearDown whether there is a clock to take
  // back.
  PelmoraxD2xxSetTimeSourceFn setTimeSource = nullptr;
  // Owned by the library, so it is never deleted here.
  SimulatedUnits* units = nullptr;
  std::shared_ptr<EchoDevice> k4 = std::make_shared<EchoDevice>("Torva-K4", "K4000017");
  std::shared_ptr<ScriptedDevice> telmar =
      std::make_shared<ScriptedDevice>("Torva Telmar", "TM000001");
};

TEST_F(LibraryTest, SetsTheLinkUpAndEchoesACommand) {
  FT_HANDLE h = openK4();
  EXPECT_EQ(ft.SetBaudRate(h, 1'250'000), FT_OK);
  EXPECT_EQ(ft.SetDataCharacteristics(h, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE), FT_OK);
  EXPECT_EQ(ft.SetFlowControl(h, FT_FLOW_RTS_CTS, 0x11, 0x13), FT_OK);
  EXPECT_EQ(ft.SetChars(h, 0, 0, 0, 0), FT_OK);
  EXPECT_EQ(ft.SetTimeouts(h, 100, 1000), FT_OK);
  EXPECT_EQ(ft.SetRts(h), FT_OK);
  EXPECT_EQ(ft.SetLatencyTimer(h, 2), FT_OK);
  EXPECT_EQ(ft.Purge(h, FT_PURGE_RX), FT_OK);
  EXPECT_EQ(ft.Purge(h, FT_PURGE_TX), FT_OK);
  EXPECT_EQ(k4->lineSettings().baudRate, 1'250'000u);
  EXPECT_EQ(k4->lineSettings().flowControl, FT_FLOW_RTS_CTS);
  EXPECT_TRUE(k4->lineSettings().rts);
  // The purges were made one by one, and the unit must see both in the order of the calls.
  EXPECT_EQ(k4->purges, (std::vector<std::uint32_t>{FT_PURGE_RX, FT_PURGE_TX}));

  const char command[] = "V0110";
  uint32_t written = 0;
  // The array holds six bytes with its terminator. Five are sent, so the zero does not go to the
  // unit.
  EXPECT_EQ(ft.Write(h, command, 5, &written), FT_OK);
  EXPECT_EQ(written, 5u);
  uint32_t waiting = 0;
  EXPECT_EQ(ft.GetQueueStatus(h, &waiting), FT_OK);
  EXPECT_EQ(waiting, 5u);
  // Zero-filled and longer than the reply, so the five bytes read are followed by a terminator and
  // can be compared as a string.
  char reply[8] = {};
  uint32_t got = 0;
  EXPECT_EQ(ft.Read(h, reply, 5, &got), FT_OK);
  EXPECT_EQ(got, 5u);
  EXPECT_STREQ(reply, "V0110");
  EXPECT_EQ(ft.Close(h), FT_OK);
  EXPECT_EQ(k4->closes, 1);
}

TEST_F(LibraryTest, AReadWaitsItsTimeOutOnTheProgramsClock) {
  FT_HANDLE h = nullptr;
  char description[] = "Torva Telmar";
  ASSERT_EQ(ft.OpenEx(description, FT_OPEN_BY_DESCRIPTION, &h), FT_OK);
  ASSERT_EQ(ft.SetTimeouts(h, 25, 1000), FT_OK);
  const std::int64_t start = platform::GetTickCount();
  // The first read asks for 11 bytes, has 5 at 10 ms and gives up at 25 ms with those 5 and FT_OK.
  // The second starts at 25 ms and ends as soon as the remaining 6 arrive at 40 ms, 15 ms into its
  // own time-out.
  telmar->sendAt(start + 10, "I:TEL");
  telmar->sendAt(start + 40, "MAR@\n\r");
  char reply[16] = {};
  uint32_t got = 0;
  ASSERT_EQ(ft.Read(h, reply, 11, &got), FT_OK);
  EXPECT_EQ(got, 5u);
  EXPECT_EQ(std::string(reply, got), "I:TEL");
  EXPECT_EQ(platform::GetTickCount() - start, 25);
  ASSERT_EQ(ft.Read(h, reply, 6, &got), FT_OK);
  EXPECT_EQ(std::string(reply, got), "MAR@\n\r");
  EXPECT_EQ(platform::GetTickCount() - start, 40);
  EXPECT_EQ(ft.Close(h), FT_OK);
}

TEST_F(LibraryTest, OpeningAnAbsentDescriptionFailsWithDeviceNotFound) {
  // Starts as a made-up non-null value, so the null checked below must have been written by the
  // failed open.
  FT_HANDLE h = reinterpret_cast<FT_HANDLE>(0x1234);
  char description[] = "Torva Telmar Vardo";
  EXPECT_EQ(ft.OpenEx(description, FT_OPEN_BY_DESCRIPTION, &h), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  char serial[] = "K4000017";
  EXPECT_EQ(ft.OpenEx(serial, FT_OPEN_BY_SERIAL_NUMBER, &h), FT_OK);
  ASSERT_NE(h, nullptr);
  // The device is taken: a second open fails without a handle.
  FT_HANDLE second = nullptr;
  char k4Description[] = "Torva-K4";
  EXPECT_EQ(ft.OpenEx(k4Description, FT_OPEN_BY_DESCRIPTION, &second), FT_DEVICE_NOT_OPENED);
  EXPECT_EQ(second, nullptr);
  // A missing text and an unknown way of opening are both wrong calls. They give
  // FT_INVALID_PARAMETER even though the unit is in use at this point.
  EXPECT_EQ(ft.OpenEx(nullptr, FT_OPEN_BY_DESCRIPTION, &second), FT_INVALID_PARAMETER);
  EXPECT_EQ(ft.OpenEx(k4Description, 8, &second), FT_INVALID_PARAMETER);
  EXPECT_EQ(ft.Close(h), FT_OK);
}

TEST_F(LibraryTest, AClosedOrUnknownHandleIsInvalid) {
  FT_HANDLE h = openK4();
  ASSERT_EQ(ft.Close(h), FT_OK);
  // Closing twice must be reported as an invalid handle and not touch the freed device. The calls
  // below ask the same of the other functions.
  EXPECT_EQ(ft.Close(h), FT_INVALID_HANDLE);
  uint32_t n = 0;
  char byte = 'x';
  EXPECT_EQ(ft.Write(h, &byte, 1, &n), FT_INVALID_HANDLE);
  EXPECT_EQ(ft.Read(h, &byte, 1, &n), FT_INVALID_HANDLE);
  EXPECT_EQ(ft.GetQueueStatus(h, &n), FT_INVALID_HANDLE);
  EXPECT_EQ(ft.SetBaudRate(nullptr, 9600), FT_INVALID_HANDLE);
  // The address of a local variable is non-null but was never given out as a handle, so a check
  // against null alone would not pass here.
  EXPECT_EQ(ft.Purge(&n, FT_PURGE_RX), FT_INVALID_HANDLE);
}

TEST_F(LibraryTest, AWriteToAnUnpluggedUnitIsAnIoError) {
  FT_HANDLE h = openK4();
  units->unplug(*k4);
  const char byte = 27;
  // Starts at 9 so that the 0 checked below must come from the failed write.
  uint32_t written = 9;
  EXPECT_EQ(ft.Write(h, &byte, 1, &written), FT_IO_ERROR);
  EXPECT_EQ(written, 0u);
  uint32_t waiting = 9;
  EXPECT_EQ(ft.GetQueueStatus(h, &waiting), FT_IO_ERROR);
  // A handle whose unit is gone is still a valid handle. It fails with an I/O error, not as
  // invalid, and must still be closed.
  EXPECT_EQ(ft.Close(h), FT_OK);
}

TEST_F(LibraryTest, DeviceInfoListTellsEveryUnitWithItsHandle) {
  // Opened before the list is created, because the opened flag and the handle are expected in the
  // list's first entry.
  FT_HANDLE h = openK4();
  // Both texts are too long for their fields: 70 characters are cut to 63 and 21 to 15, which
  // leaves room for the terminator in each.
  auto longName = std::make_shared<EchoDevice>(std::string(70, 'D'), "SERIAL-LONGER-THAN-16");
  units->plug(longName);
  uint32_t count = 0;
  ASSERT_EQ(ft.CreateDeviceInfoList(&count), FT_OK);
  ASSERT_EQ(count, 3u);
  // GetDeviceInfoList is not told how many nodes fit, so the array must be sized from the count of
  // the list just created.
  std::vector<FT_Device_Info_Node> nodes(count);
  uint32_t filled = 0;
  ASSERT_EQ(ft.GetDeviceInfoList(nodes.data(), &filled), FT_OK);
  EXPECT_EQ(filled, 3u);
  EXPECT_STREQ(nodes[0].Description, "Torva-K4");
  EXPECT_STREQ(nodes[0].SerialNumber, "K4000017");
  EXPECT_EQ(nodes[0].Flags & FT_FLAGS_OPENED, FT_FLAGS_OPENED);
  EXPECT_EQ(nodes[0].ftHandle, h);
  EXPECT_EQ(nodes[0].ID, 0x04036001u);
  EXPECT_STREQ(nodes[1].Description, "Torva Telmar");
  EXPECT_EQ(nodes[1].Flags & FT_FLAGS_OPENED, 0u);
  EXPECT_EQ(nodes[1].ftHandle, nullptr);
  // Texts longer than their fields are cut and stay terminated.
  EXPECT_EQ(std::strlen(nodes[2].Description), 63u);
  EXPECT_EQ(std::strlen(nodes[2].SerialNumber), 15u);
  EXPECT_EQ(ft.GetDeviceInfoList(nullptr, &filled), FT_INVALID_PARAMETER);
  EXPECT_EQ(ft.CreateDeviceInfoList(nullptr), FT_INVALID_PARAMETER);
  EXPECT_EQ(ft.Close(h), FT_OK);
}

TEST_F(LibraryTest, OpensByIndexInTheList) {
  FT_HANDLE h = nullptr;
  // Opening by index works without creating a device list first. The list made afterwards must
  // show this same handle at index 1.
  EXPECT_EQ(ft.Open(1, &h), FT_OK);
  ASSERT_NE(h, nullptr);
  uint32_t count = 0;
  ASSERT_EQ(ft.CreateDeviceInfoList(&count), FT_OK);
  std::vector<FT_Device_Info_Node> nodes(count);
  ASSERT_EQ(ft.GetDeviceInfoList(nodes.data(), &count), FT_OK);
  EXPECT_EQ(nodes[1].ftHandle, h);
  EXPECT_EQ(ft.Close(h), FT_OK);
  EXPECT_EQ(ft.Open(2, &h), FT_DEVICE_NOT_FOUND);
  // The variable still held the closed handle, so the failed open must have reset it to null.
  EXPECT_EQ(h, nullptr);
}

TEST_F(LibraryTest, ReportsItsVersion) {
  uint32_t version = 0;
  ASSERT_EQ(ft.GetLibraryVersion(&version), FT_OK);
  EXPECT_EQ(version, 0x00010000u);
  EXPECT_EQ(ft.GetLibraryVersion(nullptr), FT_INVALID_PARAMETER);
}

// A blank board: program its EEPROM, cycle its port, find it under its new description.
TEST_F(LibraryTest, ProgramsABlankBoardThatComesBackUnderItsNewDescription) {
  // Takes out the two units of the fixture, so the blank board is the only one and has index 0.
  units->unplugAll();
  auto blank = std::make_shared<EchoDevice>("FT232R USB UART", "A900ABCD");
  units->plug(blank);
  FT_HANDLE h = nullptr;
  ASSERT_EQ(ft.Open(0, &h), FT_OK);

  // Writable arrays, because the structure holds plain char pointers. They must outlive the calls
  // that read them.
  char manufacturer[] = "Dovantrix";
  char manufacturerId[] = "00";
  char description[] = "Torva Telmar Vardo";
  char serial[] = "00000001";
  // The braces zero every field that is not set below, so no stray values reach the EEPROM.
  FT_Program_Data data{};
  data.Signature1 = 0x00000000;
  data.Signature2 = 0xFFFFFFFF;
  data.Version = 0;
  data.VendorId = 0x0403;
  data.ProductId = 0x6015;
  data.Manufacturer = manufacturer;
  data.ManufacturerId = manufacturerId;
  data.Description = description;
  data.SerialNumber = serial;
  data.MaxPower = 500;
  data.PnP = 1;
  data.Rev4 = 1;
  data.PullDownEnable = 1;
  data.SerNumEnable = 1;
  data.USBVersionEnable = 1;
  data.USBVersion = 0x0110;

  // Each refused structure is a copy with one field changed, so that field alone causes the
  // failure. A bad signature is an invalid parameter and a later version is not supported. Neither
  // may program anything.
  FT_Program_Data badSignature = data;
  badSignature.Signature2 = 0;
  EXPECT_EQ(ft.EE_Program(h, &badSignature), FT_INVALID_PARAMETER);
  FT_Program_Data laterVersion = data;
  laterVersion.Version = 2;
  EXPECT_EQ(ft.EE_Program(h, &laterVersion), FT_NOT_SUPPORTED);
  EXPECT_FALSE(blank->programmedEeprom().has_value());

  ASSERT_EQ(ft.EE_Program(h, &data), FT_OK);
  ASSERT_TRUE(blank->programmedEeprom().has_value());
  // The structure's fields must arrive under the backend's own names: MaxPower as maxPowerMa and
  // PullDownEnable as pullDownInSuspend, for example.
  EXPECT_EQ(blank->programmedEeprom()->manufacturer, "Dovantrix");
  EXPECT_EQ(blank->programmedEeprom()->maxPowerMa, 500);
  EXPECT_EQ(blank->programmedEeprom()->usbVersion, 0x0110);
  EXPECT_TRUE(blank->programmedEeprom()->pullDownInSuspend);
  ASSERT_EQ(ft.CyclePort(h), FT_OK);
  // The port cycle has ended this handle's link to the unit, yet closing it still succeeds.
  EXPECT_EQ(ft.Close(h), FT_OK);

  FT_HANDLE reopened = nullptr;
  EXPECT_EQ(ft.OpenEx(description, FT_OPEN_BY_DESCRIPTION, &reopened), FT_OK);
  ASSERT_NE(reopened, nullptr);
  uint32_t count = 0;
  ASSERT_EQ(ft.CreateDeviceInfoList(&count), FT_OK);
  ASSERT_EQ(count, 1u);
  // A single node is enough only because the count was asserted to be 1. With more units the call
  // would write past it.
  FT_Device_Info_Node node{};
  ASSERT_EQ(ft.GetDeviceInfoList(&node, &count), FT_OK);
  EXPECT_STREQ(node.Description, "Torva Telmar Vardo");
  EXPECT_STREQ(node.SerialNumber, "00000001");
  EXPECT_EQ(node.ID, 0x04036015u);
  EXPECT_EQ(ft.Close(reopened), FT_OK);
}

// Without simulation the library looks at the USB devices through libftdi1: on a machine
// without the unit, opening it by description finds nothing.
TEST_F(LibraryTest, WithoutSimulationTheUnitIsLookedForOnUsb) {
  // The units plugged in by SetUp stay in the registry. Only the switch changes, so finding one of
  // them here would mean that the library ignores it.
  units->setEnabled(false);
  FT_HANDLE h = nullptr;
  char description[] = "Torva-K4 (absent from any machine)";
  EXPECT_EQ(ft.OpenEx(description, FT_OPEN_BY_DESCRIPTION, &h), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(h, nullptr);
  uint32_t count = 99;
  EXPECT_EQ(ft.CreateDeviceInfoList(&count), FT_OK);
  std::vector<FT_Device_Info_Node> nodes(count);
  // An empty vector may give a null pointer, which GetDeviceInfoList refuses, so it is called only
  // when there are nodes to fill.
  if (count > 0) {
    ASSERT_EQ(ft.GetDeviceInfoList(nodes.data(), &count), FT_OK);
  }
  // Whatever is attached, no simulated unit is listed.
  for (const FT_Device_Info_Node& node : nodes) {
    EXPECT_STRNE(node.Description, "Torva-K4");
    // The vendor id is the upper half of the ID, so the shift by 16 leaves 0x0403 whatever the
    // product is.
    EXPECT_EQ(node.ID >> 16, 0x0403u);
  }
}

}  // namespace
