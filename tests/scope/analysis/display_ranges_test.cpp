// The display ranges of the Bode and impedance diagrams: the two levels of extremes, the
// widening and narrowing rules, the flags of each diagram and the calls handed to the screen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "scope/analysis/bode_ranges.h"
#include "scope/analysis/extremes_rules.h"
#include "scope/analysis/impedance_ranges.h"
#include "scope/analysis/series_records.h"

namespace {

using namespace analyse_bodez;
// Single precision to match the float fields, so the expected start of the phase extremes, π / 20,
// is computed in the type the record stores.
constexpr float kPiPlages = std::numbers::pi_v<float>;

// A screen that records every call with its arguments in order.
struct Appel {
  std::string nom;
  // Integer arguments are stored as floats too, so calls of different shapes fit one list and
  // compare with one operator.
  std::vector<float> args;
  // The comparison of the arguments is exact, bit rounding included. An expected list must
  // therefore use values the code passes unchanged, or expressions that round to the same float.
  bool operator==(const Appel&) const = default;
};
// Found by GoogleTest when a comparison of call lists fails, so the report shows names and
// arguments instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Appel& a) {
  os << a.nom << "(";
  for (std::size_t i = 0; i < a.args.size(); ++i) os << (i ? ", " : "") << a.args[i];
  return os << ")";
}

// Stands in for the screen in the calls under test. A test makes a new one when it wants to see
// the calls of one step alone, since nothing here empties the list.
class EcranEnregistreur : public TEcranPlagesBodeZ {
 public:
  std::vector<Appel> appels;
  // Counted apart from appels, so the expected call lists do not contain this notification and its
  // place among the other calls is not checked.
  int calibragesNyquist = 0;
  void prepareQuadBodeNyquist(float a, float b, float c, float d) override {
    appels.push_back({"prepareQuadBodeNyquist", {a, b, c, d}});
  }
  void PrepareQuadBodeHTrGain(float a, float b, float c, float d, float e, int t) override {
    // The cast is required: a braced list of floats does not accept a non-constant int, which
    // would be a narrowing conversion.
    appels.push_back({"PrepareQuadBodeHTrGain", {a, b, c, d, e, float(t)}});
  }
  void prepareQuadZNyq(float a, float b, float c, float d) override {
    appels.push_back({"prepareQuadZNyq", {a, b, c, d}});
  }
  void PrepareQuadZHorZ(float a, float b, float c, float d, float e, float f, float g,
                        int t) override {
    appels.push_back({"PrepareQuadZHorZ", {a, b, c, d, e, f, g, float(t)}});
  }
  void DimensionneQuadrants(int mg) override { appels.push_back({"DimensionneQuadrants", {float(mg)}}); }
  void MAJCurseurs(int p) override { appels.push_back({"MAJCurseurs", {float(p)}}); }
  void NoteCalibrageNyquist() override { ++calibragesNyquist; }
  // Keeps the order of the calls and drops the arguments, for tests that check the values through
  // the record's fields.
  std::vector<std::string> noms() const {
    std::vector<std::string> v;
    for (const Appel& a : appels) v.push_back(a.nom);
    return v;
  }
};

// ---- Bode ------------------------------------------------------------------------------------

TSerieBode SerieBode(float dbMin, float dbMax, float reMin, float reMax, float imMin, float imMax,
                     float phiMin, float phiMax) {
  // Builds a series from its extremes alone; no point is filled in here. Tests that need points
  // create the series themselves and write into VBode.
  TSerieBode s;
  CreeSerieBode(s, 0, 0, 1);
  s.dbMinVM = dbMin;
  s.dbMaxVM = dbMax;
  // The linear gain is derived from the decibels so both scales describe the same data: −40 dB
  // gives 10^(−2) = 0.01, and 6 dB about 1.995.
  s.trMinVM = std::pow(10.0f, dbMin / 20);
  s.trMaxVM = std::pow(10.0f, dbMax / 20);
  s.TrReMinVM = reMin;
  s.TrReMaxVM = reMax;
  s.TrImMinVM = imMin;
  s.TrImMaxVM = imMax;
  s.phiMinVM = phiMin;
  s.phiMaxVM = phiMax;
  return s;
}

// The level-1 extremes start crossed, with the maximum at −20 dB below the minimum at 20 dB.
// Taking the maximum and minimum with a first value of 0 dB then gives 0 for both, so the start
// values do not linger in the data's range.
TEST(PlagesDebutBode, AFreshMeasurementStartsFromTheUnitsWholeSpanAndAppliesAllThree) {
  for (const int eff : {0, 1}) {
    TDonnees DM;
    DM.typeEchBodeGain = 1;
    DM.nbCourbesBode = 1;  // with 1: only the series of this run
    // The series spans −40 to 30 dB, wider than the crossed start values. If eff = 1 took this
    // lone series for an earlier one, GGMax1 would become 30 and the test would fail.
    DM.CMB = {SerieBode(-40, 30, -3, 3, -3, 3, -9, 9)};
    const TLimitesGain lim;
    EcranEnregistreur e;
    PlagesDebutRunBode(DM, eff, lim, e);
    EXPECT_FLOAT_EQ(DM.GGMax1, -20);
    EXPECT_FLOAT_EQ(DM.GGmin1, 20);
    // The linear start values mirror the decibel ones: 10^(−20/20) = 0.1 for the maximum and
    // 10^(20/20) = 10 for the minimum.
    EXPECT_FLOAT_EQ(DM.TrMax1, 0.1f);
    EXPECT_FLOAT_EQ(DM.TrMin1, 10);
    EXPECT_FLOAT_EQ(DM.phiMax1, kPiPlages / 20);
    EXPECT_FLOAT_EQ(DM.ReNyqMin1, -0.05f);
    // The gain quadrant is prepared twice: first with the phase range still at 0, 0, then with
    // −3.5 to 3.5. The sizing and the cursors come last, once the axes have been handed over.
    const std::vector<Appel> attendu = {
        {"prepareQuadBodeNyquist", {-0.05f, 0.05f, -0.05f, 0.05f}},
        {"PrepareQuadBodeHTrGain", {lim.trMinAbs, lim.trMaxAbs, 0, 0, 0.5f, 1}},
        {"PrepareQuadBodeHTrGain", {lim.trMinAbs, lim.trMaxAbs, -3.5f, 3.5f, 0.5f, 1}},
        {"DimensionneQuadrants", {3}},
        {"MAJCurseurs", {0}}};
    EXPECT_EQ(e.appels, attendu) << eff;
    EXPECT_FLOAT_EQ(DM.dbMax, lim.dBMaxAbs);
    EXPECT_FLOAT_EQ(DM.dbMin, lim.dBMinAbs);
    EXPECT_EQ(e.calibragesNyquist, 1);
  }
}

