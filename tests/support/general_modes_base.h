#pragma once
// Do-nothing host of THoteModesGeneraux for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/general_modes.h"

namespace testing_support {

class HoteModesGenerauxVide : public THoteModesGeneraux {
 public:
  void setModeGeneralEcrans(int /*mg*/) override {}
  void debutPassageModeGeneral() override {}
  void redimensionnementEcran() override {}
  void fenetreSousModeAuPremierPlan() override {}
  void OscilloSetZoomCourant() override {}
  void MAJCurseursExp(int /*option*/) override {}
  void MAJTableau(bool /*option*/) override {}
  void MAJLD() override {}
  void MAJCbAxes() override {}
  void MAJCBVoiesAbscisse() override {}
  void OscilloMAJVoieQuadrillee() override {}
  void MAJExtremitesGradBode() override {}
  void MAJExtremitesGradZ() override {}
  void afficheMesuresT() override {}
  void afficheMesuresUY() override {}
  void afficheMesuresUX() override {}
  void afficheMesuresF() override {}
  void afficheMesuresBODE() override {}
  void afficheMesuresZ() override {}
  void setModeFenetreMesures(int /*mg*/) override {}
  bool fenetreMesuresVisible() const override { return false; }
  void prepareComposantsGenerauxExp() override {}
  void repeint() override {}
  void Dessine() override {}
  void setVoieAbscisse(int /*voie*/) override {}
  void setModesBodeExp(const std::array<bool, 4>& /*modes*/) override {}
  void setBodeTypeEchExp(int /*freq*/, int /*gain*/) override {}
  void setModesZExp(const std::array<bool, 5>& /*modes*/) override {}
  void setZTypeEchExp(int /*freq*/, int /*zz*/) override {}
  void montreBoutons(const TEtatBoutonsModes&) override {}
  void PrepareCLBDesLegendes() override {}
  void rechercheLimitesFreqDessinees() override {}
  void MAJLongEntetes() override {}
  void centreDiagrammes() override {}
  void MAJTitreImage() override {}
};

}  // namespace testing_support
