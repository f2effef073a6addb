// The USB backend can only be run up to "no such device" on a machine without the units.
#include <gtest/gtest.h>

#include <memory>

#include "platform/d2xx/device_list.h"
#include "platform/d2xx/libftdi_backend.h"

namespace {

using platform::d2xx::Device;
using platform::d2xx::DeviceList;
using platform::d2xx::LibftdiBackend;
using platform::d2xx::OpenBy;
using platform::d2xx::Status;

TEST(LibftdiBackend, ListsOnlyDevicesOfFtdisVendorId) {
  // With nothing attached the loop has no turns and the test passes, so it checks the vendor
  // filter only where USB devices are present.
  for (const auto& info : LibftdiBackend::instance().devices()) {
    EXPECT_EQ(info.vendorId, 0x0403) << info.description;
  }
}

TEST(LibftdiBackend, AnAbsentUnitIsNotFound) {
  DeviceList list(&LibftdiBackend::instance());
  std::unique_ptr<Device> device;
  EXPECT_EQ(list.openEx(OpenBy::Description, "Pelmorax absent unit", device),
            Status::DeviceNotFound);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(list.openEx(OpenBy::SerialNumber, "PMX-ABSENT-0", device), Status::DeviceNotFound);
  // Valid indexes run from 0 to attached - 1, so attached + 1 is out of range however many real
  // devices the machine has.
  const auto attached = static_cast<int>(LibftdiBackend::instance().devices().size());
  EXPECT_EQ(list.open(attached + 1, device), Status::DeviceNotFound);
  EXPECT_EQ(device, nullptr);
}

TEST(LibftdiBackend, TheDeviceListCountsWhatIsAttached) {
  DeviceList list(&LibftdiBackend::instance());
  // A value other than 0, so a count that the call never wrote would not match the empty list of a
  // machine without devices.
  std::uint32_t count = 99;
  ASSERT_EQ(list.createDeviceInfoList(count), Status::Ok);
  std::vector<platform::d2xx::DeviceInfo> entries;
  ASSERT_EQ(list.deviceInfoList(entries), Status::Ok);
  EXPECT_EQ(entries.size(), count);
}

}  // namespace
