#pragma once
// One scope window over the simulated QL7, shared by the tests of a suite that only read the
// window as its creation left it (tables of initial states): creating the window is nearly all
// of such a test's time. It is created before the suite's first test and destroyed after its
// last, with its own settings store and fake clock. A suite built on it must never change the
// window, the unit or the settings; a test that does needs FenetreOscilloTest.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "tests/scope/window/scope_window_fixture.h"

namespace testing_support {

// A scope window over the simulated QL7 with its own settings store, fake clock and active unit,
// all put back when it is destroyed. The bar's options are set before the window is created;
// `lie` may add to the window's link what a test reads of it.
struct FenetreQL7Simulee {
  explicit FenetreQL7Simulee(bool modeGL = false, const std::function<void(TLienBarreOscillo&)>& lie = {}) {
    qtApp();
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("reglages.ini")));
    unite = new TQL7(CheminSimulateurQL7Fenetre(), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    TLienBarreOscillo lien;
    // A bar of 40 pixels: the window below it is 1872 x 1040 on the 1920 x 1080 screen.
    lien.hauteurBarre = 40;
    lien.reglages = store.get();
    barre.registre.modeGL = modeGL;
    lien.barre = &barre;
    if (lie) lie(lien);
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, lien);
  }
  ~FenetreQL7Simulee() {
    fenetre.reset();
    PublieReferenceCentraleActive(nullptr);
    if (unite != nullptr) unite->free(true);
  }
  FenetreQL7Simulee(const FenetreQL7Simulee&) = delete;
  FenetreQL7Simulee& operator=(const FenetreQL7Simulee&) = delete;

  FakeTimeGuard temps;
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  TReglagesBarre barre = ReglagesBarreSansBarre();
  TCentrale* unite = nullptr;
  TCentrale* champCentrale = nullptr;
  std::unique_ptr<TFicheOscillo_QL7_001> fenetre;
};

class FenetreOscilloPartagee : public ::testing::Test {
 public:
  static void SetUpTestSuite() { etat_ = new Etat; }
  static void TearDownTestSuite() {
    delete etat_;
    etat_ = nullptr;
  }

 protected:
  void SetUp() override {
    ASSERT_NE(etat_, nullptr);
    ASSERT_TRUE(etat_->dossier.isValid());
    ASSERT_NE(etat_->fenetre, nullptr);
  }

  // The window as its creation left it, and its unit.
  static const TFicheOscillo_QL7_001& Fenetre() { return *etat_->fenetre; }
  static const TCentrale& Unite() { return *etat_->unite; }

 private:
  using Etat = FenetreQL7Simulee;
  inline static Etat* etat_ = nullptr;
};

}  // namespace testing_support
