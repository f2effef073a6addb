#pragma once
// The board's parameter block: its serial number, the date of its last calibration and the
// calibration coefficients of its inputs and generator outputs. The board sends and stores it as
// 208 bytes; the library keeps one copy of it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace telmar {

// Slots of an input's coefficients.
enum SlotEntree : int {
  SLOT_CALIBRE_1V = 0,
  SLOT_CALIBRE_10V = 1,
  SLOT_CALIBRE_15V = 2,
  SLOT_CALIBRE_30V = 3,
  SLOT_CAPTEUR_ANALOGIQUE = 4,  // the analog sensor on the same connector
};

// A gain and an offset.
struct TCoefficients {
  float gain = 0.0f;
  float offset = 0.0f;
  bool operator==(const TCoefficients&) const = default;
};

struct TInfoParametrage {
  static constexpr std::size_t kTaille = 208;
  static constexpr std::size_t kTailleTexte = 16;
  static constexpr int kNombreEntrees = 4;
  static constexpr int kNombreSlots = 5;
  static constexpr int kNombreSorties = 2;

  // 8-bit texts, zero-padded. An empty serial number means that the copy must be read again.
  std::array<char, kTailleTexte> NumeroSerie{};
  std::array<char, kTailleTexte> DateCalibration{};
  // Input v (0 to 3), slot k (SlotEntree).
  std::array<std::array<TCoefficients, kNombreSlots>, kNombreEntrees> parametreEntreeCentrale{};
  // Generator outputs 1 and 2 (indices 0 and 1).
  std::array<TCoefficients, kNombreSorties> parametreSortieCentrale{};

  bool operator==(const TInfoParametrage&) const = default;

  // The 208 bytes as the board holds them: the two texts at 0 and 16, then the coefficients as
  // 32-bit IEEE floats, least significant byte first, gain before offset; input v slot k at
  // 32 + 40 v + 8 k, output 1 at 192, output 2 at 200.
  std::string EnOctets() const;
  // The record from 208 bytes (only the first 208 are read; missing ones count as zero).
  static TInfoParametrage DepuisOctets(std::string_view octets);

  // The texts up to their first zero byte.
  std::string TexteNumeroSerie() const;
  std::string TexteDateCalibration() const;
  // Sets a text, cut to 16 bytes.
  void SetNumeroSerie(std::string_view texte);
  void SetDateCalibration(std::string_view texte);
};

// The library's copy of the board's parameter block (empty at load).
TInfoParametrage& InfoParametrageCarte();
void ReinitialiseInfoParametrageCarte();

}  // namespace telmar
