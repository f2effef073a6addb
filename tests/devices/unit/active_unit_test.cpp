/*
 * Checks that the active unit is read through the published address of a pointer, so a unit newly
 * put in that field is seen without publishing again.
 */
#include "devices/unit/active_unit.h"

#include <gtest/gtest.h>

#include "devices/unit/acquisition_unit.h"
#include "tests/support/fake_time.h"

namespace {

class ReferenceCentraleActive : public testing::Test {
 protected:
  // The published address is that of a local in the test body, already gone when this runs;
  // withdrawing it keeps the next test from starting with a dangling reference.
  void TearDown() override { PublieReferenceCentraleActive(nullptr); }
  testing_support::FakeTimeGuard temps_;
};

TEST_F(ReferenceCentraleActive, UnsetBeforeTheFirstPublication) {
  EXPECT_FALSE(ReferenceCentraleActivePubliee());
  EXPECT_EQ(CentraleActive(), nullptr);
}

TEST_F(ReferenceCentraleActive, FollowsTheFieldOfTheControlBar) {
  TCentrale* QL7 = nullptr;  // the control bar's field
  PublieReferenceCentraleActive(&QL7);
  EXPECT_TRUE(ReferenceCentraleActivePubliee());
  EXPECT_EQ(CentraleActive(), nullptr);  // no unit in the field yet

  TCentrale premiere(0);
  QL7 = &premiere;
  EXPECT_EQ(CentraleActive(), &premiere);

  // A change of unit is seen through the same reference.
  TCentrale seconde(0);
  QL7 = &seconde;
  EXPECT_EQ(CentraleActive(), &seconde);
}

TEST_F(ReferenceCentraleActive, WithdrawnReferenceGivesNoUnit) {
  TCentrale unite(0);
  TCentrale* QL7 = &unite;
  PublieReferenceCentraleActive(&QL7);
  // Publishing null withdraws the reference although the field itself still holds a unit.
  PublieReferenceCentraleActive(nullptr);
  EXPECT_FALSE(ReferenceCentraleActivePubliee());
  EXPECT_EQ(CentraleActive(), nullptr);
}

}  // namespace