// Neither series holds all the extremes: the 6 dB maximum and the real range come from the second,
// the −40 dB minimum and the phase range from the first. Reading just one of them would fail some
// of the checks.
TEST(PlagesDebutBode, ReplacingTheLastRunStartsFromEveryEarlierSeries) {
  TDonnees DM;
  DM.typeEchBodeGain = 1;
  DM.nbCourbesBode = 2;
  DM.CMB = {SerieBode(-40, -5, -0.2f, 0.9f, -0.6f, 0.1f, -2.5f, 0.3f),
            SerieBode(-12, 6, -0.7f, 1.5f, -1.2f, 0.02f, -1, -0.1f)};
  EcranEnregistreur e;
  PlagesDebutRunBode(DM, 1, TLimitesGain{}, e);
  EXPECT_FLOAT_EQ(DM.GGMax2, 6);
  EXPECT_FLOAT_EQ(DM.GGMin2, -40);
  EXPECT_FLOAT_EQ(DM.ReNyqMax2, 1.5f);
  EXPECT_FLOAT_EQ(DM.ReNyqMin2, -0.7f);
  EXPECT_FLOAT_EQ(DM.ImagNyqMin2, -1.2f);
  EXPECT_FLOAT_EQ(DM.ImagNyqMax2, 0.1f);
  EXPECT_FLOAT_EQ(DM.PhiMin2, -2.5f);
  EXPECT_FLOAT_EQ(DM.phiMax2, 0.3f);
  // With earlier series present, level 1 starts equal to level 2 instead of at the crossed start
  // values, so the new run extends what is already there.
  EXPECT_FLOAT_EQ(DM.GGMax1, DM.GGMax2);
  EXPECT_EQ(e.noms(), (std::vector<std::string>{"prepareQuadBodeNyquist", "PrepareQuadBodeHTrGain",
                                                "PrepareQuadBodeHTrGain", "DimensionneQuadrants",
                                                "MAJCurseurs"}));
}

// With eff = 2 the level-2 targets are copied to level 1. Each field has its own value, so a
// swapped pair shows up, and the comparisons are exact because a copy involves no rounding.
TEST(PlagesDebutBode, AddingSeriesGoesOnFromThePreviousTargetsWithoutDrawing) {
  TDonnees DM;
  DM.GGMax2 = 7;
  DM.GGMin2 = -33;
  DM.TrMax2 = 2.2f;
  DM.TrMin2 = 0.02f;
  DM.phiMax2 = 1.1f;
  DM.PhiMin2 = -2.9f;
  DM.ReNyqMax2 = 1.3f;
  DM.ReNyqMin2 = -0.4f;
  DM.ImagNyqMax2 = 0.2f;
  DM.ImagNyqMin2 = -0.8f;
  EcranEnregistreur e;
  PlagesDebutRunBode(DM, 2, TLimitesGain{}, e);
  // The axes on screen already match the previous targets, so this path makes no screen call at
  // all, not even for the cursors.
  EXPECT_TRUE(e.appels.empty());
  EXPECT_EQ(DM.GGMax1, 7);
  EXPECT_EQ(DM.GGmin1, -33);
  EXPECT_EQ(DM.TrMax1, 2.2f);
  EXPECT_EQ(DM.TrMin1, 0.02f);
  EXPECT_EQ(DM.phiMax1, 1.1f);
  EXPECT_EQ(DM.PhiMin1, -2.9f);
  EXPECT_EQ(DM.ReNyqMax1, 1.3f);
  EXPECT_EQ(DM.ReNyqMin1, -0.4f);
  EXPECT_EQ(DM.ImagNyqMax1, 0.2f);
  EXPECT_EQ(DM.ImagNyqMin1, -0.8f);
}

// A record whose shown dB axis is [dbMin, dbMax] and whose data span [mn1, mx1].
TDonnees GainDb(float dbMin, float dbMax, float mn1, float mx1) {
  TDonnees DM;
  // Selects the decibel rules; the linear test sets 0 instead.
  DM.typeEchBodeGain = 1;
  DM.dbMin = dbMin;
  DM.dbMax = dbMax;
  DM.GGmin1 = mn1;
  DM.GGMax1 = mx1;
  // The targets start on the shown axis, so a side that no rule moves is expected to end where it
  // began.
  DM.GGMin2 = dbMin;
  DM.GGMax2 = dbMax;
  // The linear bounds are set along with the decibel ones, so that a side left alone also passes
  // the check that both scales agree.
  DM.trMin = std::pow(10.0f, dbMin / 20);
  DM.trMax = std::pow(10.0f, dbMax / 20);
  return DM;
}

// A run without series: its list is empty, where the phase test passes {0, 0, {1}, 0} for one
// series. The update then works from the level-1 extremes the test has set, with no measured point
// to add.
const TSeriesRunBode kSansSerie{0, -1, {}, 0};

// One case: the shown axis, the level-1 extremes of the data, the frequency index, and whether
// this is the first run and whether it is stopping.
struct CasGain {
  std::string nom;
  float dbMin, dbMax, mn1, mx1;
  int n;
  // The order here is the reverse of the one in the call, which takes the stop before the first
  // run. Both are bool, so the compiler would not notice a swap.
  bool premierRun, arret;
  float bas, haut;  // expected axis
};
// Gives a failing case its name in the report instead of a dump of the structure's bytes.
std::ostream& operator<<(std::ostream& os, const CasGain& c) { return os << c.nom; }

class AxeDb : public ::testing::TestWithParam<CasGain> {};

TEST_P(AxeDb, TheDbAxisFollowsTheGainByItsRules) {
  const CasGain& c = GetParam();
  TDonnees DM = GainDb(c.dbMin, c.dbMax, c.mn1, c.mx1);
  EcranEnregistreur e;
  MAJPlagesBode(DM, kSansSerie, {c.n, c.arret, c.premierRun, false, false}, TLimitesGain{}, e);
  EXPECT_NEAR(DM.dbMin, c.bas, 1e-4);
  EXPECT_NEAR(DM.dbMax, c.haut, 1e-4);
  // The tolerance is relative because the linear gain covers many decades: at −70 dB it is about
  // 0.0003, where an absolute 1e-4 would hide an error of a third.
  EXPECT_NEAR(DM.trMin, std::pow(10.0f, c.bas / 20), 1e-5 * DM.trMin);
  EXPECT_NEAR(DM.trMax, std::pow(10.0f, c.haut / 20), 1e-5 * DM.trMax);
  // An exact comparison works here because a side meant to stay is written with the same literal
  // as its start value.
  const bool bouge = c.bas != c.dbMin || c.haut != c.dbMax;
  // An unmoved axis leads straight to the cursors, without preparing the quadrant. This must be an
  // ASSERT, since the next lines read the first call's arguments.
  ASSERT_EQ(e.appels.empty() ? "" : e.appels[0].nom, bouge ? "PrepareQuadBodeHTrGain" : "MAJCurseurs");
  if (bouge) {
    EXPECT_NEAR(e.appels[0].args[0], DM.trMin, 1e-6);
    EXPECT_NEAR(e.appels[0].args[1], DM.trMax, 1e-6);
  }
}

