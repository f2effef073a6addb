#pragma once
// The USB serial link to the Telmar unit, through the D2XX library (libftd2xx-k4.so).
//
// The unit is opened by its device description, taken from a table of the two models; the link is
// set to 1,250,000 baud, 8 data bits, 1 stop bit, no parity, a 25 ms read time-out, a 1 s write
// time-out and a 2 ms latency timer. The module keeps one link handle, the table entry to try first
// and the description under which the unit was opened last.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d2xx/library/ftd2xx_k4.h"

namespace telmar {

// One entry of the table of device descriptions.
struct identifiantCentraleUSB {
  std::uint32_t dwVID;
  std::uint32_t dwPID;
  // The FTDI device description under which the unit is opened.
  std::string strIdentifiant;
};

// The plain unit (0) and the Vardo variant (1), tried in turn.
const std::array<identifiantCentraleUSB, 2>& IdentifiantsCentraleUSB();

inline constexpr const char* kDescriptionTelmar = "Torva Telmar";
inline constexpr const char* kDescriptionTelmarVardo = "Torva Telmar Vardo";

inline constexpr std::uint32_t kBaudRateTelmar = 1'250'000;
inline constexpr std::uint32_t kReadTimeoutTelmarMs = 25;
inline constexpr std::uint32_t kWriteTimeoutTelmarMs = 1'000;
inline constexpr std::uint8_t kLatencyTelmarMs = 2;

// Opens the device whose description equals the text and sets the link up. Returns the D2XX status:
// that of the open when it fails, else that of the latency setting (the other settings are not
// checked). A device that cannot be set up is closed again.
FT_STATUS OuvreParDescription(const std::string& description);
// Tries the table entries in turn, starting with the one that opened the unit last (or the other
// one after a failure): 0 opened, 2 not opened.
int OuvreCentraleUSB();
// Closes the link: the close's D2XX status, 1 when nothing was open.
FT_STATUS FermeCentraleUSB();
// Closes, then reopens when a device of the machine, wherever it is listed, has a Telmar unit's
// description: 0 reopened, 2 refused or failed.
int ReconnecteCentraleUSB();
// The descriptions of the machine's devices, in list order.
std::vector<std::string> DescriptionsDesPeripheriques();
// Description of the first device of the machine; empty when there is none.
std::string DonneDescriptionPremierPeripherique();

// The link handle (null when closed).
FT_HANDLE HandleLienUSB();
// The description under which the unit was opened; empty after a failed attempt.
const std::string& DescriptionCentraleUSB();
// The table entry that the next open tries first (0 or 1).
int IndexIdentifiantCentraleUSB();

// Back to the state at load (closed, entry 0, no description). Does not close a handle.
void ReinitialiseLienUSB();

}  // namespace telmar
