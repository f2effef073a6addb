/*
 * Reaches FTDI units over USB through libftdi and libusb. Listing and opening each create a
 * context and enumerate the bus; opening then moves its context into a LibftdiDevice, which owns
 * it from there on. The backend keeps the locations of open handles in a set behind a mutex:
 * handles enter and remove themselves, listing turns the entries into flags, and opening refuses a
 * location already there. Received bytes pass from fetch() through the handle's queue to take().
 * After a successful cyclePort() a handle answers IoError to everything but info().
 */
#include "platform/d2xx/libftdi_backend.h"

#include <ftdi.h>
#include <libusb.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/time_seam.h"

namespace platform::d2xx {

namespace {

// libftdi's own timeout of one bulk transfer when the caller gives none.
constexpr int kDefaultUsbTimeoutMs = 5000;

// The release number in the USB descriptor tells the chip families apart. A number not listed
// gives Unknown, which also leaves the high-speed flag off.
ChipType chipTypeOf(std::uint16_t bcdDevice) {
  switch (bcdDevice) {
    case 0x0200:
      return ChipType::AM;
    case 0x0400:
      return ChipType::BM;
    case 0x0500:
      return ChipType::Chip2232C;
    case 0x0600:
      return ChipType::Chip232R;
    case 0x0700:
      return ChipType::Chip2232H;
    case 0x0800:
      return ChipType::Chip4232H;
    case 0x0900:
      return ChipType::Chip232H;
    case 0x1000:
      return ChipType::XSeries;
    default:
      return ChipType::Unknown;
  }
}

bool isHighSpeed(ChipType type) {
  return type == ChipType::Chip2232H || type == ChipType::Chip4232H || type == ChipType::Chip232H;
}

// Owns a libftdi context.
struct ContextDeleter {
  void operator()(ftdi_context* context) const { ftdi_free(context); }
};
using Context = std::unique_ptr<ftdi_context, ContextDeleter>;

// The FTDI devices of one USB enumeration, each with its list entry; keeps libusb's list
// (and so the device references) alive while it lives.
class Enumeration {
 public:
  explicit Enumeration(ftdi_context* context) {
    // Without a context the enumeration stays empty, so devices() gives an empty list and open()
    // answers DeviceNotFound.
    if (context == nullptr) return;
    // A negative count is a libusb error; the loop then does not run and the result is empty.
    const ssize_t count = libusb_get_device_list(context->usb_ctx, &list_);
    for (ssize_t i = 0; i < count; ++i) {
      libusb_device* dev = list_[i];
      libusb_device_descriptor descriptor{};
      if (libusb_get_device_descriptor(dev, &descriptor) != 0) continue;
      if (!LibftdiBackend::looksFor(descriptor.idVendor, descriptor.idProduct)) continue;
      DeviceInfo info;
      info.vendorId = descriptor.idVendor;
      info.productId = descriptor.idProduct;
      info.type = chipTypeOf(descriptor.bcdDevice);
      if (isHighSpeed(info.type)) info.flags |= kFlagHighSpeed;
      // Bus number above, device address in the low 8 bits: bus 1, address 5 gives 0x0105. The
      // address is assigned when the unit enumerates, so the location can change once it is
      // plugged in again.
      info.locationId =
          (std::uint32_t{libusb_get_bus_number(dev)} << 8) | libusb_get_device_address(dev);
      // The texts need the device opened for a moment; without access they stay empty.
      char description[64] = {};
      char serial[16] = {};
      // A unit whose texts cannot be read is still listed, so it can be found by index or location
      // though not by text.
      if (ftdi_usb_get_strings2(context, dev, nullptr, 0, description, sizeof description, serial,
                                sizeof serial) == 0) {
        info.description = description;
        info.serialNumber = serial;
      }
      // Both vectors grow together, so one index names the same unit in each.
      devices_.push_back(dev);
      infos_.push_back(std::move(info));
    }
  }
  ~Enumeration() {
    // The 1 also drops the list's references to the devices. Pointers from device() are therefore
    // good only while the enumeration lives; an opened handle holds a reference of its own.
    if (list_ != nullptr) libusb_free_device_list(list_, 1);
  }
  // A copy would free the same list twice.
  Enumeration(const Enumeration&) = delete;
  Enumeration& operator=(const Enumeration&) = delete;

