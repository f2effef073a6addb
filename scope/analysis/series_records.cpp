#include "scope/analysis/series_records.h"

#include <algorithm>
#include <numbers>

namespace analyse_bodez {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void CreeSerieBode(TSerieBode& s, int nbFrequences, platform::TColor couleur, int idxVoieAcq) {
  s.VBode.assign(static_cast<std::size_t>(std::max(nbFrequences, 0)), TEBode{});
  s.nbVBodeCorrX = 0;
  s.nbVBodeSuccCorr = 0;
  s.kMaxB = s.kMinB = s.kMaxR = s.kMinR = -1;
  s.trMaxVM = -1.0f;
  s.trMinVM = 1e9f;
  s.dbMaxVM = -80.0f;
  s.dbMinVM = 80.0f;
  s.phiMaxVM = -kPi;
  s.phiMinVM = kPi;
  s.TrReMinVM = 1e12f;
  s.TrReMaxVM = -1e12f;
  s.TrImMinVM = 1e12f;
  s.TrImMaxVM = -1e12f;
  s.zonePhaseVM = 0;
  s.PhaseIncertaine = true;
  s.CourbePhaseDessinee = false;
  s.clCMBO = couleur;
  s.idxVoieAcq = idxVoieAcq;
  s.memorisee = false;
}

void RelanceExtremesPhaseBode(TSerieBode& s) {
  s.phiMaxVM = -100.0f * kPi;
  s.phiMinVM = 100.0f * kPi;
  s.TrReMinVM = 1e9f;
  s.TrReMaxVM = -1e9f;
  s.TrImMinVM = 1e9f;
  s.TrImMaxVM = -1e9f;
}

void CreeSerieZ(TSerieZ& s, int nbFrequences, platform::TColor couleur, int voieZZR) {
  s.VZ.assign(static_cast<std::size_t>(std::max(nbFrequences, 0)), TEZ{});
  s.trMaxVM = -1.0f;
  s.trMinVM = 1e9f;
  s.dbMaxVM = -80.0f;
  s.dbMinVM = 80.0f;
  s.phiMaxVM = -kPi;
  s.phiMinVM = kPi;
  s.TrReMinVM = 1e12f;
  s.TrReMaxVM = -1e12f;
  s.TrImMinVM = 1e12f;
  s.TrImMaxVM = -1e12f;
  s.ZZMaxVM = 1e-4f;
  s.ZZMinVM = 2e6f;
  s.ReZMaxVM = -2e6f;
  s.ReZMinVM = 2e6f;
  s.ImZMaxVM = -2e6f;
  s.ImZMinVM = 2e6f;
  s.PhiZMinVM = -kPi / 20.0f;
  s.PhiZMaxVM = kPi / 20.0f;
  s.LogZMinVM = s.LogAbsReZMinVM = s.LogAbsImZMinVM = 20.0f;
  s.LogZMaxVM = s.LogAbsReZMaxVM = s.LogAbsImZMaxVM = -20.0f;
  s.clCMZO = couleur;
  s.idxVoieAcqZ = voieZZR;
  s.memorisee = false;
  s.kMaxB_ = s.kMinB = s.kMaxR = s.kMinR = -1;
  s.zonePhaseVM = 0;
  s.nbVZCorrX = 0;
  s.nbVZSuccCorr = 0;
  s.CourbePhaseDessinee = false;
  s.PhaseIncertaine = true;
}

void RelanceExtremesPhaseZ(TSerieZ& s) {
  s.phiMaxVM = -100.0f * kPi;
  s.phiMinVM = 100.0f * kPi;
  s.TrReMinVM = s.TrImMinVM = 1e9f;
  s.TrReMaxVM = s.TrImMaxVM = -1e9f;
  s.ZZMaxVM = 0.0f;
  s.ZZMinVM = 1e20f;
  s.ReZMaxVM = s.ImZMaxVM = -1e20f;
  s.ReZMinVM = s.ImZMinVM = 1e20f;
  s.LogZMinVM = s.LogAbsReZMinVM = s.LogAbsImZMinVM = 20.0f;
  s.LogZMaxVM = s.LogAbsReZMaxVM = s.LogAbsImZMaxVM = -20.0f;
  s.PhiZMaxVM = -100.0f * kPi;
  s.PhiZMinVM = 100.0f * kPi;
}

void MarquePointNonMesure(TEBode& p, int err) { p.err = err; }

void MarquePointNonMesure(TEZ& p, int err, float fr2, float per2) {
  p.err = err;
  if (err == 100) {
    p.fr2 = fr2;
    p.per2 = per2;
  }
}

}  // namespace analyse_bodez
