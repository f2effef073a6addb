#pragma once
// What passes between the QL7 driver and the unit's driver library (the maker's library, or the
// simulator that stands in for it): the calibration block and the signatures of the functions
// that the driver binds by name. Both sides include this header, so they cannot drift apart.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "the calibration block is little-endian and is copied as it is");

// A short text as the library stores it: a length byte, then up to 12 8-bit characters.
using TChaineCourteQL7 = std::uint8_t[13];

// The calibration block that RecupereCalibration fills: 379 bytes, packed, little-endian.
#pragma pack(push, 1)
struct TCalibrageQL7 {
  std::uint8_t Reserved;
  TChaineCourteQL7 NumeroSerie;
  float Ampli_EA[16];       // gain of channel c in calibre k at 4c+k (volts per code)
  float Offset_EA[32];      // offset of input i in calibre k at 4i+k (volts)
  float Offset_EADiff[16];  // differential offset of channel c in calibre k at 4c+k (volts)
  std::uint8_t dummy[64];
  float Ampli_SA[2];  // output gains (codes per volt)
  float Offset_SA[2];  // output offsets (codes)
  double DateEtalonnage;  // date-time as days
  double DateCablage;
  TChaineCourteQL7 NumeroSerieCablage;
};
#pragma pack(pop)

static_assert(sizeof(TCalibrageQL7) == 379);
static_assert(offsetof(TCalibrageQL7, Reserved) == 0);
static_assert(offsetof(TCalibrageQL7, NumeroSerie) == 1);
static_assert(offsetof(TCalibrageQL7, Ampli_EA) == 14);
static_assert(offsetof(TCalibrageQL7, Offset_EA) == 78);
static_assert(offsetof(TCalibrageQL7, Offset_EADiff) == 206);
static_assert(offsetof(TCalibrageQL7, dummy) == 270);
static_assert(offsetof(TCalibrageQL7, Ampli_SA) == 334);
static_assert(offsetof(TCalibrageQL7, Offset_SA) == 342);
static_assert(offsetof(TCalibrageQL7, DateEtalonnage) == 350);
static_assert(offsetof(TCalibrageQL7, DateCablage) == 358);
static_assert(offsetof(TCalibrageQL7, NumeroSerieCablage) == 366);

namespace ql7 {

// File names of the driver libraries: the maker's library, and the simulator that the program
// ships beside itself. The driver tells them apart by the file-name part of the path
// (case-sensitively).
constexpr const char* kNomBibliotheque = "libql7.so";
constexpr const char* kNomBibliothequeSimulateur = "libql7sim.so";

// The text of a short text field. A length byte above 12 (a block that was never filled, or a
// corrupted one) is read as 12: the text never reaches beyond its field.
inline std::string LitChaineCourte(const TChaineCourteQL7& chaine) {
  const std::size_t longueur = chaine[0] <= 12 ? chaine[0] : 12;
  return std::string(reinterpret_cast<const char*>(&chaine[1]), longueur);
}

// Stores at most 12 characters of text; the rest of the field is zeroed.
inline void EcritChaineCourte(TChaineCourteQL7& chaine, const std::string& texte) {
  const std::size_t longueur = texte.size() <= 12 ? texte.size() : 12;
  for (std::size_t i = 0; i < 13; ++i) chaine[i] = 0;
  chaine[0] = static_cast<std::uint8_t>(longueur);
  for (std::size_t i = 0; i < longueur; ++i) chaine[i + 1] = static_cast<std::uint8_t>(texte[i]);
}

// Number of 16-bit words in one FIFO buffer, read or written.
constexpr int kMotsParTamponFifo = 256;

// Signatures of the library functions, bound by name.
using FnReset = void (*)();
using FnPresent = bool (*)();
using FnLireRegistre = std::uint8_t (*)(std::int32_t adresse);
using FnEcrireRegistre = void (*)(std::int32_t adresse, std::int32_t valeur);
using FnEcrireFifo = void (*)(std::uint16_t* tampon, std::int32_t nombre);
using FnRecupereCalibration = void (*)(TCalibrageQL7* calibrage);
using FnLireFifo = std::int32_t (*)(std::uint16_t* tampon);  // a buffer of 256 words
using FnViderFifo = void (*)();
using FnTailleTransfertFifo = std::int32_t (*)(std::int32_t taille);
using FnAfficheInfos = void (*)();

}  // namespace ql7
