// The QL7 unit's two generator outputs: their timing registers, the writing of the output
// sample memory, starting and stopping, voltage-to-code conversion and the direct output
// programming operations.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_register_bytes.h"
#include "devices/ql7/ql7_registers.h"
#include "platform/numerics.h"

namespace {

constexpr int kCodeMax = 4095;
constexpr double kTensionMax = 10.0;  // full scale of an output, volts
constexpr std::int64_t kMaxCompteSA = (std::int64_t{1} << 40) - 1;  // 40-bit period counts
constexpr std::int64_t kMaxNbPtsSA = (std::int64_t{1} << 24) - 1;   // 24-bit sample counts
constexpr int kMotsParEcriture = ql7::kMotsParTamponFifo;

using ql7::DecoupeEnOctets;
using ql7::EcritOctets;

bool NommeSortie1(int SA) { return SA == 1 || SA == 3; }
bool NommeSortie2(int SA) { return SA == 2 || SA == 3; }

// The output that the direct programming operations use: 2 for 2, otherwise 1.
int SortieDirecte(int SAi) { return SAi == 2 ? 2 : 1; }

// An output voltage within the full scale; a value that is not a number stands for 0 V.
float LimiteTension(float u) {
  if (std::isnan(u)) return 0.0f;
  return std::clamp(u, static_cast<float>(-kTensionMax), static_cast<float>(kTensionMax));
}

// Number of samples of a table of output SA that the memory can take: the whole memory at
// most, so that output 2's table never starts below index 0.
int PlacesEnMemoire(std::int64_t nbPts) {
  return static_cast<int>(std::clamp<std::int64_t>(nbPts, 0, ql7::kTailleMemoireSortie));
}

// First memory index of a table of n samples: output 1 from 0, output 2 ending at the top.
int DebutEnMemoire(int sortie, int n) { return sortie == 2 ? ql7::kTailleMemoireSortie - n : 0; }

}  // namespace

// ---- Timing --------------------------------------------------------------------------------

void TQL7::determine_tSkipEmission() { tSkipSA = 2e-7; }

void TQL7::MAJFreqMaxGBF() { FreqMaxGBF = 200000.0f; }

void TQL7::setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1, bool applique) {
  if (!(dureeTotale1 >= 1e-10)) return;
  for (int sa = 1; sa <= 2; ++sa) {
    if (!(sa == 1 ? NommeSortie1(SA) : NommeSortie2(SA))) continue;
    dureeTotaleSA[sa] = std::clamp(dureeTotale1, 1e-6, 3600.0);
    nbPtsSA[sa] = std::max<std::int64_t>(6, std::max<std::int64_t>(1, nbPts1));
    dtSA[sa] = dureeTotaleSA[sa] / static_cast<double>(nbPtsSA[sa]);
    ndtSA[sa] = std::max<std::int64_t>(1, platform::Round(dtSA[sa] / tSkipSA));
    dtSA[sa] = static_cast<double>(ndtSA[sa]) * tSkipSA;
    nbPtsSA[sa] = std::max<std::int64_t>(6, platform::Round(dureeTotaleSA[sa] / dtSA[sa]));
    dureeTotaleSA[sa] = static_cast<double>(nbPtsSA[sa]) * dtSA[sa];
  }
  if (applique) prepareTousPRXSA(SA, true);
}

