// libftd2xx-k4.so: the D2XX calls over the device list of platform/d2xx.
#include "platform/d2xx/library/ftd2xx_k4.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/d2xx/device_list.h"
#include "platform/d2xx/library/simulation_access.h"
#include "platform/d2xx/library/simulation_mode.h"

namespace {

using platform::d2xx::Device;
using platform::d2xx::DeviceInfo;
using platform::d2xx::DeviceList;
using platform::d2xx::OpenBy;
using platform::d2xx::Status;

// The number passes through unchanged, so the enumerators of Status must keep the values of the
// FT_ codes that callers compare against.
FT_STATUS code(Status status) { return static_cast<FT_STATUS>(status); }


// The open handles and the device-list snapshot of the library. A handle is the address of
// its device object; a value that is not in the table is an invalid handle.
class Handles {
 public:
  // Built on first use and shared by all the calls below, so a handle opened through one entry
  // point is known to the others.
  static Handles& instance() {
    static Handles handles;
    return handles;
  }

  FT_HANDLE add(std::unique_ptr<Device> device) {
    std::lock_guard lock(mutex_);
    // The address must be read before the move, which leaves device empty; it serves as the key
    // while the table takes over ownership.
    FT_HANDLE handle = device.get();
    open_.emplace(handle, std::move(device));
    return handle;
  }

  // The table keeps ownership: the pointer is good only until the handle is removed, because the
  // lock covers the lookup and not what the caller does with the result.
  Device* find(FT_HANDLE handle) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(handle);
    return it == open_.end() ? nullptr : it->second.get();
  }

  bool remove(FT_HANDLE handle) {
    // Declared outside the locked block so that the device's destructor runs after the mutex is
    // released; a slow close then does not hold up calls on other handles. An unknown or already
    // closed handle gives false and changes nothing.
    std::unique_ptr<Device> closing;
    {
      std::lock_guard lock(mutex_);
      auto it = open_.find(handle);
      if (it == open_.end()) return false;
      closing = std::move(it->second);
      open_.erase(it);
    }
    return true;  // the device closes here, outside the lock
  }

  // The handle of this process on the device at a location, or null.
  FT_HANDLE handleAt(std::uint32_t locationId) {
    std::lock_guard lock(mutex_);
    // A linear search that calls info() with mutex_ held, so a device's info() must not call back
    // into this class.
    for (const auto& [handle, device] : open_) {
      if (device->info().locationId == locationId) return handle;
    }
    return nullptr;
  }

  DeviceList& list() { return list_; }

 private:
  // Guards open_; list() hands out list_ without taking it.
  std::mutex mutex_;
  std::map<FT_HANDLE, std::unique_ptr<Device>> open_;
  DeviceList list_;
};

// Shared end of both open calls. On failure it leaves *handle alone, and since both callers set it
// to null first, a failed open yields a null handle.
FT_STATUS opened(Status status, std::unique_ptr<Device> device, FT_HANDLE* handle) {
  if (status == Status::Ok) *handle = Handles::instance().add(std::move(device));
  return code(status);
}

// Common path of the per-device calls: looks the handle up, runs the call on the device and
// converts its status. For an unknown handle the call is not run at all.
template <typename Call>
FT_STATUS onDevice(FT_HANDLE handle, Call call) {
  Device* device = Handles::instance().find(handle);
  if (device == nullptr) return FT_INVALID_HANDLE;
  return code(call(*device));
}

// Fills a fixed field, cutting the text if needed, and keeps it zero-terminated. With size 16, a
// text of 20 characters gives n = 15 and one zero; a text of 8 gives n = 8 and eight zeros, so no
// old bytes of the caller's array remain. The size must be at least 1, or size - 1 wraps around.
void copyText(char* target, std::size_t size, const std::string& text) {
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(target, text.data(), n);
  std::memset(target + n, 0, size - n);
}

// Building a std::string from a null pointer is undefined, so a text left out of the record
// becomes an empty one.
std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

