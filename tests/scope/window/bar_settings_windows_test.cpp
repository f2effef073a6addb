// The scope window and the generator windows as the shell builds them under the control bar: the
// settings they read of each other are read where their owner keeps them, so that a change made
// in one window is what the others show (the multi-spectrum option of recalled settings, the
// scope screen's colours in the generator windows' icons).
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "generator/generator_settings_store.h"
#include "generator/generator_window.h"
#include "scope/window/scope_preferences.h"
#include "scope/window/scope_settings_text.h"
#include "shell/control_bar.h"
#include "shell/message_window.h"
#include "tests/scope/window/instrument_windows_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace fenetres_et_barre {

// The scope window (classic screen) and both generator windows of the simulated QL7, built by the
// instrument windows under a control bar.
class FenetresSousLaBarre : public testing_support::FenetresInstrumentTest<> {
 protected:
  void SetUp() override {
    FenetresInstrumentTest::SetUp();
    Programme().DossierProgramme = dossier.path();
    Programme().FicheMessageNonConnexion = &message;
    fabrique.Declare(1, false);
    barre = std::make_unique<TPelmorax>(TContexteBarre{*store, fabrique,
                                                       {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))},
                                                       fenetresBarre, QString(), nullptr});
    ASSERT_EQ(Programme().BarrePelmorax, barre.get());
  }
  void TearDown() override {
    fenetres_.reset();
    barre.reset();
    FenetresInstrumentTest::TearDown();
  }

  TFicheOscillo_QL7_001& Cree() {
    // The classic screen: no X display is needed.
    barre->registre.modeGL = false;
    TFicheOscillo_QL7_001& f = CreeLesFenetres();
    f.SetModeGL(false);
    return f;
  }

  // The live options as the preferences show them: the bar's, then the windows'.
  TOptionsPreferences Vivantes() const {
    TOptionsPreferences o;
    o.style = barre->registre.style;
    o.modeGL = barre->registre.modeGL;
    o.OptionModeSpectre2 = barre->options.optionModeSpectre2;
    fenetres_->OptionsPreferences(o);
    return o;
  }
  // "Appliquer" with the pending options.
  void Applique(TFicheOscillo_QL7_001& f, const TOptionsPreferences& n, const TOptionsPreferences& a) {
    TApplicationPreferences app(f, {fenetres_->GBF(1), fenetres_->GBF(2)}, TBarrePreferences{});
    app.Prepare();
    app.Termine(1, n, a);
  }

  shell_testing::EtatShellGuard etat;
  shell_testing::FabriqueFactice fabrique;
  shell_testing::FenetresEnregistrees fenetresBarre;
  TFicheMessageNonConnexion message;
  std::unique_ptr<TPelmorax> barre;
};

// Settings kept while the scope showed one spectrum, recalled while the preferences say several:
// the scope shows one spectrum again, and the preferences say so (they read the bar's option);
// several spectra chosen there then apply.
TEST_F(FenetresSousLaBarre, ASpectrumOptionOfRecalledSettingsIsTheOneThePreferencesShow) {
  TFicheOscillo_QL7_001& f = Cree();
  ASSERT_EQ(barre->options.optionModeSpectre2, 1);
  ASSERT_EQ(f.DM1.modeSpectre2, 1);
  // A configuration saved while the scope showed one spectrum.
  f.DM1.modeSpectre2 = 0;
  TReglagesO mono;
  f.memoriseUnReglageO(mono);
  QString texteMono;
  TRVersS(mono, f.UniteTexteReglages(), texteMono);
  f.DM1.modeSpectre2 = 1;
  ASSERT_EQ(Vivantes().OptionModeSpectre2, 1);

  // The configuration applied, as the configurations panel applies it.
  fenetres_->AppliqueConfigurationOscillo(texteMono);
  EXPECT_EQ(f.DM1.modeSpectre2, 0);
  EXPECT_EQ(Vivantes().OptionModeSpectre2, 0) << "the preferences show several spectra while the scope shows one";

  // Several spectra chosen in the preferences: the scope takes them.
  const TOptionsPreferences a = Vivantes();
  TOptionsPreferences n = a;
  n.OptionModeSpectre2 = 1;
  Applique(f, n, a);
  EXPECT_EQ(f.DM1.modeSpectre2, 1);
  EXPECT_EQ(Vivantes().OptionModeSpectre2, 1);
}

