#pragma once
// Do-nothing host of THoteImpression for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/render/printing.h"

namespace testing_support {

class HoteImpressionVide : public THoteImpression {
 public:
  int nbCopies() const override { return 1; }
  QString nomImprimante() const override { return {}; }
  void activeImprimer(bool /*actif*/) override {}
  void copiesAUn() override {}
  void montreSuivi(const QString& /*caption*/, const QString& /*titre*/, int /*copies*/, const QString& /*imprimante*/, const QString& /*statut*/) override {}
  void statutSuivi(const QString& /*statut*/) override {}
  void finSuivi() override {}
  void erreur(const QString& /*message*/) override {}
};

}  // namespace testing_support