void TQL7::prepareTousPRXSA(int SA, bool applique) {
  // Period count: one less than the number of 200 ns steps; sample count as it is. Both are
  // limited to what their registers hold.
  const auto compte = [this](int sa) {
    return std::clamp<std::int64_t>(platform::Round(dtSA[sa] / tSkipSA) - 1, 0, kMaxCompteSA);
  };
  const auto nbPts = [this](int sa) {
    return std::clamp<std::int64_t>(nbPtsSA[sa], 0, kMaxNbPtsSA);
  };
  if (NommeSortie1(SA)) {
    DecoupeEnOctets(compte(1), PR_SA1skip13, PR_SA1skip14, PR_SA1skip15, PR_SA1skip16,
                    PR_SA1skip17);
    DecoupeEnOctets(nbPts(1), PR_SA1nbPts0D, PR_SA1nbPts0E, PR_SA1nbPts0F);
  }
  if (NommeSortie2(SA)) {
    DecoupeEnOctets(compte(2), PR_SA2skip18, PR_SA2skip19, PR_SA2skip1A, PR_SA2skip1B,
                    PR_SA2skip1C);
    DecoupeEnOctets(nbPts(2), PR_SA2nbPts10, PR_SA2nbPts11, PR_SA2nbPts12);
  }
  PR_SAMonocoup4C = static_cast<std::uint8_t>((monocoupSA[1] ? 1 : 0) + (monocoupSA[2] ? 2 : 0));
  if (applique) prepareInterfaceSA(SA);
}

void TQL7::prepareInterfaceSA(int SA) {
  namespace reg = ql7::reg;
  if (NommeSortie1(SA)) {
    EcritOctets(*this, reg::SA1Skip,
                {PR_SA1skip13, PR_SA1skip14, PR_SA1skip15, PR_SA1skip16, PR_SA1skip17});
    EcritOctets(*this, reg::SA1NbPts, {PR_SA1nbPts0D, PR_SA1nbPts0E, PR_SA1nbPts0F});
  }
  if (NommeSortie2(SA)) {
    EcritOctets(*this, reg::SA2Skip,
                {PR_SA2skip18, PR_SA2skip19, PR_SA2skip1A, PR_SA2skip1B, PR_SA2skip1C});
    EcritOctets(*this, reg::SA2NbPts, {PR_SA2nbPts10, PR_SA2nbPts11, PR_SA2nbPts12});
  }
  SetRegistre(reg::SAMonocoup, PR_SAMonocoup4C);
}

void TQL7::setMonocoupSA(int SA, bool monocoupSA0) {
  if (NommeSortie1(SA)) monocoupSA[1] = monocoupSA0;
  if (NommeSortie2(SA)) monocoupSA[2] = monocoupSA0;
}

// ---- Output memory -------------------------------------------------------------------------

void TQL7::PrepRemplissageRAM(int deb, int nbPts1) {
  namespace reg = ql7::reg;
  const std::int64_t premier = deb;
  const std::int64_t dernier = static_cast<std::int64_t>(deb) + nbPts1 - 1;
  DecoupeEnOctets(premier, PR_SADebutRam46, PR_SADebutRam47, PR_SADebutRam48);
  DecoupeEnOctets(dernier, PR_SAFinRam49, PR_SAFinRam4A, PR_SAFinRam4B);
  EcritOctets(*this, reg::SADebutRam, {PR_SADebutRam46, PR_SADebutRam47, PR_SADebutRam48});
  EcritOctets(*this, reg::SAFinRam, {PR_SAFinRam49, PR_SAFinRam4A, PR_SAFinRam4B});
  PR_SAActive45 = 1;
  SetRegistre(reg::SAActive, PR_SAActive45);
}

void TQL7::FinRemplissageRAM() {
  PR_SAActive45 = 0;
  SetRegistre(ql7::reg::SAActive, PR_SAActive45);
}

