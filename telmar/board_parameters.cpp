/*
 * Converts the board's parameter block between its byte image and a record, and owns the library's
 * single copy of it. EnOctets and DepuisOctets walk the same layout in opposite directions,
 * through shared position constants and paired float helpers, so a layout change must reach both.
 * InfoParametrageCarte hands out a reference, so a caller's writes change the shared copy itself.
 */
#include "telmar/board_parameters.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace telmar {

namespace {

constexpr std::size_t kDebutEntrees = 32;
// The input blocks take 4 x 5 x 8 = 160 bytes from position 32, so the outputs start at 192 and
// their 16 bytes end at kTaille.
constexpr std::size_t kDebutSorties = 192;
constexpr std::size_t kTailleCoefficients = 8;
constexpr std::size_t kTailleEntree = TInfoParametrage::kNombreSlots * kTailleCoefficients;

void EcritFlottant(std::string& octets, std::size_t position, float valeur) {
  const auto bits = std::bit_cast<std::uint32_t>(valeur);
  for (std::size_t i = 0; i < 4; ++i) {
    octets[position + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

float LitFlottant(std::string_view octets, std::size_t position) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Without the uint8_t cast, a signed char 0x80 would widen to 0xFFFFFF80 and overwrite the
    // bits of the higher bytes.
    bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(octets[position + i])) << (8 * i);
  }
  return std::bit_cast<float>(bits);
}

void EcritCoefficients(std::string& octets, std::size_t position, const TCoefficients& c) {
  EcritFlottant(octets, position, c.gain);
  EcritFlottant(octets, position + 4, c.offset);
}

TCoefficients LitCoefficients(std::string_view octets, std::size_t position) {
  return {LitFlottant(octets, position), LitFlottant(octets, position + 4)};
}

std::string Texte(const std::array<char, TInfoParametrage::kTailleTexte>& champ) {
  // A 16-character text fills the field and leaves no zero byte, so the search for the end must
  // stop at the field's size.
  return std::string(champ.data(), strnlen(champ.data(), champ.size()));
}

void SetTexte(std::array<char, TInfoParametrage::kTailleTexte>& champ, std::string_view texte) {
  // Clearing first removes the tail of a longer earlier text, which Texte would otherwise return
  // after the new one.
  champ.fill('\0');
  std::copy_n(texte.begin(), std::min(texte.size(), champ.size()), champ.begin());
}

TInfoParametrage infoParametrageCarte;

}  // namespace

std::string TInfoParametrage::EnOctets() const {
  std::string octets(kTaille, '\0');
  std::copy(NumeroSerie.begin(), NumeroSerie.end(), octets.begin());
  std::copy(DateCalibration.begin(), DateCalibration.end(), octets.begin() + kTailleTexte);
  for (int v = 0; v < kNombreEntrees; ++v) {
    for (int k = 0; k < kNombreSlots; ++k) {
      EcritCoefficients(octets, kDebutEntrees + kTailleEntree * v + kTailleCoefficients * k,
                        parametreEntreeCentrale[v][k]);
    }
  }
  for (int s = 0; s < kNombreSorties; ++s) {
    EcritCoefficients(octets, kDebutSorties + kTailleCoefficients * s, parametreSortieCentrale[s]);
  }
  return octets;
}

TInfoParametrage TInfoParametrage::DepuisOctets(std::string_view octets) {
  std::string complet(octets.substr(0, kTaille));
  // Padding lets the fixed positions below be read without bounds checks, even when the input is
  // empty.
  complet.resize(kTaille, '\0');
  TInfoParametrage info;
  std::copy_n(complet.begin(), kTailleTexte, info.NumeroSerie.begin());
  std::copy_n(complet.begin() + kTailleTexte, kTailleTexte, info.DateCalibration.begin());
  for (int v = 0; v < kNombreEntrees; ++v) {
    for (int k = 0; k < kNombreSlots; ++k) {
      info.parametreEntreeCentrale[v][k] =
          LitCoefficients(complet, kDebutEntrees + kTailleEntree * v + kTailleCoefficients * k);
    }
  }
  for (int s = 0; s < kNombreSorties; ++s) {
    info.parametreSortieCentrale[s] =
        LitCoefficients(complet, kDebutSorties + kTailleCoefficients * s);
  }
  return info;
}

std::string TInfoParametrage::TexteNumeroSerie() const { return Texte(NumeroSerie); }
std::string TInfoParametrage::TexteDateCalibration() const { return Texte(DateCalibration); }
void TInfoParametrage::SetNumeroSerie(std::string_view texte) { SetTexte(NumeroSerie, texte); }
void TInfoParametrage::SetDateCalibration(std::string_view texte) {
  SetTexte(DateCalibration, texte);
}

TInfoParametrage& InfoParametrageCarte() { return infoParametrageCarte; }

// Clearing the serial number also makes the next sensor conversion reload the block.
void ReinitialiseInfoParametrageCarte() { infoParametrageCarte = TInfoParametrage{}; }

}  // namespace telmar
