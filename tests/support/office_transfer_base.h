#pragma once
// Do-nothing host of THoteTransfertTableur for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/files/office_transfer.h"

namespace testing_support {

class HoteTransfertTableurVide : public THoteTransfertTableur {
 public:
  bool VerifieSerieSelectionnee() override { return true; }
  void information(const QString&) override {}
  void avertissement(const QString&) override {}
  void etat(const QString&) override {}
  void jauge(bool /*visible*/, int /*progression*/) override {}
  void sablier(bool /*actif*/) override {}
  int choixCible(bool /*classeur*/) override { return -1; }
  bool ouvre(const QString& /*chemin*/) override { return false; }
  void passageVersPP(const QByteArray& /*enregistrements*/) override {}
};

}  // namespace testing_support
