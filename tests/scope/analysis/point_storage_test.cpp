// Storing Bode and impedance points: gain and uncertainties, phase unwrapping, the absolute
// phase, the impedance, the frequencies laid into the list, and whole sweeps of analytic
// circuits fed point by point.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "scope/analysis/bode_point_storage.h"
#include "scope/analysis/bode_ranges.h"
#include "scope/analysis/frequency_lists.h"
#include "scope/analysis/impedance_point_storage.h"
#include "scope/analysis/impedance_ranges.h"
#include "scope/analysis/series_records.h"

namespace {

using namespace analyse_bodez;
constexpr double kPiStockage = std::numbers::pi;

// Only the unit changes here. The angle is not wrapped, so expected values beyond half a turn,
// such as 185 or -185 degrees, pass through as they are.
double Rad(double degres) { return degres * kPiStockage / 180.0; }

// The period is derived from the frequency after its narrowing to float, so each entry's two
// fields describe the same value. The refinement test expects the same relation from the entries
// the storage inserts.
std::vector<TEFreqBodeZAcq> ListeStockage(const std::vector<double>& f) {
  std::vector<TEFreqBodeZAcq> l;
  for (const double v : f) {
    const float s = static_cast<float>(v);
    l.push_back({s, 1.0 / s});
  }
  return l;
}

// A screen that only counts what it is asked (the ranges have tests of their own).
class EcranMuet : public TEcranPlagesBodeZ {
 public:
  // The bodies are empty, so the range code can make its screen calls during a sweep without
  // drawing or recording anything.
  void prepareQuadBodeNyquist(float, float, float, float) override {}
  void PrepareQuadBodeHTrGain(float, float, float, float, float, int) override {}
  void prepareQuadZNyq(float, float, float, float) override {}
  void PrepareQuadZHorZ(float, float, float, float, float, float, float, int) override {}
  void DimensionneQuadrants(int) override {}
  void MAJCurseurs(int) override {}
  void NoteCalibrageNyquist() override {}
};

// ---- Bode ------------------------------------------------------------------------------------

// One Bode run of one series: the input on channel 0, the output on channel 1.
struct RunBode {
  TDonnees DM;
  std::vector<TEFreqBodeZAcq> frequences;
  TSeriesRunBode run{0, 0, {1}, 0};
  TEtatStockageBode etat;
  TLimitesGain limites;
  // No point is stored yet. The first Mesure gives num 0 and leaves anc at -1, which means there
  // is no earlier point.
  int num = -1, anc = -1;
  float intMinFreq = 1.0f;

  explicit RunBode(const std::vector<double>& f) : frequences(ListeStockage(f)) {
    DM.nbCourbesBode = 1;
    DM.CMB.resize(1);
    DM.nbFreqBodeAAcq = static_cast<int>(frequences.size());
    CreeSerieBode(DM.CMB[0], DM.nbFreqBodeAAcq, 0, 1);
    // The gain extremes start crossed, the maximum at -20 and the minimum at 20, so that they do
    // not look like a range already measured.
    DM.GGMax1 = -20;
    DM.GGmin1 = 20;
  }
  TSerieBode& serie() { return DM.CMB[0]; }
  TEBode& point(int n) { return serie().VBode[static_cast<std::size_t>(n)]; }