// Widening adds a tenth of the distance from the new extreme to the opposite side of the axis:
// later_run_widens gives −21 − 0.1 × 27 = −23.7. Narrowing adds a tenth of the data's own span:
// stop_narrows has 20 dB of data, hence −21 − 2 = −23 and −1 + 2 = 1. The limits at 0, −10 and +10
// dB apply afterwards: top_at_least_minus_10 computes −29 and is raised to −10.
INSTANTIATE_TEST_SUITE_P(
    Cas, AxeDb,
    ::testing::Values(
        // A gain rising to +2 dB over an axis topped at −1: 2 + 0.1 × (2 − dbMin).
        CasGain{"rise_to_plus_2", -20, -1, -3, 2, 2, true, false, -20, 2 + 0.1f * (2 + 20)},
        // The data stay at −0.5 dB: the target would be 1.45 dB, it stops at 0.
        CasGain{"stops_at_zero", -20, -1, -3, -0.5f, 2, true, false, -20, 0},
        // A positive bottom and data that stay at or above 0 dB stop at 0 from above.
        CasGain{"bottom_stops_at_zero", 1, 20, 0.5f, 15, 2, true, false, 0, 20},
        // Less than 1 dB: 1 dB centred on the data's mean.
        CasGain{"narrow_data_one_db", -70, 46, -3.2f, -3.0f, 5, true, false, -3.6f, -2.6f},
        // The top never ends below −10 dB, the bottom never above +10 dB.
        CasGain{"top_at_least_minus_10", -70, 46, -40, -30, 5, true, false, -41, -10},
        CasGain{"bottom_at_most_plus_10", -70, 46, 20, 30, 5, true, false, 10, 31},
        // Narrowing waits for the fifth frequency, or the run's stop.
        CasGain{"first_frequencies_only_widen", -70, 46, -3.2f, -1, 3, true, false, -70, 46},
        CasGain{"stop_narrows", -70, 46, -21, -1, 2, true, true, -23, 1},
        // Later runs only widen.
        CasGain{"later_run_keeps", -70, 46, -21, -1, 20, false, true, -70, 46},
        CasGain{"later_run_widens", -20, 6, -21, -1, 20, false, false, -21 - 0.1f * (6 + 21), 6}),
    [](const auto& i) { return i.param.nom; });

TEST(AxeTrLineaire, TheLinearVariantKeepsTheUnitsFloorAndTheSameDecibelLimits) {
  TDonnees DM;
  DM.typeEchBodeGain = 0;
  DM.trMin = 0.0003f;
  DM.trMax = 200;
  // Data far below the shown axis, at a frequency index of 8 in a first run, so narrowing is
  // allowed. The bottom target, 1e-5 − 0.1 × 9e-5 = 1e-6, is what the floor has to catch.
  DM.TrMin1 = 1e-5f;
  DM.TrMax1 = 1e-4f;
  const TLimitesGain lim;
  EcranEnregistreur e;
  MAJPlagesBode(DM, kSansSerie, {8, false, true, false, false}, lim, e);
  // Narrowed: 1e-4 + 0.1 × 9e-5 at the top, below the unit's floor at the bottom.
  EXPECT_GE(DM.trMin, lim.trMinAbs * 0.9999f);
  EXPECT_NEAR(DM.trMin, lim.trMinAbs, 1e-7);
  EXPECT_NEAR(DM.trMax, std::pow(10.0f, -0.5f), 1e-6);  // the top is at least −10 dB
  // The decibel bounds follow the linear ones even though the linear scale is in use: 20 ×
  // log10(10^(−0.5)) = −10.
  EXPECT_NEAR(DM.dbMax, -10, 1e-4);
  EXPECT_NEAR(DM.dbMin, 20 * std::log10(lim.trMinAbs), 1e-3);
}

// The critical point of a Nyquist diagram is −1 + 0j. The data start at Re = 0.1, so without the
// option nothing pulls the lower real bound down from −0.05.
TEST(AxeNyquist, TheCriticalPointKeepsTheRealAxisAtMinus1_1OrLower) {
  for (const bool voir : {false, true}) {
    TDonnees DM;
    DM.voirPointCritiqueX = voir;
    // A small start square around the origin. At frequency index 1 the axes may widen but not
    // narrow, so the upper imaginary bound has no reason to come down to the data.
    DM.ReNyqMin = DM.ImagNyqMin = -0.05f;
    DM.ReNyqMax = DM.ImagNyqMax = 0.05f;
    DM.ReNyqMin1 = 0.1f;
    DM.ReNyqMax1 = 1.0f;
    DM.ImagNyqMin1 = -0.5f;
    DM.ImagNyqMax1 = 0.0f;
    EcranEnregistreur e;
    MAJPlagesBode(DM, kSansSerie, {1, false, true, true, false}, TLimitesGain{}, e);
    ASSERT_FALSE(e.appels.empty());
    EXPECT_EQ(e.appels[0].nom, "prepareQuadBodeNyquist");
    // Widening measured against the opposite side: 1 + 0.1 × 1.05 = 1.105. The imaginary bottom
    // follows the same rule: −0.5 − 0.1 × 0.55 = −0.555.
    EXPECT_FLOAT_EQ(DM.ReNyqMax, 1.0f + 0.1f * (1.0f + 0.05f));
    EXPECT_FLOAT_EQ(DM.ImagNyqMin, -0.5f - 0.1f * (0.05f + 0.5f));
    if (voir)
      EXPECT_LE(DM.ReNyqMin, -1.1f);
    else
      EXPECT_FLOAT_EQ(DM.ReNyqMin, -0.05f);
    // Exact equality shows that the screen receives the very bounds kept in the record, in the
    // order real then imaginary, lower before upper.
    EXPECT_EQ(e.appels[0].args,
              (std::vector<float>{DM.ReNyqMin, DM.ReNyqMax, DM.ImagNyqMin, DM.ImagNyqMax}));
    EXPECT_EQ(e.calibragesNyquist, 1);
  }
}

TEST(PlagesPhaseBode, ThePhaseOfTheRunsValidPointsWidensSeriesAndRecordThenTheAxis) {
  TDonnees DM;
  DM.typeEchBodeGain = 1;
  DM.CMB.resize(1);
  // Created with 3 so that VBode[2] exists, the point which the frequency index 2 in the call
  // below refers to.
  CreeSerieBode(DM.CMB[0], 3, 0, 1);
  DM.nbCourbesBode = 1;
  // An err of 0 marks the point as valid; its phase is then taken into the extremes.
  DM.CMB[0].VBode[2].err = 0;
  DM.CMB[0].VBode[2].phi = -4.0f;
  DM.phaseMin = -1;
  DM.phaseMax = 1;
  DM.PhiMin1 = -0.5f;
  DM.phiMax1 = 0.5f;
  // The gain data, −5 to 5 dB, lie inside the shown axis, and it is too early to narrow. The gain
  // axis therefore stays put, and the quadrant is redrawn for the phase alone.
  DM.dbMin = -10;
  DM.dbMax = 10;
  DM.GGmin1 = -5;
  DM.GGMax1 = 5;
  EcranEnregistreur e;
  MAJPlagesBode(DM, {0, 0, {1}, 0}, {2, false, true, true, false}, TLimitesGain{}, e);
  // The new phase passes through three stages: the series' own minimum, the record's level 1, then
  // the axis, which adds its margin: −4 − 0.1 × 5 = −4.5.
  EXPECT_FLOAT_EQ(DM.CMB[0].phiMinVM, -4.0f);
  EXPECT_FLOAT_EQ(DM.PhiMin1, -4.0f);
  EXPECT_FLOAT_EQ(DM.phaseMin, -4.0f - 0.1f * (1 + 4));
  // No Nyquist call is expected, since nothing in this update moves those axes.
  EXPECT_EQ(e.noms(), (std::vector<std::string>{"PrepareQuadBodeHTrGain", "DimensionneQuadrants",
                                                "MAJCurseurs"}));
  EXPECT_EQ(e.appels[0].args[2], DM.phaseMin);
  EXPECT_EQ(e.appels[0].args[3], DM.phaseMax);
}

