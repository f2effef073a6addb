#pragma once
// A scope window over the simulated QL7, with its own settings store in a temporary folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/active_unit.h"
#include "platform/settings_store.h"
#include "scope/window/scope_window.h"
#include "shell/program_state.h"
#include "tests/support/build_folders.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_test_app.h"

namespace testing_support {

inline QString CheminSimulateurQL7Fenetre() {
  return CheminConstruction("/bin/libql7sim.so");
}

class FenetreOscilloTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApp();
    ASSERT_TRUE(dossier.isValid());
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("reglages.ini")));
  }
  void TearDown() override {
    fenetre.reset();
    PublieReferenceCentraleActive(nullptr);
    if (unite != nullptr) unite->free(true);
    unite = nullptr;
    // The program's state as the test found it, whatever it left running (a fade, a count of
    // windows), so that no test depends on the tests run before it.
    Programme() = etatProgramme_;
  }

  // The simulated QL7, made the active unit.
  TCentrale* CreeQL7() {
    unite = new TQL7(CheminSimulateurQL7Fenetre(), 0);
    champCentrale = unite;
    PublieReferenceCentraleActive(&champCentrale);
    return unite;
  }

  TLienBarreOscillo Lien() {
    TLienBarreOscillo l;
    // A bar of 40 pixels: the window below it is 1872 x 1040 on the 1920 x 1080 screen.
    l.hauteurBarre = 40;
    l.reglages = store.get();
    l.barre = &barre;
    return l;
  }

  TFicheOscillo_QL7_001& Cree() {
    if (unite == nullptr) CreeQL7();
    fenetre = std::make_unique<TFicheOscillo_QL7_001>(unite, Lien());
    return *fenetre;
  }

  FakeTimeGuard temps;
  TEtatProgramme etatProgramme_ = Programme();
  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  TReglagesBarre barre = ReglagesBarreSansBarre();
  TCentrale* unite = nullptr;
  TCentrale* champCentrale = nullptr;
  std::unique_ptr<TFicheOscillo_QL7_001> fenetre;
};

}  // namespace testing_support
