#pragma once
// What the shell's tests share: a unit driver whose presence a test sets, a factory of such
// units, and a guard that restores the program-wide state of the shell.
#include <gtest/gtest.h>

#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "devices/unit/active_unit.h"
#include "devices/unit/unit_names.h"
#include "foundation/catalogue.h"
#include "shell/program_state.h"
#include "shell/instrument_windows.h"
#include "shell/unit_factory.h"
#include "tests/support/exit_code_journal.h"
#include "tests/support/instrument_windows_base.h"
#include "tests/support/qt_test_app.h"

namespace shell_testing {

// A unit that answers or not as the test says; every object alive is counted.
class UniteFactice : public TCentrale {
 public:
  UniteFactice(int type, bool installee, bool presente, std::set<UniteFactice*>& vivantes)
      : TCentrale(0), vivantes_(vivantes) {
    typeCentrale = type;
    nomCentrale = NomCentraleDuType(type);
    CentraleInstallee = installee;
    CentralePresente = presente;
    numeroSerie = QStringLiteral("SERIE-%1-0123456789012345678901234567890").arg(type);
    nbSA = type == 2 ? 1 : (type == 5 ? 0 : 2);
    vivantes_.insert(this);
  }
  ~UniteFactice() override { vivantes_.erase(this); }
  bool Presente() override {
    ++sondages;
    return CentralePresente;
  }
  void RecupereCalibration() override { ++calibrations; }
  void arreteAcq() override { ++arrets; }
  void PartageRAMTorva(int mg9, int SAUt) override { partagesRAM.emplace_back(mg9, SAUt); }
  std::vector<std::pair<int, int>> partagesRAM;  // general mode, impedance output
  int sondages = 0;
  int calibrations = 0;
  int arrets = 0;

 private:
  std::set<UniteFactice*>& vivantes_;
};

// Creates the units that the test declares, by type and path; records every creation.
class FabriqueFactice : public TFabriqueCentrales {
 public:
  struct Declaration {
    QString cheminInstalle;  // the path at which the library "loads"; empty: every path
    bool presente = false;
    QString identiteTelmar = QStringLiteral("TELMAR");
  };
  std::map<int, Declaration> declarees;
  std::vector<std::pair<int, QString>> creations;
  std::set<UniteFactice*> vivantes;

  void Declare(int type, bool presente, const QString& chemin = QString()) {
    declarees[type] = {chemin, presente, QStringLiteral("TELMAR")};
  }
  TCentrale* CreeCentrale(int type, const QString& chemin) override {
    creations.emplace_back(type, chemin);
    const auto it = declarees.find(type);
    const bool installee =
        it != declarees.end() && (it->second.cheminInstalle.isEmpty() || it->second.cheminInstalle == chemin);
    auto* unite = new UniteFactice(type, installee, installee && it->second.presente, vivantes);
    if (it != declarees.end()) unite->TypeCentraleTelmar = it->second.identiteTelmar;
    return unite;
  }
  UniteFactice* Vivante(int type) const {
    for (UniteFactice* u : vivantes) {
      if (u->typeCentrale == type) return u;
    }
    return nullptr;
  }
};

// Restores the shell's program-wide state and the catalogue after a test.
class EtatShellGuard {
 public:
  EtatShellGuard() {
    testing_support::qtApp();
    InitialiseTextesUI();
    sauve_ = Programme();
  }
  ~EtatShellGuard() {
    Programme() = sauve_;
    PublieReferenceCentraleActive(nullptr);
    InitialiseTextesUI();
  }

 private:
  TEtatProgramme sauve_;
};

// Runs action as soon as the event loop runs (inside a modal window's loop).
inline void DesQuePossible(std::function<void()> action) {
  QTimer::singleShot(0, [action = std::move(action)] { action(); });
}

// The same, dropped unrun if contexte is destroyed first: for an action that may find no loop
// to run in before its test ends, and must not run in a later test.
inline void DesQuePossible(const QObject* contexte, std::function<void()> action) {
  QTimer::singleShot(0, contexte, [action = std::move(action)] { action(); });
}

}  // namespace shell_testing

namespace shell_testing {

// Instrument windows that exist only as a record of what the shell asked of them; a text that
// starts with "MAUVAIS" cannot be applied.
class FenetresEnregistrees : public testing_support::FenetresInstrumentVide {
 public:
  QStringList evenements;
  std::function<void(const QString&)> surEvenement;
  bool oscillo = false;
  bool gbf[3] = {false, false, false};
  // The unit change as the scope takes part in it: its own journal, beside the windows' one.
  QStringList changement;
  bool modePermanent = false;  // the scope's continuous mode
  int modeGeneral = 0;         // the scope's general mode
  bool boucle = false;         // its acquisition loop runs (as it does while its unit acquires)
  TCentrale* unite = nullptr;