// An offset changes phases already stored, so extremes gathered so far no longer describe the
// data. The last flag in the call makes the update start again from the series instead of widening
// the old values.
TEST(PlagesPhaseBode, AnOffsetSetAtThisFrequencyRebuildsBothLevelsFromEverySeries) {
  TDonnees DM;
  DM.typeEchBodeGain = 1;
  DM.nbCourbesBode = 2;
  DM.CMB = {SerieBode(-30, -2, -0.1f, 0.8f, -0.5f, 0.0f, -1.4f, -0.2f),
            SerieBode(-8, 3, 0.2f, 1.2f, -0.9f, -0.1f, -3.0f, -1.0f)};
  // Values no series reaches: had they been widened rather than replaced, 90 and −90 would remain.
  DM.GGMax1 = 90;  // stale level 1: rebuilt
  DM.GGmin1 = -90;
  EcranEnregistreur e;
  MAJPlagesBode(DM, kSansSerie, {7, false, false, false, true}, TLimitesGain{}, e);
  EXPECT_FLOAT_EQ(DM.GGMax1, 3);
  EXPECT_FLOAT_EQ(DM.GGmin1, -30);
  EXPECT_FLOAT_EQ(DM.GGMax2, 3);
  EXPECT_FLOAT_EQ(DM.PhiMin2, -3.0f);
  EXPECT_FLOAT_EQ(DM.ReNyqMax2, 1.2f);
  EXPECT_EQ(e.noms(), (std::vector<std::string>{"prepareQuadBodeNyquist", "PrepareQuadBodeHTrGain",
                                                "PrepareQuadBodeHTrGain", "DimensionneQuadrants",
                                                "MAJCurseurs"}));
  // After a rebuild the axes sit exactly on the extremes, without the tenth of margin that
  // ordinary widening adds.
  EXPECT_FLOAT_EQ(DM.dbMax, 3);
  EXPECT_FLOAT_EQ(DM.phaseMin, -3.0f);
}

// ---- Impedance: the shared axis --------------------------------------------------------------

// The extremes of one level: |Z| in [10, 100], Re Z in [5, 50], Im Z in [−30, 200], and the
// shared axis at a sentinel [−7, 7].
void PoseNiveau(TDonnees& DM, int n) {
  // Writes one pair of extremes into the chosen level through pointers to members. Maximum
  // precedes minimum in both the fields and the values. The other level keeps its initial zeros,
  // which the test relies on to detect a stray write.
  auto pose = [&](float TDonnees::*max1, float TDonnees::*min1, float TDonnees::*max2,
                  float TDonnees::*min2, float mx, float mn) {
    DM.*(n == 1 ? max1 : max2) = mx;
    DM.*(n == 1 ? min1 : min2) = mn;
  };
  pose(&TDonnees::ZZMax1, &TDonnees::ZZMin1, &TDonnees::ZZMax2, &TDonnees::ZZMin2, 100, 10);
  pose(&TDonnees::ReZMax1, &TDonnees::ReZMin1, &TDonnees::ReZMax2, &TDonnees::ReZMin2, 50, 5);
  pose(&TDonnees::ImZMax1, &TDonnees::ImZMin1, &TDonnees::ImZMax2, &TDonnees::ImZMin2, 200, -30);
  // The logarithms match the linear extremes, rounded: log10 100 = 2 and log10 10 = 1. The lower
  // bound for Im Z, 0.5 below, is set freely, because the smallest |Im Z| does not follow from a
  // signed range of −30 to 200.
  pose(&TDonnees::LogZMax1, &TDonnees::LogZMin1, &TDonnees::LogZMax2, &TDonnees::LogZMin2, 2, 1);
  pose(&TDonnees::LogAbsReZMax1, &TDonnees::LogAbsReZMin1, &TDonnees::LogAbsReZMax2,
       &TDonnees::LogAbsReZMin2, 1.7f, 0.7f);
  pose(&TDonnees::LogAbsImZMax1, &TDonnees::LogAbsImZMin1, &TDonnees::LogAbsImZMax2,
       &TDonnees::LogAbsImZMin2, 2.3f, 0.5f);
  pose(&TDonnees::ZZUtMax1, &TDonnees::ZZUtMin1, &TDonnees::ZZUtMax2, &TDonnees::ZZUtMin2, 7, -7);
  pose(&TDonnees::LogZUtMax1, &TDonnees::LogZUtMin1, &TDonnees::LogZUtMax2,
       &TDonnees::LogZUtMin2, 7, -7);
}

class AxePartageZ : public ::testing::TestWithParam<int> {};

// The parameter is a set of bits: 1 for the real part, 2 for the imaginary part and 4 for the
// modulus. Combination 5 shows Re and |Z|, so the shared axis must be 5 to 100, and 0.7 to 2 in
// logarithms.
TEST_P(AxePartageZ, TheSharedAxisSpansTheDiagramsShown) {
  const int combinaison = GetParam();
  const bool re = combinaison & 1, im = combinaison & 2, mod = combinaison & 4;
  for (const int niveau : {1, 2}) {
    TDonnees DM;
    DM.ModesZ = {re, im, mod, false, false};
    PoseNiveau(DM, niveau);
    PrepareZZExtremes(DM, niveau);
    // The union of the ranges of the diagrams shown; none shown: the sentinel stays.
    float mx = -1e9f, mn = 1e9f, lmx = -1e9f, lmn = 1e9f;
    // The ±1e9 start values vanish with the first diagram shown, because they lose every
    // comparison against the values used here.
    if (mod) mx = std::max(mx, 100.f), mn = std::min(mn, 10.f), lmx = std::max(lmx, 2.f), lmn = std::min(lmn, 1.f);
    if (re) mx = std::max(mx, 50.f), mn = std::min(mn, 5.f), lmx = std::max(lmx, 1.7f), lmn = std::min(lmn, 0.7f);
    if (im) mx = std::max(mx, 200.f), mn = std::min(mn, -30.f), lmx = std::max(lmx, 2.3f), lmn = std::min(lmn, 0.5f);
    if (!re && !im && !mod) mx = lmx = 7, mn = lmn = -7;
    // Order of the array: linear maximum, linear minimum, logarithmic maximum, logarithmic
    // minimum, all taken from the level under test.
    const float ut[4] = {niveau == 1 ? DM.ZZUtMax1 : DM.ZZUtMax2, niveau == 1 ? DM.ZZUtMin1 : DM.ZZUtMin2,
                         niveau == 1 ? DM.LogZUtMax1 : DM.LogZUtMax2,
                         niveau == 1 ? DM.LogZUtMin1 : DM.LogZUtMin2};
    EXPECT_FLOAT_EQ(ut[0], mx) << niveau;
    EXPECT_FLOAT_EQ(ut[1], mn) << niveau;
    EXPECT_FLOAT_EQ(ut[2], lmx) << niveau;
    EXPECT_FLOAT_EQ(ut[3], lmn) << niveau;
    // The other level is not touched.
    const float autre = niveau == 1 ? DM.ZZUtMax2 : DM.ZZUtMax1;
    EXPECT_EQ(autre, 0.0f);
  }
  TDonnees DM;
  DM.ModesZ = {re, im, mod, false, false};
  PoseNiveau(DM, 1);
  PoseNiveau(DM, 2);
  // A level other than 1 or 2 changes nothing: both sentinels survive.
  PrepareZZExtremes(DM, 3);
  EXPECT_EQ(DM.ZZUtMax1, 7);
  EXPECT_EQ(DM.ZZUtMax2, 7);
}

