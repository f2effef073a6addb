// The scope's instrument windows reach the generator windows only through their interface and
// the factory the program installs: here a factory of stand-in windows that note what the scope
// asks of them, over the simulated QL7. Without a factory there is no generator window.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "scope/window/generator_window_link.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace generator_window_link_test {

// A generator window that keeps what the scope told it.
class FenetreGBFTemoin final : public TFenetreGBFOscillo {
 public:
  QWidget& Fenetre() override { return fenetre; }
  const QWidget& Fenetre() const override { return fenetre; }
  void setAutreFenetre(TFenetreGBFOscillo* a) override { autre = a; }
  void activeSBSurGBF(bool a) override { copiesReglees += a ? 1 : 0; }
  void DetacheHote() override { hoteDetache = true; }
  void MontreAvecFondu() override {}
  void CacheAvecFondu() override {}
  void VerifieFondu() override {}
  void MAJTextes() override {}
  void dimensionnementGeneral() override {}
  void dessineTousSB(bool) override {}
  int JeuCouleurs() const override { return 0; }
  void ChangeJeuCouleurs(int) override {}
  int OptionTaille() const override { return 100; }
  void setOptionTaille(int) override {}
  void setNbReglagesMax(int) override {}
  void setStyle(int) override {}
  void activationEdits(bool) override {}
  void ActiveLogiciel(bool) override {}
  void reglageGBF(const QString&) override {}
  void MemoriserReglagesGBF() override {}
  std::optional<QString> TexteReglagesCourants() const override { return std::nullopt; }
  QString TexteDernierReglage() const override { return {}; }
  void MAJComposantsHarmoX() override {}
  void setModeEmission(int, bool) override {}
  void MiseEnRouteParBoucle(int) override {}
  void ArretParBoucle() override {}
  void activeModSurGBFBis(bool) override {}
  bool EmetSerieFourier(const TSerieFourierMesuree&) override { return false; }

  QWidget fenetre;
  TFenetreGBFOscillo* autre = nullptr;
  int copiesReglees = 0;
  bool hoteDetache = false;
};

// Makes stand-in windows and keeps what each creation was given.
class FabriqueTemoin final : public TFabriqueFenetresGBF {
 public:
  struct Creation {
    TCentrale* unite;
    int numero;
    platform::SettingsStore* reglages;
    std::optional<TOscilloPourGBF> oscillo;
    FenetreGBFTemoin* fenetre;
  };
  std::unique_ptr<TFenetreGBFOscillo> CreeFenetreGBF(TCentrale* unite, int numero, platform::SettingsStore& reglages,
                                                     const TOscilloPourGBF* oscillo) override {
    auto f = std::make_unique<FenetreGBFTemoin>();
    creations.push_back({unite, numero, &reglages, oscillo != nullptr ? std::optional(*oscillo) : std::nullopt, f.get()});
    return f;
  }
  std::vector<Creation> creations;
};

class PorteGBF : public testing_support::FenetreOscilloTest {
 protected:
  void TearDown() override {
    fenetres.reset();  // the windows go before their unit
    FenetreOscilloTest::TearDown();
  }
  // The scope window of the simulated QL7, and generator windows 1 .. nb as the bar counts them.
  void Cree(int nb) {
    CreeQL7();
    fenetres = std::make_unique<TFenetresOscillo>(*store);
    ASSERT_TRUE(fenetres->CreeOscilloscope(unite));
    Programme().NombreFichesGBF = 0;
    for (int n = 1; n <= nb; ++n) {
      resultats.push_back(fenetres->CreeGBF(n, unite));
      ++Programme().NombreFichesGBF;
    }
  }
  FenetreGBFTemoin& Temoin(int n) { return *fabrique.creations.at(static_cast<std::size_t>(n - 1)).fenetre; }

  FabriqueTemoin fabrique;
  std::unique_ptr<TFenetresOscillo> fenetres;
  std::vector<bool> resultats;
};

TEST_F(PorteGBF, WithoutAFactoryTheScopeHasNoGeneratorWindow) {
  Cree(2);
  EXPECT_EQ(resultats, (std::vector<bool>{false, false}));
  for (int n = 1; n <= 2; ++n) {
    EXPECT_FALSE(fenetres->GBFExiste(n));
    EXPECT_EQ(FenetreGBF(n), nullptr);
    EXPECT_FALSE(fenetres->GBFVisible(n));
    EXPECT_TRUE(fenetres->TexteReglagesGBF(n).isEmpty());
    EXPECT_TRUE(fenetres->ImageGBF(n).isNull());
  }
}

TEST_F(PorteGBF, TheScopeCreatesPairsAndFreesTheWindowsThroughTheFactory) {
  CreeQL7();
  fenetres = std::make_unique<TFenetresOscillo>(*store);
  fenetres->InstalleFabriqueGBF(&fabrique);
  ASSERT_TRUE(fenetres->CreeOscilloscope(unite));
  Programme().NombreFichesGBF = 0;
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(fenetres->CreeGBF(n, unite));
    ++Programme().NombreFichesGBF;
  }
  const TFicheOscillo_QL7_001& f = *fenetres->Oscilloscope();
  ASSERT_EQ(fabrique.creations.size(), 2u);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const FabriqueTemoin::Creation& c = fabrique.creations[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(c.unite, unite);
    EXPECT_EQ(c.numero, n);
    EXPECT_EQ(c.reglages, store.get());
    // The scope's 3-D faces, history length and services (its screen colours are asked of the
    // services as the icons are drawn).
    ASSERT_TRUE(c.oscillo.has_value());
    EXPECT_EQ(c.oscillo->nbReglagesGBFMax, f.reglages.nbReglagesGBFMax);
    EXPECT_EQ(c.oscillo->vue3D, f.look.vue3D.get());
    EXPECT_NE(c.oscillo->hote, nullptr);
    EXPECT_EQ(fenetres->GBF(n), c.fenetre);
    EXPECT_EQ(FenetreGBF(n), c.fenetre);
    // Created disabled; the copy buttons settled once both exist.
    EXPECT_FALSE(c.fenetre->Fenetre().isEnabled());
    EXPECT_EQ(c.fenetre->copiesReglees, 1);
  }
  // Both windows share one host, and know each other.
  EXPECT_EQ(fabrique.creations[0].oscillo->hote, fabrique.creations[1].oscillo->hote);
  EXPECT_EQ(Temoin(1).autre, &Temoin(2));
  EXPECT_EQ(Temoin(2).autre, &Temoin(1));

  fenetres->ActiveFenetres(true);
  EXPECT_TRUE(Temoin(1).Fenetre().isEnabled());
  EXPECT_TRUE(Temoin(2).Fenetre().isEnabled());

  // Window 1 freed: the scope forgets it, window 2 is told it is alone.
  fenetres->LibereGBF(1);
  EXPECT_FALSE(fenetres->GBFExiste(1));
  EXPECT_EQ(FenetreGBF(1), nullptr);
  EXPECT_EQ(Temoin(2).autre, nullptr);
  // The scope freed first: the window left asks nothing of it any more.
  EXPECT_FALSE(Temoin(2).hoteDetache);
  fenetres->LibereOscilloscope();
  EXPECT_TRUE(Temoin(2).hoteDetache);
  fenetres->LibereGBF(2);
  EXPECT_EQ(FenetreGBF(2), nullptr);
}

}  // namespace generator_window_link_test
