/* The C interface of libftd2xx-k4.so: the FTDI D2XX calls that the K4 driver binds by name and
 * that the Telmar library links against. Status values, masks and flags are those of the
 * public D2XX interface. */
#ifndef PELMORAX_PLATFORM_D2XX_LIBRARY_FTD2XX_K4_H
#define PELMORAX_PLATFORM_D2XX_LIBRARY_FTD2XX_K4_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(FTD2XX_K4_BUILDING)
#define FTD2XX_K4_API __attribute__((visibility("default")))
#else
#define FTD2XX_K4_API
#endif

typedef void* FT_HANDLE;
typedef uint32_t FT_STATUS;

enum {
  FT_OK = 0,
  FT_INVALID_HANDLE = 1,
  FT_DEVICE_NOT_FOUND = 2,
  FT_DEVICE_NOT_OPENED = 3,
  FT_IO_ERROR = 4,
  FT_INSUFFICIENT_RESOURCES = 5,
  FT_INVALID_PARAMETER = 6,
  FT_INVALID_BAUD_RATE = 7,
  FT_DEVICE_NOT_OPENED_FOR_ERASE = 8,
  FT_DEVICE_NOT_OPENED_FOR_WRITE = 9,
  FT_FAILED_TO_WRITE_DEVICE = 10,
  FT_EEPROM_READ_FAILED = 11,
  FT_EEPROM_WRITE_FAILED = 12,
  FT_EEPROM_ERASE_FAILED = 13,
  FT_EEPROM_NOT_PRESENT = 14,
  FT_EEPROM_NOT_PROGRAMMED = 15,
  FT_INVALID_ARGS = 16,
  FT_NOT_SUPPORTED = 17,
  FT_OTHER_ERROR = 18,
  FT_DEVICE_LIST_NOT_READY = 19
};

/* FT_OpenEx */
#define FT_OPEN_BY_SERIAL_NUMBER 1u
#define FT_OPEN_BY_DESCRIPTION 2u
#define FT_OPEN_BY_LOCATION 4u
/* FT_Purge */
#define FT_PURGE_RX 1u
#define FT_PURGE_TX 2u
/* FT_SetFlowControl */
#define FT_FLOW_NONE 0x0000u
#define FT_FLOW_RTS_CTS 0x0100u
#define FT_FLOW_DTR_DSR 0x0200u
#define FT_FLOW_XON_XOFF 0x0400u
/* FT_SetDataCharacteristics */
#define FT_BITS_8 8u
#define FT_BITS_7 7u
#define FT_STOP_BITS_1 0u
#define FT_STOP_BITS_2 2u
#define FT_PARITY_NONE 0u
#define FT_PARITY_ODD 1u
#define FT_PARITY_EVEN 2u
#define FT_PARITY_MARK 3u
#define FT_PARITY_SPACE 4u
/* Flags of a device-list entry */
#define FT_FLAGS_OPENED 1u
#define FT_FLAGS_HISPEED 2u

/* One entry of the device list. */
typedef struct FT_Device_Info_Node {
  uint32_t Flags;
  uint32_t Type;
  uint32_t ID; /* vendor id << 16 | product id */
  uint32_t LocId;
  char SerialNumber[16];
  char Description[64];
  FT_HANDLE ftHandle; /* the handle of this process on the device, or null */
} FT_Device_Info_Node;

/* The EEPROM programming record, layout version 0 (Version must be 0). */
typedef struct FT_Program_Data {
  uint32_t Signature1; /* 0x00000000 */
  uint32_t Signature2; /* 0xFFFFFFFF */
  uint32_t Version;    /* 0 */
  uint16_t VendorId;
  uint16_t ProductId;
  char* Manufacturer;
  char* ManufacturerId;
  char* Description;
  char* SerialNumber;
  uint16_t MaxPower; /* mA */
  uint16_t PnP;
  uint16_t SelfPowered;
  uint16_t RemoteWakeup;
  uint8_t Rev4;
  uint8_t IsoIn;
  uint8_t IsoOut;
  uint8_t PullDownEnable;
  uint8_t SerNumEnable;
  uint8_t USBVersionEnable;
  uint16_t USBVersion;
} FT_Program_Data;

/* Opens the device at an index of the list. For outside programs: Pelmorax opens its units by
 * description, and a blank board by its location, so that no other device is taken for it. */
FTD2XX_K4_API FT_STATUS FT_Open(int deviceNumber, FT_HANDLE* handle);
/* arg: a zero-terminated text (description, serial number) or, by location, the number. */
FTD2XX_K4_API FT_STATUS FT_OpenEx(void* arg, uint32_t flags, FT_HANDLE* handle);
FTD2XX_K4_API FT_STATUS FT_Close(FT_HANDLE handle);
/* Returns when bytesToRead bytes have come or the read time-out has passed (FT_OK then too);
 * a read time-out of 0 returns at once with what is waiting. */
FTD2XX_K4_API FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, uint32_t bytesToRead,
                                uint32_t* bytesReturned);
FTD2XX_K4_API FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, uint32_t bytesToWrite,
                                 uint32_t* bytesWritten);
FTD2XX_K4_API FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, uint32_t* rxBytes);
FTD2XX_K4_API FT_STATUS FT_Purge(FT_HANDLE handle, uint32_t mask);
FTD2XX_K4_API FT_STATUS FT_SetBaudRate(FT_HANDLE handle, uint32_t baudRate);
FTD2XX_K4_API FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, uint8_t wordLength,
                                                  uint8_t stopBits, uint8_t parity);
FTD2XX_K4_API FT_STATUS FT_SetFlowControl(FT_HANDLE handle, uint16_t flowControl, uint8_t xon,
                                          uint8_t xoff);
FTD2XX_K4_API FT_STATUS FT_SetTimeouts(FT_HANDLE handle, uint32_t readTimeoutMs,
                                       uint32_t writeTimeoutMs);
FTD2XX_K4_API FT_STATUS FT_SetChars(FT_HANDLE handle, uint8_t eventChar, uint8_t eventEnable,
                                    uint8_t errorChar, uint8_t errorEnable);
FTD2XX_K4_API FT_STATUS FT_SetRts(FT_HANDLE handle);
FTD2XX_K4_API FT_STATUS FT_SetLatencyTimer(FT_HANDLE handle, uint8_t latencyMs);
/* Takes a snapshot of the attached devices; FT_GetDeviceInfoList copies it into an array of
 * that many entries (FT_DEVICE_LIST_NOT_READY before the first snapshot). */
FTD2XX_K4_API FT_STATUS FT_CreateDeviceInfoList(uint32_t* numDevices);
FTD2XX_K4_API FT_STATUS FT_GetDeviceInfoList(FT_Device_Info_Node* list, uint32_t* numDevices);
FTD2XX_K4_API FT_STATUS FT_GetLibraryVersion(uint32_t* version);
FTD2XX_K4_API FT_STATUS FT_EE_Program(FT_HANDLE handle, FT_Program_Data* data);
/* The device leaves and comes back; the handle is then only good for FT_Close. */
FTD2XX_K4_API FT_STATUS FT_CyclePort(FT_HANDLE handle);

#ifdef __cplusplus
}
#endif

#endif