  void Note(const QString& e) {
    evenements << e;
    if (surEvenement) surEvenement(e);
  }
  bool CreeOscilloscope(TCentrale* unite) override {
    Note(QStringLiteral("CreeOscilloscope %1").arg(unite != nullptr ? unite->typeCentrale : 0));
    oscillo = true;
    this->unite = unite;
    return true;
  }
  bool CreeGBF(int n, TCentrale*) override {
    Note(QStringLiteral("CreeGBF %1").arg(n));
    gbf[n] = true;
    return true;
  }
  bool OscilloscopeExiste() const override { return oscillo; }
  bool GBFExiste(int n) const override { return gbf[n]; }
  void AppliqueReglageOscillo(const QString& texte) override {
    Note(QStringLiteral("ReglageOscillo ") + texte.left(12));
    if (texte.startsWith(QStringLiteral("MAUVAIS"))) throw std::runtime_error("malformed");
  }
  void AppliqueReglageGBF(int n, const QString& texte) override {
    Note(QStringLiteral("ReglageGBF %1 ").arg(n) + texte.left(12));
    if (texte.startsWith(QStringLiteral("MAUVAIS"))) throw std::runtime_error("malformed");
  }
  void RAZOscillo() override { Note(QStringLiteral("RAZOscillo")); }
  // The printer status that the metrics reading gives.
  int etatImprimante = 0;
  int LectureParametresImprimante() override {
    Note(QStringLiteral("LectureParametresImprimante"));
    return etatImprimante;
  }
  void CreeFenetresImpression() override { Note(QStringLiteral("CreeFenetresImpression")); }
  void CreeFenetresMesuresEtImage() override { Note(QStringLiteral("CreeFenetresMesuresEtImage")); }
  void ImprimanteAbsente(const QString& hint) override { Note(QStringLiteral("ImprimanteAbsente ") + hint); }
  void MontreOscilloscope() override { Note(QStringLiteral("MontreOscilloscope")); }
  void PresenceCapteursInitialeOscillo() override { Note(QStringLiteral("PresenceCapteursInitiale")); }
  // The scope's colour set (-1: no scope window).
  int jeuCouleurs = -1;
  int JeuCouleursOscillo() const override { return oscillo ? jeuCouleurs : -1; }
  void ActiveFenetres(bool actives) override {
    Note(actives ? QStringLiteral("Actives") : QStringLiteral("Inactives"));
  }
  void LibereGBF(int n) override {
    Note(QStringLiteral("LibereGBF %1").arg(n));
    gbf[n] = false;
  }
  void LibereOscilloscope() override {
    Note(QStringLiteral("LibereOscilloscope"));
    oscillo = false;
    unite = nullptr;
  }
  void CreeFenetresSecondaires() override { Note(QStringLiteral("CreeFenetresSecondaires")); }
  void LibereFenetresSecondaires() override { Note(QStringLiteral("LibereFenetresSecondaires")); }
  bool ModePermanentOscillo() const override { return modePermanent; }
  int ModeGeneralOscillo() const override { return modeGeneral; }
  bool BoucleAcquisitionOscillo() const override {
    return boucle || (unite != nullptr && (unite->acqPeriodiqueEnCours || unite->attenteDeclenchement));
  }
  bool DemandeChangementCentrale() override {
    const bool parLaBoucle = BoucleAcquisitionOscillo();
    changement << (parLaBoucle ? testing_support::JournalCodeQ(TCodeSortie::ChangementCentrale)
                               : QStringLiteral("mis de cote"));
    return parLaBoucle;
  }
  void EffaceEcranOscillo() override { changement << QStringLiteral("efface"); }
  void SuspendMinuteriesOscillo(bool suspendues) override {
    changement << (suspendues ? QStringLiteral("minuteries suspendues") : QStringLiteral("minuteries rendues"));
  }
  void RestaureModePermanent() override { changement << QStringLiteral("mode permanent rendu"); }
  void DemarreAcquisitionOscillo() override { changement << QStringLiteral("minuterie d'acquisition"); }
  void FinDemarrage(bool renonce) override {
    Note(renonce ? QStringLiteral("FinDemarrage inactif") : QStringLiteral("FinDemarrage"));
  }
  void MessageFenetreMesures(const QString& texte) override { Note(QStringLiteral("Message ") + texte); }
};

}  // namespace shell_testing
