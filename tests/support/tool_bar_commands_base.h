/*
 * Gives tests a host without state: no hook records a call, reads its arguments or calls another
 * hook. Dialogs and questions come back refused and images come back null, while the check for a
 * selected series passes. A pure virtual hook added to THoteCommandes needs a body here too, or
 * the fakes that don't define it become abstract.
 */
#pragma once
// Do-nothing host of THoteCommandes for the tests: each hook does nothing and answers a neutral value, so a
// test's fake overrides only the hooks it observes.
#include "measurements/window/tool_bar_commands.h"

namespace testing_support {

class HoteCommandesVide : public THoteCommandes {
 public:
  void normaliseFenetresDessus() override {}
  void restaureFenetresDessus() override {}
  bool dialogueFichier(TDialogueFichier&) override { return false; }
  bool questionOuiNon(const QString& /*texte*/, bool /*iconeConfirmation*/) override { return false; }
  void information(const QString&) override {}
  void erreur(const QString&) override {}
  void aide(int /*sujet*/) override {}
  void sablier(bool /*actif*/) override {}
  void EnregistrerFichierPm(const QString&) override {}
  void LectureFichierPm(const QString&) override {}
  void EnregistrerREGRESSI(const QString&) override {}
  void EnregistrerTXT(const QString&, QChar) override {}
  void TransfertRegressiFichier() override {}
  void TransfertExcelPP() override {}
  void TransfertOOLOCalcPP() override {}
  void TransfertFenraPro() override {}
  // The one bool hook that answers true: a command that makes this check first goes on to the
  // hooks a test observes.
  bool VerifieSerieSelectionnee() override { return true; }
  float t0() const override { return 0; }
  void OscilloSetZoomCourant() override {}
  void MAJCurseursExp(int) override {}
  void MAJExtremitesGradBode() override {}
  void Dessine() override {}
  void dessineApercuEnrGlobal() override {}
  void dessineApercuImpGlobal() override {}
  // A default QImage is null, so a test that needs pixels must override this.
  QImage DessineBMEIEnrOsc() override { return {}; }
  void restaureApercuEnr() override {}
  QString titreImage() const override { return {}; }
  TFormatImage formatImage() const override { return TFormatImage::Aucun; }
  int tauxCompression() const override { return 50; }
  bool monochrome() const override { return false; }
  bool copiePressePapiers(const QImage&) override { return false; }
  void finModale(int) override {}
};

}  // namespace testing_support
