// The preferences carried into the scope window: the Bode interval of at least one decade, the
// amplitude limitation, the spectrum resolution, the history sizes, "Annuler", and the windows
// shown again afterwards.
#include <gtest/gtest.h>

#include <QApplication>

#include "devices/unit/acquisition_unit.h"
#include "scope/window/scope_preferences.h"
#include "scope/window/scope_window.h"
#include "shell/bar_registry_options.h"
#include "shell/options_file.h"
#include "devices/ql7/ql7_driver.h"
#include "scope/window/scope_instrument_windows.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace scope_preferences_test {

class PreferencesOscilloTest : public testing_support::FenetreOscilloTest {
 protected:
  TOptionsRegistreBarre registre;
  TOptionsControlees options;
  int dessinsBarre = 0;

  TApplicationPreferences Application(TFicheOscillo_QL7_001& f) {
    TBarrePreferences b;
    b.registre = &registre;
    b.options = &options;
    b.typeCentrale = 4;
    b.dessineTousSB = [this] { ++dessinsBarre; };
    return TApplicationPreferences(f, {nullptr, nullptr}, b);
  }
  static TOptionsPreferences Vivantes(const TFicheOscillo_QL7_001& f) {
    TOptionsPreferences o;
    OptionsOscillo(f, {nullptr, nullptr}, o);
    return o;
  }
};

TEST_F(PreferencesOscilloTest, AtLeastOneDecadeWidensANarrowBodeInterval) {
  TFicheOscillo_QL7_001& f = Cree();
  // The interval is the Bode mode's.
  f.setModeGeneral(mgBode, false);
  ASSERT_EQ(f.DM1.modeGeneral, mgBode);
  const struct {
    float fMin, fMax, fMaxAttendu;
  } cas[] = {{100, 500, 1000}, {100, 2000, 2000}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fMax);
    f.optionDecades = 1;
    f.analyseBodeZ->setBodeZEtendueFreq(c.fMin, c.fMax);
    ASSERT_FLOAT_EQ(f.DM1.fBMax, c.fMax);
    TOptionsPreferences a = Vivantes(f), n = a;
    n.optionDecades = 0;
    TApplicationPreferences app = Application(f);
    app.Applique(n, a);
    EXPECT_EQ(f.optionDecades, 0);
    EXPECT_FLOAT_EQ(f.DM1.fBMin, c.fMin);
    EXPECT_FLOAT_EQ(f.DM1.fBMax, c.fMaxAttendu);
  }
}

TEST_F(PreferencesOscilloTest, WithoutTheLimitationTheRunsMayUseTenVoltsAndItsControlsHide) {
  TFicheOscillo_QL7_001& f = Cree();
  f.SetCompLimitationUe(1);
  f.UeMaxBodeZ = 2.5f;
  TOptionsPreferences a = Vivantes(f), n = a;
  ASSERT_EQ(a.optionLimitationUe, 1);
  n.optionLimitationUe = 0;
  Application(f).Applique(n, a);
  EXPECT_EQ(f.optionLimitationUe, 0);
  EXPECT_FLOAT_EQ(f.UeMaxBodeZ, 10.0f);
  const TLabelsBodeZ& lz = f.labelsBodeZ;
  for (const QWidget* w : {static_cast<const QWidget*>(f.TBLimitationUe), static_cast<const QWidget*>(f.TBLimitationUeZ),
                           static_cast<const QWidget*>(lz.LLImitationUe), static_cast<const QWidget*>(lz.EditLimitationUe),
                           static_cast<const QWidget*>(lz.LLimitationUeZ), static_cast<const QWidget*>(lz.EditLimitationUeZ)}) {
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  }
}