// The range excludes its end, so it yields the eight combinations 0 to 7.
INSTANTIATE_TEST_SUITE_P(ToutesLesCombinaisons, AxePartageZ, ::testing::Range(0, 8),
                         [](const auto& i) {
                           const int c = i.param;
                           std::string s = (c & 1) ? "Re" : "";
                           if (c & 2) s += "Im";
                           if (c & 4) s += "Mod";
                           // GoogleTest does not accept an empty name for a case, so combination 0
                           // needs a word of its own.
                           return s.empty() ? std::string("none") : s;
                         });

// Every level-2 field, in a list for comparisons.
std::vector<float TDonnees::*> ChampsNiveau2() {
  // The list is kept by hand: a new level-2 field must be added here, or the test below will not
  // notice a change to it.
  return {&TDonnees::ImagNyqMax2, &TDonnees::ImagNyqMin2, &TDonnees::ReNyqMax2,
          &TDonnees::ReNyqMin2,   &TDonnees::GGMax2,      &TDonnees::GGMin2,
          &TDonnees::TrMax2,      &TDonnees::TrMin2,      &TDonnees::phiMax2,
          &TDonnees::PhiMin2,     &TDonnees::ZZMax2,      &TDonnees::ZZMin2,
          &TDonnees::ReZMax2,     &TDonnees::ReZMin2,     &TDonnees::ImZMax2,
          &TDonnees::ImZMin2,     &TDonnees::ZZUtMax2,    &TDonnees::ZZUtMin2,
          &TDonnees::LogZMax2,    &TDonnees::LogZMin2,    &TDonnees::LogAbsReZMax2,
          &TDonnees::LogAbsReZMin2, &TDonnees::LogAbsImZMax2, &TDonnees::LogAbsImZMin2,
          &TDonnees::LogZUtMax2,  &TDonnees::LogZUtMin2,  &TDonnees::PhiZMax2,
          &TDonnees::PhiZMin2};
}

TEST(TousExtremesZ2, ARecordWithoutImpedanceSeriesKeepsEveryField) {
  TDonnees DM;
  const auto champs = ChampsNiveau2();
  // A different value in each field reveals a swap as well as an overwrite. Halves are exact in a
  // float, so the later comparison can be exact.
  for (std::size_t i = 0; i < champs.size(); ++i) DM.*champs[i] = 0.5f + float(i);
  DM.nbCourbesZ = 0;
  MAJTousExtremesZ2(DM);
  for (std::size_t i = 0; i < champs.size(); ++i) EXPECT_EQ(DM.*champs[i], 0.5f + float(i)) << i;
}

TEST(TousExtremesZ2, EverySeriesWidensTheStartValues) {
  TDonnees DM;
  DM.ModesZ = {true, true, false, false, false};
  DM.nbCourbesZ = 2;
  DM.CMZ.resize(2);
  // The fields not set below keep what CreeSerieZ gave them, and those values must not disturb the
  // result of the other series.
  for (auto& s : DM.CMZ) CreeSerieZ(s, 0, 0, 0);
  DM.CMZ[0].ReZMinVM = 20;
  DM.CMZ[0].ReZMaxVM = 300;
  DM.CMZ[1].ImZMinVM = -800;
  DM.CMZ[1].ImZMaxVM = -4;
  DM.CMZ[1].LogAbsImZMaxVM = 2.9f;
  DM.CMZ[1].LogAbsImZMinVM = 0.6f;
  DM.CMZ[0].LogAbsReZMaxVM = 2.5f;
  DM.CMZ[0].LogAbsReZMinVM = 1.3f;
  DM.CMZ[0].dbMaxVM = 3;
  DM.CMZ[1].dbMinVM = -25;
  MAJTousExtremesZ2(DM);
  EXPECT_FLOAT_EQ(DM.ReZMax2, 300);
  EXPECT_FLOAT_EQ(DM.ReZMin2, 1);  // the start value 1 is below the data
  EXPECT_FLOAT_EQ(DM.ImZMin2, -800);
  EXPECT_FLOAT_EQ(DM.ImZMax2, -1);  // the start value
  EXPECT_FLOAT_EQ(DM.GGMax2, 3);
  EXPECT_FLOAT_EQ(DM.GGMin2, -25);
  // With the real and imaginary parts shown, the shared axis joins their ranges: 300 comes from Re
  // Z of the first series and −800 from Im Z of the second. The logarithmic pair is joined
  // likewise: max(2.5, 2.9) and min(1.3, 0.6).
  EXPECT_FLOAT_EQ(DM.ZZUtMax2, 300);
  EXPECT_FLOAT_EQ(DM.ZZUtMin2, -800);
  EXPECT_FLOAT_EQ(DM.LogZUtMax2, 2.9f);
  EXPECT_FLOAT_EQ(DM.LogZUtMin2, 0.6f);
}

// ---- Impedance: display ranges ---------------------------------------------------------------

TEST(CalibragesZ, TheDisplayRangesAlwaysIncludeZeroOhmsAndOneOhmOnTheLogarithmicAxis) {
  TDonnees DM;
  DM.typeEchZZ = 1;
  DM.ReZMin2 = 100;
  DM.ReZMax2 = 1000;
  DM.ImZMin2 = 120;
  DM.ImZMax2 = 900;
  DM.ZZUtMin2 = 100;
  DM.ZZUtMax2 = 1000;
  DM.LogZUtMin2 = 2;
  DM.LogZUtMax2 = 3;
  DM.PhiZMin2 = 0.2f;
  DM.PhiZMax2 = 1.1f;
  // The phase flag is left down, yet the expected PrepareQuadZHorZ call still carries a phase
  // range, since one call serves the shared axis and the phase together.
  DM.recalibrerNyqZ = DM.recalibrerZZ = true;
  EcranEnregistreur e;
  calibragesZPourEcran(DM, e);
  // Each lower bound lies above 0 and is brought down to it: 100 and 120 Ω, 2 in logarithm (100 Ω)
  // and a phase of 0.2. The imaginary width of 900 exceeds half of 1000, so the minimum width of
  // the Nyquist axes changes nothing.
  const std::vector<Appel> attendu = {
      {"prepareQuadZNyq", {0, 1000, 0, 900}},
      {"PrepareQuadZHorZ", {0, 1000, 0, 3, 0, 1.1f, 0.5f, 1}},
      {"DimensionneQuadrants", {4}},
      {"MAJCurseurs", {0}}};
  EXPECT_EQ(e.appels, attendu);
  EXPECT_EQ(e.calibragesNyquist, 1);
}