namespace {

// Writes the table of `sortie`: n codes given by code(i), opened at its memory place and sent
// in buffers of 256 words. The memory is closed again even when a step fails.
template <typename Code>
void EcritTable(TQL7& unite, int sortie, int n, Code code) {
  unite.PrepRemplissageRAM(DebutEnMemoire(sortie, n), n);
  try {
    TFifoQL7 tampon{};
    for (int debut = 0; debut < n; debut += kMotsParEcriture) {
      const int taille = std::min(kMotsParEcriture, n - debut);
      for (int i = 0; i < taille; ++i) {
        tampon[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(std::clamp(code(debut + i), 0, kCodeMax));
      }
      unite.EcrireFifo(&tampon, taille);
    }
  } catch (...) {
    unite.FinRemplissageRAM();
    throw;
  }
  unite.FinRemplissageRAM();
}

}  // namespace

// ---- Conversion ----------------------------------------------------------------------------

int TQL7::ValUxSA(int SA, float U1) {
  const std::size_t s = SA == 2 ? 1 : 0;
  if (s >= a1S.size() || s >= b1S.size()) return 0;
  // A value that is not a number is taken as 0 V.
  const double u = std::isnan(U1) ? 0.0 : static_cast<double>(U1);
  return static_cast<int>(
      std::clamp<std::int64_t>(platform::Round(a1S[s] * u + b1S[s]), 0, kCodeMax));
}

double TQL7::UxSA(int SA, int vNum) {
  const std::size_t s = SA == 2 ? 1 : 0;
  if (s >= a1S.size() || s >= b1S.size()) return 0.0;
  const double u = (vNum - b1S[s]) / a1S[s];
  // Without a calibration (gain 0) the code has no voltage: 0 V rather than not-a-number.
  if (std::isnan(u)) return 0.0;
  return std::clamp(u, -kTensionMax, kTensionMax);
}

// ---- Start and stop ------------------------------------------------------------------------

void TQL7::declencheSA(int SA) {
  std::uint8_t r = GetRegistre(ql7::reg::Controle);
  // Only the outputs named change: the flag of the other output keeps telling whether it runs.
  if (NommeSortie1(SA)) {
    r |= ql7::controle::SA1;
    SAactive[1] = true;
  }
  if (NommeSortie2(SA)) {
    r |= ql7::controle::SA2;
    SAactive[2] = true;
  }
  SetRegistre(ql7::reg::Controle, r);
}

void TQL7::arreteSA(int SA) {
  std::uint8_t r = GetRegistre(ql7::reg::Controle);
  if (NommeSortie1(SA)) {
    r &= static_cast<std::uint8_t>(~ql7::controle::SA1);
    SAactive[1] = false;
  }
  if (NommeSortie2(SA)) {
    r &= static_cast<std::uint8_t>(~ql7::controle::SA2);
    SAactive[2] = false;
  }
  SetRegistre(ql7::reg::Controle, r);
}

void TQL7::declencheSAetAcq(int SA) {
  using namespace ql7::controle;
  // Starting one output here stops the other: SAactive follows what the register is left with.
  std::uint8_t r = GetRegistre(ql7::reg::Controle);
  const auto sans = [](std::uint8_t v, std::uint8_t bits) {
    return static_cast<std::uint8_t>(v & ~bits);
  };
  switch (SA) {
    case 1:
      r = sans(r, SA2) | Acquisition | SA1;
      SAactive[1] = true;
      SAactive[2] = false;
      break;
    case 2:
      r = sans(r, SA1) | Acquisition | SA2;
      SAactive[1] = false;
      SAactive[2] = true;
      break;
    case 3:
      r |= Acquisition | SA1 | SA2;
      SAactive[1] = true;
      SAactive[2] = true;
      break;
    default:
      r |= Acquisition;
      break;
  }
  acqPeriodiqueEnCours = true;
  ++NbProcessus;
  SetRegistre(ql7::reg::Controle, r);
}

void TQL7::ArreteSAetAcq() {
  using namespace ql7::controle;
  acqPeriodiqueEnCours = false;
  // A stop with nothing started (a change of unit stops whatever may run) counts nothing.
  if (NbProcessus > 0) --NbProcessus;
  const std::uint8_t r = GetRegistre(ql7::reg::Controle);
  SetRegistre(ql7::reg::Controle, static_cast<std::uint8_t>(r & ~(Acquisition | SA1 | SA2)));
  SAactive[1] = false;
  SAactive[2] = false;
}

// ---- Direct output programming -------------------------------------------------------------

void TQL7::EmissionUContinue(int SAi, float U1) {
  const int sa = SortieDirecte(SAi);
  const float u = LimiteTension(U1);
  setMonocoupSA(sa, false);
  double duree = 0.001;
  std::int64_t nbPts = 256;
  setDureesSA(sa, duree, nbPts, true);
  const int code = ValUxSA(sa, u);
  EcritTable(*this, sa, PlacesEnMemoire(nbPtsSA[sa]), [code](int) { return code; });
  declencheSA(sa);
}

void TQL7::EmissionValContinue(int SAi, int vNum) {
  const int sa = SortieDirecte(SAi);
  const int code = std::clamp(vNum, 0, kCodeMax);
  setMonocoupSA(sa, false);
  double duree = 0.001;
  std::int64_t nbPts = 256;
  setDureesSA(sa, duree, nbPts, true);
  EcritTable(*this, sa, PlacesEnMemoire(nbPtsSA[sa]), [code](int) { return code; });
  declencheSA(sa);
}

void TQL7::ExempleEmissionX(int SA) {
  // A sawtooth without calibration: output 1 3 ms and ±0.4 of the full scale, output 2 4 ms
  // and ±0.6.
  const int sa = SortieDirecte(SA);
  double periode = (sa + 2) / 1000.0;
  const double amplitude = 2.0 * sa + 2.0;
  setMonocoupSA(sa, false);
  std::int64_t nbPts = 256;
  setDureesSA(sa, periode, nbPts, true);
  const int n = PlacesEnMemoire(nbPtsSA[sa]);
  periode = dureeTotaleSA[sa];
  EcritTable(*this, sa, n, [&](int b) {
    const double t = b * periode / n;
    const double relatif = (2.0 * t / periode - 1.0) * amplitude / 10.0 + 1.0;
    return static_cast<int>(
        std::clamp<std::int64_t>(platform::Round(relatif * 2048.0), 0, kCodeMax));
  });
  declencheSA(sa);
}

void TQL7::ParametreEmission(int SAi, float deltat, std::int64_t nbVal) {
  const int sa = SortieDirecte(SAi);
  dtSA[sa] = deltat;
  ndtSA[sa] = std::max<std::int64_t>(1, platform::Round(deltat / tSkipSA));
  dtSA[sa] = static_cast<double>(ndtSA[sa]) * tSkipSA;
  nbPtsSA[sa] = std::max<std::int64_t>(6, std::min<std::int64_t>(nbVal, taRAMEmiMaxSA[sa]));
  dureeTotaleSA[sa] = static_cast<double>(nbPtsSA[sa]) * dtSA[sa];
  us[sa].assign(static_cast<std::size_t>(nbPtsSA[sa]), 0.0f);
}

void TQL7::PlaceValeur(int SAi, int position, float valeur) {
  const int sa = SortieDirecte(SAi);
  std::vector<float>& table = us[sa];
  // Positions outside the table are ignored, and so are positions that the value table does
  // not hold (a later setDureesSA may have changed the sample count).
  if (position < 0 || position > nbPtsSA[sa] - 1 ||
      position >= static_cast<std::int64_t>(table.size())) {
    return;
  }
  table[static_cast<std::size_t>(position)] = LimiteTension(valeur);
}

void TQL7::TransmetValeurs(int SAi) {
  const int sa = SortieDirecte(SAi);
  prepareTousPRXSA(sa, true);
  const std::vector<float>& table = us[sa];
  // Samples that the value table does not hold (a sample count changed after the table was
  // made) are sent as 0 V.
  EcritTable(*this, sa, PlacesEnMemoire(nbPtsSA[sa]), [&](int i) {
    const float u =
        static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : 0.0f;
    return ValUxSA(sa, u);
  });
}

void TQL7::DeclencheEmission(int SAi) { declencheSA(SAi >= 1 && SAi <= 3 ? SAi : 1); }
