#pragma once
// A unit with two generator outputs for the generator window's tests, and the window's
// creation over it with a settings store of the test's own.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "generator/generator_window.h"
#include "platform/settings_store.h"
#include "tests/support/qt_test_app.h"

namespace generator_testing {

class UniteGBF : public TCentrale {
 public:
  explicit UniteGBF(float freqMax = 200000.0f) : TCentrale(0), freqMaxReglee(freqMax) {
    nomCentrale = QStringLiteral("UNITE TEST");
    typeCentrale = 4;
    nbSA = 2;
    coFreqC = 1.0;
    CentraleInstallee = true;
    maxUSA = 10.0f;
    for (int n = 1; n <= 2; ++n) {
      uPer[n] = std::make_unique<TuPer>();
      uSalve[n] = std::make_unique<TuSalve>(500.0f);
      uPorteuse[n] = std::make_unique<TuPer>();
      uImp[n] = std::make_unique<TuImpulsion>();
    }
    UBodeZ = std::make_unique<TuPer>();
  }
  void determine_tSkipEmission() override { appels.push_back(1); }
  void MAJFreqMaxGBF() override {
    appels.push_back(2);
    FreqMaxGBF = freqMaxReglee;
  }
  float freqMaxReglee;
  std::vector<int> appels;  // 1 the output step, 2 the highest frequency
};

// The links of a window to a bar and a scope that the test sets.
inline TLienFenetreGBF LienDeTest(platform::SettingsStore* store) {
  TLienFenetreGBF l;
  l.reglages = store;
  l.larScr = 1600;
  l.RectWorkArea = QRect(0, 0, 1600, 1160);
  l.topBarre = 0;
  l.hauteurBarre = 50;
  l.titreProgramme = QStringLiteral("Pelmorax - Version 1.2.3.4");
  l.style = 1;
  l.clEcranO = 0x00202020;
  l.clCourbe0 = 0x0000FFFF;
  return l;
}

class FenetreGBFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    InitialiseTextesUI();
    ASSERT_TRUE(dossier.isValid());
    store = std::make_unique<platform::SettingsStore>(dossier.filePath(QStringLiteral("r.ini")));
  }
  std::unique_ptr<TFicheGBF_QL7> Cree(int numero, TLienFenetreGBF lien) {
    return std::make_unique<TFicheGBF_QL7>(&unite, numero, std::move(lien));
  }
  std::unique_ptr<TFicheGBF_QL7> Cree(int numero) { return Cree(numero, LienDeTest(store.get())); }

  QTemporaryDir dossier;
  std::unique_ptr<platform::SettingsStore> store;
  UniteGBF unite;
};

}  // namespace generator_testing