TEST_F(PreferencesOscilloTest, TheFirstSpectrumResolutionBringsTheUnitsSpectrumSizeBack) {
  TFicheOscillo_QL7_001& f = Cree();
  f.reglages.idxEchantillonSpectre = 3;
  f.nbCnxActifsSpec = 2;
  f.QL7->taRAMAcqMaxSpectre = f.QL7->BaseNbPtsSpectre * 4 * 2;
  TOptionsPreferences a = Vivantes(f), n = a;
  n.idxEchantillonSpectre = 1;
  Application(f).Applique(n, a);
  EXPECT_EQ(f.reglages.idxEchantillonSpectre, 1);
  EXPECT_FLOAT_EQ(f.reglages.coEchantillonSpectre, 1.0f);
  EXPECT_EQ(f.QL7->taRAMAcqMaxSpectre, f.QL7->BaseNbPtsSpectre * f.nbCnxActifsSpec);
  EXPECT_FALSE(f.DM1.spectreDispoDo);
}

TEST_F(PreferencesOscilloTest, ALargerHistoryKeepsEverySettingMemorised) {
  TFicheOscillo_QL7_001& f = Cree();
  for (int i = 0; i < 5; ++i) f.MemoriserReglages();
  const int avant = f.historiqueO.nbReglagesMemorisesO;
  ASSERT_GE(avant, 2);
  TOptionsPreferences a = Vivantes(f), n = a;
  n.nbReglagesOSCMax = a.nbReglagesOSCMax + 10;
  Application(f).Applique(n, a);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, avant);
  EXPECT_EQ(f.historiqueO.nbReglagesOSCMax, n.nbReglagesOSCMax);
  EXPECT_EQ(f.reglages.nbReglagesOSCMax, n.nbReglagesOSCMax);
  n.nbReglagesOSCMax = kNbReglagesMin;
  a = Vivantes(f);
  for (int i = 0; i < 15; ++i) f.MemoriserReglages();
  Application(f).Applique(n, a);
  EXPECT_EQ(f.historiqueO.nbReglagesMemorisesO, kNbReglagesMin);
}

TEST_F(PreferencesOscilloTest, CancelChangesNoSettingAndShowsTheWindowAgain) {
  TFicheOscillo_QL7_001& f = Cree();
  f.show();
  const TOptionsPreferences avant = Vivantes(f);
  const TReglagesOscillo reglagesAvant = f.reglages;
  TApplicationPreferences app = Application(f);
  app.Prepare();
  f.setEnabled(false);  // as an error in the middle of an application would leave it
  app.MetAJourEcran();
  app.MontreFenetres();
  EXPECT_EQ(Vivantes(f), avant);
  EXPECT_EQ(f.reglages.idxJeuCl, reglagesAvant.idxJeuCl);
  EXPECT_EQ(f.reglages.optionTailleOscilloscopeXX, reglagesAvant.optionTailleOscilloscopeXX);
  EXPECT_EQ(dessinsBarre, 0);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isEnabled());
}

TEST_F(PreferencesOscilloTest, AnotherColourSetRedrawsTheBarAndTheScope) {
  TFicheOscillo_QL7_001& f = Cree();
  TOptionsPreferences a = Vivantes(f), n = a;
  n.idxJeuCl = (a.idxJeuCl + 3) % 13;
  int jeuBarre = -1;
  TBarrePreferences b;
  b.registre = &registre;
  b.options = &options;
  b.prepareJeuCl = [&](int idx) { jeuBarre = idx; };
  b.dessineTousSB = [this] { ++dessinsBarre; };
  TApplicationPreferences app(f, {nullptr, nullptr}, b);
  app.Applique(n, a);
  EXPECT_EQ(f.reglages.idxJeuCl, n.idxJeuCl);
  EXPECT_EQ(jeuBarre, n.idxJeuCl);
  EXPECT_EQ(dessinsBarre, 1);
  EXPECT_TRUE(app.plan.dessineBoutons);
}

