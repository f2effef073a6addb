#pragma once
// One program shared by the cases of a suite whose cases start it alike: the first case starts it,
// a case that finds it gone (a crash the case before reported) gets a new one, and the last quit's
// exit code is checked once the suite has run. TEtat holds the session (`session`), whether it was
// started (`demarre`) and whatever else the suite keeps beside its program.
#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

template <class TEtat>
class TProgrammePartage {
 public:
  // The suite's program: a new one when there is none yet or when the one before has ended.
  TEtat& Etat() {
    if (etat_ == nullptr || (etat_->demarre && etat_->session.Fini())) etat_ = std::make_unique<TEtat>();
    return *etat_;
  }
  TEtat* operator->() const { return etat_.get(); }
  // Ends a started program that still runs, its exit code checked; the next case starts another.
  void Quitte(int maxMs) {
    if (etat_ != nullptr && etat_->demarre && !etat_->session.Fini())
      EXPECT_EQ(etat_->session.Termine(maxMs), 0) << etat_->session.Erreurs().toStdString();
    etat_.reset();
  }

 private:
  std::unique_ptr<TEtat> etat_;
};

}  // namespace testing_support