  const std::vector<DeviceInfo>& infos() const { return infos_; }
  // The index is not checked here: the caller compares it with the size of infos() first.
  libusb_device* device(std::size_t index) const { return devices_[index]; }

 private:
  libusb_device** list_ = nullptr;
  std::vector<libusb_device*> devices_;
  std::vector<DeviceInfo> infos_;
};

// An open handle on a USB device. libftdi has no receive queue that can be asked for its
// length, so the handle keeps its own: what the chip sent and the host has not read yet.
class LibftdiDevice final : public Device {
 public:
  // Expects a context on which the unit is already open. The handle keeps a reference to the
  // backend, which must outlive it. The handle has no lock, so calls on one handle must not
  // overlap.
  LibftdiDevice(LibftdiBackend& backend, Context context, DeviceInfo info)
      : backend_(backend), context_(std::move(context)), info_(std::move(info)) {
    backend_.markOpened(info_.locationId, true);
  }

  ~LibftdiDevice() override {
    // After cyclePort() the USB device is closed already and only the registration is left to
    // undo. The context is freed after this body, when the members are destroyed.
    if (!cycled_) ftdi_usb_close(context_.get());
    backend_.markOpened(info_.locationId, false);
  }

  Status read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& returned) override {
    returned = 0;
    if (cycled_) return Status::IoError;
    if (count == 0) return Status::Ok;
    if (buffer == nullptr) return Status::InvalidParameter;
    // The clock starts once for the whole read, not anew for each round.
    const std::int64_t start = platform::GetTickCount();
    for (;;) {
      // Queued bytes go out first. With 3 queued, 10 asked and a time-out of 0, this takes 3, a
      // fetch that brings 4 makes it 7, and the read ends with Ok.
      returned += take(buffer + returned, count - returned);
      if (returned == count) return Status::Ok;
      const Status fetched = fetch(count - returned);
      // On a failure returned still counts the bytes copied so far, which have left the queue.
      if (fetched != Status::Ok) return fetched;
      returned += take(buffer + returned, count - returned);
      if (returned == count) return Status::Ok;
      const std::uint32_t limit = settings_.readTimeoutMs;
      // The time is tested after the fetch, so even a time-out of 0 makes one attempt at the chip.
      if (limit == 0 || platform::GetTickCount() - start >= limit) return Status::Ok;
      platform::Sleep(1);
    }
  }

  Status write(const std::uint8_t* buffer, std::uint32_t count, std::uint32_t& written) override {
    written = 0;
    if (cycled_) return Status::IoError;
    if (count == 0) return Status::Ok;
    if (buffer == nullptr) return Status::InvalidParameter;
    // libusb takes a time-out of 0 as waiting without limit, so a setting of 0 is replaced by the
    // default of 5000 ms.
    context_->usb_write_timeout = settings_.writeTimeoutMs != 0
                                      ? static_cast<int>(settings_.writeTimeoutMs)
                                      : kDefaultUsbTimeoutMs;
    const int n = ftdi_write_data(context_.get(), buffer, static_cast<int>(count));
    if (n < 0) return Status::IoError;
    written = static_cast<std::uint32_t>(n);
    return Status::Ok;
  }

  Status queueStatus(std::uint32_t& waiting) override {
    waiting = 0;
    if (cycled_) return Status::IoError;
    // Counting means moving up to one chunk from the chip into the queue. The bytes are not lost,
    // as read() begins with the queue, and repeated calls without a read let the queue grow past
    // one chunk.
    const Status fetched = fetch(kChunk);
    if (fetched != Status::Ok) return fetched;
    waiting = static_cast<std::uint32_t>(received_.size());
    return Status::Ok;
  }

