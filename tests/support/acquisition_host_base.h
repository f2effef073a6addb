#pragma once
// A scope window's side of the acquisition engine that does nothing and answers neutrally.
// A test derives its recording host from it and overrides only what it observes.
#include "scope/acquisition/acquisition_host.h"
#include "tests/support/scope_window_host_base.h"

namespace testing_support {

class HoteAcquisitionVide : public THoteAcquisition, public HoteFenetreOscilloVide {
 public:
  void apresPompe() override {}
  void prepareCalqueCourbes() override {}
  void dessineEchellesPleinEcran() override {}
  void captureEcran() override {}
  void afficheInfoX() override {}
  void dessineLegendesO() override {}
  void effaceValeursAffichees() override {}
  void repeintEcran() override {}
  void dessineLED(int /*etat*/) override {}
  void setModeDessinVMO() override {}
  void debutTrameLente() override {}
  void dessineLectureLente(const TLectureLente& /*lecture*/) override {}
  void dessineLectureLenteXY(std::int64_t /*dernier*/) override {}
  bool ecranOpenGL() override { return false; }
  void apparition() override {}
  bool passagePEEncours() override { return false; }
  void debutTrameRapideGL() override {}
  void dessinFinalRapideGL(bool /*enAttente*/) override {}
  void debutTrameLenteGL() override {}
  void dessineLectureLenteGL(const TLectureLente& /*lecture*/, bool /*xy*/) override {}
  void rendGL() override {}
  void dessinSpectreGL() override {}
  void progressionSpectre(int /*pourcent*/) override {}
  void relacheBoutonsAcquisition() override {}
  void relacheSBMonocoup() override {}
  void prepareAjoutCourbesSpectre() override {}
  void activeBarreEtGenerateurs(bool /*actif*/) override {}
  void ActiveLogiciel(bool /*actif*/, bool /*quitter*/) override {}
  void apresArretPermanent() override {}
  void minuterieActivee(TMinuterie /*minuterie*/, bool /*active*/) override {}
  void finAcquisition() override {}
  void prepareEnregistrement() override {}
  void setBalayageX() override {}
  void renvoieBaseDeTemps() override {}
  void corrigeAliasing() override {}
  bool detectionCapteurs(bool /*testModif*/) override { return false; }
  void prepareEntetesVoies() override {}
  void MAJEmission(int /*contexte*/) override {}
  void effaceFrontGL() override {}
  void calculeMesures(bool /*spectre*/) override {}
  void litContexteMesures(TContexteMesures& /*ctx*/) override {}
  void appliqueCode(TCodeSortie /*code*/, TBoucle /*boucle*/) override {}
  void appliqueDrapeau(TDrapeauEFDT /*drapeau*/, TBoucle /*boucle*/) override {}
  void runBodeZ(int /*mode*/) override {}
  void entreModeApresRun(int /*mode*/) override {}
  void miseEnRouteGenerateur(int /*n*/, int /*mode*/) override {}
  void arretGenerateur(int /*n*/) override {}
  void activeModSurGBFBis(int /*n*/, bool /*actif*/) override {}
  void PrepareSBEnvoiSpectreGBF() override {}
  void afficheMessage(int /*numero*/, const QString& /*texte*/) override {}
  void fermeMessage() override {}
  bool uniteAbandonnee() override { return false; }
  bool demarrageEnCours() override { return false; }
  bool confirmeQuitter() override { return false; }
  void eteindre() override {}
  void demarreChangementCentrale() override {}
  void fluxAudioInterrompu() override {}
  void appliqueOpacite(int /*valeur*/, bool /*alphaBlend*/) override {}
  void cacheFenetre() override {}
  void montreEcranGL() override {}
};

}  // namespace testing_support
