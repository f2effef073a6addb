// The unit-independent rules of the output tables: the minimum points per period from the
// steepest slope, the shift of a square or pulse pattern, and the one test that sends a composed
// shape to the idle table.
#include "devices/waveforms/output_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/case_printers.h"

namespace {

using sorties::TTablesSortie;

struct CasMinimum {
  const char* nom;
  int forme;
  double ampl;
  double RC;
  int attendu;
};

void PrintTo(const CasMinimum& c, std::ostream* os) { *os << c.nom; }

class MinimumParPeriode : public ::testing::TestWithParam<CasMinimum> {};

TEST_P(MinimumParPeriode, CountsTheCodeStepsOfTheSteepestSlopeWithTheShapesFloor) {
  const CasMinimum c = GetParam();
  for (const double frequence : {1.0, 1000.0, 100000.0}) {
    TuPer u;
    u.forme = c.forme;
    u.Ampl = c.ampl;
    u.RC = c.RC;
    u.freq = frequence;
    u.per = 1.0L / frequence;
    EXPECT_EQ(TTablesSortie::NbPtsMinParPeriode(u), c.attendu) << frequence << " Hz";
  }
}

// Δ = 20 / 4096 V. A sine covers 2π × Ampl / Δ steps per period; a triangle with RC in the
// middle the larger of 2 Ampl / (1 - RC) and Ampl / RC; the sawtooths 10000 at least.
INSTANTIATE_TEST_SUITE_P(
    Formes, MinimumParPeriode,
    ::testing::Values(CasMinimum{"Sinus2V", TuPer::kSinus, 2.0, 0.5, 2573},
                      CasMinimum{"Sinus10V", TuPer::kSinus, 10.0, 0.5, 12867},
                      CasMinimum{"SinusPlancher", TuPer::kSinus, 0.5, 0.5, 2000},
                      CasMinimum{"Composee10V", TuPer::kComposee, 10.0, 0.5, 12867},
                      CasMinimum{"TriangleMilieu", TuPer::kTriangle, 10.0, 0.5, 8192},
                      CasMinimum{"TriangleMontee", TuPer::kTriangle, 10.0, 0.125, 16384},
                      CasMinimum{"TrianglePlancher", TuPer::kTriangle, 1.0, 0.5, 2000},
                      CasMinimum{"ScieTombante", TuPer::kTriangle, 2.0, 0.003, 10000},
                      CasMinimum{"ScieTombante10V", TuPer::kTriangle, 10.0, 0.003, 10000},
                      CasMinimum{"ScieMontante", TuPer::kTriangle, 10.0, 0.999, 10000},
                      CasMinimum{"Creneau", TuPer::kCreneau, 10.0, 0.5, 256}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RotationDuMotif, FollowsTheFourEntriesAroundTheWrap) {
  EXPECT_EQ(TTablesSortie::Rotation(1, 1, 1, -1), -1);
  EXPECT_EQ(TTablesSortie::Rotation(1, 1, -1, -1), 1);
  EXPECT_EQ(TTablesSortie::Rotation(-1, -1, 1, 1), 1);
  EXPECT_EQ(TTablesSortie::Rotation(-1, -1, -1, 1), -1);
  // Any other combination keeps the pattern where it is.
  const std::set<std::array<int, 4>> listees = {
      {1, 1, 1, -1}, {1, 1, -1, -1}, {-1, -1, 1, 1}, {-1, -1, -1, 1}};
  int autres = 0;
  for (int a : {-1, 1}) {
    for (int b : {-1, 1}) {
      for (int c : {-1, 1}) {
        for (int d : {-1, 1}) {
          if (listees.count({a, b, c, d}) != 0) continue;
          EXPECT_EQ(TTablesSortie::Rotation(a, b, c, d), 0) << a << b << c << d;
          ++autres;
        }
      }
    }
  }
  EXPECT_EQ(autres, 12);
}

TEST(ComposeeSansSignal, OneTestForAPeakNotAboveOneCodeStep) {
  TuPer u;
  u.forme = TuPer::kComposee;
  u.Ampl = 2.0L;
  u.maxA = 1.0f;
  EXPECT_FALSE(TTablesSortie::ComposeeSansSignal(u));
  // Every harmonic at 0: no peak at all.
  u.maxA = 0.0f;
  EXPECT_TRUE(TTablesSortie::ComposeeSansSignal(u));
  // A peak of harmonics below 0.001 is taken as none, even when its product with a large
  // amplitude is above one step.
  u.Ampl = 10.0L;
  u.maxA = 0.0005f;
  EXPECT_TRUE(TTablesSortie::ComposeeSansSignal(u));
  // A product at or below one step.
  u.Ampl = 0.004L;
  u.maxA = 1.0f;
  EXPECT_TRUE(TTablesSortie::ComposeeSansSignal(u));
  u.Ampl = 0.1L;
  u.maxA = 0.04f;
  EXPECT_TRUE(TTablesSortie::ComposeeSansSignal(u));
}

}  // namespace
