#pragma once
// Status codes and option values of the FTDI-style device interface. The numbers are those of
// the public D2XX interface, so that the C library can hand them out unchanged.
#include <cstdint>

namespace platform::d2xx {

enum class Status : std::uint32_t {
  Ok = 0,
  InvalidHandle = 1,
  DeviceNotFound = 2,
  DeviceNotOpened = 3,
  IoError = 4,
  InsufficientResources = 5,
  InvalidParameter = 6,
  InvalidBaudRate = 7,
  DeviceNotOpenedForErase = 8,
  DeviceNotOpenedForWrite = 9,
  FailedToWriteDevice = 10,
  EepromReadFailed = 11,
  EepromWriteFailed = 12,
  EepromEraseFailed = 13,
  EepromNotPresent = 14,
  EepromNotProgrammed = 15,
  InvalidArgs = 16,
  NotSupported = 17,
  OtherError = 18,
  DeviceListNotReady = 19,
};

// How FT_OpenEx reads its first argument.
enum class OpenBy : std::uint32_t { SerialNumber = 1, Description = 2, Location = 4 };

// FT_Purge masks.
inline constexpr std::uint32_t kPurgeReceive = 1;
inline constexpr std::uint32_t kPurgeTransmit = 2;

// FT_SetFlowControl modes.
inline constexpr std::uint16_t kFlowNone = 0x0000;
inline constexpr std::uint16_t kFlowRtsCts = 0x0100;
inline constexpr std::uint16_t kFlowDtrDsr = 0x0200;
inline constexpr std::uint16_t kFlowXonXoff = 0x0400;

// FT_SetDataCharacteristics values.
inline constexpr std::uint8_t kBits7 = 7;
inline constexpr std::uint8_t kBits8 = 8;
inline constexpr std::uint8_t kStopBits1 = 0;
inline constexpr std::uint8_t kStopBits2 = 2;
inline constexpr std::uint8_t kParityNone = 0;
inline constexpr std::uint8_t kParityOdd = 1;
inline constexpr std::uint8_t kParityEven = 2;
inline constexpr std::uint8_t kParityMark = 3;
inline constexpr std::uint8_t kParitySpace = 4;

// Flags of a device-list entry.
inline constexpr std::uint32_t kFlagOpened = 1;
inline constexpr std::uint32_t kFlagHighSpeed = 2;

// Chip types of a device-list entry.
enum class ChipType : std::uint32_t {
  BM = 0,
  AM = 1,
  Chip100AX = 2,
  Unknown = 3,
  Chip2232C = 4,
  Chip232R = 5,
  Chip2232H = 6,
  Chip4232H = 7,
  Chip232H = 8,
  XSeries = 9,
};

// The version this layer reports through FT_GetLibraryVersion: 0x00MMmmpp.
inline constexpr std::uint32_t kLibraryVersion = 0x00010000;

}  // namespace platform::d2xx