  Status purge(std::uint32_t mask) override {
    if (cycled_) return Status::IoError;
    // Unknown bits are refused before a buffer is touched; a mask of 0 does nothing and answers
    // Ok.
    if ((mask & ~(kPurgeReceive | kPurgeTransmit)) != 0) return Status::InvalidParameter;
    if ((mask & kPurgeReceive) != 0) {
      // Received data can sit both in this queue and on the libftdi side. Flushing only the latter
      // would let read() hand out old bytes.
      received_.clear();
      if (ftdi_tciflush(context_.get()) < 0) return Status::IoError;
    }
    if ((mask & kPurgeTransmit) != 0 && ftdi_tcoflush(context_.get()) < 0) {
      return Status::IoError;
    }
    return Status::Ok;
  }

  Status setBaudRate(std::uint32_t baudRate) override {
    if (cycled_) return Status::IoError;
    if (baudRate == 0 || baudRate > 12'000'000) return Status::InvalidBaudRate;
    const int r = ftdi_set_baudrate(context_.get(), static_cast<int>(baudRate));
    // libftdi answers -1 for a rate it cannot produce closely enough; its other negative results
    // mean that the request to the chip failed.
    if (r == -1) return Status::InvalidBaudRate;
    if (r < 0) return Status::IoError;
    // A setting is recorded only after the chip has accepted it. The other setters that talk to
    // the chip keep this order, so a refused call leaves settings_ as it was.
    settings_.baudRate = baudRate;
    return Status::Ok;
  }

  Status setDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits,
                                std::uint8_t parity) override {
    if (cycled_) return Status::IoError;
    if ((wordLength != kBits7 && wordLength != kBits8) ||
        (stopBits != kStopBits1 && stopBits != kStopBits2) || parity > kParitySpace) {
      return Status::InvalidParameter;
    }
    // The parity is carried over by number, so the kParity constants must be numbered like
    // ftdi_parity_type. The check above bounds the value.
    const int r = ftdi_set_line_property(context_.get(), wordLength == kBits7 ? BITS_7 : BITS_8,
                                         stopBits == kStopBits2 ? STOP_BIT_2 : STOP_BIT_1,
                                         static_cast<ftdi_parity_type>(parity));
    if (r < 0) return Status::IoError;
    settings_.wordLength = wordLength;
    settings_.stopBits = stopBits;
    settings_.parity = parity;
    return Status::Ok;
  }

