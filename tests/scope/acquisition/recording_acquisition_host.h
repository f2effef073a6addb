#pragma once
// The acquisition loop's recording host: what the loop asks of the window, as a journal of calls
// ("dessinNormalEcran(1)", a code served as JournalCode writes it, the LED states, the timers)
// that the tests read, with the answers a test sets (the quit confirmed, sensors changed, the unit
// given up) and hooks on the codes served and the Bode and impedance runs.
#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scope/acquisition/acquisition_host.h"
#include "tests/support/acquisition_host_base.h"
#include "tests/support/exit_code_journal.h"

namespace testing_support {

class THoteEnregistreur : public testing_support::HoteAcquisitionVide {
 public:
  std::vector<std::string> journal;
  std::vector<int> leds;
  bool quitterConfirme = false;
  bool capteursChanges = false;
  bool abandon = false;
  int dessins = 0;
  std::function<void(TCodeSortie, TBoucle)> surCode;
  int finsAcquisition = 0;        // calls ended with continuous mode off
  int changementsCentrale = 0;    // unit changes handed to the control bar

  std::size_t Compte(const std::string& entree) const {
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), entree));
  }
  void dessinNormalEcran(bool avecBase) override {
    ++dessins;
    journal.push_back(std::string("dessinNormalEcran(") + (avecBase ? "1" : "0") + ")");
  }
  void dessinEffacementEcran() override { journal.emplace_back("dessinEffacementEcran"); }
  void dessineLED(int etat) override { leds.push_back(etat); }
  void activeSBMemoriser(bool actif) override { journal.push_back(std::string("SBMemoriser=") + (actif ? "1" : "0")); }
  void relacheBoutonsAcquisition() override { journal.emplace_back("relacheBoutonsAcquisition"); }
  void relacheSBMonocoup() override { journal.emplace_back("relacheSBMonocoup"); }
  void activeBarreEtGenerateurs(bool actif) override { journal.push_back(std::string("barre=") + (actif ? "1" : "0")); }
  void ActiveLogiciel(bool actif, bool quitter) override {
    journal.push_back(std::string("ActiveLogiciel(") + (actif ? "1" : "0") + "," + (quitter ? "1" : "0") + ")");
  }
  void apresArretPermanent() override { journal.emplace_back("apresArretPermanent"); }
  void setBalayageX() override { journal.emplace_back("setBalayageX"); }
  void renvoieBaseDeTemps() override { journal.emplace_back("renvoieBaseDeTemps"); }
  void changeUSeuil(float volts, bool) override { journal.push_back("changeUSeuil(" + std::to_string(volts) + ")"); }
  void corrigeAliasing() override { journal.emplace_back("corrigeAliasing"); }
  void MemoriserReglages() override { journal.emplace_back("MemoriserReglages"); }
  void setModeGeneral(int mode, bool) override { journal.push_back("setModeGeneral(" + std::to_string(mode) + ")"); }
  bool detectionCapteurs(bool) override { journal.emplace_back("detectionCapteurs"); return capteursChanges; }
  void prepareEntetesVoies() override { journal.emplace_back("prepareEntetesVoies"); }
  void MAJEmission(int contexte) override { journal.push_back("MAJEmission(" + std::to_string(contexte) + ")"); }
  void calculeMesures(bool spectre) override { journal.push_back(std::string("calculeMesures(") + (spectre ? "1" : "0") + ")"); }
  void appliqueCode(TCodeSortie code, TBoucle boucle) override {
    journal.push_back(JournalCode(code));
    if (surCode) surCode(code, boucle);
  }
  void appliqueDrapeau(TDrapeauEFDT d, TBoucle) override { journal.emplace_back(NomDrapeau(d)); }
  void afficheMessage(int numero, const QString& texte) override {
    journal.push_back("message " + std::to_string(numero) + (texte.isEmpty() ? "" : " " + texte.toStdString()));
  }
  void fermeMessage() override { journal.emplace_back("fermeMessage"); }
  bool uniteAbandonnee() override { return abandon; }
  bool confirmeQuitter() override { journal.emplace_back("confirmeQuitter"); return quitterConfirme; }
  void eteindre() override { journal.emplace_back("eteindre"); }
  void fluxAudioInterrompu() override { journal.emplace_back("fluxAudioInterrompu"); }
  void captureEcran() override { journal.emplace_back("captureEcran"); }
  void appliqueOpacite(int valeur, bool) override { journal.push_back("opacite " + std::to_string(valeur)); }
  void cacheFenetre() override { journal.emplace_back("cacheFenetre"); }
  void finAcquisition() override { ++finsAcquisition; }
  void demarreChangementCentrale() override { ++changementsCentrale; }
  // A Bode or impedance run: what the test makes happen during it.
  std::function<void(int mode)> pendantRunBodeZ;
  void runBodeZ(int mode) override {
    journal.push_back("runBodeZ(" + std::to_string(mode) + ")");
    if (pendantRunBodeZ) pendantRunBodeZ(mode);
  }
  void minuterieActivee(TMinuterie m, bool active) override {
    journal.push_back("timer " + std::to_string(static_cast<int>(m)) + (active ? "=1" : "=0"));
  }
};

}  // namespace testing_support
