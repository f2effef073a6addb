// Calibration elements of the parameter block, and the programming of a blank board's USB chip.
#include "telmar/board_calibration.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "telmar/board_parameters.h"
#include "telmar/channel_numbers.h"
#include "telmar/ftdi_link.h"
#include "telmar/telmar_board.h"
#include "telmar/wire_format.h"

namespace telmar {

namespace {

// Guards the index channel - 16 used on the output coefficients: 16 gives entry 0 and 17 gives
// entry 1, while another channel would fall outside the array.
bool EstSortieCalibrable(int voie) { return voie == 16 || voie == 17; }

// Stricter than SlotCalibre, which sends an unknown calibre to the 10 V slot. A write asks here
// first, so that a calibre of 5, for instance, is refused instead of overwriting the 10 V
// coefficients.
bool CalibreAUnSlot(int calibre) {
  return calibre == 0 || calibre == 1 || calibre == 10 || calibre == 15 || calibre == 30;
}

// Copies a text into a 16-byte field: one byte per character, a zero byte after a shorter text;
// the bytes after the copy keep their value. An empty serial number is sixteen blanks.
void CopieTexteChamp(std::array<char, TInfoParametrage::kTailleTexte>& champ,
                     const std::string& texte) {
  // A text longer than the field is cut: 20 characters keep their first 16.
  const std::size_t n = std::min(texte.size(), champ.size());
  std::copy_n(texte.begin(), n, champ.begin());
  // "ABC" puts its zero at index 3. A text of exactly 16 characters fills the field and has no
  // zero byte, so the field must not be handled as a C string.
  if (n < champ.size()) champ[n] = '\0';
}

// Stops at the first zero byte, or at the end of the field when all sixteen characters are used.
std::string TexteChamp(const std::array<char, TInfoParametrage::kTailleTexte>& champ) {
  const auto fin = std::find(champ.begin(), champ.end(), '\0');
  return std::string(champ.begin(), fin);
}

// The USB chips that present themselves as blank.
std::vector<FT_Device_Info_Node> PuceVierges() {
  // D2XX wants the list built by the first call before the second can copy it. A failure of either
  // call gives an empty list, which ProgrammeFTDIVierge treats like the absence of a blank chip.
  std::uint32_t nombre = 0;
  std::vector<FT_Device_Info_Node> vierges;
  if (FT_CreateDeviceInfoList(&nombre) != FT_OK || nombre == 0) return vierges;
  std::vector<FT_Device_Info_Node> liste(nombre);
  if (FT_GetDeviceInfoList(liste.data(), &nombre) != FT_OK) return vierges;
  // The second call updates the count, so entries it did not fill are dropped before the
  // descriptions are compared.
  liste.resize(std::min<std::size_t>(nombre, liste.size()));
  for (const FT_Device_Info_Node& noeud : liste) {
    // The length is bounded by the size of the array, in case a description fills it without a
    // closing zero.
    const std::string description(noeud.Description,
                                  strnlen(noeud.Description, sizeof noeud.Description));
    if (description == TEtalonnageCarte::kDescriptionVierge) vierges.push_back(noeud);
  }
  return vierges;
}

}  // namespace

int TEtalonnageCarte::SlotCalibre(int calibreVoie) {
  switch (calibreVoie) {
    case 0:
      return SLOT_CAPTEUR_ANALOGIQUE;
    case 1:
      return SLOT_CALIBRE_1V;
    case 10:
      return SLOT_CALIBRE_10V;
    case 15:
      return SLOT_CALIBRE_15V;
    case 30:
      return SLOT_CALIBRE_30V;
    default:
      return SLOT_CALIBRE_10V;
  }
}

int TEtalonnageCarte::LectureValeurElement(int elementALire, int indiceNumeroVoie, int calibreVoie,
                                           std::string& valeurElement) {
  TInfoParametrage& copie = InfoParametrageCarte();
  // The block is fetched from the board only while the copy has no serial number text; later reads
  // are served from memory and include changes that have not been written back.
  if (copie.TexteNumeroSerie().empty() && TCarteTelmar::InitialiseParametreCarte(copie).empty()) {
    return -1;
  }
  const char separateur = SeparateurDecimalLocal();
  switch (elementALire) {
    case kGainEntree:
    case kOffsetEntree: {
      if (!EstEntree(indiceNumeroVoie)) return -2;
      // Reading accepts any calibre: one without a slot of its own, such as 5, shows the 10 V
      // coefficients.
      const TCoefficients& c =
          copie.parametreEntreeCentrale[indiceNumeroVoie][SlotCalibre(calibreVoie)];
      // The local decimal separator is used here and when AffecteValeurElement parses a number, so
      // a text read from one can be handed to the other.
      valeurElement = TexteReel(elementALire == kGainEntree ? c.gain : c.offset, separateur);
      return 0;
    }
    case kNumeroSerie:
      valeurElement = TexteChamp(copie.NumeroSerie);
      return 0;
    case kDateCalibration:
      valeurElement = TexteChamp(copie.DateCalibration);
      return 0;
    case kGainSortie:
    case kOffsetSortie: {
      if (!EstSortieCalibrable(indiceNumeroVoie)) return -2;
      const TCoefficients& c = copie.parametreSortieCentrale[indiceNumeroVoie - 16];
      valeurElement = TexteReel(elementALire == kGainSortie ? c.gain : c.offset, separateur);
      return 0;
    }
    default:
      return 0;
  }
}

// Only the copy in memory changes; the board keeps its former values until CalibreEntree sends the
// block. Several elements can therefore be changed and then written together.
int TEtalonnageCarte::AffecteValeurElement(const std::string& valeurElement, int elementAEcrire,
                                           int indiceNumeroVoie, int calibreVoie) {
  TInfoParametrage& copie = InfoParametrageCarte();
  const char separateur = SeparateurDecimalLocal();
  switch (elementAEcrire) {
    case kGainEntree:
    case kOffsetEntree: {
      if (!EstEntree(indiceNumeroVoie)) return -2;
      if (!CalibreAUnSlot(calibreVoie)) return -3;
      // The number is parsed before the coefficient is touched, which is what keeps the copy
      // intact when the text is refused.
      const std::optional<double> valeur = LitReel(valeurElement, separateur);
      if (!valeur) return -4;
      // The coefficient is stored as a float, so the text read back can differ from the text given
      // in its last digits.
      TCoefficients& c = copie.parametreEntreeCentrale[indiceNumeroVoie][SlotCalibre(calibreVoie)];
      (elementAEcrire == kGainEntree ? c.gain : c.offset) = static_cast<float>(*valeur);
      return 0;
    }
    case kNumeroSerie:
      if (valeurElement.empty()) {
        // All sixteen bytes become blanks with no zero byte, so the text read back is sixteen
        // blanks. CopieTexteChamp would put a zero first and give an empty text.
        copie.NumeroSerie.fill(' ');
      } else {
        CopieTexteChamp(copie.NumeroSerie, valeurElement);
      }
      return 0;
    case kDateCalibration:
      CopieTexteChamp(copie.DateCalibration, valeurElement);
      return 0;
    case kGainSortie:
    case kOffsetSortie: {
      if (!EstSortieCalibrable(indiceNumeroVoie)) return -2;
      const std::optional<double> valeur = LitReel(valeurElement, separateur);
      if (!valeur) return -4;
      TCoefficients& c = copie.parametreSortieCentrale[indiceNumeroVoie - 16];
      (elementAEcrire == kGainSortie ? c.gain : c.offset) = static_cast<float>(*valeur);
      return 0;
    }
    default:
      return 0;
  }
}

// Sends the whole block, with the output coefficients, serial number and date as well as the
// inputs. EcritParametreCarte compares the board's echo and makes up to five tries.
void TEtalonnageCarte::CalibreEntree() {
  TCarteTelmar::EcritParametreCarte(InfoParametrageCarte());
}

int TEtalonnageCarte::ProgrammeFTDIVierge(const std::string& strTypeCentrale,
                                          std::string& message) {
  message.clear();
  // Only the first character counts, and it must be a capital B; an empty text selects the plain
  // unit, entry 0.
  const bool vardo = !strTypeCentrale.empty() && strTypeCentrale.front() == 'B';
  const identifiantCentraleUSB& identite = IdentifiantsCentraleUSB()[vardo ? 1 : 0];

  // Only a chip that is certainly the new board is programmed: exactly one blank chip, opened by
  // its location. Any other FTDI device of the machine keeps its identity.
  const std::vector<FT_Device_Info_Node> vierges = PuceVierges();
  // The count is tested first in the condition below, so front() is never called on an empty list.
  FT_HANDLE handle = nullptr;
  if (vierges.size() != 1 ||
      FT_OpenEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(vierges.front().LocId)),
                FT_OPEN_BY_LOCATION, &handle) != FT_OK ||
      handle == nullptr) {
    message = kErreurAcces;
    return -1;
  }

  // The D2XX structure holds plain char pointers, so these strings must stay alive and unchanged
  // until FT_EE_Program returns.
  std::string fabricant = "Dovantrix";
  std::string idFabricant = "00";
  std::string description = identite.strIdentifiant;
  std::string numeroSerie = "00000001";
  // Value initialisation zeroes the members that are not assigned below.
  FT_Program_Data donnees{};
  // D2XX checks these two signature values to recognise a valid structure; they are not settings
  // of the chip.
  donnees.Signature1 = 0x00000000u;
  donnees.Signature2 = 0xFFFFFFFFu;
  donnees.Version = 0;
  donnees.VendorId = static_cast<std::uint16_t>(identite.dwVID);
  donnees.ProductId = static_cast<std::uint16_t>(identite.dwPID);
  donnees.Manufacturer = fabricant.data();
  donnees.ManufacturerId = idFabricant.data();
  donnees.Description = description.data();
  donnees.SerialNumber = numeroSerie.data();
  // In milliamps. With SelfPowered at 0 the chip declares that it draws its power from the bus.
  donnees.MaxPower = 500;
  donnees.PnP = 1;
  donnees.SelfPowered = 0;
  donnees.RemoteWakeup = 0;
  donnees.Rev4 = 1;
  donnees.IsoIn = 0;
  donnees.IsoOut = 0;
  donnees.PullDownEnable = 1;
  donnees.SerNumEnable = 1;
  donnees.USBVersionEnable = 1;
  donnees.USBVersion = 0x0110;

  const FT_STATUS programmation = FT_EE_Program(handle, &donnees);
  if (programmation != FT_OK) {
    FT_Close(handle);
    message = kErreurProgrammation;
    return -2;
  }
  // The chip leaves and comes back under its new description.
  FT_CyclePort(handle);
  // The port cycle needs the open handle, so the handle is closed only after it.
  FT_Close(handle);
  return 0;
}

}  // namespace telmar
