#pragma once
// Do-nothing host of THoteEnregistrementImage for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/image_saving_window.h"

namespace testing_support {

class HoteEnregistrementImageVide : public THoteEnregistrementImage {
 public:
  int sousMode() const override { return meTableau; }
  int modeGeneralImage() const override { return 0; }
  int optionCLImage() const override { return 2; }
  bool bloqueDessineApercuEnrOsc() const override { return false; }
  bool bloqueDessineApercuImpOsc() const override { return false; }
  bool impressionEnCours() const override { return false; }
  void dessineApercuEnrGlobal() override {}
  void fenetreMontree() override {}
  void dessineApercuImpGlobal() override {}
  void titreApercuEnr() override {}
  void titreApercuImp() override {}
  TTailleImage PrepareTaille() override { return {}; }
  void message(const QString&) override {}
  void setOptionCL(int /*sousMode*/, int /*optionCL*/) override {}
  platform::TFont* fontEnrOscX() override { return nullptr; }
  int* fzEnrOsc() override { return nullptr; }
  std::optional<platform::TFont> dialoguePolice(const platform::TFont& /*depart*/) override { return std::nullopt; }
  TListesEnr* listes() override { return nullptr; }
  void MAJLD() override {}
  int premiereLegende() const override { return -1; }
  void MAJIGrapheEEnrOsc(int /*legende*/) override {}
  void MAJIGrapheEImpOsc(int /*legende*/) override {}
  void repeintMesures() override {}
  void EnregistrerImage() override {}
  void CopiePressePapiers() override {}
  void information(const QString&) override {}
  void aide(int /*sujet*/) override {}
  void prendFocus() override {}
  void normaliseFenetresDessus() override {}
  void restaureFenetresDessus() override {}
  void fenetreCachee() override {}
};

}  // namespace testing_support
