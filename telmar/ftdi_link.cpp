#include "telmar/ftdi_link.h"

#include <cstring>
#include <vector>

namespace telmar {

namespace {

// Ids of our own choosing under the FTDI vendor id; opening uses only the descriptions.
const std::array<identifiantCentraleUSB, 2> kIdentifiants{{
    {0x0403, 0xDB40, kDescriptionTelmar},
    {0x0403, 0xDB41, kDescriptionTelmarVardo},
}};

int indexIdentifiant = 0;
std::string descriptionCourante;
FT_HANDLE handleLien = nullptr;

constexpr std::size_t kPrefixeTelmar = 12;  // length of "Torva Telmar"

}  // namespace

const std::array<identifiantCentraleUSB, 2>& IdentifiantsCentraleUSB() { return kIdentifiants; }

FT_STATUS OuvreParDescription(const std::string& description) {
  std::vector<char> texte(description.begin(), description.end());
  texte.push_back('\0');
  handleLien = nullptr;
  FT_HANDLE handle = nullptr;
  const FT_STATUS ouverture = FT_OpenEx(texte.data(), FT_OPEN_BY_DESCRIPTION, &handle);
  if (ouverture != FT_OK) return ouverture;
  // A success without a handle opened nothing usable.
  if (handle == nullptr) return FT_DEVICE_NOT_OPENED;
  FT_SetBaudRate(handle, kBaudRateTelmar);
  FT_SetDataCharacteristics(handle, FT_BITS_8, FT_STOP_BITS_1, FT_PARITY_NONE);
  FT_SetTimeouts(handle, kReadTimeoutTelmarMs, kWriteTimeoutTelmarMs);
  FT_Purge(handle, FT_PURGE_RX);
  const FT_STATUS latence = FT_SetLatencyTimer(handle, kLatencyTelmarMs);
  if (latence != FT_OK) {
    // The open is reported as failed: do not leave the device open behind it.
    FT_Close(handle);
    return latence;
  }
  handleLien = handle;
  return latence;
}

int OuvreCentraleUSB() {
  for (int essai = 0; essai < 2; ++essai) {
    descriptionCourante = kIdentifiants[indexIdentifiant].strIdentifiant;
    if (OuvreParDescription(descriptionCourante) == FT_OK) return 0;
    indexIdentifiant = (indexIdentifiant + 1) % 2;
    descriptionCourante.clear();
  }
  return 2;
}

FT_STATUS FermeCentraleUSB() {
  FT_STATUS resultat = 1;
  if (handleLien != nullptr) resultat = FT_Close(handleLien);
  handleLien = nullptr;
  return resultat;
}

int ReconnecteCentraleUSB() {
  FermeCentraleUSB();
  // Any device of the list may be the unit: another one listed before it (a K4 unit, a USB
  // serial adapter) must not keep the unit from being opened again.
  for (const std::string& description : DescriptionsDesPeripheriques()) {
    if (description.compare(0, kPrefixeTelmar, kDescriptionTelmar, kPrefixeTelmar) == 0)
      return OuvreCentraleUSB();
  }
  return 2;
}

std::vector<std::string> DescriptionsDesPeripheriques() {
  std::uint32_t nombre = 0;
  if (FT_CreateDeviceInfoList(&nombre) != FT_OK || nombre == 0) return {};
  std::vector<FT_Device_Info_Node> liste(nombre);
  if (FT_GetDeviceInfoList(liste.data(), &nombre) != FT_OK) return {};
  std::vector<std::string> descriptions;
  for (std::uint32_t k = 0; k < nombre && k < liste.size(); ++k) {
    const char* description = liste[k].Description;
    descriptions.emplace_back(description, strnlen(description, sizeof liste[k].Description));
  }
  return descriptions;
}

std::string DonneDescriptionPremierPeripherique() {
  const std::vector<std::string> descriptions = DescriptionsDesPeripheriques();
  return descriptions.empty() ? std::string() : descriptions.front();
}

FT_HANDLE HandleLienUSB() { return handleLien; }

const std::string& DescriptionCentraleUSB() { return descriptionCourante; }

int IndexIdentifiantCentraleUSB() { return indexIdentifiant; }

void ReinitialiseLienUSB() {
  indexIdentifiant = 0;
  descriptionCourante.clear();
  handleLien = nullptr;
}

}  // namespace telmar
