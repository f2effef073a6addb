// The time base's formulas on their own: the slow/fast threshold, the FIFO block, the blocks per
// frame, the OpenGL segments and the time read-outs.
#include "scope/window/time_base.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/case_printers.h"

namespace {

TEST(BaseDeTempsSeuil, ExactlyTheThresholdIsFastAHairLongerIsSlow) {
  const double tRem = 0.15;
  const long double seuil = 0.999L * tRem / 1.0;
  EXPECT_FALSE(BalayageLent(seuil, tRem, 1.0));
  EXPECT_TRUE(BalayageLent(seuil * (1 + 1e-9L), tRem, 1.0));
}

TEST(BaseDeTempsSeuil, ExpansionDividesTheSweepAndTheThresholdAlike) {
  // Ten divisions: 0.02 s/div (0.2 s) is the last slow setting. Expansion 2 halves the displayed
  // sweep (0.1 s) and the threshold (0.074925 s) together, so the switch stays on that setting.
  const double tRem = 0.15;
  int dernierLent1 = -1;
  int dernierLent2 = -1;
  for (int i = 0; i < static_cast<int>(TableBalayages.size()); ++i) {
    const long double t1 = TableBalayages[static_cast<std::size_t>(i)] * 10.0L / 1.0L;
    const long double t2 = TableBalayages[static_cast<std::size_t>(i)] * 10.0L / 2.0L;
    if (BalayageLent(t1, tRem, 1.0)) dernierLent1 = i;
    if (BalayageLent(t2, tRem, 2.0)) dernierLent2 = i;
  }
  EXPECT_EQ(dernierLent1, 5);
  EXPECT_EQ(dernierLent2, 5);
  // 0.1 s displayed is fast without expansion and slow under the halved threshold.
  EXPECT_FALSE(BalayageLent(0.1L, tRem, 1.0));
  EXPECT_TRUE(BalayageLent(0.1L, tRem, 2.0));
}

struct CasBloc {
  const char* nom;
  int nbVoies;
  std::int64_t nbPts;
  double duree;
  long double tBalayage;
  int attendu;
};
void PrintTo(const CasBloc& c, std::ostream* os) { *os << c.nom; }

class BaseDeTempsBlocLent : public ::testing::TestWithParam<CasBloc> {};

TEST_P(BaseDeTempsBlocLent, BlockStaysWithinFiveAndTwoHundredFiftySix) {
  const CasBloc& c = GetParam();
  EXPECT_EQ(TailleBlocFifoLent(10, 0.15, c.nbVoies, c.nbPts, c.duree, c.tBalayage), c.attendu);
}

// Ten divisions, 0.15 s persistence:
// b = max(5, round(10/20 × 0.15 × voies/10 × pts/s)); c = max(5, round(t/100 × pts/s) × voies).
INSTANTIATE_TEST_SUITE_P(
    Cas, BaseDeTempsBlocLent,
    ::testing::Values(
        // 100 pts/s, 1 channel: b = round(0.75) → 5, c = 10 ⇒ 5.
        CasBloc{"FewPointsGiveTheMinimum", 1, 100, 1.0, 10.0L, 5},
        // 10000 pts/s, 2 channels: b = 150, c = 1000 × 2 ⇒ 150.
        CasBloc{"PersistenceBound", 2, 20000, 2.0, 10.0L, 150},
        // 2000 pts/s, 1 channel, 0.5 s: b = 15, c = 10 ⇒ 10.
        CasBloc{"SweepBound", 1, 20000, 10.0, 0.5L, 10},
        // 100000 pts/s, 4 channels: b = 3000, c = 4000 ⇒ 256.
        CasBloc{"ManyPointsGiveTheMaximum", 4, 100000, 1.0, 1.0L, 256},
    CasBloc{"NoDurationGivesTheMinimum", 1, 1000, 0.0, 1.0L, 5}),
    [](const ::testing::TestParamInfo<CasBloc>& i) { return std::string(i.param.nom); });

struct CasBalayageOffert {
  const char* nom;
  int index;
  int nbBals;
  int attendu;
};
void PrintTo(const CasBalayageOffert& c, std::ostream* os) { *os << c.nom; }

class BaseDeTempsOfferte : public ::testing::TestWithParam<CasBalayageOffert> {};

TEST_P(BaseDeTempsOfferte, AFasterRequestGetsTheFastestButton) {
  const CasBalayageOffert& c = GetParam();
  EXPECT_EQ(IndexBalayageOffert(c.index, c.nbBals), c.attendu);
}

// Five buttons are 1 s .. 50 ms a division (indexes 0..4); twenty stop at 0.5 us (19); the
// table itself ends at 0.2 us (20).
INSTANTIATE_TEST_SUITE_P(
    Cas, BaseDeTempsOfferte,
    ::testing::Values(CasBalayageOffert{"OneMillisecondOnFiveButtons", 7, 5, 4},
                      CasBalayageOffert{"TheLastOfFiveButtonsStays", 4, 5, 4},
                      CasBalayageOffert{"ASlowerOneStays", 2, 5, 2},
                      CasBalayageOffert{"OneMillisecondOnTwentyButtons", 7, 20, 7},
                      CasBalayageOffert{"TheTableEndOnTwentyButtons", 20, 20, 19},
                      CasBalayageOffert{"BelowTheTable", -1, 5, 0},
                      CasBalayageOffert{"NoButtonsYetKeepsTheTable", 25, 0, 20},
                      CasBalayageOffert{"NoButtonsYetKeepsTheIndex", 7, 0, 7},
                      CasBalayageOffert{"MoreButtonsThanTheTable", 20, 30, 20}),
    [](const ::testing::TestParamInfo<CasBalayageOffert>& i) { return std::string(i.param.nom); });

TEST(BaseDeTempsTours, BlocksPerFrameRoundUp) {
  EXPECT_EQ(NbToursTrame(1000, 2, 256), (1000 * 2 - 1) / 256 + 1);
  EXPECT_EQ(NbToursTrame(256, 1, 256), 1);
  EXPECT_EQ(NbToursTrame(257, 1, 256), 2);
  // No signal channel counts as one for the points, but the block must not be empty.
  EXPECT_EQ(NbToursTrame(100, 0, 5), 20);
}

TEST(BaseDeTempsTours, AnEmptyBlockGivesNoFrameInsteadOfADivisionByZero) {
  EXPECT_EQ(NbToursTrame(1000, 0, 0), 0);
  EXPECT_EQ(NbToursTrame(0, 2, 256), 0);
}

TEST(BaseDeTempsSegmentsGL, AtMostFiveThousandSegmentsPerFrame) {
  // Few blocks: one segment per block, of NbPtsFifo / channels points.
  EXPECT_EQ(NbPtsGLLC(2000, 16, 250, 2), 125);
  // 20000 one-channel points in blocks of 3 → 6667 blocks: segments of 5 points.
  const int tours = NbToursTrame(20000, 1, 3);
  ASSERT_GT(tours, kSegmentsGLMax);
  const int n = NbPtsGLLC(20000, tours, 3, 1);
  EXPECT_EQ(n, (20000 - 1) / 5000 + 1);
  EXPECT_LE((20000 + n - 1) / n, kSegmentsGLMax);
  // An empty block still gives a segment of one point.
  EXPECT_EQ(NbPtsGLLC(100, 0, 0, 0), 1);
}

TEST(BaseDeTempsLectures, CursorsCloserThanATenthOfANanosecondGiveZeroHertz) {
  const TLecturesTemps l = LecturesTemps(1e-3L, 1e-3L + 5e-11L, 10, 1e-3, 1.0, 50.0f);
  EXPECT_EQ(l.UnSurDeltaTO, 0.0L);
  EXPECT_EQ(l.incert1surDeltaT, 0.0f);
  const TLecturesTemps m = LecturesTemps(1e-3L, 3e-3L, 10, 1e-3, 1.0, 50.0f);
  EXPECT_NEAR(static_cast<double>(m.UnSurDeltaTO), 500.0, 1e-9);
  EXPECT_GT(m.incert1surDeltaT, 0.0f);
}

TEST(BaseDeTempsLectures, UncertaintyIsTheLargerOfTheSampleAndThePixel) {
  // 1 ms/div over 50 px: 2e-5 s per pixel beats the fixed 1e-7 s.
  const TLecturesTemps l = LecturesTemps(0, 1e-3L, 10, 1e-3, 1.0, 50.0f);
  EXPECT_FLOAT_EQ(l.incertTPix, 2e-5f);
  EXPECT_FLOAT_EQ(l.incertT, 2e-5f);
  // 0.2 µs/div over 50 px: 4e-9 s per pixel, the fixed 1e-7 s wins.
  const TLecturesTemps m = LecturesTemps(0, 1e-7L, 10, 2e-7, 1.0, 50.0f);
  EXPECT_FLOAT_EQ(m.incertT, 1e-7f);
}

TEST(BaseDeTempsLectures, CursorsBeyondTheSweepAreBroughtBack) {
  // t0 beyond the sweep: both cursors span the whole displayed sweep.
  const TLecturesTemps l = LecturesTemps(0.02L, 0.03L, 10, 1e-3, 2.0, 50.0f);
  EXPECT_EQ(l.t0O, 0.0L);
  EXPECT_NEAR(static_cast<double>(l.tFinO), 0.005, 1e-12);
  // The end cursor alone beyond the displayed (expanded) sweep is stopped at its end.
  const TLecturesTemps m = LecturesTemps(0.001L, 0.009L, 10, 1e-3, 2.0, 50.0f);
  EXPECT_NEAR(static_cast<double>(m.tFinO), 0.005, 1e-12);
}

}  // namespace
