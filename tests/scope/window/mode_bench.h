#pragma once
// One scope window over the simulated QL7 that logs what the general modes ask of it, with the
// control bar's generator buttons recorded; and a suite base that shares one such window among
// its tests (its creation is most of a test's time). Each test sets the mode it starts from and
// puts back what it changes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/unit/active_unit.h"
#include "platform/settings_store.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/recording_ql7.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/bode_z_analysis_base.h"

namespace scope_window_testing {

using Journal = std::vector<std::string>;

// One scope window over the logging unit, with the bar's generator buttons recorded.
struct BancModes {
  BancModes() {
    testing_support::qtApp();
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("reglages.ini")));
    unite = new QL7Enregistreuse(testing_support::CheminSimulateurQL7Fenetre(), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    TLienBarreOscillo lien;
    // A small screen: the layers the switches draw are copied many times.
    lien.larScr = 1024;
    lien.hauScr = 768;
    lien.RectWorkArea = QRect(0, 0, 1024, 768);
    lien.reglages = store.get();
    lien.barre = &barre;
    lien.GBFExiste = [](int) { return true; };
    lien.montreGBF = [this](int n, bool v) {
      barreJournal.push_back("montreGBF(" + std::to_string(n) + "," + (v ? "1" : "0") + ")");
      if (pendantMontreGBF) pendantMontreGBF();
    };
    lien.voirGBFEnfonce = [this](int n) { return n == 1 ? voirGBF1 : voirGBF2; };
    lien.activeBoutonsGBF = [this](int n, bool a) { barreJournal.push_back("boutonsGBF(" + std::to_string(n) + "," + (a ? "1" : "0") + ")"); };
    lien.activeMosaique = [this](bool a) { barreJournal.push_back(std::string("mosaique(") + (a ? "1" : "0") + ")"); };
    lien.FichierAideCHM = QStringLiteral("aide.chm");
    lien.ouvreAide = [this](const QString&, int sujet) { aides.push_back(sujet); };
    barre.registre.modeGL = false;
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, lien);
    unite->memoDFT = &fenetre->MemoCalibrageQL7DFT;
    unite->memoBodeZ = &fenetre->MemoCalibrageQL7BodeZ;
    fenetre->setModeGeneral(mgBalayage, false);
  }
  ~BancModes() {
    fenetre.reset();
    PublieReferenceCentraleActive(nullptr);
    unite->free(true);
  }
  BancModes(const BancModes&) = delete;
  BancModes& operator=(const BancModes&) = delete;

  // Switches to `mode` with the logs cleared first.
  void Bascule(int mode) {
    unite->journal.clear();
    unite->desactives.clear();
    barreJournal.clear();
    fenetre->setModeGeneral(mode, false);
  }

  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  TReglagesBarre barre = ReglagesBarreSansBarre();
  QL7Enregistreuse* unite = nullptr;
  TCentrale* champCentrale = nullptr;
  std::unique_ptr<TFicheOscillo_QL7_001> fenetre;
  Journal barreJournal;
  std::vector<int> aides;  // help topics opened
  std::function<void()> pendantMontreGBF;  // runs inside a switch, as a window message would
  bool voirGBF1 = true, voirGBF2 = false;
};

// The suites share one window (its creation is most of a test's time); each test sets the mode
// it starts from and puts back what it changes of the unit.
class ModesTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { banc_ = new BancModes; }
  static void TearDownTestSuite() {
    delete banc_;
    banc_ = nullptr;
  }

 protected:
  void SetUp() override {
    ASSERT_NE(banc_, nullptr);
    // A known start: the sweep.
    if (banc_->fenetre->DM1.modeGeneral != mgBalayage) banc_->fenetre->setModeGeneral(mgBalayage, false);
  }
  BancModes& b() { return *banc_; }
  TFicheOscillo_QL7_001& f() { return *banc_->fenetre; }
  QL7Enregistreuse& u() { return *banc_->unite; }

 private:
  inline static BancModes* banc_ = nullptr;
};

// An analyser that records its runs; during a run it presses the single-shot button again and
// the measurement-window button, as a user would, and keeps what the window asked for.
class AnalyseEnregistreuse : public testing_support::AnalyseBodeZVide {
 public:
  explicit AnalyseEnregistreuse(TFicheOscillo_QL7_001& f) : f_(f) {}
  void setModesBode(bool, bool, bool, bool) override {}
  void setModesZ(bool, bool, bool, bool, bool) override {}
  void setBodeTypeEch(int, int) override {}
  void setZTypeEch(int, int) override {}
  void setBodeZEtendueFreq(float fmin1, float fmax1) override { etendues.emplace_back(fmin1, fmax1); }
  void changePointCritique(bool) override {}
  void changeVoieEntreeBode(int) override {}
  void ChangeVoieZ(int, int) override {}
  void MAJBode() override {}
  void MAJZ() override {}
  void dessineBode() override {}
  void DessineZ() override {}
  void rechercheLimitesFreqDessineesBODEZ() override {}
  void monocoupBODE_V3_5_0_0() override { run("Bode"); }
  void monocoupZ() override { run("Z"); }

  std::vector<std::string> runs;
  std::vector<std::pair<float, float>> etendues;  // the frequency ranges given
  bool frontAuDebut = false, historiqueActifAuDebut = true, frontApres = true;
  TCodeSortie codeDeuxiemeAppui = TCodeSortie::Aucun, codeGestion = TCodeSortie::Aucun;
  bool gestion = false;

 private:
  void run(const std::string& nom) {
    runs.push_back(nom);
    if (gestion) {
      // The measurement-window button during a run.
      f_.SBGererMesuresClick(f_.SBGererMesures);
      codeGestion = f_.typeSortieMP;
      return;
    }
    frontAuDebut = f_.frontBodeZ_;
    historiqueActifAuDebut = f_.SBReglagePrecedent->isEnabled() || f_.SBReglageSuivant->isEnabled();
    f_.SBMonocoupClick(f_.SBMonocoup);
    codeDeuxiemeAppui = f_.typeSortieMP;
    frontApres = f_.frontBodeZ_;
  }
  TFicheOscillo_QL7_001& f_;
};

}  // namespace scope_window_testing
