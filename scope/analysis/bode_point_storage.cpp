/*
 * Turns one measured frequency into stored curve points, then decides whether the curve needs more
 * frequencies there. StockePointBode passes each series of the run to StockeSerieBode, which
 * derives gain, unwrapped phase and Nyquist coordinates from the fits and widens the extremes.
 * While a series' phase is uncertain, PhaseAbsolueBode looks for a clean gain slope and sets the
 * offset kept in TEtatStockageBode. AffinageFrequencesBode comes last, because it compares
 * finished points n − 1 and n and may step the index back. Unwrapping, counting and refinement all
 * read point n − 1, so points must be stored in list order.
 */
#include "scope/analysis/bode_point_storage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/analysis/phase_tracking.h"
#include "scope/analysis/series_records.h"

namespace analyse_bodez {

namespace {

constexpr float kDeuxPiBode = 2.0f * std::numbers::pi_v<float>;
// 20 / ln 10: decibels per unit of relative uncertainty.
constexpr float kDbParIncertitudeBode = 8.685889638f;
// A raw phase step beyond three quarter turns is a turn of the phase.
constexpr float kSautDeTourBode = 4.71238898f;

// The bounds test comes first, so a caller may ask about n − 1 when n is 0 and simply gets false.
bool PointValideBode(const TSerieBode& s, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < s.VBode.size() &&
         s.VBode[static_cast<std::size_t>(i)].err == 0;
}

void ElargitNyquistBode(TSerieBode& s, const TEBode& p) {
  ElargitMin(s.TrReMinVM, p.TrRe);
  ElargitMax(s.TrReMaxVM, p.TrRe);
  ElargitMin(s.TrImMinVM, p.TrIm);
  ElargitMax(s.TrImMaxVM, p.TrIm);
}

// The coordinates come from phi, offset included, so they must be set again whenever the phase of
// a stored point is shifted.
void PoseNyquistBode(TEBode& p) {
  p.TrRe = p.tr * std::cos(p.phi);
  p.TrIm = p.tr * std::sin(p.phi);
}

// The absolute phase from the gain's slope over the last octave of successive valid points.
void PhaseAbsolueBode(TSerieBode& s, const std::vector<TEFreqBodeZAcq>& frequences, int n,
                      TEtatStockageBode& etat) {
  TEBode& p = s.VBode[static_cast<std::size_t>(n)];
  const int nb = s.nbVBodeSuccCorr;
  const int premier = n - nb + 1;
  // The streak must span more than an octave: 1000 Hz against 400 Hz gives 2.5 and passes, against
  // 500 Hz gives 2.0 and does not. The test on premier stands before its use as an index.
  const bool etendue = nb >= 10 && premier >= 0 &&
                       frequences[static_cast<std::size_t>(n)].fr2 /
                               frequences[static_cast<std::size_t>(premier)].fr2 >
                           2.01;
  if (!etendue) {
    // A short streak is enough to show the phase curve, still without its absolute value. The flag
    // also switches on the phase test of SautBode.
    if (nb == 3) s.CourbePhaseDessinee = true;
    return;
  }
  const double moitie = frequences[static_cast<std::size_t>(n)].fr2 / 2.0;
  int k0 = -1;
  // Searching downwards finds the closest entry at least an octave below: at 1000 Hz, with entries
  // 400, 480 and 520, it stops at 480. This relies on frequencies rising along the list.
  for (int i = n - 1; i >= 0; --i) {
    if (frequences[static_cast<std::size_t>(i)].fr2 <= moitie) {
      k0 = i;
      break;
    }
  }
  if (k0 < 0) return;
  std::vector<double> x, y;
  for (int i = k0; i <= n; ++i) {
    const TEBode& q = s.VBode[static_cast<std::size_t>(i)];
    if (q.err != 0) continue;
    // With log10 of the frequency as abscissa, the slope comes out in dB per decade.
    x.push_back(std::log10(static_cast<double>(q.fr2)));
    y.push_back(q.db);
  }
  const TDroite d = DroiteMoindresCarres(x, y);
  if (!d.valide) return;
  // An asymptote of order m falls or rises by 20·m dB per decade. A slope of −39.6 gives −1.98,
  // hence m = −2 with a deviation of 0.02, which is accepted; −37 gives −1.85 and is refused.
  // Until both tests pass, the phase stays uncertain and the next valid point tries again.
  const double pentes20 = d.pente / 20.0;
  const double m = platform::RoundHalfEven(pentes20);
  if (!(std::fabs(1.0 - d.r) < 0.0005 && std::fabs(pentes20 - m) < 0.05)) return;

  p.phi = PhaseAsymptote(static_cast<int>(m), s.phaseBrute);
  // The offset is the distance from the unwrapped phase to the absolute one, and it stays in the
  // run's state to be added to later points.
  etat.decalagePhase = p.phi - p.phiATZ;
  RelanceExtremesPhaseBode(s);
  // Earlier points are rebuilt from phiATZ, not from phi, so an offset already applied is not
  // counted twice. Point n is left out: the caller sets its Nyquist coordinates on return, and
  // MAJPlagesBode adds its phase to the extremes.
  for (int i = 0; i < n; ++i) {
    TEBode& q = s.VBode[static_cast<std::size_t>(i)];
    if (q.err != 0) continue;
    q.phi = q.phiATZ + etat.decalagePhase;
    PoseNyquistBode(q);
    ElargitMax(s.phiMaxVM, q.phi);
    ElargitMin(s.phiMinVM, q.phi);
    ElargitNyquistBode(s, q);
  }
  s.PhaseIncertaine = false;
  s.CourbePhaseDessinee = true;
  etat.decalageChange = true;
}

// Writes point n of one series from output channel c against input channel in. The caller has
// already checked n and both channels. The state p.err is settled first, and a point that is not
// valid leaves before the extremes are touched.
void StockeSerieBode(TDonnees& DM, TSerieBode& s, int c, int in,
                     const std::vector<TEFreqBodeZAcq>& frequences, int n,
                     const TEtatPoint& mesure, const TLimitesGain& limites,
                     TEtatStockageBode& etat) {
  const auto ic = static_cast<std::size_t>(c);
  const auto ie = static_cast<std::size_t>(in);
  TEBode& p = s.VBode[static_cast<std::size_t>(n)];
  if (mesure.e[ic] == kVoieNonMesurable) {
    p.err = 100;
    s.nbVBodeSuccCorr = 0;
    return;
  }
  const double f = frequences[static_cast<std::size_t>(n)].fr2;
  const bool precedentValide = PointValideBode(s, n - 1);
  p.fr2 = static_cast<float>(f);
  p.per2 = static_cast<float>(1.0 / f);
  p.UE = static_cast<float>(mesure.X);
  p.err = BorneRapport(mesure.A[ic] / mesure.A[ie], limites, p.tr);
  // One valid series is enough for the frequency; a later series out of limits does not clear the
  // mark.
  if (p.err == 0) etat.pointValide = true;

  if (p.err != 0) {
    // Only the first point of a gap has a valid predecessor, so the direction and the last good
    // phase are saved once. If point 5 is valid and 6 and 7 are not, the values saved at 6 survive
    // 7 and serve when the curve returns.
    if (n >= 1 && precedentValide) {
      etat.sensLacune = p.err;
      etat.phaseAvantLacune = s.VBode[static_cast<std::size_t>(n - 1)].phiBr;
    }
    s.nbVBodeSuccCorr = 0;
    return;
  }

  // Each amplitude's uncertainty is at least its quantum, and the relative uncertainties add up.
  // With 0.01 on 1 V and 0.02 on 2 V, rho is 0.02; for a ratio of 0.5 that is ±0.01, or about
  // ±0.17 dB.
  const float uc = std::max(mesure.quantum[ic], mesure.u[ic]);
  const float ue = std::max(mesure.quantum[ie], mesure.u[ie]);
  const float rho = uc / mesure.A[ic] + ue / mesure.A[ie];
  p.ictr = rho * p.tr;
  p.db = 20.0f * std::log10(p.tr);
  p.icdb = rho * kDbParIncertitudeBode;
  ElargitMax(s.trMaxVM, p.tr);
  ElargitMin(s.trMinVM, p.tr);
  ElargitMax(s.dbMaxVM, p.db);
  ElargitMin(s.dbMinVM, p.db);
  // The first point of a streak leaves the count unchanged; it rises from the second one on.
  if (n >= 1 && precedentValide) ++s.nbVBodeSuccCorr;

  const float brute = RamenePhase(mesure.phi[ic] - mesure.phi[ie]);
  s.phaseBrute = brute;
  p.phiBr = p.phi = p.phiATZ = brute;
  // The first point is the reference: zone 0 and no offset. It is handled apart because the other
  // branch reads point n − 1.
  if (n == 0) {
    s.zonePhaseVM = 0;
    p.zonePhiATZ = p.zonePhi = 0;
    s.CourbePhaseDessinee = false;
  } else {
    SuitTours(s.zonePhaseVM, brute, precedentValide, s.VBode[static_cast<std::size_t>(n - 1)].phiBr,
              kSautDeTourBode, etat.sensLacune, etat.phaseAvantLacune);
    // The point always carries the zone its unwrapped phase was built with.
    p.zonePhiATZ = p.zonePhi = s.zonePhaseVM;
    // The zone counts whole turns: in zone 1 a raw phase of −3.0 becomes 3.283, close to a
    // preceding 3.0 instead of a turn away.
    p.phiATZ = brute + kDeuxPiBode * static_cast<float>(s.zonePhaseVM);
    p.phi = p.phiATZ + etat.decalagePhase;
  }

  // This must precede the Nyquist coordinates, since it may replace p.phi.
  if (s.PhaseIncertaine) PhaseAbsolueBode(s, frequences, n, etat);

  PoseNyquistBode(p);
  ElargitNyquistBode(s, p);

  // The measurement's extremes take in those of the series, which are up to date by now. Phase is
  // absent here; MAJPlagesBode handles it once the offset is settled.
  ElargitMax(DM.GGMax1, s.dbMaxVM);
  ElargitMin(DM.GGmin1, s.dbMinVM);
  ElargitMax(DM.TrMax1, s.trMaxVM);
  ElargitMin(DM.TrMin1, s.trMinVM);
  ElargitMax(DM.ReNyqMax1, s.TrReMaxVM);
  ElargitMin(DM.ReNyqMin1, s.TrReMinVM);
  ElargitMax(DM.ImagNyqMax1, s.TrImMaxVM);
  ElargitMin(DM.ImagNyqMin1, s.TrImMinVM);
}

// The series k of the run, when it exists and holds point n.
TSerieBode* SerieRunBode(TDonnees& DM, int k, int n) {
  if (k < 0 || static_cast<std::size_t>(k) >= DM.CMB.size()) return nullptr;
  TSerieBode& s = DM.CMB[static_cast<std::size_t>(k)];
  if (n < 0 || static_cast<std::size_t>(n) >= s.VBode.size()) return nullptr;
  return &s;
}

// Two valid neighbouring points n − 1 and n of the series lie too far apart.
bool SautBode(const TSerieBode& s, int n) {
  if (!PointValideBode(s, n) || !PointValideBode(s, n - 1)) return false;
  const TEBode& a = s.VBode[static_cast<std::size_t>(n - 1)];
  const TEBode& b = s.VBode[static_cast<std::size_t>(n)];
  const float dRe = b.TrRe - a.TrRe;
  const float dIm = b.TrIm - a.TrIm;
  const float pas2 = dRe * dRe + dIm * dIm;
  const float lRe = s.TrReMaxVM - s.TrReMinVM;
  const float lIm = s.TrImMaxVM - s.TrImMinVM;
  const float diag2 = lRe * lRe + lIm * lIm;
  // Squares are compared, so the step must exceed both 0.05 and a tenth of the diagonal of the
  // curve's extent. With a diagonal of 2 the limit is 0.2; with 0.3 it is 0.05.
  if (pas2 > 0.0025f && pas2 > diag2 / 100.0f) return true;
  return s.CourbePhaseDessinee && std::fabs(RamenePhaseUneFois(b.phi - a.phi)) > 0.2f;
}

}  // namespace

// Only the settings are kept, not the fits, which belong to a single frequency.
void TRepriseBodeZ::Sauve(const TEtatPoint& e) {
  X = e.X;
  niveau = e.niveau;
  cal = e.cal;
  quantum = e.quantum;
}

void TRepriseBodeZ::Restaure(TEtatPoint& e) const {
  e.X = X;
  e.niveau = niveau;
  e.cal = cal;
  e.quantum = quantum;
}

void StockePointBode(TDonnees& DM, const TSeriesRunBode& run,
                     std::vector<TEFreqBodeZAcq>& frequences, int& numFrequenceBodeZ,
                     int& ancNumFrequenceBodeZ, const TEtatPoint& mesure,
                     const TLimitesGain& limites, float intMinFreq, TEtatStockageBode& etat) {
  // A local copy, because the refinement at the end may decrement the caller's index.
  const int n = numFrequenceBodeZ;
  if (n < 0 || static_cast<std::size_t>(n) >= frequences.size()) return;
  for (int k = run.numPremCMB; k <= run.numDernCMB; ++k) {
    const auto i = static_cast<std::size_t>(k - run.numPremCMB);
    TSerieBode* s = SerieRunBode(DM, k, n);
    if (s == nullptr || i >= run.voiesActivesBodeSE.size()) continue;
    const int c = run.voiesActivesBodeSE[i];
    if (c < 0 || c >= kNbVoies || run.voieEntree < 0 || run.voieEntree >= kNbVoies) continue;
    StockeSerieBode(DM, *s, c, run.voieEntree, frequences, n, mesure, limites, etat);
  }
  // The frequency list is shared, so every series must hold its point before a jump is looked for.
  // The result reaches the run through etat.frequencesInserees.
  AffinageFrequencesBode(DM, run, frequences, numFrequenceBodeZ, ancNumFrequenceBodeZ,
                         intMinFreq, limites.dBMinAbs, etat);
}

void MarqueFrequenceNonMesureeBode(TDonnees& DM, const TSeriesRunBode& run, int n, int err) {
  for (int k = run.numPremCMB; k <= run.numDernCMB; ++k) {
    TSerieBode* s = SerieRunBode(DM, k, n);
    if (s == nullptr) continue;
    MarquePointNonMesure(s->VBode[static_cast<std::size_t>(n)], err);
    s->nbVBodeSuccCorr = 0;
  }
}

bool AffinageFrequencesBode(TDonnees& DM, const TSeriesRunBode& run,
                            std::vector<TEFreqBodeZAcq>& frequences, int& numFrequenceBodeZ,
                            int& ancNumFrequenceBodeZ, float intMinFreq, float dBMinAbs,
                            TEtatStockageBode& etat) {
  const int n = numFrequenceBodeZ;
  if (!etat.pointValide || n < 1 || static_cast<std::size_t>(n) >= frequences.size())
    return false;
  const double fa = frequences[static_cast<std::size_t>(n - 1)].fr2;
  const double fb = frequences[static_cast<std::size_t>(n)].fr2;
  // Both conditions stop endless subdivision: from 5000 to 5002 the gap exceeds 1.5 but is only
  // 0.04 % of the frequency, so nothing is inserted.
  if (!(fb > fa + 1.5 && (fb - fa) / fb > 0.0005)) return false;

  bool candidat = false, saut = false;
  // At least one series must have its new point at or above dBMinAbs; the jump itself may be in
  // another series.
  for (int k = run.numPremCMB; k <= run.numDernCMB; ++k) {
    const TSerieBode* s = SerieRunBode(DM, k, n);
    if (s != nullptr && PointValideBode(*s, n) &&
        s->VBode[static_cast<std::size_t>(n)].db >= dBMinAbs)
      candidat = true;
  }
  if (!candidat) return false;
  for (int k = run.numPremCMB; k <= run.numDernCMB && !saut; ++k) {
    const TSerieBode* s = SerieRunBode(DM, k, n);
    saut = s != nullptr && SautBode(*s, n);
  }
  if (!saut) return false;

  const float f0 = static_cast<float>(fa);
  const float f1 = static_cast<float>(fb);
  // From 1000 to 1100 the step is the larger of 10 and 5. If rounding leaves it at 10, k is 10 and
  // nine frequencies are inserted.
  float pas = std::max((f1 - f0) / 10.0f, 0.005f * f0);
  ArrondiIncertitude(pas);
  pas = std::max(pas, 1.0f);
  const float pasMin = std::max(pas, intMinFreq);
  // Since pasMin is at least pas, passing this test ensures that k is 2 or more, so the list
  // really grows.
  if (!(f1 - f0 > 2.001f * pasMin)) return false;
  const int k = platform::Trunc32((f1 - f0) / pas);
  InsereFrequences(frequences, n, f0, pas, k);
  DM.nbFreqBodeAAcq += k - 1;
  for (int j = run.numPremCMB; j <= run.numDernCMB; ++j) {
    TSerieBode* s = SerieRunBode(DM, j, n);
    if (s == nullptr) continue;
    // Growing at the end is enough: entry n is measured again and overwritten, and the entries
    // after it have yet to be reached.
    s->VBode.resize(s->VBode.size() + static_cast<std::size_t>(k - 1));
    // The point just measured is given up, so its share of the count is undone and the zone
    // returns to that of n − 1, from which the first inserted frequency unwraps.
    if (PointValideBode(*s, n)) --s->nbVBodeSuccCorr;
    s->zonePhaseVM = s->VBode[static_cast<std::size_t>(n - 1)].zonePhiATZ;
  }
  --numFrequenceBodeZ;
  --ancNumFrequenceBodeZ;
  etat.frequencesInserees = true;
  return true;
}

}  // namespace analyse_bodez