// The Nyquist axes of Z: the narrower one is widened to half the other about its middle; axes
// already half as wide as each other, and bounds that are not numbers, are kept.
struct CasNyquistMinimal {
  std::string nom;
  float re1, re2, im1, im2;  // the axes given
  float re1Vu, re2Vu, im1Vu, im2Vu;
};
std::ostream& operator<<(std::ostream& os, const CasNyquistMinimal& c) { return os << c.nom; }

class NyquistMinimalZ : public ::testing::TestWithParam<CasNyquistMinimal> {};

TEST_P(NyquistMinimalZ, TheNarrowerAxisIsWidenedToHalfTheOtherAboutItsMiddle) {
  const CasNyquistMinimal& c = GetParam();
  float re1 = c.re1, re2 = c.re2, im1 = c.im1, im2 = c.im2;
  LargeurMinimaleNyquistZ(re1, re2, im1, im2);
  // A NaN is not equal to itself, so the unchanged NaN bound needs this comparison instead of
  // EXPECT_EQ.
  const auto egal = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
  EXPECT_PRED2(egal, re1, c.re1Vu);
  EXPECT_PRED2(egal, re2, c.re2Vu);
  EXPECT_PRED2(egal, im1, c.im1Vu);
  EXPECT_PRED2(egal, im2, c.im2Vu);
}

const float kNaNNyquist = std::numeric_limits<float>::quiet_NaN();
// In the capacitor case the imaginary width is 1600, so the real axis needs 800 about its middle
// of 1.5: −398.5 to 401.5. In the resistor case 250 about 0.25 gives −124.75 to 125.25. The
// exactly_half case pins the limit: a width of 250 beside 500 is already enough.
INSTANTIATE_TEST_SUITE_P(
    Cas, NyquistMinimalZ,
    ::testing::Values(
        // A capacitor: Re −0.5 .. 3.5 Ω of noise beside Im −1600 .. 0 Ω.
        CasNyquistMinimal{"capacitor", -0.5f, 3.5f, -1600, 0, -398.5f, 401.5f, -1600, 0},
        // A resistor: Im of noise beside Re 0 .. 500 Ω.
        CasNyquistMinimal{"resistor", 0, 500, -0.25f, 0.75f, 0, 500, -124.75f, 125.25f},
        CasNyquistMinimal{"exactly_half", 0, 500, -250, 0, 0, 500, -250, 0},
        CasNyquistMinimal{"a_semicircle", 0, 1000, -600, 0, 0, 1000, -600, 0},
        CasNyquistMinimal{"not_a_number", kNaNNyquist, 1, -1000, 0, kNaNNyquist, 1, -1000, 0}),
    [](const auto& i) { return i.param.nom; });

TEST(CalibragesZ, WithoutFlagsOnlyTheCursorsAreUpdated) {
  TDonnees DM;
  DM.LogZUtMin2 = 2;
  DM.LogZUtMax2 = 2.03f;
  EcranEnregistreur e;
  calibragesZPourEcran(DM, e);
  EXPECT_EQ(e.noms(), std::vector<std::string>{"MAJCurseurs"});
  // The proposed range is corrected even when no redraw is asked for: 2 to 2.03 is too narrow, and
  // its top moves to 2 + 0.1.
  EXPECT_FLOAT_EQ(DM.LogZUtMax2, 2.1f);  // at least a tenth of a decade
}

TEST(DebutRunZ, AFreshRecordStartsFromTheTableAndDrawsEveryAxis) {
  TDonnees DM;
  DM.typeEchZZ = 0;
  const TLimitesGain lim;
  EcranEnregistreur e;
  ExtremesDebutRunZ(DM, 0, lim, e);
  // The two levels start differently: level 1 with the crossed start values, ready to take in
  // data, and level 2 with the unit's whole span.
  EXPECT_FLOAT_EQ(DM.GGMax1, -20);
  EXPECT_FLOAT_EQ(DM.GGMax2, lim.dBMaxAbs);
  EXPECT_FLOAT_EQ(DM.TrMin2, lim.trMinAbs);
  EXPECT_FLOAT_EQ(DM.phiMax2, 3.5f);
  // The flags are still raised after the drawing, so a later update has to lower them itself
  // before deciding what moved.
  EXPECT_TRUE(DM.recalibrerZZ && DM.recalibrerPhiZ && DM.recalibrerNyqZ);
  const std::vector<Appel> attendu = {
      {"prepareQuadZNyq", {-1, 1, -1, 1}},
      {"PrepareQuadZHorZ", {-1, 1, 0, 1, -kPiPlages / 20, kPiPlages / 20, 0.5f, 0}},
      {"DimensionneQuadrants", {4}},
      {"MAJCurseurs", {0}}};
  EXPECT_EQ(e.appels, attendu);
}

// The same hand-over as for the Bode record with eff = 2: level 2 becomes the start of level 1 and
// the screen is left alone.
TEST(DebutRunZ, AddingASeriesGoesOnFromTheProposedRanges) {
  TDonnees DM;
  DM.ZZUtMax2 = 420;
  DM.LogZUtMin2 = -1.5f;
  DM.PhiZMin2 = -1.2f;
  DM.GGMin2 = -33;
  EcranEnregistreur e;
  ExtremesDebutRunZ(DM, 2, TLimitesGain{}, e);
  EXPECT_TRUE(e.appels.empty());
  EXPECT_EQ(DM.ZZUtMax1, 420);
  EXPECT_EQ(DM.LogZUtMin1, -1.5f);
  EXPECT_EQ(DM.PhiZMin1, -1.2f);
  EXPECT_EQ(DM.GGmin1, -33);
}

// A record after the start of a run, displayed on [lo, hi] with data [dmin, dmax] on the
// logarithmic shared axis (the linear one and the others at rest).
TDonnees AxeLog(float lo, float hi, float dmin, float dmax) {
  TDonnees DM;
  // This screen is thrown away with the calls of the run's start, so a test sees just those of the
  // update it makes.
  EcranEnregistreur e;
  ExtremesDebutRunZ(DM, 0, TLimitesGain{}, e);
  // The shown bounds and the data's extremes must be set after the start of the run, which would
  // overwrite them.
  DM.LogZUtMin = lo;
  DM.LogZUtMax = hi;
  DM.LogZUtMin1 = dmin;
  DM.LogZUtMax1 = dmax;
  return DM;
}

struct CasLog {
  std::string nom;
  float lo, hi, dmin, dmax;
  int k;
  bool premiere;
  float bas2, haut2;  // proposed range
};
std::ostream& operator<<(std::ostream& os, const CasLog& c) { return os << c.nom; }

class AxeLogZ : public ::testing::TestWithParam<CasLog> {};

