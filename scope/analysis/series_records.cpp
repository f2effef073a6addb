#include "scope/analysis/series_records.h"

#include <algorithm>
#include <numbers>
#include <vector>

namespace analyse_bodez {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// What a Bode and an impedance series hold alike, as a run creates them: a blank point for
// every frequency, the transmittance, gain, phase and Nyquist extremes waiting for the first
// point, the phase not settled yet, nothing drawn or stored.
template <class Serie, class Point>
void EtatCreation(Serie& s, std::vector<Point>& points, int nbFrequences) {
  points.assign(static_cast<std::size_t>(std::max(nbFrequences, 0)), Point{});
  s.kMinB = s.kMaxR = s.kMinR = -1;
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
  s.memorisee = false;
}

// The phase and Nyquist extremes of either series, to be found again over its valid points.
template <class Serie>
void RelanceExtremesPhase(Serie& s) {
  s.phiMaxVM = -100.0f * kPi;
  s.phiMinVM = 100.0f * kPi;
  s.TrReMinVM = s.TrImMinVM = 1e9f;
  s.TrReMaxVM = s.TrImMaxVM = -1e9f;
}

}  // namespace

void CreeSerieBode(TSerieBode& s, int nbFrequences, platform::TColor couleur, int idxVoieAcq) {
  EtatCreation(s, s.VBode, nbFrequences);
  s.nbVBodeCorrX = s.nbVBodeSuccCorr = 0;
  s.kMaxB = -1;
  s.clCMBO = couleur;
  s.idxVoieAcq = idxVoieAcq;
}

void RelanceExtremesPhaseBode(TSerieBode& s) { RelanceExtremesPhase(s); }

void CreeSerieZ(TSerieZ& s, int nbFrequences, platform::TColor couleur, int voieZZR) {
  EtatCreation(s, s.VZ, nbFrequences);
  s.nbVZCorrX = s.nbVZSuccCorr = 0;
  s.kMaxB_ = -1;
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
}

void RelanceExtremesPhaseZ(TSerieZ& s) {
  RelanceExtremesPhase(s);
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