  // The next frequency measured with the given amplitudes, phases (rad), fit deviations and
  // quanta: index 0 the input, 1 the output.
  void Mesure(float aIn, float aOut, float phiIn, float phiOut, float uIn = 1e-5f,
              float uOut = 1e-5f, float qIn = 1e-5f, float qOut = 1e-5f) {
    // anc must take the old index before num moves on. StockePointBode may change both: after a
    // refinement at index 2 they read 1 and 0, so the next call to Mesure stores index 2 again,
    // now at the first inserted frequency.
    anc = num;
    ++num;
    etat.DebutFrequence();
    TEtatPoint m;
    m.X = 0.9L;
    m.A[0] = aIn;
    m.A[1] = aOut;
    m.phi[0] = phiIn;
    m.phi[1] = phiOut;
    m.u[0] = uIn;
    m.u[1] = uOut;
    m.quantum[0] = qIn;
    m.quantum[1] = qOut;
    StockePointBode(DM, run, frequences, num, anc, m, limites, intMinFreq, etat);
  }
  // A point of gain ratio tr and phase difference phase.
  void Point(double tr, double phase) {
    // The input keeps amplitude 1 and a phase of 0.25 rad, so the output amplitude is the ratio
    // itself. The common 0.25 has to cancel in the stored phase, which shows that the difference
    // of the channels is used and not the output's phase alone.
    Mesure(1.0f, static_cast<float>(tr), 0.25f, static_cast<float>(0.25 + phase));
  }
};

struct CasIncertitude {
  std::string nom;
  float aIn, aOut, uIn, uOut, qIn, qOut;
};
// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes. The same nom also ends the test's name, so it must be unique within its suite and
// hold only letters, digits and underscores.
std::ostream& operator<<(std::ostream& os, const CasIncertitude& c) { return os << c.nom; }

class IncertitudeBode : public ::testing::TestWithParam<CasIncertitude> {};

TEST_P(IncertitudeBode, GainAndUncertaintiesFollowFromTheLargerOfQuantumAndFitDeviation) {
  const CasIncertitude& c = GetParam();
  RunBode r({1000});
  r.Mesure(c.aIn, c.aOut, 0, 0, c.uIn, c.uOut, c.qIn, c.qOut);
  const TEBode& p = r.point(0);
  const double tr = double(c.aOut) / c.aIn;
  // Each channel gives the larger of its quantum and its fit deviation, relative to its own
  // amplitude, and the two are added. In the quanta_dominate case this is 1.2e-4 / 0.02 + 4.9e-4 /
  // 0.8 = 0.0066; with a ratio of 0.025, ictr is about 1.65e-4 and icdb, at 8.686 dB per unit of
  // relative error, about 0.057 dB.
  const double rho = std::max(c.qOut, c.uOut) / double(c.aOut) + std::max(c.qIn, c.uIn) / double(c.aIn);
  ASSERT_EQ(p.err, 0);
  EXPECT_NEAR(p.tr, tr, 1e-6 * tr);
  EXPECT_NEAR(p.db, 20 * std::log10(tr), 1e-5);
  EXPECT_NEAR(p.ictr, rho * tr, 1e-6 * rho * tr);
  EXPECT_NEAR(p.icdb, rho * 20 / std::log(10.0), 1e-6 * rho * 10);
  EXPECT_FLOAT_EQ(p.fr2, 1000.0f);
  EXPECT_FLOAT_EQ(p.per2, 0.001f);
  EXPECT_FLOAT_EQ(p.UE, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, IncertitudeBode,
    ::testing::Values(CasIncertitude{"fit_deviations_dominate", 0.8f, 0.4f, 2e-3f, 5e-3f, 1e-4f, 1e-4f},
                      CasIncertitude{"quanta_dominate", 0.8f, 0.02f, 1e-6f, 1e-6f, 4.9e-4f, 1.2e-4f},
                      CasIncertitude{"mixed", 1.5f, 3.0f, 1e-3f, 1e-6f, 1e-5f, 2.4e-3f}),
    [](const auto& i) { return i.param.nom; });

struct CasBorne {
  std::string nom;
  float aIn, aOut;
  int err;
};
std::ostream& operator<<(std::ostream& os, const CasBorne& c) { return os << c.nom; }

class BornesBode : public ::testing::TestWithParam<CasBorne> {};

TEST_P(BornesBode, ARatioOutsideTheUnitsLimitsIsStoredClampedAndLeavesEveryExtremeAlone) {
  const CasBorne& c = GetParam();
  RunBode r({1000, 1100});
  r.Point(0.5, -0.1);
  // The copies are taken after one valid point, so the extremes already hold measured values. The
  // comparisons below then show that the second point, stored with an error, moved none of them.
  const TSerieBode avant = r.serie();
  const TDonnees dmAvant = r.DM;
  r.Mesure(c.aIn, c.aOut, 0, 0);
  const TEBode& p = r.point(1);
  EXPECT_EQ(p.err, c.err);
  // The sign of err tells which limit replaced the ratio. 0.0002 is stored as trMinAbs with -1,
  // and 0.9 / 0.001 = 900 as trMaxAbs with 1. Zero over zero is not a number and takes the lower
  // branch, so a dead pair of channels reads as a gap below.
  EXPECT_FLOAT_EQ(p.tr, c.err < 0 ? r.limites.trMinAbs : r.limites.trMaxAbs);
  EXPECT_FALSE(r.etat.pointValide);
  EXPECT_EQ(r.serie().nbVBodeSuccCorr, 0);
  EXPECT_EQ(r.serie().dbMinVM, avant.dbMinVM);
  EXPECT_EQ(r.serie().dbMaxVM, avant.dbMaxVM);
  EXPECT_EQ(r.serie().trMinVM, avant.trMinVM);
  EXPECT_EQ(r.serie().TrReMinVM, avant.TrReMinVM);
  EXPECT_EQ(r.DM.GGmin1, dmAvant.GGmin1);
  EXPECT_EQ(r.DM.TrMin1, dmAvant.TrMin1);
  EXPECT_EQ(r.DM.ReNyqMin1, dmAvant.ReNyqMin1);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BornesBode,
    ::testing::Values(CasBorne{"below_the_minimum", 1.0f, 0.0002f, -1},
                      CasBorne{"above_the_maximum", 0.001f, 0.9f, 1},
                      CasBorne{"no_output_at_all", 1.0f, 0.0f, -1},
                      CasBorne{"no_input_infinite_ratio", 0.0f, 0.5f, 1},
                      CasBorne{"zero_over_zero_is_no_ratio", 0.0f, 0.0f, -1}),
    [](const auto& i) { return i.param.nom; });

struct CasTour {
  std::string nom;
  double avant, apres, attendu;  // degrees
};
std::ostream& operator<<(std::ostream& os, const CasTour& c) { return os << c.nom; }

class DeroulementBode : public ::testing::TestWithParam<CasTour> {};

TEST_P(DeroulementBode, ARawStepBeyondThreeQuarterTurnsIsATurn) {
  const CasTour& c = GetParam();
  RunBode r({1000, 1100});
  r.Point(0.5, Rad(c.avant));
  r.Point(0.5, Rad(c.apres));
  // phi carries the added turns while phiBr keeps the raw phase. From 170 to -175 degrees the raw
  // step is -345, beyond 270, so a turn is added and phi is 185. From 100 to -100 the step is only
  // -200, so it counts as a real change and phi stays at -100.
  EXPECT_NEAR(r.point(1).phi, Rad(c.attendu), 1e-5);
  EXPECT_NEAR(r.point(1).phiBr, Rad(c.apres), 1e-5);
  // The zone is the number of whole turns between the two phases: (185 + 175) / 360 = 1 in the
  // first case, and (-185 - 175) / 360 = -1 in the third.
  EXPECT_EQ(r.point(1).zonePhiATZ, std::lround((c.attendu - c.apres) / 360.0));
}

INSTANTIATE_TEST_SUITE_P(Cas, DeroulementBode,
                         ::testing::Values(CasTour{"down_345_adds_a_turn", 170, -175, 185},
                                           CasTour{"down_200_adds_none", 100, -100, -100},
                                           CasTour{"up_345_takes_a_turn", -170, 175, -185},
                                           CasTour{"up_200_takes_none", -100, 100, 100}),
                         [](const auto& i) { return i.param.nom; });

struct CasLacune {
  std::string nom;
  double avant;      // raw phase of the last valid point, degrees
  double ratioTrou;  // gain ratio of the gap's point
  double apres;      // raw phase when the curve comes back
  int zone;
};
std::ostream& operator<<(std::ostream& os, const CasLacune& c) { return os << c.nom; }

class LacuneBode : public ::testing::TestWithParam<CasLacune> {};

TEST_P(LacuneBode, AGapRestoresTheTurnItsDirectionAndTheLastPhaseImply) {
  const CasLacune& c = GetParam();
  RunBode r({1000, 1100, 1200, 1300});
  r.Point(0.5, Rad(c.avant));
  // The gap's points carry a raw phase of 0, which must not replace the last valid phase. Measured
  // from 0, a return at -175 degrees would be a step of 175 and add no turn; measured from 170 it
  // is a step of 345 and adds one. Two points in a row show that the memory outlasts a single
  // missing point.
  r.Point(c.ratioTrou, 0);
  r.Point(c.ratioTrou, 0);
  r.Point(0.5, Rad(c.apres));
  EXPECT_EQ(r.point(3).zonePhiATZ, c.zone);
  EXPECT_EQ(r.point(3).zonePhi, c.zone);
  EXPECT_NEAR(r.point(3).phi, Rad(c.apres) + 2 * kPiStockage * c.zone, 1e-5);
  // The direction of the gap is cleared once a valid point has used it, so it cannot affect later
  // points.
  EXPECT_EQ(r.etat.sensLacune, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LacuneBode,
    ::testing::Values(CasLacune{"below_after_a_positive_phase", 170, 1e-5, -175, 1},
                      CasLacune{"below_after_a_negative_phase", -10, 1e-5, -175, 0},
                      CasLacune{"above_after_a_negative_phase", -170, 500, 175, -1},
                      CasLacune{"above_after_a_positive_phase", 10, 500, 175, 0}),
    [](const auto& i) { return i.param.nom; });

TEST(LacuneBodeNonMesuree, AFrequencyNotMeasuredRestartsTheCountAndKeepsTheZoneOnThePoint) {
  // Frequencies 1 Hz apart: never refined.
  RunBode r({1000, 1001, 1002, 1003, 1004, 1005});
  r.Point(0.5, Rad(170));
  r.Point(0.5, Rad(-175));  // one turn
  r.Point(0.5, Rad(-170));
  // The counter holds pairs of neighbouring valid points, not points, so three points give 2.
  ASSERT_EQ(r.serie().nbVBodeSuccCorr, 2);
  // The marking call receives the index of the missed frequency and no previous index, so num is
  // moved on by hand. The next Mesure then takes 3 as its previous index and stores point 4.
  ++r.num;
  MarqueFrequenceNonMesureeBode(r.DM, r.run, r.num, 2);
  EXPECT_EQ(r.point(3).err, 2);
  EXPECT_EQ(r.serie().nbVBodeSuccCorr, 0);
  r.Point(0.5, Rad(-165));
  // Point 4 has no valid neighbour before it and forms no pair, so the count stays at 0 until
  // point 5 makes the first new one.
  EXPECT_EQ(r.serie().nbVBodeSuccCorr, 0);
  // The point after the gap carries the zone its phase was unwrapped with.
  EXPECT_EQ(r.point(4).zonePhiATZ, 1);
  EXPECT_NEAR(r.point(4).phi, Rad(195), 1e-5);
  r.Point(0.5, Rad(-160));
  EXPECT_EQ(r.serie().nbVBodeSuccCorr, 1);
}

// A first-order low-pass (corner fc) measured past its corner.
double TrPasseBas(double f, double fc) { return 1.0 / std::sqrt(1.0 + (f / fc) * (f / fc)); }

struct CasAsymptote {
  std::string nom;
  double raison;     // ratio of neighbouring list frequencies
  bool inverse;      // the output inverted: a half turn too many in the raw phase
};
std::ostream& operator<<(std::ostream& os, const CasAsymptote& c) { return os << c.nom; }

class PhaseAbsolueBodeCas : public ::testing::TestWithParam<CasAsymptote> {};

TEST_P(PhaseAbsolueBodeCas, TenSuccessivePointsOverAnOctaveSetTheAsymptotesPhaseOnTheWholeSeries) {
  const CasAsymptote& c = GetParam();
  const double fc = 10;
  std::vector<double> f;
  for (int i = 0; i < 30; ++i) f.push_back(100 * std::pow(c.raison, i));
  // Every pair from point 0 on is successive: the first index with ten of them whose run spans
  // more than 2.01 (from point n − 10 + 1 = 1).
  int attendu = -1;
  // Both conditions must hold, and either can be the last one met. With a ratio of 1.1 the span is
  // passed at point 9 already (1.1^8 = 2.14), so the ten pairs decide and the index is 10. With
  // 1.05 the span decides: 1.05^14 is 1.98 and 1.05^15 is 2.08, so the index is 16. The casts
  // repeat the list's narrowing to float.
  for (int n = 10; n < 30 && attendu < 0; ++n)
    if (double(float(f[n])) / double(float(f[1])) > 2.01) attendu = n;
  ASSERT_GT(attendu, 0);

  RunBode r(f);
  for (int n = 0; n <= attendu; ++n) {
    // The sweep starts ten times above the corner, where the phase is already near its limit of
    // -90 degrees. The inverted output adds half a turn, for instance -84.3 + 180 = 95.7 degrees
    // at point 0, and the offset has to take it away again.
    const double phase = -std::atan(f[n] / fc) + (c.inverse ? kPiStockage : 0);
    r.Point(TrPasseBas(f[n], fc), phase);
    EXPECT_EQ(r.serie().CourbePhaseDessinee, n >= 3) << n;
    EXPECT_EQ(r.serie().PhaseIncertaine, n < attendu) << n;
    // The flag is up only at the index where the phase is settled, even when the offset found is
    // zero. Code that reacts to it therefore has to read it after that very point.
    EXPECT_EQ(r.etat.decalageChange, n == attendu) << n;
  }
  // The true phases of the low-pass: the offset is a half turn for the inverted output.
  EXPECT_NEAR(r.etat.decalagePhase, c.inverse ? -kPiStockage : 0.0, 1e-5);
  float phiMax = -1e9f, phiMin = 1e9f, reMax = -1e9f;
  for (int n = 0; n <= attendu; ++n) {
    const TEBode& p = r.point(n);
    EXPECT_NEAR(p.phi, -std::atan(f[n] / fc), 2e-5) << n;
    EXPECT_NEAR(p.TrRe, p.tr * std::cos(p.phi), 1e-6) << n;
    EXPECT_NEAR(p.TrIm, p.tr * std::sin(p.phi), 1e-6) << n;
    // The point that triggers the correction is left out of the expected phase extremes but counts
    // for TrRe. The phase falls along the whole sweep, so including that point would give a lower
    // minimum than the one stored.
    if (n < attendu) {
      phiMax = std::max(phiMax, p.phi);
      phiMin = std::min(phiMin, p.phi);
    }
    reMax = std::max(reMax, p.TrRe);
  }
  // The phase extremes restarted and were taken again over the earlier points.
  EXPECT_FLOAT_EQ(r.serie().phiMaxVM, phiMax);
  EXPECT_FLOAT_EQ(r.serie().phiMinVM, phiMin);
  EXPECT_FLOAT_EQ(r.serie().TrReMaxVM, reMax);
}

INSTANTIATE_TEST_SUITE_P(Cas, PhaseAbsolueBodeCas,
                         ::testing::Values(CasAsymptote{"ratio_1_1", 1.1, false},
                                           CasAsymptote{"ratio_1_05", 1.05, false},
                                           CasAsymptote{"inverted_output", 1.1, true}),
                         [](const auto& i) { return i.param.nom; });

TEST(PhaseAbsolueBodeLacune, ANotMeasuredFrequencyInTheOctaveDelaysTheCorrectionAndItStaysFinite) {
  const double fc = 10;
  std::vector<double> f;
  for (int i = 0; i < 30; ++i) f.push_back(100 * std::pow(1.1, i));
  RunBode r(f);
  for (int n = 0; n < 8; ++n) r.Point(TrPasseBas(f[n], fc), -std::atan(f[n] / fc));
  ++r.num;
  MarqueFrequenceNonMesureeBode(r.DM, r.run, r.num, 100);
  // Ten new successive pairs are needed: points 9 .. 19.
  for (int n = 9; n < 30; ++n) {
    // The half turn begins just after the missing frequency, so no two valid neighbours show a
    // jump that could insert frequencies. The step across the gap, from about -87 to 92 degrees,
    // is also below three quarters of a turn and changes no zone.
    r.Point(TrPasseBas(f[n], fc), -std::atan(f[n] / fc) + kPiStockage);
    // The pair of points 9 and 10 is the first after the gap, and points 18 and 19 make the tenth.
    // The span condition is met by then as well, since 1.1^9 = 2.36.
    EXPECT_EQ(r.serie().PhaseIncertaine, n < 19) << n;
  }
  EXPECT_NEAR(r.etat.decalagePhase, -kPiStockage, 1e-5);
  for (int n = 0; n < 30; ++n) {
    // Index 8 was only marked as not measured and has no phase of its own to check.
    if (n == 8) continue;
    EXPECT_TRUE(std::isfinite(r.point(n).phi)) << n;
  }
}

// ---- Refinement ------------------------------------------------------------------------------

struct CasAffinage {
  std::string nom;
  double f0, f1;
  float intMinFreq;
  std::vector<double> inserees;  // the entries from n − 1 + 1 on, as the rule lays them
};
std::ostream& operator<<(std::ostream& os, const CasAffinage& c) { return os << c.nom; }

// f0 itself is left out, as it is already in the list: Pas(100, 4, 8) gives 104, 108 and so on up
// to 132.
std::vector<double> Pas(double f0, double s, int k) {
  std::vector<double> v;
  for (int i = 1; i <= k; ++i) v.push_back(f0 + i * s);
  return v;
}

class AffinageBode : public ::testing::TestWithParam<CasAffinage> {};

TEST_P(AffinageBode, AJumpBetweenValidNeighboursLaysFrequenciesAndStepsBack) {
  const CasAffinage& c = GetParam();
  RunBode r({c.f0 / 2, c.f0, c.f1, c.f1 * 2});
  r.intMinFreq = c.intMinFreq;
  // Two equal points form a valid pair without any jump, so only the third point, at index 2, can
  // ask for frequencies. The outer entries at f0 / 2 and 2 * f1 show that the rest of the list
  // survives the insertion.
  r.Point(1.0, 0.0);
  r.Point(1.0, 0.0);
  // Point 1 was stored with zone 0, so 3 is a value that only an explicit reset can remove. Left
  // at 0, the last check of this test would pass even if nothing were restored.
  r.serie().zonePhaseVM = 3;  // the re-measured point starts from the zone of point n − 1
  r.Point(0.5, -1.0);         // a Nyquist step of 0.84
  if (c.inserees.empty()) {
    EXPECT_FALSE(r.etat.frequencesInserees);
    EXPECT_EQ(r.frequences.size(), 4u);
    EXPECT_EQ(r.num, 2);
    return;
  }
  const auto k = static_cast<int>(c.inserees.size());
  EXPECT_TRUE(r.etat.frequencesInserees);
  // The new entries replace the one at index 2 instead of being added to it, hence the -1: the
  // octave case lays ten and the list grows from 4 to 13. The record's frequency count and the
  // series' points must grow with it, or later indices would run past the storage.
  ASSERT_EQ(r.frequences.size(), static_cast<std::size_t>(4 + k - 1));
  EXPECT_EQ(r.DM.nbFreqBodeAAcq, 4 + k - 1);
  EXPECT_EQ(r.serie().VBode.size(), r.frequences.size());
  for (int i = 0; i < k; ++i) {
    EXPECT_FLOAT_EQ(r.frequences[static_cast<std::size_t>(2 + i)].fr2, float(c.inserees[i])) << i;
    EXPECT_DOUBLE_EQ(r.frequences[static_cast<std::size_t>(2 + i)].per2,
                     1.0 / r.frequences[static_cast<std::size_t>(2 + i)].fr2);
  }
  EXPECT_FLOAT_EQ(r.frequences.back().fr2, float(c.f1 * 2));
  // The index goes back to the point before the jump, so the next measurement lands on index 2,
  // the first inserted frequency. The pair count returns to 1 for points 0 and 1, because the
  // point that jumped will be measured again.
  EXPECT_EQ(r.num, 1);
  EXPECT_EQ(r.anc, 0);
  EXPECT_EQ(r.serie().nbVBodeSuccCorr, 1);
  EXPECT_EQ(r.serie().zonePhaseVM, r.point(1).zonePhiATZ);
}

// Each case without insertions isolates one limit. 100 to 101.4 is 1.4 Hz apart; 10000 to 10004 is
// wide enough in hertz but only 0.04 percent apart; 100 to 103 holds just 1.5 of the generator's 2
// Hz steps.
INSTANTIATE_TEST_SUITE_P(
    Cas, AffinageBode,
    ::testing::Values(
        // s = 10, k = 10: 200 measured again as the tenth.
        CasAffinage{"octave_100_200", 100, 200, 1, Pas(100, 10, 10)},
        // s = 3.5 rounded up to 4, k = 8: 135 is not measured.
        CasAffinage{"step_rounded_up_100_135", 100, 135, 1, Pas(100, 4, 8)},
        // s = 1.2 gives 1; the wider smallest step only decides whether to insert.
        CasAffinage{"divides_by_the_step_not_the_smallest", 100, 112, 2, Pas(100, 1, 12)},
        CasAffinage{"closer_than_1_5_hz", 100, 101.4, 0.1f, {}},
        CasAffinage{"closer_than_0_05_percent", 10000, 10004, 0.1f, {}},
        CasAffinage{"fewer_than_two_steps", 100, 102, 1, {}},
        // s = 1, but the generator's smallest step of 2 Hz leaves fewer than two steps.
        CasAffinage{"fewer_than_two_smallest_steps", 100, 103, 2, {}}),
    [](const auto& i) { return i.param.nom; });

// A small gain (a Nyquist step far below its limit) whose phase moves between two points:
// only a drawn phase curve that turns by more than 0.2 rad asks for frequencies between them.
struct CasSautPhase {
  std::string nom;
  double dephasage;  // rad, from the second point to the third
  bool phaseDessinee;
  bool insere;
};
std::ostream& operator<<(std::ostream& os, const CasSautPhase& c) { return os << c.nom; }

class SautPhaseBode : public ::testing::TestWithParam<CasSautPhase> {};

TEST_P(SautPhaseBode, OnlyADrawnPhaseTurningMoreThanATenthOfAQuarterTurnRefines) {
  const CasSautPhase& c = GetParam();
  RunBode r({50, 100, 200, 400});
  r.Point(0.05, 0.0);
  // The curve is otherwise drawn only from the fourth successive point on, as the low-pass sweep
  // shows, and this test stops at the third. The flag therefore has to be set by hand, between the
  // first and second points.
  r.serie().CourbePhaseDessinee = c.phaseDessinee;  // (the first point of a series clears it)
  r.Point(0.05, 0.0);
  // At a gain of 0.05, a turn of 0.25 rad moves the Nyquist point by only about 0.0125, so an
  // insertion here can come from the phase alone.
  r.Point(0.05, -c.dephasage);
  EXPECT_EQ(r.etat.frequencesInserees, c.insere);
  // Between 100 and 200 Hz ten entries replace one, which makes nine more.
  EXPECT_EQ(r.frequences.size(), c.insere ? 4u + 9u : 4u);
  EXPECT_EQ(r.num, c.insere ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SautPhaseBode,
    ::testing::Values(CasSautPhase{"turn_of_0_25_rad", 0.25, true, true},
                      CasSautPhase{"turn_of_0_15_rad", 0.15, true, false},
                      CasSautPhase{"turn_of_0_25_rad_not_drawn", 0.25, false, false}),
    [](const auto& i) { return i.param.nom; });

TEST(RepriseBodeZ, TheSavedAmplitudeAndRangesComeBack) {
  TEtatPoint e;
  e.X = 1.7L;
  e.niveau = 1;
  e.cal = {0, 1, 2, 3};
  e.quantum = {1e-3f, 2e-3f, 3e-3f, 4e-3f};
  TRepriseBodeZ r;
  r.Sauve(e);
  // Each of the four fields is overwritten with a different value first, so the comparisons pass
  // only if Restaure writes every one of them back.
  TEtatPoint change = e;
  change.X = 0.2L;
  change.niveau = -1;
  change.cal = {3, 3, 3, 3};
  change.quantum = {};
  r.Restaure(change);
  EXPECT_EQ(change.X, e.X);
  EXPECT_EQ(change.niveau, e.niveau);
  EXPECT_EQ(change.cal, e.cal);
  EXPECT_EQ(change.quantum, e.quantum);
}

// ---- Impedance -------------------------------------------------------------------------------

// One impedance run: u(Z + R) on channel 0, u(R) on channel 1.
struct RunZ {
  TDonnees DM;
  std::vector<TEFreqBodeZAcq> frequences;
  TRunZ run{0, 0, 1, 100.0f};
  TEtatStockageZ etat;
  TLimitesGain limites;
  int num = -1;
  float intMinFreq = 1.0f;

  // R must be the resistance used to build the transfer ratios. The load is recovered as R(1/H -
  // 1), so a run set to twice the real R would report twice the impedance: H = 0.5 means 100 ohms
  // with R = 100.
  explicit RunZ(const std::vector<double>& f, float R = 100) : frequences(ListeStockage(f)) {
    run.RModeZ = R;
    DM.nbCourbesZ = 1;
    DM.CMZ.resize(1);
    DM.nbFreqZAAcq = static_cast<int>(frequences.size());
    CreeSerieZ(DM.CMZ[0], DM.nbFreqZAAcq, 0, 0);
    EcranMuet e;
    ExtremesDebutRunZ(DM, 0, limites, e);
  }
  TSerieZ& serie() { return DM.CMZ[0]; }
  TEZ& point(int k) { return serie().VZ[static_cast<std::size_t>(k)]; }

  void Mesure(float aZR, float aR, float phiZR, float phiR, float qZR = 1e-5f, float qR = 1e-5f) {
    ++num;
    etat.DebutFrequence();
    TEtatPoint m;
    m.X = 0.9L;
    m.A[0] = aZR;
    m.A[1] = aR;
    m.phi[0] = phiZR;
    m.phi[1] = phiR;
    // The fit deviations are fixed and small, so a test that passes larger quanta knows that the
    // quanta set the uncertainty.
    m.u[0] = m.u[1] = 1e-5f;
    m.quantum[0] = qZR;
    m.quantum[1] = qR;
    StockePointZ(DM, run, frequences, num, m, limites, intMinFreq, etat);
  }
  // The point of a transfer ratio H = u(R) / u(Z + R).
  void Point(std::complex<double> H) {
    Mesure(1.0f, static_cast<float>(std::abs(H)), 0.5f, static_cast<float>(0.5 + std::arg(H)));
  }
};

// The load and R form a voltage divider. At 1 kHz a 1 uF capacitor is about -159j ohms, so with R
// = 100 the ratio has a modulus near 0.53 and a phase near +58 degrees: a negative reactance turns
// the ratio's phase positive.
std::complex<double> Rapport(double R, std::complex<double> Z) { return R / (R + Z); }

struct CasCharge {
  std::string nom;
  std::complex<double> Z;  // at 1 kHz
  int signeIm;             // sign of Im Z
};
std::ostream& operator<<(std::ostream& os, const CasCharge& c) { return os << c.nom; }

class ImpedanceCharge : public ::testing::TestWithParam<CasCharge> {};

TEST_P(ImpedanceCharge, ZFollowsFromTheTransferRatio) {
  const CasCharge& c = GetParam();
  const double R = 100;
  RunZ r({1000}, static_cast<float>(R));
  const std::complex<double> H = Rapport(R, c.Z);
  r.Point(H);
  const TEZ& p = r.point(0);
  ASSERT_EQ(p.err, 0);
  EXPECT_NEAR(p.tr, std::abs(H), 1e-6);
  EXPECT_NEAR(p.db, 20 * std::log10(std::abs(H)), 1e-5);
  // Z is R / H - R, so a relative error on H becomes the same fraction of |R / H|, which is |R +
  // Z|. A load equal to R = 100 is thus checked to within 0.002 ohm.
  const double tol = 1e-5 * std::abs(R + c.Z);
  EXPECT_NEAR(p.ReZ, c.Z.real(), tol);
  EXPECT_NEAR(p.ImZ, c.Z.imag(), tol);
  EXPECT_NEAR(p.ZZ, std::abs(c.Z), tol);
  EXPECT_NEAR(p.PhiZ, std::arg(c.Z), 1e-4);
  // A pure resistor has no defined sign of Im Z, and the logarithm of a value near zero means
  // nothing, so both checks are skipped for it.
  if (c.signeIm != 0) {
    EXPECT_EQ(p.ImZ > 0 ? 1 : -1, c.signeIm);
    EXPECT_NEAR(p.LogAbsImZ, std::log10(std::abs(c.Z.imag())), 1e-4);
  }
  EXPECT_NEAR(p.TrRe, H.real(), 1e-6);
  EXPECT_NEAR(p.TrIm, H.imag(), 1e-6);
  // The series and record extremes stay finite whatever the logarithms are.
  for (const float v : {r.serie().LogAbsImZMinVM, r.serie().LogAbsReZMinVM, r.DM.LogAbsImZMin1,
                        r.DM.LogZUtMin1, r.DM.LogZUtMax1, r.DM.ZZUtMin1})
    EXPECT_TRUE(std::isfinite(v));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ImpedanceCharge,
    ::testing::Values(CasCharge{"resistor_equal_to_R", {100, 0}, 0},
                      CasCharge{"capacitor_1uF", {0, -1 / (2 * kPiStockage * 1000 * 1e-6)}, -1},
                      CasCharge{"inductor_10mH", {0, 2 * kPiStockage * 1000 * 0.01}, 1},
                      CasCharge{"rc_series", {47, -80}, -1}),
    [](const auto& i) { return i.param.nom; });

TEST(ImpedanceResistance, ALoadEqualToRGivesHalfTheRatioAndAZeroImaginaryPartStoredAsComputed) {
  RunZ r({1000});
  // Equal phases make the difference exactly 0, so the imaginary part is exactly 0 and not merely
  // small. That is what drives its logarithm to minus infinity further down.
  r.Mesure(1.0f, 0.5f, 0.3f, 0.3f);
  const TEZ& p = r.point(0);
  EXPECT_FLOAT_EQ(p.tr, 0.5f);
  EXPECT_NEAR(p.db, -6.0206, 1e-4);
  EXPECT_FLOAT_EQ(p.ReZ, 100.0f);
  EXPECT_EQ(p.ImZ, 0.0f);
  EXPECT_EQ(p.PhiZ, 0.0f);
  EXPECT_TRUE(std::isinf(p.LogAbsImZ));
  EXPECT_EQ(r.serie().LogAbsImZMinVM, 20.0f);  // the creation value: −∞ kept out
}

TEST(ImpedanceUncertainty, TheGainUncertaintyUsesTheRunsOwnDecibelFactor) {
  RunZ r({1000});
  r.Mesure(0.8f, 0.3f, 0.0f, 0.1f, 4.9e-4f, 1.2e-4f);
  const TEZ& p = r.point(0);
  // The quanta exceed the fixed deviations on both channels: 4.0e-4 + 6.1e-4 = 1.01e-3. With the
  // ratio 0.375 this gives about 3.8e-4 for ictr and 8.8e-3 dB for icdb.
  const double rel = 1.2e-4 / 0.3 + 4.9e-4 / 0.8;
  EXPECT_NEAR(p.ictr, rel * 0.3 / 0.8, 1e-9);
  EXPECT_NEAR(p.icdb, rel * 8.68588963806521, 1e-7);
}

TEST(ImpedanceTour, ARawJumpFromPlus3ToMinus3AddsATurnAndPhiZCarriesIt) {
  RunZ r({1000, 1100});
  r.Mesure(1.0f, 0.5f, 0.0f, 3.0f);
  r.Mesure(1.0f, 0.5f, 0.0f, -3.0f);
  const TEZ& p = r.point(1);
  EXPECT_EQ(p.zonePhi, 1);
  EXPECT_NEAR(p.phiATZ, -3.0 + 2 * kPiStockage, 1e-5);
  EXPECT_NEAR(p.phiATZ, 3.28, 0.01);
  // atan2 alone returns an angle within half a turn of zero, so the difference isolates the turns
  // carried over from the ratio's phase, here exactly one.
  EXPECT_NEAR(p.PhiZ - std::atan2(p.ImZ, p.ReZ), 2 * kPiStockage, 1e-5);
}

struct CasLacuneZ {
  std::string nom;
  float aR;  // u(R) of the gap's point (u(Z + R) is 1)
  float avant, apres;
  int zone;
};
std::ostream& operator<<(std::ostream& os, const CasLacuneZ& c) { return os << c.nom; }

class LacuneZ : public ::testing::TestWithParam<CasLacuneZ> {};

TEST_P(LacuneZ, AGapEarlyInTheSweepKeepsItsTurn) {
  const CasLacuneZ& c = GetParam();
  RunZ r({1000, 1100, 1200});
  // A single valid point before the gap has to be enough to fix the turn. From 3.0 rad, a gap
  // below and a return at -3.0 give zone 1 and a phase of 3.28; from -0.5 the same return stays in
  // zone 0.
  r.Mesure(1.0f, 0.5f, 0.0f, c.avant);
  r.Mesure(1.0f, c.aR, 0.0f, 0.0f);
  EXPECT_NE(r.point(1).err, 0);
  EXPECT_EQ(r.serie().nbVZSuccCorr, 0);
  r.Mesure(1.0f, 0.5f, 0.0f, c.apres);
  EXPECT_EQ(r.point(2).zonePhi, c.zone);
  EXPECT_NEAR(r.point(2).phiATZ, c.apres + 2 * kPiStockage * c.zone, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cas, LacuneZ,
                         ::testing::Values(CasLacuneZ{"below_after_positive", 1e-5f, 3.0f, -3.0f, 1},
                                           CasLacuneZ{"below_after_negative", 1e-5f, -0.5f, -3.0f, 0},
                                           CasLacuneZ{"no_u_r_below", 0.0f, 3.0f, -3.0f, 1},
                                           CasLacuneZ{"above_after_negative", 500.0f, -3.0f, 3.0f, -1}),
                         [](const auto& i) { return i.param.nom; });

TEST(ImpedanceNonDefini, AZeroUZRIsStoredAsAGapAndNoValueReachesTheExtremes) {
  RunZ r({1000, 1100, 1200});
  r.Mesure(1.0f, 0.5f, 0.0f, 0.0f);
  r.Mesure(0.0f, 0.0f, 0.0f, 0.0f);  // an undefined ratio counts as below the minimum
  EXPECT_EQ(r.point(1).err, -1);
  r.Mesure(0.0f, 0.5f, 0.0f, 0.0f);  // an infinite ratio is above the maximum
  EXPECT_EQ(r.point(2).err, 1);
  EXPECT_FLOAT_EQ(r.point(2).tr, r.limites.trMaxAbs);
  for (const float v : {r.serie().trMinVM, r.serie().trMaxVM, r.serie().dbMinVM, r.DM.GGmin1, r.DM.TrMin1})
    EXPECT_TRUE(std::isfinite(v));
}

struct CasPenteZ {
  std::string nom;
  double retard;  // s: a pure delay that turns the phase fast
  bool regle;
};
std::ostream& operator<<(std::ostream& os, const CasPenteZ& c) { return os << c.nom; }

class PhaseAbsolueZ : public ::testing::TestWithParam<CasPenteZ> {};

TEST_P(PhaseAbsolueZ, TheAbsolutePhaseAlsoNeedsAPhaseSlopeBelowOneRadianADecade) {
  const CasPenteZ& c = GetParam();
  const double R = 100, L = 0.1;  // corner R / (2πL) = 159 Hz
  std::vector<double> f;
  for (int i = 0; i < 14; ++i) f.push_back(2000 * std::pow(1.1, i));
  RunZ r(f, static_cast<float>(R));
  for (std::size_t k = 0; k < f.size(); ++k) {
    // The delay has modulus 1, so it changes the phase and leaves the gain slope alone. At 2e-5 s
    // it adds about 0.62 rad between 2000 and 6900 Hz, which is 0.54 decade, so the slope exceeds
    // one radian a decade. The inductor alone turns by less than 0.06 rad over the same range.
    const std::complex<double> H =
        Rapport(R, {0, 2 * kPiStockage * f[k] * L}) * std::polar(1.0, -2 * kPiStockage * f[k] * c.retard);
    r.Point(H);
  }
  EXPECT_EQ(!r.serie().PhaseIncertaine, c.regle);
  EXPECT_EQ(r.serie().CourbePhaseDessinee, true);
  if (c.regle) {
    EXPECT_EQ(r.etat.decalagePhase, 0.0f);
    for (std::size_t k = 0; k < f.size(); ++k)
      EXPECT_NEAR(r.point(static_cast<int>(k)).ImZ, 2 * kPiStockage * f[k] * L, 1e-3 * 2 * kPiStockage * f[k] * L);
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, PhaseAbsolueZ,
                         ::testing::Values(CasPenteZ{"inductor_low_pass", 0, true},
                                           CasPenteZ{"with_a_delay", 2e-5, false}),
                         [](const auto& i) { return i.param.nom; });

class AffinageZ : public ::testing::TestWithParam<CasAffinage> {};

// The generator's smallest step enters the spacing itself here, unlike in the Bode rule. For 100
// to 112 Hz with a 2 Hz smallest step, the Bode list receives twelve entries 1 Hz apart, while
// this one receives six, from 102 to 112.
TEST_P(AffinageZ, AJumpLaysFrequenciesWithTheSmallestStepAppliedBeforeRounding) {
  const CasAffinage& c = GetParam();
  RunZ r({c.f0 / 2, c.f0, c.f1, c.f1 * 2});
  r.intMinFreq = c.intMinFreq;
  r.Point({1.0, 0.0});
  r.Point({1.0, 0.0});
  // Point 1 has zone 0, so this value must be gone after the step back for the final comparison to
  // hold.
  r.serie().zonePhaseVM = 2;
  r.Point(std::polar(0.5, -1.0));
  if (c.inserees.empty()) {
    EXPECT_FALSE(r.etat.frequencesInserees);
    EXPECT_EQ(r.frequences.size(), 4u);
    EXPECT_EQ(r.num, 2);
    return;
  }
  const auto m = static_cast<int>(c.inserees.size());
  EXPECT_TRUE(r.etat.frequencesInserees);
  ASSERT_EQ(r.frequences.size(), static_cast<std::size_t>(4 + m - 1));
  EXPECT_EQ(r.DM.nbFreqZAAcq, 4 + m - 1);
  EXPECT_EQ(r.serie().VZ.size(), r.frequences.size());
  for (int i = 0; i < m; ++i)
    EXPECT_FLOAT_EQ(r.frequences[static_cast<std::size_t>(2 + i)].fr2, float(c.inserees[i])) << i;
  EXPECT_FLOAT_EQ(r.frequences.back().fr2, float(c.f1 * 2));
  EXPECT_EQ(r.num, 1);
  EXPECT_EQ(r.serie().nbVZSuccCorr, 1);
  EXPECT_EQ(r.serie().zonePhaseVM, r.point(1).zonePhiATZ);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AffinageZ,
    ::testing::Values(
        // δ = 10, m = 10: 110 … 200 replace the 200 entry.
        CasAffinage{"octave_100_200", 100, 200, 1, Pas(100, 10, 10)},
        // δ = max(1.2, 0.5) = 1.2, then 2 (the smallest step) before rounding: m = 6.
        CasAffinage{"smallest_step_before_rounding", 100, 112, 2, Pas(100, 2, 6)},
        CasAffinage{"below_the_smallest_step", 100, 100.9, 1, {}},
        CasAffinage{"closer_than_0_05_percent", 10000, 10004, 0.1f, {}}),
    [](const auto& i) { return i.param.nom; });

// ---- Whole sweeps ----------------------------------------------------------------------------

// The amplitude as a 12-bit converter of full scale ±pe would read it: within half a quantum.
struct Quantification {
  // The fixed seed makes the engine yield the same sequence on every run, so a failure can be
  // repeated.
  std::mt19937 gen{1234};
  float quantum;
  explicit Quantification(float pleineEchelle) : quantum(2 * pleineEchelle / 4096) {}
  // The value is shifted by a random part of a step and not rounded to a converter code. For a
  // full scale of 1 the quantum is 2 / 4096 = 4.9e-4, so the shift stays within 2.4e-4 either way.
  float operator()(double a) {
    std::uniform_real_distribution<double> d(-0.5, 0.5);
    return static_cast<float>(a + d(gen) * quantum);
  }
};

std::vector<TEFreqBodeZAcq> Liste69() {
  TParametresListe p;
  p.fBMin = 100;
  p.fBMax = 10000;
  p.nbInitialFrequencesBode = 0;
  // The drawing mode and the number of decades are worked out from the same two limits as the
  // list, so a change to fBMin or fBMax has to come before these calls.
  p.modeDessinDecadesBodeZ = ModeDessinDecades(p.fBMin, p.fBMax);
  p.nbDecadesEntBodeZ = NbDecadesEntieres(p.fBMin, p.fBMax);
  std::vector<TEFreqBodeZAcq> l;
  prepareFrequencesBodeZ(p, l);
  return l;
}

TEST(SequenceBodePasseBasRC, SixtyNineValidPointsOnTheCircleWithinTheDbAxis) {
  const std::vector<TEFreqBodeZAcq> liste = Liste69();
  ASSERT_EQ(liste.size(), 69u);
  std::vector<double> f;
  for (const auto& e : liste) f.push_back(e.fr2);
  RunBode r(f);
  EcranMuet ecran;
  // The ranges are opened before the first point and updated after each one, so the decibel axis
  // checked at the end is the one the whole sweep has shaped.
  PlagesDebutRunBode(r.DM, 0, r.limites, ecran);
  Quantification q(1.0f);
  const double fc = 1000;
  for (std::size_t n = 0; n < f.size(); ++n) {
    const std::complex<double> H = 1.0 / std::complex<double>(1, f[n] / fc);
    r.Mesure(q(0.9), q(0.9 * std::abs(H)), 0.4f, static_cast<float>(0.4 + std::arg(H)), 1e-5f,
             1e-5f, q.quantum, q.quantum);
    // An insertion would move r.num back and shift the list, after which f[n] would no longer be
    // the frequency being stored. The loop depends on the two staying in step, hence an assertion
    // that ends the test.
    ASSERT_FALSE(r.etat.frequencesInserees) << n;
    // This must follow Mesure, because it reads the flags which the storage has just set for this
    // point.
    MAJPlagesBode(r.DM, r.run,
                  {r.num, false, true, r.etat.pointValide, r.etat.decalageChange}, r.limites,
                  ecran);
  }
  EXPECT_EQ(r.frequences.size(), 69u);
  EXPECT_EQ(r.num, 68);
  // The asymptote was found past the corner, and its phase is the low-pass's own.
  EXPECT_FALSE(r.serie().PhaseIncertaine);
  EXPECT_EQ(r.etat.decalagePhase, 0.0f);
  for (int n = 0; n < 69; ++n) {
    const TEBode& p = r.point(n);
    ASSERT_EQ(p.err, 0) << n;
    // 1 / (1 + jx) runs along a circle of centre 0.5 and radius 0.5; at the corner, x = 1, it is
    // 0.5 - 0.5j. The tolerance is ample: ictr counts a whole quantum per channel, while the
    // simulated reading is off by half of one at most.
    const double rayon = std::hypot(p.TrRe - 0.5, p.TrIm);
    EXPECT_LE(std::fabs(rayon - 0.5), 2 * p.ictr) << n;
    EXPECT_GE(p.db, r.DM.dbMin) << n;
    EXPECT_LE(p.db, r.DM.dbMax) << n;
  }
}

struct CasBanc {
  std::string nom;
  // Exactly one of the three is above zero. The test looks at R first, then C, and takes the
  // inductor when both are zero.
  double R, C, L;  // a resistor (R > 0), a capacitor (C > 0) or an inductor (L > 0)
};
std::ostream& operator<<(std::ostream& os, const CasBanc& c) { return os << c.nom; }

class SequenceBancZ : public ::testing::TestWithParam<CasBanc> {};

TEST_P(SequenceBancZ, TheMeasuredImpedanceIsTheLoadWithinTheRatiosUncertainty) {
  const CasBanc& c = GetParam();
  const double R = 100;
  const std::vector<TEFreqBodeZAcq> liste = Liste69();
  std::vector<double> f;
  for (const auto& e : liste) f.push_back(e.fr2);
  RunZ r(f, static_cast<float>(R));
  EcranMuet ecran;
  Quantification q(1.0f);
  int valides = 0;
  for (std::size_t k = 0; k < f.size(); ++k) {
    const double w = 2 * kPiStockage * f[k];
    const std::complex<double> Z =
        c.R > 0 ? std::complex<double>(c.R, 0)
                : (c.C > 0 ? std::complex<double>(0, -1 / (w * c.C)) : std::complex<double>(0, w * c.L));
    const std::complex<double> H = Rapport(R, Z);
    r.Mesure(q(0.9), q(0.9 * std::abs(H)), 0.2f, static_cast<float>(0.2 + std::arg(H)), q.quantum,
             q.quantum);
    ASSERT_FALSE(r.etat.frequencesInserees) << k;
    MAJPlagesApresFrequenceZ(r.DM, r.run,
                             {r.num, false, true, r.etat.pointValide, r.etat.phaseCorrigee}, ecran);
    const TEZ& p = r.point(static_cast<int>(k));
    if (p.err != 0) continue;
    ++valides;
    // The ratio's relative uncertainty is scaled by |R + Z|, so the allowance grows with the load.
    // For the capacitor at 100 Hz, |R + Z| is about 1595 ohms and u(R) only 0.056, which gives
    // 0.0092 + 0.002 and so about 18 ohms.
    const double tol = std::abs(R + Z) * (p.ictr / p.tr + 2e-3);
    EXPECT_NEAR(p.ReZ, Z.real(), tol) << f[k];
    EXPECT_NEAR(p.ImZ, Z.imag(), tol) << f[k];
  }
  // Points with an error skip the comparisons above, so this count is what proves that every
  // frequency was really checked.
  EXPECT_EQ(valides, 69);
}

INSTANTIATE_TEST_SUITE_P(Cas, SequenceBancZ,
                         ::testing::Values(CasBanc{"resistor_100_ohms", 100, 0, 0},
                                           CasBanc{"capacitor_1uF", 0, 1e-6, 0},
                                           CasBanc{"inductor_10mH", 0, 0, 10e-3}),
                         [](const auto& i) { return i.param.nom; });

}  // namespace