TEST_P(AxeLogZ, TheLogarithmicAxisFollowsItsSideZeroAndDecadeRules) {
  const CasLog& c = GetParam();
  TDonnees DM = AxeLog(c.lo, c.hi, c.dmin, c.dmax);
  EcranEnregistreur e;
  // The options are, in order, the frequency index, the stop, the first series, a valid point and
  // a corrected phase.
  MAJPlagesApresFrequenceZ(DM, TRunZ{}, {c.k, false, c.premiere, true, false}, e);
  EXPECT_NEAR(DM.LogZUtMin2, c.bas2, 1e-5);
  EXPECT_NEAR(DM.LogZUtMax2, c.haut2, 1e-5);
  // The small allowance is for rounding: a decade built as centre ± 0.5 may come out slightly
  // under 1.
  EXPECT_GE(DM.LogZUtMax2 - DM.LogZUtMin2, 1.0f - 1e-5f);
}

// The mirrored case, bottom_does_not_cross_one_ohm, computes 0.2 − 0.1 × 3.8 = −0.18 and stops at
// 0. In second_series_widens the top goes to 4 + 0.1 × (4 + 2) = 4.6, while the bottom stays at −2
// although the data start at 1.
INSTANTIATE_TEST_SUITE_P(
    Cas, AxeLogZ,
    ::testing::Values(
        // Narrowed to [2.03, 2.27], less than a decade: one decade around 2.15.
        CasLog{"one_decade_around_the_centre", 0, 5, 2.05f, 2.25f, 6, true, 2.15f - 0.5f, 2.15f + 0.5f},
        // The top at −0.5 and data at −0.2: the target 0.08 stops at 0 (1 Ω).
        CasLog{"top_does_not_cross_one_ohm", -3, -0.5f, -2.5f, -0.2f, 1, true, -3, 0},
        CasLog{"bottom_does_not_cross_one_ohm", 0.5f, 4, 0.2f, 3.8f, 1, true, 0, 4},
        // A wide axis on a second series stays.
        CasLog{"second_series_only_grows", -2, 6, 1, 2, 9, false, -2, 6},
        CasLog{"second_series_widens", -2, 3, 1, 4, 9, false, -2, 4 + 0.1f * 6}),
    [](const auto& i) { return i.param.nom; });

TEST(AxeLineaireZ, TheLinearSharedAxisNeverGoesBelowMinus2Megohms) {
  TDonnees DM = AxeLog(0, 1, 0.2f, 0.8f);
  DM.ZUtMin = -10;
  DM.ZUtMax = 10;
  // The target would be about −5.5e6, the data's minimum less a tenth of the span. The limit wins
  // even though the data lie below it.
  DM.ZZUtMin1 = -5e6f;
  DM.ZZUtMax1 = 5;
  EcranEnregistreur e;
  MAJPlagesApresFrequenceZ(DM, TRunZ{}, {5, false, true, true, false}, e);
  EXPECT_FLOAT_EQ(DM.ZZUtMin2, -2e6f);
  EXPECT_FLOAT_EQ(DM.ZUtMin, -2e6f);
  EXPECT_TRUE(DM.recalibrerZZ);
}

// One side of an axis against the data: a side that no longer holds the data widens; a side
// more than 9 % of the span beyond them narrows, when narrowing is allowed.
struct CasCote {
  std::string nom;
  bool haut;  // the upper side, else the lower one
  float bas, hautAxe, dmin, dmax;
  bool resserrer;
  bool change;
  // The bound after the rule; for an unchanged side it equals the current bound.
  float cible;
};
std::ostream& operator<<(std::ostream& os, const CasCote& c) { return os << c.nom; }

class RegleCote : public ::testing::TestWithParam<CasCote> {};

TEST_P(RegleCote, ASideMovesOnlyBeyondItsMargins) {
  const CasCote& c = GetParam();
  // A value no case expects, which shows that the rule writes its target even when it reports no
  // change.
  float cible = -1;
  const bool change = c.haut ? RegleCoteHaut(c.bas, c.hautAxe, c.dmin, c.dmax, c.resserrer, cible)
                             : RegleCoteBas(c.bas, c.hautAxe, c.dmin, c.dmax, c.resserrer, cible);
  EXPECT_EQ(change, c.change);
  EXPECT_FLOAT_EQ(cible, c.cible);
}

// The margin depends on the direction: widening the top gives 10 + 0.1 × (10 − 0) = 11, using the
// axis' other side, while narrowing uses the data's span of 8 and gives 10.8. Widening also
// happens with narrowing forbidden.
INSTANTIATE_TEST_SUITE_P(
    Cas, RegleCote,
    ::testing::Values(
        // 10.95 − 0.09 × 10 = 10.05 lies above the data's 10: the top comes down to 10 + 0.1 × 8.
        CasCote{"top_beyond_its_margin", true, 0, 10.95f, 2, 10, true, true, 10.8f},
        // 10.85 − 0.9 = 9.95: within the margin, kept.
        CasCote{"top_within_its_margin", true, 0, 10.85f, 2, 10, true, false, 10.85f},
        CasCote{"top_beyond_its_margin_not_narrowing", true, 0, 10.95f, 2, 10, false, false, 10.95f},
        CasCote{"top_below_the_data_widens", true, 0, 9, 2, 10, false, true, 11},
        // −0.95 + 0.09 × 10 = −0.05 lies below the data's 0: the bottom goes up to 0 − 0.1 × 8.
        CasCote{"bottom_beyond_its_margin", false, -0.95f, 10, 0, 8, true, true, -0.8f},
        CasCote{"bottom_within_its_margin", false, -0.85f, 10, 0, 8, true, false, -0.85f}),
    [](const auto& i) { return i.param.nom; });

struct CasCoteZ {
  std::string nom;
  bool premiere;
  int k;
  bool arret;
  bool resserre;
};
std::ostream& operator<<(std::ostream& os, const CasCoteZ& c) { return os << c.nom; }

class ResserrementZ : public ::testing::TestWithParam<CasCoteZ> {};