  Status setFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) override {
    if (cycled_) return Status::IoError;
    int r = 0;
    switch (mode) {
      case kFlowNone:
        r = ftdi_setflowctrl(context_.get(), SIO_DISABLE_FLOW_CTRL);
        break;
      case kFlowRtsCts:
        r = ftdi_setflowctrl(context_.get(), SIO_RTS_CTS_HS);
        break;
      case kFlowDtrDsr:
        r = ftdi_setflowctrl(context_.get(), SIO_DTR_DSR_HS);
        break;
      case kFlowXonXoff:
        r = ftdi_setflowctrl_xonxoff(context_.get(), xon, xoff);
        break;
      default:
        return Status::InvalidParameter;
    }
    if (r < 0) return Status::IoError;
    settings_.flowControl = mode;
    // Both characters are recorded for each accepted mode, although only kFlowXonXoff sends them
    // to the chip.
    settings_.xon = xon;
    settings_.xoff = xoff;
    return Status::Ok;
  }

  Status setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    if (cycled_) return Status::IoError;
    // Nothing is sent to the chip: read(), fetch() and write() pick these values up the next time
    // they run.
    settings_.readTimeoutMs = readMs;
    settings_.writeTimeoutMs = writeMs;
    return Status::Ok;
  }

  Status setChars(std::uint8_t eventChar, bool eventEnabled, std::uint8_t errorChar,
                  bool errorEnabled) override {
    if (cycled_) return Status::IoError;
    if (ftdi_set_event_char(context_.get(), eventChar, eventEnabled ? 1 : 0) < 0 ||
        ftdi_set_error_char(context_.get(), errorChar, errorEnabled ? 1 : 0) < 0) {
      return Status::IoError;
    }
    settings_.eventChar = eventChar;
    settings_.eventCharEnabled = eventEnabled;
    settings_.errorChar = errorChar;
    settings_.errorCharEnabled = errorEnabled;
    return Status::Ok;
  }

  Status setRts() override {
    if (cycled_) return Status::IoError;
    if (ftdi_setrts(context_.get(), 1) < 0) return Status::IoError;
    settings_.rts = true;
    return Status::Ok;
  }

  Status setLatencyTimer(std::uint8_t ms) override {
    if (cycled_) return Status::IoError;
    // The chip's latency timer runs from 1 to 255 ms; the type takes care of the upper end.
    if (ms == 0) return Status::InvalidParameter;
    if (ftdi_set_latency_timer(context_.get(), ms) < 0) return Status::IoError;
    settings_.latencyMs = ms;
    return Status::Ok;
  }

  Status programEeprom(const EepromIdentity& identity) override {
    if (cycled_) return Status::IoError;
    ftdi_context* c = context_.get();
    // libftdi takes the texts as writable strings.
    std::string manufacturer = identity.manufacturer;
    std::string description = identity.description;
    std::string serial = identity.serialNumber;
    // This fills libftdi's EEPROM record in memory with defaults, so it must come before the loop
    // that sets single values, which it would otherwise overwrite.
    if (ftdi_eeprom_initdefaults(c, manufacturer.data(), description.data(), serial.data()) < 0) {
      return Status::EepromWriteFailed;
    }
    const std::pair<ftdi_eeprom_value, int> values[] = {
        {VENDOR_ID, identity.vendorId},
        {PRODUCT_ID, identity.productId},
        {MAX_POWER, identity.maxPowerMa},
        {SELF_POWERED, identity.selfPowered ? 1 : 0},
        {REMOTE_WAKEUP, identity.remoteWakeup ? 1 : 0},
        {IN_IS_ISOCHRONOUS, identity.isoIn ? 1 : 0},
        {OUT_IS_ISOCHRONOUS, identity.isoOut ? 1 : 0},
        {SUSPEND_PULL_DOWNS, identity.pullDownInSuspend ? 1 : 0},
        {USE_SERIAL, identity.serialNumberEnabled ? 1 : 0},
        {USE_USB_VERSION, identity.usbVersionEnabled ? 1 : 0},
        {USB_VERSION, identity.usbVersion},
    };
    for (const auto& [name, value] : values) {
      if (ftdi_set_eeprom_value(c, name, value) < 0) return Status::EepromWriteFailed;
    }
    // The build turns the record into the binary image that the write then sends. A failure before
    // the write leaves the EEPROM unchanged.
    if (ftdi_eeprom_build(c) < 0 || ftdi_write_eeprom(c) < 0) return Status::EepromWriteFailed;
    return Status::Ok;
  }

  Status cyclePort() override {
    if (cycled_) return Status::IoError;
    const int r = libusb_reset_device(context_->usb_dev);
    // A device that re-enumerates under a new identity is "not found" at the end of the reset.
    if (r != 0 && r != LIBUSB_ERROR_NOT_FOUND) return Status::IoError;
    // The old USB handle does not lead to the unit that comes back, so it is closed now, and
    // cycled_ keeps the destructor from closing it again. The location stays marked as opened
    // until the handle is destroyed.
    ftdi_usb_close(context_.get());
    cycled_ = true;
    return Status::Ok;
  }

  DeviceInfo info() const override {
    DeviceInfo info = info_;
    // The entry was taken before the unit was opened, so the flag is added to the copy.
    info.flags |= kFlagOpened;
    return info;
  }

 private:
  static constexpr std::uint32_t kChunk = 4096;

  // One USB read of what the chip holds (it answers within its latency time).
  Status fetch(std::uint32_t atMost) {
    std::uint8_t chunk[kChunk];
    // The floor of twice the latency gives the chip time to send a partly filled packet; the cap
    // of 100 ms brings read() back to its clock. At latency 16, a read time-out of 0 gives 32 ms
    // and one of 500 gives 100 ms.
    context_->usb_read_timeout = static_cast<int>(std::max<std::uint32_t>(
        settings_.latencyMs * 2u, std::min<std::uint32_t>(settings_.readTimeoutMs, 100u)));
    // At most one chunk is asked for, so longer reads take several rounds of read(). A result of 0
    // is no error: nothing had arrived.
    const int n = ftdi_read_data(context_.get(), chunk, static_cast<int>(std::min(atMost, kChunk)));
    if (n < 0) return Status::IoError;
    received_.insert(received_.end(), chunk, chunk + n);
    return Status::Ok;
  }

  // Hands out the oldest bytes first and removes them from the queue. It gives fewer than count,
  // possibly 0, when the queue is shorter; the buffer needs room for count.
  std::uint32_t take(std::uint8_t* buffer, std::uint32_t count) {
    const std::uint32_t n =
        static_cast<std::uint32_t>(std::min<std::size_t>(count, received_.size()));
    std::copy_n(received_.begin(), n, buffer);
    received_.erase(received_.begin(), received_.begin() + n);
    return n;
  }

  LibftdiBackend& backend_;
  Context context_;
  DeviceInfo info_;
  LineSettings settings_;
  std::deque<std::uint8_t> received_;
  bool cycled_ = false;
};

}  // namespace

