#pragma once
// The mosaic's windows with do-nothing repaints and no full screen (the rest is the test's).
// A test derives its recording host from it and overrides only what it observes.
#include "shell/mosaic_layout.h"

namespace testing_support {

class FenetresMosaiqueVide : public TFenetresMosaique {
 public:
  void DessineBoutonsGBF(int /*n*/) override {}
  void RepeintGBF(int /*n*/) override {}
  bool PleinEcran() const override { return false; }
  void ActiveEcranPleinEcran() override {}
  void MontreFicheEcran(bool /*visible*/) override {}
};

}  // namespace testing_support