// The pixels of a colour in face 0 (the up face) of a button's glyph.
int PixelsFace0(const TSpeedButtonWidget& b, platform::TColor couleur) {
  const QImage& g = b.Glyph;
  const QRgb c = qRgb(platform::RedOf(couleur), platform::GreenOf(couleur), platform::BlueOf(couleur));
  int n = 0;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < std::min(g.width(), b.Width + 4); ++x) n += (g.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
  return n;
}

// The generator windows' signal icons show the scope screen: after a colour set of the scope chosen
// in the preferences, in that set's screen colour.
TEST_F(FenetresSousLaBarre, TheGeneratorIconsTakeTheScopeScreensColourOfANewColourSet) {
  TFicheOscillo_QL7_001& f = Cree();
  TFicheGBF_QL7* g = fenetres_->GBF(1);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->SBSignalSinus, nullptr);
  const platform::TColor avant = f.look.couleurs.clEcranO;
  ASSERT_GT(PixelsFace0(*g->SBSignalSinus, avant), 20) << "the sine icon does not show the scope screen";

  const TOptionsPreferences a = Vivantes();
  TOptionsPreferences n = a;
  for (int k = 1; k < 13 && f.look.couleurs.clEcranO == avant; ++k) {
    n.idxJeuCl = (a.idxJeuCl + k) % 13;
    Applique(f, n, a);
  }
  const platform::TColor apres = f.look.couleurs.clEcranO;
  ASSERT_NE(apres, avant) << "no colour set with another screen colour";
  EXPECT_GT(PixelsFace0(*g->SBSignalSinus, apres), 20) << "the sine icon does not show the new screen colour";
  EXPECT_EQ(PixelsFace0(*g->SBSignalSinus, avant), 0) << "the sine icon keeps the former screen colour";
}

// Every user made to control the options in the preferences while a generator window is open: the
// window, closed, keeps its output's start-up text in the settings store, where each user's is
// then read (it reads the bar's option when it writes, not the one of its creation).
TEST_F(FenetresSousLaBarre, AGeneratorWindowKeepsItsStartUpTextWhereTheOptionsChosenSinceSayIt) {
  barre->options.optionControleOptions = 0;
  TFicheOscillo_QL7_001& f = Cree();
  TFicheGBF_QL7* g = fenetres_->GBF(1);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->QL7, nullptr);
  g->QL7->CentraleInstallee = true;
  const QString cle = CleGBF(g->QL7->nomCentrale, 1);

  TOptionsPreferences a = Vivantes();
  a.optionControleOptions = barre->options.optionControleOptions;
  TOptionsPreferences n = a;
  n.optionControleOptions = 1;
  TBarrePreferences administrateur;
  administrateur.accesAdminPm = true;
  TApplicationPreferences app(f, {fenetres_->GBF(1), fenetres_->GBF(2)}, administrateur);
  app.Prepare();
  app.Termine(1, n, a);
  ASSERT_EQ(barre->options.optionControleOptions, 1);
  barre->options.sRGBF1_DEM = QStringLiteral("GBF1 texte de demarrage|");

  fenetres_->LibereGBF(1);
  ASSERT_TRUE(store->openKey(cle, false)) << "the generator window wrote nothing";
  EXPECT_EQ(store->readString(kValeurDemarrageGBF).value_or(QString()), QStringLiteral("GBF1 texte de demarrage|"));
  store->closeKey();
}

}  // namespace fenetres_et_barre