// Only the vendor id counts, since programEeprom() can give a unit another product id. A unit
// programmed with a different vendor id no longer appears in the list.
bool LibftdiBackend::looksFor(std::uint16_t vendorId, std::uint16_t /*productId*/) {
  return vendorId == kFtdiVendorId;
}

LibftdiBackend& LibftdiBackend::instance() {
  static LibftdiBackend backend;
  return backend;
}

std::vector<DeviceInfo> LibftdiBackend::devices() {
  Context context(ftdi_new());
  // Declared after the context and so destroyed before it: the device list must be freed while its
  // libusb context still exists.
  Enumeration found(context.get());
  std::vector<DeviceInfo> list = found.infos();
  for (DeviceInfo& info : list) {
    // The set knows only the handles of this backend; a unit held by another program is not
    // flagged.
    if (isOpened(info.locationId)) info.flags |= kFlagOpened;
  }
  return list;
}

Status LibftdiBackend::open(std::size_t index, std::unique_ptr<Device>& device) {
  device.reset();
  // The handle keeps the context that enumerated its device: libusb ties the two.
  Context context(ftdi_new());
  DeviceInfo info;
  {
    // The inner block frees the device list before the context moves into the handle, so the entry
    // is copied out to info first.
    Enumeration found(context.get());
    if (index >= found.infos().size()) return Status::DeviceNotFound;
    info = found.infos()[index];
    if (isOpened(info.locationId)) return Status::DeviceNotOpened;
    // The kernel's ftdi_sio driver holds the unit as a serial port: it is detached while the
    // handle is open and attached again when it closes (the user needs write access to the
    // device node, which the udev rule of packaging/udev gives).
    context->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
    // On failure the context is freed on return and the location has not been marked, so a later
    // attempt can succeed.
    if (ftdi_usb_open_dev(context.get(), found.device(index)) < 0) return Status::DeviceNotOpened;
  }
  device = std::make_unique<LibftdiDevice>(*this, std::move(context), std::move(info));
  return Status::Ok;
}

void LibftdiBackend::markOpened(std::uint32_t locationId, bool opened) {
  // Handles may be opened and closed on different threads. The lock covers the set only, and no
  // USB call is made under it.
  std::lock_guard lock(mutex_);
  if (opened) {
    opened_.insert(locationId);
  } else {
    opened_.erase(locationId);
  }
}

bool LibftdiBackend::isOpened(std::uint32_t locationId) const {
  std::lock_guard lock(mutex_);
  return opened_.count(locationId) != 0;
}

}  // namespace platform::d2xx
