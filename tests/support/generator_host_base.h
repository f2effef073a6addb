#pragma once
// A generator window's scope that drops every request and answers neutrally.
// A test derives its recording host from it and overrides only what it observes.
#include "scope/window/generator_host.h"

namespace testing_support {

class HoteGBFVide : public THoteGBF {
 public:
  bool aec() const override { return false; }
  bool ModePermanent() const override { return false; }
  int modeBalayage() const override { return 0; }
  int modeGeneral() const override { return 0; }
  bool MAJEmissionEnCours() const override { return false; }
  bool configurationEnCours() const override { return false; }
  void couleursEcranOscillo(platform::TColor& /*clEcranO*/, platform::TColor& /*clCourbe0*/) const override {}
  void demandeSortie(TCodeSortie /*code*/, int /*n*/, int /*mode*/) override {}
  void demandeFinDeTrame(bool /*miseEnRoute*/, int /*n*/) override {}
  void inverseTrame() override {}
  void changeUGBF(int /*n*/) override {}
  void changeModeGBF(int /*n*/, int /*mode*/) override {}
  void MAJEmission(int /*contexte*/) override {}
  void setBalayageX() override {}
  void PrepareSBEnvoiSpectreGBF() override {}
  void dessinEffacementEcran() override {}
  void activeSynchro() override {}
  void montreBoutonGBF(int /*n*/) override {}
  void retuile() override {}
};

}  // namespace testing_support
