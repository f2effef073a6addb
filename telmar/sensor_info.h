#pragma once
// The records of the smart sensors: the description of a sensor model in one use mode, the two
// 64-byte segments of a sensor's memory, and what the library knows of each sensor connector.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "telmar/telmar_exports.h"

namespace telmar {

// One sensor description, laid out the same way on both sides of the library's interface (see
// telmar/telmar_exports.h): two integers, four text pointers, the range, the calibration flag.
// The texts are zero-terminated UTF-16 owned by the library; they stay valid while it is loaded.
using TInfoCapteur = ::TInfoCapteur;

static_assert(offsetof(TInfoCapteur, str_Reference) == 8);
static_assert(offsetof(TInfoCapteur, valeurMinimale) == 8 + 4 * sizeof(void*));
static_assert(offsetof(TInfoCapteur, valeurMaximale) == 16 + 4 * sizeof(void*));
static_assert(offsetof(TInfoCapteur, b_Etalonnable) == 24 + 4 * sizeof(void*));
static_assert(sizeof(TInfoCapteur) == 32 + 4 * sizeof(void*));

inline constexpr int kNombrePotentiometres = 8;
inline constexpr int kNombreModesCapteur = 4;

// The factory segment (segment "00") as the library keeps it.
struct TSegmentUsine {
  std::uint32_t NumeroSerie = 0;
  std::uint8_t Config_I2C = 0;  // 0: analog sensor, otherwise the I2C type
  std::uint8_t nombrePotentiometre = 0;
  std::uint8_t dummy1 = 0;
  std::uint16_t timer = 0;
  std::uint16_t dummy2 = 0;
  std::array<std::uint8_t, kNombrePotentiometres> potentiometre{};
  std::array<float, kNombreModesCapteur> amplification{};
  std::uint8_t Mode_Acq_Init = 0;  // use mode at power-up
  std::array<float, kNombreModesCapteur> offset{};
};

// The user segment (segment "01") as the library keeps it.
struct TSegmentUtilisateur {
  std::uint16_t timer = 0;
  std::uint16_t dummy2 = 0;
  std::array<std::uint8_t, kNombrePotentiometres> potentiometre{};
  std::array<float, kNombreModesCapteur> amplification{};
  std::uint8_t Flag_Programmation = 0;
  std::array<float, kNombreModesCapteur> offset{};
};

// What the library knows of one sensor connector (all zero at load).
struct TInfoCapteurConnecte {
  TInfoCapteur InfoCapteur{};
  std::string adresseCapteur;  // eight hexadecimal digits
  std::int32_t modeUtilisation = 0;
  TSegmentUtilisateur segmentUtilisateur;
  TSegmentUsine segmentUsine;
  bool bEtalonne = false;  // calibrated since the library was loaded
};

}  // namespace telmar
