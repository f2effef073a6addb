#pragma once
// Do-nothing side window of the measurement window for the tests: it shows nothing of a caption,
// a preparation or a bring-to-front, so a test's fake overrides only what it observes.
#include "measurements/window/sub_modes.h"

namespace testing_support {

class FenetreLateraleVide : public TFenetreLaterale {
 public:
  void setCaption(const QString& /*caption*/) override {}
  void prepare() override {}
  void auPremierPlan() override {}
};

}  // namespace testing_support