TEST_P(ResserrementZ, OnlyTheFirstSeriesNarrowsAndOnlyOnceSettled) {
  const CasCoteZ& c = GetParam();
  // The logarithmic data sit inside a one-decade axis, leaving the imaginary, real and phase axes
  // set below as the ones under test.
  TDonnees DM = AxeLog(0, 1, 0.2f, 0.8f);
  DM.ZImMin = -500;
  DM.ZImMax = 500;
  DM.ImZMin1 = -40;
  DM.ImZMax1 = -10;
  DM.ZReMin = -50;
  DM.ZReMax = 900;
  DM.ReZMin1 = 100;
  DM.ReZMax1 = 120;
  DM.PhiZMin = -1.5f;
  DM.PhiZMax = 1.5f;
  DM.PhiZMin1 = -0.3f;
  DM.PhiZMax1 = -0.2f;
  EcranEnregistreur e;
  MAJPlagesApresFrequenceZ(DM, TRunZ{}, {c.k, c.arret, c.premiere, true, false}, e);
  // AxeLog leaves the flags raised by the start of the run. A false here therefore shows that the
  // update lowers them when an axis does not move.
  EXPECT_EQ(DM.recalibrerNyqZ, c.resserre);
  EXPECT_EQ(DM.recalibrerPhiZ, c.resserre);
  if (c.resserre) {
    // Each side keeps a tenth of the data's span: −10 + 3 = −7 for the imaginary top, 100 − 2 = 98
    // for the real bottom.
    EXPECT_FLOAT_EQ(DM.ImZMax2, -10 + 0.1f * 30);
    EXPECT_FLOAT_EQ(DM.ReZMin2, 100 - 0.1f * 20);
    // The display keeps 0 in view; the imaginary axis, [−43, 0] with it, is narrower than half
    // the real one, [0, 122]: it is widened to that half about its middle.
    EXPECT_FLOAT_EQ(DM.ZReMin, 0);
    // Half of 122 is 61, so the imaginary axis becomes −52 to 9, centred on −21.5. The sum of its
    // bounds is then −43, which is the proposed minimum.
    EXPECT_FLOAT_EQ(DM.ZImMax - DM.ZImMin, 0.5f * DM.ZReMax);
    EXPECT_FLOAT_EQ(DM.ZImMin + DM.ZImMax, DM.ImZMin2);
    EXPECT_LE(DM.ZImMin, 0);
    EXPECT_GE(DM.ZImMax, 0);
    EXPECT_FLOAT_EQ(DM.PhiZMin, -0.3f - 0.01f);
  } else {
    EXPECT_FLOAT_EQ(DM.ImZMax2, 500);
    EXPECT_FLOAT_EQ(DM.ZImMin, -500);
    EXPECT_FLOAT_EQ(DM.PhiZMax, 1.5f);
  }
}

// The index counts from 0, so 3 is the fourth frequency and 4 the fifth, where narrowing begins. A
// stop allows it earlier for the first series, but not for a second one, even at index 12.
INSTANTIATE_TEST_SUITE_P(Cas, ResserrementZ,
                         ::testing::Values(CasCoteZ{"first_series_settled", true, 4, false, true},
                                           CasCoteZ{"first_series_stopping", true, 1, true, true},
                                           CasCoteZ{"first_series_early", true, 3, false, false},
                                           CasCoteZ{"second_series", false, 12, true, false}),
                         [](const auto& i) { return i.param.nom; });

TEST(PlagesZApresPoint, APureResistorsMinusInfiniteLogarithmReachesNoExtremeAndNoAxis) {
  TDonnees DM;
  // The imaginary part must be among the diagrams shown, otherwise its logarithm would not enter
  // the shared axis and the test would prove nothing.
  DM.ModesZ = {true, true, true, true, true};
  DM.typeEchZZ = 1;
  DM.nbCourbesZ = 1;
  DM.CMZ.resize(1);
  CreeSerieZ(DM.CMZ[0], 6, 0, 0);
  EcranEnregistreur e;
  ExtremesDebutRunZ(DM, 0, TLimitesGain{}, e);
  std::vector<TEFreqBodeZAcq> f;
  for (double v : {100.0, 110.0, 120.0, 130.0, 140.0, 150.0}) f.push_back({v, 1 / v});
  TEtatStockageZ etat;
  int k = -1;
  for (int i = 0; i < 6; ++i) {
    // The index starts at −1 and moves on before the point is stored, so the first frequency is
    // stored at 0.
    ++k;
    etat.DebutFrequence();
    TEtatPoint m;
    m.A[0] = 1.0f;
    m.A[1] = 0.25f;  // Z = 3R, no phase: Im Z = 0
    m.phi[0] = m.phi[1] = 0.7f;
    // Storing comes before the update, which reads the validity and phase flags that this call
    // leaves in etat.
    StockePointZ(DM, TRunZ{0, 0, 1, 100}, f, k, m, TLimitesGain{}, 1.0f, etat);
    MAJPlagesApresFrequenceZ(DM, TRunZ{0, 0, 1, 100},
                             {k, i == 5, true, etat.pointValide, etat.phaseCorrigee}, e);
  }
  // The point itself keeps its infinite logarithm; it is kept out of the extremes, not out of the
  // data.
  EXPECT_TRUE(std::isinf(DM.CMZ[0].VZ[5].LogAbsImZ));
  for (const Appel& a : e.appels)
    for (const float v : a.args) EXPECT_TRUE(std::isfinite(v)) << a;
  for (const float v : {DM.LogZUtMin, DM.LogZUtMax, DM.ZUtMin, DM.ZUtMax, DM.LogAbsImZMin1,
                        DM.LogZUtMin2, DM.LogZUtMax2})
    EXPECT_TRUE(std::isfinite(v));
  // |Z| = 300 Ω shown: the logarithmic axis reaches log10 300 and 1 Ω.
  EXPECT_GE(DM.LogZUtMax, std::log10(300.0f));
  // Exactly 0, the logarithm of 1 Ω: the data near 2.48 do not pull the bottom of the display
  // above it.
  EXPECT_EQ(DM.LogZUtMin, 0);
}

TEST(PlagesZApresFrequence, APhaseCorrectionRebuildsBothLevelsAndRaisesEveryFlag) {
  TDonnees DM;
  DM.ModesZ = {false, false, true, false, false};
  DM.nbCourbesZ = 1;
  DM.CMZ.resize(1);
  CreeSerieZ(DM.CMZ[0], 0, 0, 0);
  TSerieZ& s = DM.CMZ[0];
  s.ZZMinVM = 30;
  s.ZZMaxVM = 700;
  s.LogZMinVM = std::log10(30.0f);
  s.LogZMaxVM = std::log10(700.0f);
  s.PhiZMinVM = -1.2f;
  s.PhiZMaxVM = 0.4f;
  // Far above the series' 700, so a rebuild that merely widened the old values would leave it
  // visible in both levels.
  DM.ZZMax1 = DM.ZZMax2 = 9e9f;  // stale
  EcranEnregistreur e;
  MAJPlagesApresFrequenceZ(DM, TRunZ{}, {9, false, true, true, true}, e);
  EXPECT_FLOAT_EQ(DM.ZZMax1, 700);
  EXPECT_FLOAT_EQ(DM.ZZMax2, 700);
  // The series' minimum is 30, but the rebuild begins from a start value of 1e-4 for |Z|, and this
  // lower value remains.
  EXPECT_FLOAT_EQ(DM.ZZMin1, 1e-4f);
  // Just the modulus is shown, so the shared axis takes its maximum from |Z|.
  EXPECT_FLOAT_EQ(DM.ZZUtMax2, 700);
  EXPECT_FLOAT_EQ(DM.PhiZMin2, -1.2f);
  // The earlier points have changed with the phase, so the three groups of axes are redrawn
  // together, whichever bounds actually moved.
  EXPECT_TRUE(DM.recalibrerZZ && DM.recalibrerPhiZ && DM.recalibrerNyqZ);
  EXPECT_EQ(e.noms(), (std::vector<std::string>{"prepareQuadZNyq", "PrepareQuadZHorZ",
                                                "DimensionneQuadrants", "MAJCurseurs"}));
}

}  // namespace
