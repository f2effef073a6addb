#include "devices/ql7/simulator/simulated_calibration.h"

#include <algorithm>
#include <cmath>

#include "platform/numerics.h"

namespace ql7sim {

namespace {
constexpr double kCalibres[4] = {10.0, 5.0, 1.0, 0.2};
}  // namespace

TCalibrageQL7 CalibrageSimule() {
  TCalibrageQL7 c{};
  ql7::EcritChaineCourte(c.NumeroSerie, "QLSIMUL");
  ql7::EcritChaineCourte(c.NumeroSerieCablage, "QLSIMUL-0001");
  for (int canal = 0; canal < 4; ++canal) {
    for (int k = 0; k < 4; ++k) {
      // Nominal step of the calibre (2R / 4096), off by a few parts in ten thousand.
      const double nominal = 2.0 * kCalibres[k] / 4096.0;
      const double gain = nominal * (1.0 + 0.0004 * (canal + 1) - 0.0002 * k);
      c.Ampli_EA[4 * canal + k] = static_cast<float>(gain);
      // Mid-scale code 2048 is 0 V, give or take one code.
      c.Offset_EADiff[4 * canal + k] =
          static_cast<float>(-2048.0 * gain + gain * ((canal * 5 + k) % 3 - 1));
    }
  }
  for (int entree = 0; entree < 8; ++entree) {
    for (int k = 0; k < 4; ++k) {
      const double gain = c.Ampli_EA[4 * (entree % 4) + k];
      c.Offset_EA[4 * entree + k] =
          static_cast<float>(-2048.0 * gain + gain * ((entree * 7 + k * 3) % 5 - 2));
    }
  }
  // Outputs: about 204.8 codes per volt around the mid-scale code.
  c.Ampli_SA[0] = 204.75f;
  c.Ampli_SA[1] = 204.9f;
  c.Offset_SA[0] = 2048.5f;
  c.Offset_SA[1] = 2047.0f;
  c.DateEtalonnage = 45292.5;  // 2024-01-01 12:00
  c.DateCablage = 45200.0;
  return c;
}

int IndexCalibre(std::uint8_t code) {
  switch (code & 7) {
    case 4: return 1;
    case 5: return 2;
    case 2: return 3;
    default: return 0;
  }
}

namespace {
// std::clamp written out where it is used for every sample (the same comparisons, so the same
// result, a NaN included), so that it costs no call in a build that does not inline.
template <typename T>
inline __attribute__((always_inline)) T Borne(T x, T bas, T haut) {
  const T y = x < bas ? bas : x;
  return haut < y ? haut : y;
}

// The converter of one input on one calibre: its gain and offset, taken once.
struct Convertisseur {
  Convertisseur(const TCalibrageQL7& calibrage, int entree, int idxCalibre, bool differentiel) {
    entree = std::clamp(entree, 0, 7);
    idxCalibre = std::clamp(idxCalibre, 0, 3);
    const int canal = entree % 4;
    gain = calibrage.Ampli_EA[4 * canal + idxCalibre];
    offset = differentiel && entree < 4 ? calibrage.Offset_EADiff[4 * canal + idxCalibre]
                                        : calibrage.Offset_EA[4 * entree + idxCalibre];
  }
  std::uint16_t Code(double volts, double tramage = 0.0) const {
    if (!(gain > 0.0) || std::isnan(volts)) return 2048;
    // Clamp before rounding: a voltage far beyond the calibre saturates the converter.
    const double code = Borne((volts - offset) / gain + tramage, -1.0, 4096.0);
    return static_cast<std::uint16_t>(Borne<std::int64_t>(platform::Round(code), 0, 4095));
  }
  double gain = 0;
  double offset = 0;
};
}  // namespace

std::uint16_t CodeEntree(const TCalibrageQL7& calibrage, int entree, int idxCalibre,
                         bool differentiel, double volts) {
  return Convertisseur(calibrage, entree, idxCalibre, differentiel).Code(volts);
}

void CodesEntree(const TCalibrageQL7& calibrage, int entree, int idxCalibre, bool differentiel,
                 const double* volts, std::size_t nombre, std::uint16_t* codes,
                 const double* tramage) {
  const Convertisseur convertisseur(calibrage, entree, idxCalibre, differentiel);
  if (tramage == nullptr) {
    for (std::size_t j = 0; j < nombre; ++j) codes[j] = convertisseur.Code(volts[j]);
  } else {
    for (std::size_t j = 0; j < nombre; ++j) codes[j] = convertisseur.Code(volts[j], tramage[j]);
  }
}

namespace {
// A value in [-0.5, 0.5) for a seed: splitmix64's finaliser, so neighbouring seeds give
// unrelated values.
double DemiCodeUniforme(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) / 9007199254740992.0 - 0.5;  // 2^53
}
}  // namespace

double TramageEntree(int entree, std::int64_t tick) {
  const auto base = static_cast<std::uint64_t>(tick) * 16u +
                    2u * static_cast<std::uint64_t>(std::clamp(entree, 0, 7));
  constexpr std::uint64_t kGraine = 0x51A7D17E2C0DE5ull;  // apart from the noise input's values
  return DemiCodeUniforme(base ^ kGraine) + DemiCodeUniforme((base + 1u) ^ kGraine);
}

double TensionSortie(const TCalibrageQL7& calibrage, int sortie, std::uint16_t code) {
  return ConvertisseurSortie(calibrage, sortie).Tension(code);
}

ConvertisseurSortie::ConvertisseurSortie(const TCalibrageQL7& calibrage, int sortie) {
  sortie = std::clamp(sortie, 0, 1);
  gain_ = calibrage.Ampli_SA[sortie];
  offset_ = calibrage.Offset_SA[sortie];
}

double ConvertisseurSortie::Tension(std::uint16_t code) const {
  if (!(gain_ > 0.0)) return 0.0;
  const int borne = 4095 < code ? 4095 : code;
  const double volts = (borne - offset_) / gain_;
  return Borne(volts, -10.0, 10.0);
}

}  // namespace ql7sim
