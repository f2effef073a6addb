// The QL7 unit's inputs and channels: captions, activation, differential mode and calibres.
//
// The 8 inputs EA0..EA7 form 4 channels: channel c owns inputs c and c+4. A single-ended
// channel measures each input against ground; a differential channel measures input c against
// input c+4, which then delivers no samples of its own.
#include <algorithm>
#include <cmath>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_input_state.h"
#include "platform/numerics.h"

namespace {

using ql7::kNbEntrees;
constexpr int kNbCanaux = 4;

bool EntreeValide(int numV) { return numV >= 0 && numV < kNbEntrees; }

using ql7::CanalDifferentiel;

QString NomEntree(const TQL7& u, int numV) {
  return numV >= 0 && numV < static_cast<int>(u.sEntrees.size())
             ? u.sEntrees[static_cast<std::size_t>(numV)]
             : QString();
}

// Calibre in volts of a calibre index, the index limited to the unit's calibres.
float Calibre(const TQL7& u, int idx) {
  if (u.calibresEAStandard.empty()) return 0.0f;
  const int dernier = static_cast<int>(u.calibresEAStandard.size()) - 1;
  return u.calibresEAStandard[static_cast<std::size_t>(std::clamp(idx, 0, dernier))];
}

}  // namespace

// ---- Captions --------------------------------------------------------------------------------

QString TQL7::getIntituleVoie(int numV) {
  if (!EntreeValide(numV)) return QString();
  QString t = NomEntree(*this, numV);
  if (numV < kNbCanaux) {
    t += CanalDifferentiel(*this, numV) ? QStringLiteral("_") + NomEntree(*this, numV + kNbCanaux)
                                        : QStringLiteral("_M");
  }
  return QStringLiteral("u[") + t + QStringLiteral("]");
}

QString TQL7::getIntituleVoieSimplifie(int numV) { return getIntituleVoie(numV); }

QString TQL7::getIntituleVoieTresSimplifie(int numV) {
  return EntreeValide(numV) ? NomEntree(*this, numV) : QString();
}

int TQL7::idxAffVoies(int numV) { return numV; }

QString TQL7::GetCapU(int /*numV*/) { return QStringLiteral("u"); }

QString TQL7::GetCapUInd(int numV) {
  if (numV < kNbCanaux && CanalDifferentiel(*this, numV)) {
    return QStringLiteral("%1_%2").arg(numV).arg(numV + kNbCanaux);
  }
  return QStringLiteral("%1_M").arg(numV);
}

QString TQL7::getCapEA(int numV) { return QStringLiteral("EA%1").arg(numV); }

QString TQL7::getCapVM(int numV) {
  return QStringLiteral("u[") + GetCapUInd(numV) + QStringLiteral("]");
}

// ---- Inputs and channels ---------------------------------------------------------------------

namespace {

// Acquires an input or stops acquiring it; the sampling step and the registers follow.
void ChangeActivation(TQL7& u, std::uint8_t numV, bool active, bool applique) {
  if (!EntreeValide(numV) || numV >= u.VoiesX.size()) return;
  u.VoiesX[numV].active = active;
  u.determine_tSkipAcquisition();
  u.prepareTousPRX(applique);
  u.CentralePretePourAcq = applique;
}

}  // namespace

void TQL7::activeVoieA(std::uint8_t numV, bool applique) {
  ChangeActivation(*this, numV, true, applique);
}

void TQL7::desactiveVoieA(std::uint8_t numV, bool applique) {
  ChangeActivation(*this, numV, false, applique);
}

void TQL7::setModeDiff(int canal1, bool mode1, bool applique) {
  if (canal1 < 0 || canal1 >= static_cast<int>(canauxDiff.size())) return;
  canauxDiff[static_cast<std::size_t>(canal1)] = mode1;
  determine_tSkipAcquisition();
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

bool TQL7::SelectionModeDiffPossible(std::uint8_t /*canal*/) { return true; }

// ---- Calibres --------------------------------------------------------------------------------

void TQL7::setCal(std::uint8_t numV, int cal1, bool applique) {
  if (!EntreeValide(numV) || numV >= VoiesX.size()) return;
  const int idx = std::clamp(cal1, 0, 3);
  TVoie& voie = VoiesX[numV];
  voie.idxCalibreEA = idx;
  TCapteur& cap = voie.cap;
  const float calibre = Calibre(*this, idx);
  // The range in volts follows the calibre applied: the scope reads it for its converter's
  // uncertainty and the trigger level's limit.
  voie.calibreR = calibre;
  const float nominal = Calibre(*this, cap.calNominal);
  if (cap.CodeCapteur == 0) cap.ResolutionsCapteur[0] = 2.0f * calibre / 4000.0f;
  cap.ValMinUt = cap.ValMinCapteur * calibre / nominal;
  cap.ValMaxUt = cap.ValMaxCapteur * calibre / nominal;
  prepareTousPRX(applique);
  CentralePretePourAcq = applique;
}

void TQL7::prepareCalibreAdapte(int voie1, float v1max) {
  if (!EntreeValide(voie1) || voie1 >= static_cast<int>(VoiesX.size())) return;
  const TCapteur& cap = VoiesX[static_cast<std::size_t>(voie1)].cap;
  // The sensor's value turned back into volts. A voltage above 5 V (such as the infinity of a
  // sensor without gain) or not a number takes the widest calibre.
  const auto x = static_cast<float>((v1max - cap.b[0]) / cap.a[0]);
  int idx = 0;
  for (int k = 3; k >= 1; --k) {
    if (Calibre(*this, k) >= x) {
      idx = k;
      break;
    }
  }
  setCal(static_cast<std::uint8_t>(voie1), idx, false);
}

float TQL7::tx(int pt1) { return static_cast<float>(pt1 * dt0X); }