TEST_F(PreferencesOscilloTest, ANewSizeLaysTheScopeOutAgainWithTheRangeEditsInItsFont) {
  TFicheOscillo_QL7_001& f = Cree();
  f.lien.larScr = 1600;
  f.lien.RectWorkArea = QRect(0, 0, 1600, 1000);
  f.reglages.optionTailleOscilloscopeXX = 100;
  f.DimensionnementGeneral(true);
  const QSize grande = f.size();
  const int policeGrande = f.EditBodeFreqMin->font().pixelSize();
  TOptionsPreferences a = Vivantes(f), n = a;
  n.optionTailleOscilloscopeXX = 20;
  TApplicationPreferences app = Application(f);
  app.Applique(n, a);
  EXPECT_FLOAT_EQ(f.coChTaille, RapportTailleOscillo(20, 100, 1600));
  EXPECT_EQ(f.reglages.optionTailleOscilloscopeXX, 20);
  EXPECT_LT(f.width(), grande.width());
  // The range edits take the font of the new size, the one the zoom edit takes.
  const int policePetite = f.EditBodeFreqMin->font().pixelSize();
  EXPECT_LT(policePetite, policeGrande);
  EXPECT_EQ(policePetite, f.labelsBodeZ.EditZoomFreq->font().pixelSize());
  EXPECT_EQ(f.EditBodeFreqmax->font().pixelSize(), policePetite);
  EXPECT_EQ(dessinsBarre, 1);
}

// The simulated QL7 with a log of the preparing calls made from outside the unit.
class QL7Preparations : public TQL7 {
 public:
  using TQL7::TQL7;
  void Reset() override { Appel("Reset", [&] { TQL7::Reset(); }); }
  void prepareTousPRX(bool a) override { Appel("prepareTousPRX", [&] { TQL7::prepareTousPRX(a); }); }
  void prepareTousPRXSA(int SA, bool a) override {
    Appel("prepareTousPRXSA", [&] { TQL7::prepareTousPRXSA(SA, a); });
  }
  bool prepareInterfacePourAcq(bool k4) override {
    bool r = false;
    Appel("prepareInterfacePourAcq", [&] { r = TQL7::prepareInterfacePourAcq(k4); });
    return r;
  }
  void prepareInterfaceSA(int SA) override { Appel("prepareInterfaceSA", [&] { TQL7::prepareInterfaceSA(SA); }); }
  void ReprepareEmission(int mg, int sa) override {
    Appel("ReprepareEmission", [&] { TQL7::ReprepareEmission(mg, sa); });
  }
  void declencheSA(int SA) override { Appel("declencheSA", [&] { TQL7::declencheSA(SA); }); }
  std::vector<std::string> journal;

 private:
  template <class F>
  void Appel(const char* nom, F&& f) {
    if (profondeur_++ == 0) journal.emplace_back(nom);
    f();
    --profondeur_;
  }
  int profondeur_ = 0;
};

TEST_F(PreferencesOscilloTest, AnAppliedConfigurationPreparesTheUnitAgainInItsOrder) {
  auto* u = new QL7Preparations(testing_support::CheminSimulateurQL7Fenetre(), 0);
  unite = u;
  champCentrale = unite;
  PublieReferenceCentraleActive(&champCentrale);
  {
    TFenetresOscillo fenetres(*store);
    ASSERT_TRUE(fenetres.CreeOscilloscope(unite));
    // The configuration's scope text is the one of the present settings.
    const QString texte = fenetres.TexteReglagesOscillo();
    ASSERT_FALSE(texte.isEmpty());
    fenetres.AppliqueConfigurationOscillo(texte);
    EXPECT_EQ(fenetres.TexteReglagesOscillo(), texte);
    u->journal.clear();
    fenetres.ReprepareCentraleConfiguration();
    EXPECT_EQ(u->journal, (std::vector<std::string>{"Reset", "prepareTousPRX", "prepareTousPRXSA",
                                                   "prepareInterfacePourAcq", "prepareInterfaceSA",
                                                   "ReprepareEmission", "declencheSA"}));
  }
}

}  // namespace scope_preferences_test
