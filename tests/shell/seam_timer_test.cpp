// Window timers on the time seam: a wait that pumps events through the seam makes every running
// timer tick once per interval passed, and leaves stopped or freed ones alone.
#include "shell/seam_timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace {

TEST(MinuterieSeam, VerifieActivesTicksEachRunningTimerOncePerIntervalPassed) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  TMinuterieSeam dix(10), vingt(20), arretee(10);
  int nDix = 0, nVingt = 0, nArretee = 0;
  dix.setHandler([&] { ++nDix; });
  vingt.setHandler([&] { ++nVingt; });
  arretee.setHandler([&] { ++nArretee; });
  for (TMinuterieSeam* t : {&dix, &vingt, &arretee}) t->Demarre();
  arretee.Arrete();
  temps.clock.advanceMs(45);
  TMinuterieSeam::VerifieActives();
  EXPECT_EQ(nDix, 45 / 10);
  EXPECT_EQ(nVingt, 45 / 20);
  EXPECT_EQ(nArretee, 0);
  // Nothing more until more time passes.
  TMinuterieSeam::VerifieActives();
  EXPECT_EQ(nDix, 45 / 10);
}

// A handler that stops and frees another running timer: that timer is not touched afterwards.
TEST(MinuterieSeam, ATimerFreedByAnotherOnesHandlerIsLeftAlone) {
  testing_support::qtApp();
  testing_support::FakeTimeGuard temps;
  int nAutre = 0;
  auto autre = std::make_unique<TMinuterieSeam>(10);
  autre->setHandler([&] { ++nAutre; });
  TMinuterieSeam premiere(10);
  premiere.setHandler([&] {
    premiere.Arrete();
    autre.reset();
  });
  premiere.Demarre();
  autre->Demarre();
  temps.clock.advanceMs(10);
  TMinuterieSeam::VerifieActives();
  EXPECT_EQ(autre, nullptr);
  EXPECT_EQ(nAutre, 0);
  EXPECT_FALSE(premiere.Actif());
}

}  // namespace