extern "C" {

FT_STATUS FT_Open(int deviceNumber, FT_HANDLE* handle) {
  if (handle == nullptr) return FT_INVALID_PARAMETER;
  *handle = nullptr;
  // Called for its effect only: the units of the simulation mode must be plugged in before the
  // list is searched, as a program may open a device without ever listing.
  platform::d2xx::unitsOfSimulationMode();
  std::unique_ptr<Device> device;
  const Status status = Handles::instance().list().open(deviceNumber, device);
  return opened(status, std::move(device), handle);
}

FT_STATUS FT_OpenEx(void* arg, uint32_t flags, FT_HANDLE* handle) {
  if (handle == nullptr) return FT_INVALID_PARAMETER;
  *handle = nullptr;
  platform::d2xx::unitsOfSimulationMode();
  DeviceList& list = Handles::instance().list();
  std::unique_ptr<Device> device;
  // Stays the result for any flags value other than the three known ones, for example 3, which
  // combines serial number and description.
  Status status = Status::InvalidParameter;
  if (flags == FT_OPEN_BY_LOCATION) {
    // Here the pointer argument is the number itself and is not dereferenced. The low 32 bits are
    // kept, and null simply means location 0, which is why the null check stands only in the text
    // branch.
    status = list.openByLocation(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(arg)),
                                 device);
  } else if (flags == FT_OPEN_BY_DESCRIPTION || flags == FT_OPEN_BY_SERIAL_NUMBER) {
    if (arg == nullptr) return FT_INVALID_PARAMETER;
    // The cast relies on OpenBy using the same numbers as the FT_OPEN_BY_ flags.
    status = list.openEx(static_cast<OpenBy>(flags), static_cast<const char*>(arg), device);
  }
  return opened(status, std::move(device), handle);
}

// Removing the entry is what closes the device. A handle whose unit has gone is still in the table
// and closes with FT_OK; a second close of the same handle gives FT_INVALID_HANDLE.
FT_STATUS FT_Close(FT_HANDLE handle) {
  return Handles::instance().remove(handle) ? FT_OK : FT_INVALID_HANDLE;
}

FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, uint32_t bytesToRead, uint32_t* bytesReturned) {
  // The count is checked and zeroed before the handle is looked up, so the caller reads 0 even
  // after FT_INVALID_HANDLE. FT_Write and FT_GetQueueStatus keep the same order.
  if (bytesReturned == nullptr) return FT_INVALID_PARAMETER;
  *bytesReturned = 0;
  return onDevice(handle, [&](Device& d) {
    return d.read(static_cast<std::uint8_t*>(buffer), bytesToRead, *bytesReturned);
  });
}

FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, uint32_t bytesToWrite,
                   uint32_t* bytesWritten) {
  if (bytesWritten == nullptr) return FT_INVALID_PARAMETER;
  *bytesWritten = 0;
  return onDevice(handle, [&](Device& d) {
    return d.write(static_cast<const std::uint8_t*>(buffer), bytesToWrite, *bytesWritten);
  });
}

FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, uint32_t* rxBytes) {
  if (rxBytes == nullptr) return FT_INVALID_PARAMETER;
  *rxBytes = 0;
  return onDevice(handle, [&](Device& d) { return d.queueStatus(*rxBytes); });
}

FT_STATUS FT_Purge(FT_HANDLE handle, uint32_t mask) {
  return onDevice(handle, [&](Device& d) { return d.purge(mask); });
}

FT_STATUS FT_SetBaudRate(FT_HANDLE handle, uint32_t baudRate) {
  return onDevice(handle, [&](Device& d) { return d.setBaudRate(baudRate); });
}

FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, uint8_t wordLength, uint8_t stopBits,
                                    uint8_t parity) {
  return onDevice(
      handle, [&](Device& d) { return d.setDataCharacteristics(wordLength, stopBits, parity); });
}

FT_STATUS FT_SetFlowControl(FT_HANDLE handle, uint16_t flowControl, uint8_t xon, uint8_t xoff) {
  return onDevice(handle, [&](Device& d) { return d.setFlowControl(flowControl, xon, xoff); });
}

FT_STATUS FT_SetTimeouts(FT_HANDLE handle, uint32_t readTimeoutMs, uint32_t writeTimeoutMs) {
  return onDevice(handle, [&](Device& d) { return d.setTimeouts(readTimeoutMs, writeTimeoutMs); });
}

FT_STATUS FT_SetChars(FT_HANDLE handle, uint8_t eventChar, uint8_t eventEnable, uint8_t errorChar,
                      uint8_t errorEnable) {
  return onDevice(handle, [&](Device& d) {
    // Any nonzero enable byte counts as on.
    return d.setChars(eventChar, eventEnable != 0, errorChar, errorEnable != 0);
  });
}

FT_STATUS FT_SetRts(FT_HANDLE handle) {
  return onDevice(handle, [&](Device& d) { return d.setRts(); });
}

FT_STATUS FT_SetLatencyTimer(FT_HANDLE handle, uint8_t latencyMs) {
  return onDevice(handle, [&](Device& d) { return d.setLatencyTimer(latencyMs); });
}

