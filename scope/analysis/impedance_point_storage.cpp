/*
 * Turns the measured amplitudes and phases of an impedance run into stored points, and refines the
 * frequency list where the curve jumps. StockePointZ writes the gain, phase and impedance of the
 * current point, widens the series' extremes and ends by calling AffinageFrequencesZ, which may
 * insert frequencies and step the index back. TEtatStockageZ carries from point to point the phase
 * offset, the memory of the last gap and the flags. Points must arrive in order of index, because
 * turn counting, the count of successive valid points and the jump test look at the previous one.
 */
#include "scope/analysis/impedance_point_storage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/analysis/impedance_ranges.h"
#include "scope/analysis/phase_tracking.h"
#include "scope/analysis/series_records.h"

namespace analyse_bodez {

namespace {

// One turn in radians, added once per counted turn.
constexpr float kDeuxPiZ = 2.0f * std::numbers::pi_v<float>;
// The decibels per unit of relative uncertainty of the impedance run, as the run has always
// written them (20 / ln 10 is 8.685889638065035).
constexpr float kDbParIncertitudeZ = 8.68588963806521f;
// Three quarters of a turn, the threshold given to SuitTours.
constexpr float kSautDeTourZ = 3.0f * std::numbers::pi_v<float> / 2.0f;

// An index outside the series counts as not valid, so callers may pass k - 1 even when k is 0.
bool PointValideZ(const TSerieZ& s, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < s.VZ.size() &&
         s.VZ[static_cast<std::size_t>(i)].err == 0;
}

// Gives a pointer into DM.CMZ, still owned by DM, or null when the run has no series or the series
// has no slot k.
TSerieZ* SerieRunZ(TDonnees& DM, const TRunZ& run, int k) {
  if (run.numPremCMZ < 0 || static_cast<std::size_t>(run.numPremCMZ) >= DM.CMZ.size())
    return nullptr;
  TSerieZ& s = DM.CMZ[static_cast<std::size_t>(run.numPremCMZ)];
  if (k < 0 || static_cast<std::size_t>(k) >= s.VZ.size()) return nullptr;
  return &s;
}

// The series' Nyquist, impedance and phase-of-Z extremes widened by a valid point.
void ElargitSerieZ(TSerieZ& s, const TEZ& p) {
  // The extremes of phi are not touched here; PhaseAbsolueZ widens those itself.
  ElargitMin(s.TrReMinVM, p.TrRe);
  ElargitMax(s.TrReMaxVM, p.TrRe);
  ElargitMin(s.TrImMinVM, p.TrIm);
  ElargitMax(s.TrImMaxVM, p.TrIm);
  ElargitMax(s.ZZMaxVM, p.ZZ);
  ElargitMin(s.ZZMinVM, p.ZZ);
  ElargitMax(s.ReZMaxVM, p.ReZ);
  ElargitMin(s.ReZMinVM, p.ReZ);
  ElargitMax(s.ImZMaxVM, p.ImZ);
  ElargitMin(s.ImZMinVM, p.ImZ);
  ElargitMax(s.LogZMaxVM, p.LogZZ);
  ElargitMin(s.LogZMinVM, p.LogZZ);
  ElargitMax(s.LogAbsReZMaxVM, p.LogAbsReZ);
  ElargitMin(s.LogAbsReZMinVM, p.LogAbsReZ);
  ElargitMax(s.LogAbsImZMaxVM, p.LogAbsImZ);
  ElargitMin(s.LogAbsImZMinVM, p.LogAbsImZ);
  ElargitMax(s.PhiZMaxVM, p.PhiZ);
  ElargitMin(s.PhiZMinVM, p.PhiZ);
}

// The absolute phase from the slopes of the gain and the phase over the last octave.
void PhaseAbsolueZ(TSerieZ& s, const std::vector<TEFreqBodeZAcq>& frequences, int k, float R,
                   TEtatStockageZ& etat) {
  // At three successive valid points the phase curve is only marked as drawn; the search for the
  // absolute phase needs at least ten.
  const int nb = s.nbVZSuccCorr;
  if (nb == 3) {
    s.CourbePhaseDessinee = true;
    return;
  }
  // Index of the first point of the unbroken stretch that ends at k. That stretch must span
  // slightly more than an octave.
  const int premier = k - nb + 1;
  if (nb < 10 || premier < 0 ||
      !(frequences[static_cast<std::size_t>(k)].fr2 /
            frequences[static_cast<std::size_t>(premier)].fr2 >
        2.01))
    return;
  // Looks for the nearest earlier point at or below half the current frequency: at 1000 Hz, the
  // last one not above 500 Hz. The lines are fitted from there to k.
  const double moitie = frequences[static_cast<std::size_t>(k)].fr2 / 2.0;
  int j = -1;
  for (int i = k - 1; i >= 0; --i) {
    if (frequences[static_cast<std::size_t>(i)].fr2 <= moitie) {
      j = i;
      break;
    }
  }
  if (j < 0) return;
  std::vector<double> x, yG, yPhi;
  for (int i = j; i <= k; ++i) {
    const TEZ& q = s.VZ[static_cast<std::size_t>(i)];
    if (q.err != 0) continue;
    x.push_back(std::log10(static_cast<double>(q.fr2)));
    yG.push_back(q.db);
    yPhi.push_back(q.phi);
  }
  const TDroite gain = DroiteMoindresCarres(x, yG);
  // Leaving here keeps PhaseIncertaine set, so the next valid point tries again.
  if (!gain.valide) return;
  // A phase that does not move at all has no correlation but a slope of zero.
  const TDroite phase = DroiteMoindresCarres(x, yPhi);
  const double pentePhase = phase.valide ? phase.pente : 0.0;
  // A slope of 39.4 dB per decade gives 1.97, which rounds to 2 and is off by 0.03, within the
  // 0.05 allowed. The gain must also be very straight and the phase must move by less than 1
  // radian per decade.
  const double pentes20 = gain.pente / 20.0;
  const double m = platform::RoundHalfEven(pentes20);
  if (!(std::fabs(gain.r - 1.0) < 0.0005 && std::fabs(pentes20 - m) < 0.05 &&
        std::fabs(pentePhase) < 1.0))
    return;

  TEZ& p = s.VZ[static_cast<std::size_t>(k)];
  p.phi = PhaseAsymptote(static_cast<int>(m), s.phaseBrute);
  // The offset between the tracked phase and the absolute one. It corrects the earlier points
  // below, and StockePointZ adds it to the later ones.
  etat.decalagePhase = p.phi - p.phiATZ;
  // The old phase extremes belong to the uncorrected phase, so they restart before the loop widens
  // them again. Point k is left out of the loop, as StockePointZ computes its impedance after this
  // returns.
  RelanceExtremesPhaseZ(s);
  for (int i = 0; i < k; ++i) {
    TEZ& q = s.VZ[static_cast<std::size_t>(i)];
    if (q.err != 0) continue;
    q.phi = q.phiATZ + etat.decalagePhase;
    CalculeImpedance(q, R);
    ElargitMax(s.phiMaxVM, q.phi);
    ElargitMin(s.phiMinVM, q.phi);
    ElargitSerieZ(s, q);
  }
  s.PhaseIncertaine = false;
  s.CourbePhaseDessinee = true;
  etat.phaseCorrigee = true;
}

// Compares point k with the one before it; without two valid neighbours there is no jump.
bool SautZ(const TSerieZ& s, int k) {
  if (!PointValideZ(s, k) || !PointValideZ(s, k - 1)) return false;
  const TEZ& a = s.VZ[static_cast<std::size_t>(k - 1)];
  const TEZ& b = s.VZ[static_cast<std::size_t>(k)];
  const float lRe = s.TrReMaxVM - s.TrReMinVM;
  const float lIm = s.TrImMaxVM - s.TrImMinVM;
  const float D2 = lRe * lRe + lIm * lIm;
  const float dRe = b.TrRe - a.TrRe;
  const float dIm = b.TrIm - a.TrIm;
  const float s2 = dRe * dRe + dIm * dIm;
  // Distances are squared: the step must exceed 0.05 and a tenth of the diagonal of the Nyquist
  // extremes. With a diagonal of 1, a step of 0.12 gives 0.0144, above 0.01, and counts as a jump.
  if (s2 > 0.0025f && s2 > D2 / 100.0f) return true;
  // Once the phase curve is drawn, a phase step over 0.2 radian is enough by itself.
  return s.CourbePhaseDessinee && std::fabs(RamenePhaseUneFois(b.phi - a.phi)) > 0.2f;
}

}  // namespace

// Solves the divider T = R / (Z + R) for Z = R * (1 / T - 1), where T has modulus tr and argument
// phi. With tr = 0.5, phi = 0 and R = 100, Z is 100 + 0j. It reads tr, phi and zonePhi, which must
// be set before the call, and tr must not be 0.
void CalculeImpedance(TEZ& p, float R) {
  const float c = std::cos(p.phi);
  const float sn = std::sin(p.phi);
  p.TrRe = c * p.tr;
  p.TrIm = sn * p.tr;
  p.ReZ = (c / p.tr - 1.0f) * R;
  p.ImZ = -sn * R / p.tr;
  p.ZZ = std::sqrt(p.ReZ * p.ReZ + p.ImZ * p.ImZ);
  // A zero part (a pure resistor) has a logarithm of −∞: stored as computed, kept out of the
  // extremes.
  p.LogAbsReZ = std::log10(std::fabs(p.ReZ));
  p.LogAbsImZ = std::log10(std::fabs(p.ImZ));
  p.LogZZ = std::log10(p.ZZ);
  // atan2 gives a single turn only, so the turns counted for the point are added back.
  p.PhiZ = std::atan2(p.ImZ, p.ReZ) + kDeuxPiZ * static_cast<float>(p.zonePhi);
}

// The checks at the top leave everything unchanged when the index, a channel or the series does
// not fit.
void StockePointZ(TDonnees& DM, const TRunZ& run, std::vector<TEFreqBodeZAcq>& frequences,
                  int& numFrequenceBodeZ, const TEtatPoint& mesure, const TLimitesGain& limites,
                  float intMinFreq, TEtatStockageZ& etat) {
  const int k = numFrequenceBodeZ;
  if (k < 0 || static_cast<std::size_t>(k) >= frequences.size()) return;
  if (run.VoieZZR < 0 || run.VoieZZR >= kNbVoies || run.VoieZR < 0 || run.VoieZR >= kNbVoies)
    return;
  TSerieZ* ps = SerieRunZ(DM, run, k);
  if (ps == nullptr) return;
  TSerieZ& s = *ps;
  TEZ& p = s.VZ[static_cast<std::size_t>(k)];
  const auto zr = static_cast<std::size_t>(run.VoieZZR);
  const auto r = static_cast<std::size_t>(run.VoieZR);
  const bool precedentValide = PointValideZ(s, k - 1);

  // The uncertainty of an amplitude is never taken below the quantum of its channel.
  const float ezr = std::max(mesure.quantum[zr], mesure.u[zr]);
  const float er = std::max(mesure.quantum[r], mesure.u[r]);
  const double f = frequences[static_cast<std::size_t>(k)].fr2;
  p.fr2 = static_cast<float>(f);
  p.per2 = static_cast<float>(1.0 / f);
  p.UE = static_cast<float>(mesure.X);
  // Sets p.tr as well as the error code; 0 marks a valid point, and other values also serve as the
  // direction of a gap.
  p.err = BorneRapport(mesure.A[r] / mesure.A[zr], limites, p.tr);
  if (p.err == 0) etat.pointValide = true;
  // Relative uncertainties of a quotient add up: 1 % and 2 % give 0.03, which is about 0.26 dB.
  const float rel = er / mesure.A[r] + ezr / mesure.A[zr];
  p.ictr = rel * p.tr;
  ElargitMax(s.trMaxVM, p.tr);
  ElargitMin(s.trMinVM, p.tr);
  p.db = 20.0f * std::log10(p.tr);
  p.icdb = rel * kDbParIncertitudeZ;
  ElargitMax(s.dbMaxVM, p.db);
  ElargitMin(s.dbMinVM, p.db);

  if (p.err == 0) {
    // The count grows only after a valid neighbour and cannot exceed k + 1, the number of points
    // so far.
    if (k >= 1 && precedentValide)
      s.nbVZSuccCorr = ArrondiMin(static_cast<float>(k + 1), static_cast<float>(s.nbVZSuccCorr + 1));
    const float brute = RamenePhase(mesure.phi[r] - mesure.phi[zr]);
    s.phaseBrute = brute;
    // phiBr keeps the raw phase, phiATZ will hold it with its turns, and phi adds the offset of
    // the absolute phase.
    p.phiBr = p.phi = p.phiATZ = brute;
    if (k == 0) {
      s.zonePhaseVM = 0;
      p.zonePhiATZ = p.zonePhi = 0;
      s.CourbePhaseDessinee = false;
    } else {
      // Compares raw phases, so the offset does not disturb the count of turns.
      SuitTours(s.zonePhaseVM, brute, precedentValide, s.VZ[static_cast<std::size_t>(k - 1)].phiBr,
                kSautDeTourZ, etat.sensLacune, etat.phaseAvantLacune);
      p.zonePhiATZ = p.zonePhi = s.zonePhaseVM;
      // With one turn counted, a raw phase of -3 becomes about 3.28.
      p.phiATZ = kDeuxPiZ * static_cast<float>(s.zonePhaseVM) + brute;
      p.phi = p.phiATZ + etat.decalagePhase;
    }
    if (s.PhaseIncertaine) PhaseAbsolueZ(s, frequences, k, run.RModeZ, etat);
    // Must follow PhaseAbsolueZ, which may change p.phi.
    CalculeImpedance(p, run.RModeZ);
    ElargitSerieZ(s, p);
  } else {
    // A gap above the maximum or below the minimum, from the first point on.
    if (k >= 1 && precedentValide) {
      // Noted only at the first point of a gap, so the phase kept is that of the last valid point
      // before it.
      etat.phaseAvantLacune = s.VZ[static_cast<std::size_t>(k - 1)].phiBr;
      etat.sensLacune = p.err;
    }
    s.nbVZSuccCorr = 0;
  }
  MAJExtremesApresPointZ(DM, s, p.err);
  // Comes last because it may resize VZ, after which s.VZ references such as p no longer hold.
  AffinageFrequencesZ(DM, run, frequences, numFrequenceBodeZ, intMinFreq, limites.dBMinAbs, etat);
}

void MarqueFrequenceNonMesureeZ(TDonnees& DM, const TRunZ& run,
                                const std::vector<TEFreqBodeZAcq>& frequences, int k, int err) {
  TSerieZ* s = SerieRunZ(DM, run, k);
  if (s == nullptr) return;
  // The series may have a slot that the frequency list lacks; the point is then marked with a
  // frequency and period of 0.
  const bool dansListe = static_cast<std::size_t>(k) < frequences.size();
  const float f = dansListe ? static_cast<float>(frequences[static_cast<std::size_t>(k)].fr2) : 0;
  const float per = dansListe ? static_cast<float>(frequences[static_cast<std::size_t>(k)].per2) : 0;
  MarquePointNonMesure(s->VZ[static_cast<std::size_t>(k)], err, f, per);
  s->nbVZSuccCorr = 0;
}

// Returns true only when it has inserted frequencies between k - 1 and k; every test that fails
// leaves the list and the series as they were.
bool AffinageFrequencesZ(TDonnees& DM, const TRunZ& run, std::vector<TEFreqBodeZAcq>& frequences,
                         int& numFrequenceBodeZ, float intMinFreq, float dBMinAbs,
                         TEtatStockageZ& etat) {
  const int k = numFrequenceBodeZ;
  if (!etat.pointValide || k < 1 || static_cast<std::size_t>(k) >= frequences.size()) return false;
  TSerieZ* ps = SerieRunZ(DM, run, k);
  if (ps == nullptr) return false;
  TSerieZ& s = *ps;
  const float fa = static_cast<float>(frequences[static_cast<std::size_t>(k - 1)].fr2);
  const float fb = static_cast<float>(frequences[static_cast<std::size_t>(k)].fr2);
  const float ecart = fb - fa;
  // Neighbours closer than about the smallest interval, or within 0.05 % of each other, are not
  // split further, which ends repeated refinement.
  if (!(ecart > 0.98f * intMinFreq && ecart / fb > 0.0005f)) return false;
  const TEZ& p = s.VZ[static_cast<std::size_t>(k)];
  if (!(p.err == 0 && p.db >= dBMinAbs) || !SautZ(s, k)) return false;

  // Aims at ten parts, but with steps of at least 0.5 % of the lower frequency, the smallest
  // interval and 1 Hz. From 1000 to 1100 Hz with an interval of 1 Hz, the larger of 10 and 5 gives
  // 10 before rounding.
  float pas = std::max(ecart / 10.0f, 0.005f * fa);
  pas = std::max(pas, intMinFreq);
  ArrondiIncertitude(pas);
  if (pas < 1.0f) pas = 1.0f;
  const float pasMin = std::max(intMinFreq, pas);
  // The gap must hold two steps, otherwise there would be nothing to insert.
  if (!(ecart >= 2.001f * pasMin)) return false;
  const int m = platform::Trunc32(ecart / pas);
  InsereFrequences(frequences, k, fa, pas, m);
  DM.nbFreqZAAcq += m - 1;
  // A split into m parts adds m - 1 points, so the frequency count and the series grow by the same
  // number. References into VZ taken earlier are no longer valid after this line.
  s.VZ.resize(s.VZ.size() + static_cast<std::size_t>(m - 1));
  etat.frequencesInserees = true;
  // Point k is to be measured again at a new frequency, so its part in the count and in the turns
  // is taken back, and the index returns to the last point kept.
  --s.nbVZSuccCorr;
  numFrequenceBodeZ = k - 1;
  s.zonePhaseVM = s.VZ[static_cast<std::size_t>(k - 1)].zonePhiATZ;
  return true;
}

}  // namespace analyse_bodez
