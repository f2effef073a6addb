// The K4 driver's generator output: its timing follows the acquisition, its table of codes is
// filled block by block and transmitted to the unit before each start, and it is switched on
// and off with the acquisition.
//
// The unit has no output clock of its own: it plays one code of the table at every sampling
// instant, in the output slot of each frame. The output therefore always runs at the
// acquisition's sampling period and point count.
#include <QChar>
#include <QLatin1Char>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "devices/k4/k4_driver.h"
#include "platform/numerics.h"

namespace {

// Largest code of the output converter (12 bits).
constexpr int kCodeSortieMax = 4095;
// Asked durations below this one are not taken.
constexpr double kDureeMinSA = 1e-10;
// Generator bandwidth shared by the values of a frame.
constexpr float kFrequenceGBFTotale = 10000.0f;

}  // namespace

// ---- Timing ------------------------------------------------------------------------------------

void TTORVAK4::determine_tSkipEmission() {
  determine_tSkipAcquisition();
  setDurees(dureeTotale0X, nbPts0X, false);
  CentralePretePourAcq = false;
}

void TTORVAK4::MAJFreqMaxGBF() {
  FreqMaxGBF = kFrequenceGBFTotale / static_cast<float>(std::max(nbVoiesActivesX, 1) + 1);
}

void TTORVAK4::setDureesSA(int SA, double& dureeTotale1, std::int64_t& nbPts1, bool applique) {
  // Not a number fails the comparison and is ignored as well.
  if (!(dureeTotale1 >= kDureeMinSA)) return;
  dureeTotaleSA[1] = dureeTotale0X;
  nbPtsSA[1] = nbPts0X;
  dtSA[SA] = dt0X;
  ndtSA[SA] = ndt;
  dureeTotale1 = dureeTotale0X;
  nbPts1 = nbPts0X;
  if (applique) prepareTousPRXSA(1, true);
}

void TTORVAK4::prepareTousPRXSA(int /*SA*/, bool applique) { prepareTousPRX(applique); }

void TTORVAK4::prepareInterfaceSA(int /*SA*/) { prepareInterfacePourAcq(true); }

void TTORVAK4::setMonocoupSA(int /*SA*/, bool /*monocoupSA0*/) {}

// ---- Table -------------------------------------------------------------------------------------

void TTORVAK4::PrepRemplissageRAM(int /*deb*/, int nbPts1) {
  const std::int64_t codes = std::max<std::int64_t>(std::min<std::int64_t>(nbPts0X, nbPts1), 0);
  chaineDAC1.assign(static_cast<std::size_t>(2 * codes), 0);
  // A fill always starts at the first code, even after one that was never finished.
  posChaineDACTransfertSA = 0;
}

void TTORVAK4::EcrireFifo(TPtrFifoQL7 aPtrFifoQL7, int aSize) {
  if (aPtrFifoQL7 == nullptr || posChaineDACTransfertSA < 0) return;
  const int n = std::clamp(aSize, 0, static_cast<int>(aPtrFifoQL7->size()));
  // Codes past the end of the table have no sampling instant to be played at: they are dropped.
  const std::size_t taille = chaineDAC1.size();
  for (int i = 0; i < n; ++i) {
    const auto pos = static_cast<std::size_t>(posChaineDACTransfertSA);
    if (pos + 2 > taille) break;
    const std::uint16_t code = (*aPtrFifoQL7)[static_cast<std::size_t>(i)];
    chaineDAC1[pos] = static_cast<std::uint8_t>(code & 0xFF);
    chaineDAC1[pos + 1] = static_cast<std::uint8_t>(code >> 8);
    posChaineDACTransfertSA += 2;
  }
}

void TTORVAK4::FinRemplissageRAM() { posChaineDACTransfertSA = 0; }

int TTORVAK4::ValUxSA(int /*SA*/, float U1) {
  if (a1S.empty() || b1S.empty()) return 0;
  const std::int64_t code =
      platform::Round(static_cast<long double>(a1S[0]) * U1 + static_cast<long double>(b1S[0]));
  return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(code, 0), kCodeSortieMax));
}

// ---- Switching on and off ----------------------------------------------------------------------

void TTORVAK4::declencheSA(int /*SA*/) {
  SAactive[1] = emissionUtilisateur[1];
  nbVoiesEmission = emissionUtilisateur[1] ? 1 : 0;
  nbVoiesActivesES = nbVoiesActivesX + nbVoiesEmission;
}

void TTORVAK4::arreteSA(int /*SA*/) {
  SAactive[1] = false;
  nbVoiesEmission = 0;
  arreteAcq();
}

// ---- Transmission ------------------------------------------------------------------------------

bool TTORVAK4::transmissionRAMEmission() {
  auto& l = lien();
  if (uniteAReprendre_) RetablitUnite();
  // A late reply of an earlier command is not taken for the table's acknowledgement.
  l.ViderReception();
  l.EcrireUnCaractere(QLatin1Char('K'));
  // Without the unit's "K" the table bytes would be taken as commands: nothing more is sent.
  if (!l.AttendreCaractere(QLatin1Char('K'))) return false;
  l.EcrireNOctets(std::span<const std::uint8_t>(chaineDAC1));
  // The table's acknowledgement is an empty answer: ":" followed at once by "@".
  QChar c;
  if (!l.AttendreCaractere(QLatin1Char(':')) ||
      !l.LireUnCaractereTimeOut(c, k4::kAttenteCaractereMaxMs) || c != QLatin1Char('@')) {
    return false;
  }
  for (const char fin : {k4::kLF, k4::kCR}) {
    if (!l.AttendreCaractere(QLatin1Char(fin))) return false;
  }
  return true;
}