FT_STATUS FT_CreateDeviceInfoList(uint32_t* numDevices) {
  if (numDevices == nullptr) return FT_INVALID_PARAMETER;
  // Must come before the snapshot, or the units of the simulation mode would be missing from the
  // count.
  platform::d2xx::unitsOfSimulationMode();
  return code(Handles::instance().list().createDeviceInfoList(*numDevices));
}

// The value of *numDevices on entry is not read: the caller sizes the array from the last
// FT_CreateDeviceInfoList. If there is no list to give, neither output is written.
FT_STATUS FT_GetDeviceInfoList(FT_Device_Info_Node* list, uint32_t* numDevices) {
  if (list == nullptr || numDevices == nullptr) return FT_INVALID_PARAMETER;
  Handles& handles = Handles::instance();
  std::vector<DeviceInfo> entries;
  const Status status = handles.list().deviceInfoList(entries);
  if (status != Status::Ok) return code(status);
  // The array holds as many entries as the snapshot that FT_CreateDeviceInfoList counted.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DeviceInfo& info = entries[i];
    FT_Device_Info_Node& node = list[i];
    node.Flags = info.flags;
    node.Type = static_cast<uint32_t>(info.type);
    node.ID = info.id();
    node.LocId = info.locationId;
    copyText(node.SerialNumber, sizeof node.SerialNumber, info.serialNumber);
    copyText(node.Description, sizeof node.Description, info.description);
    // Looked up at the time of this call, unlike the other fields, which come from the list entry.
    node.ftHandle = handles.handleAt(info.locationId);
  }
  *numDevices = static_cast<uint32_t>(entries.size());
  return FT_OK;
}

FT_STATUS FT_GetLibraryVersion(uint32_t* version) {
  if (version == nullptr) return FT_INVALID_PARAMETER;
  *version = DeviceList::libraryVersion();
  return FT_OK;
}

FT_STATUS FT_EE_Program(FT_HANDLE handle, FT_Program_Data* data) {
  // Checked ahead of the record, so a bad handle is reported as such even when data is null as
  // well; onDevice looks the handle up again for the call itself.
  if (Handles::instance().find(handle) == nullptr) return FT_INVALID_HANDLE;
  // The signature pair marks a filled-in record: one that is zeroed throughout fails on Signature2
  // and is refused before its other fields are read.
  if (data == nullptr || data->Signature1 != 0x00000000u || data->Signature2 != 0xFFFFFFFFu) {
    return FT_INVALID_PARAMETER;
  }
  if (data->Version != 0) return FT_NOT_SUPPORTED;
  platform::d2xx::EepromIdentity identity;
  identity.vendorId = data->VendorId;
  identity.productId = data->ProductId;
  // textOf copies each text, so the identity does not point into the caller's buffers.
  identity.manufacturer = textOf(data->Manufacturer);
  identity.manufacturerId = textOf(data->ManufacturerId);
  identity.description = textOf(data->Description);
  identity.serialNumber = textOf(data->SerialNumber);
  identity.maxPowerMa = data->MaxPower;
  identity.plugAndPlay = data->PnP != 0;
  identity.selfPowered = data->SelfPowered != 0;
  identity.remoteWakeup = data->RemoteWakeup != 0;
  identity.rev4 = data->Rev4 != 0;
  identity.isoIn = data->IsoIn != 0;
  identity.isoOut = data->IsoOut != 0;
  identity.pullDownInSuspend = data->PullDownEnable != 0;
  identity.serialNumberEnabled = data->SerNumEnable != 0;
  identity.usbVersionEnabled = data->USBVersionEnable != 0;
  identity.usbVersion = data->USBVersion;
  return onDevice(handle, [&](Device& d) { return d.programEeprom(identity); });
}

// The handle stays in the table after the cycle, so it must still be passed to FT_Close to release
// its device object.
FT_STATUS FT_CyclePort(FT_HANDLE handle) {
  return onDevice(handle, [&](Device& d) { return d.cyclePort(); });
}

// Asking for the registry also plugs in the units of the mode, so they precede those the caller
// adds. The registry remains the library's; the caller must not delete it.
FTD2XX_K4_API platform::d2xx::SimulatedUnits* PelmoraxD2xxSimulatedUnits() {
  return &platform::d2xx::unitsOfSimulationMode();
}

FTD2XX_K4_API void PelmoraxD2xxSetTimeSource(platform::TimeSource* source) {
  platform::setTimeSource(source);
}

FTD2XX_K4_API platform::TimeSource* PelmoraxD2xxTimeSource() { return &platform::time(); }

}  // extern "C"
