// The preferences carried into the scope window: the Bode interval of at least one decade, the
// amplitude limitation, the spectrum resolution, the history sizes, "Annuler", and the windows
// shown again afterwards, also when OpenGL cannot be prepared or something fails on the way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QOpenGLContext>
#include <stdexcept>

#include "devices/unit/acquisition_unit.h"
#include "scope/window/scope_preferences.h"
#include "scope/window/scope_window.h"
#include "shell/bar_registry_options.h"
#include "shell/options_file.h"
#include "devices/ql7/ql7_driver.h"
#include "scope/window/scope_instrument_windows.h"
#include "generator/generator_settings_text.h"
#include "generator/generator_window.h"
#include "scope/window/scope_settings_text.h"
#include "scope/display/window_gl_screen.h"
#include "scope/screen/gl_view.h"
#include "shell/program_state.h"
#include "tests/scope/acquisition/recording_measurement_window.h"
#include "tests/scope/window/instrument_windows_fixture.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace scope_preferences_test {

class PreferencesOscilloTest : public testing_support::FenetreOscilloTest {
 protected:
  // The bar's settings that the window reads and writes.
  TOptionsRegistreBarre& registre = barre.registre;
  TOptionsControlees& options = barre.options;
  int dessinsBarre = 0;

  TApplicationPreferences Application(TFicheOscillo_QL7_001& f) {
    TBarrePreferences b;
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

// The scope window (classic drawing) with both generator windows of the simulated QL7.
class PreferencesFenetresTest : public testing_support::FenetresInstrumentTest<PreferencesOscilloTest> {
 protected:
  TFicheOscillo_QL7_001& CreeLesFenetres() { return FenetresInstrumentTest::CreeLesFenetres(true); }
  std::array<TFicheGBF_QL7*, 2> GBF() const { return {fenetres_->GBF(1), fenetres_->GBF(2)}; }
  TApplicationPreferences Application(TFicheOscillo_QL7_001& f, TBarrePreferences b = {}) {
    b.typeCentrale = 4;
    return TApplicationPreferences(f, {GBF()[0], GBF()[1]}, std::move(b));
  }
  TOptionsPreferences Vivantes(const TFicheOscillo_QL7_001& f) const {
    TOptionsPreferences o;
    OptionsOscillo(f, {GBF()[0], GBF()[1]}, o);
    return o;
  }
};

// Counts the paintings of a widget that happen at once (repaint), not those queued.
class CompteurPeintures : public QObject {
 public:
  explicit CompteurPeintures(QWidget* w) : w_(w) { w_->installEventFilter(this); }
  ~CompteurPeintures() override { w_->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_ && e->type() == QEvent::Paint) ++n;
    return false;
  }
  int n = 0;

 private:
  QWidget* w_;
};

// A machine whose OpenGL gives no rendering context, and the messages of the OpenGL layer.
class SansOpenGL {
 public:
  SansOpenGL()
      : createur_(DefinitCreateurContexteGL([](QOpenGLContext&) { return false; })),
        afficheur_(DefinitAfficheurMessageGL([this](const QString& t) { messages << t; })) {}
  ~SansOpenGL() {
    DefinitCreateurContexteGL(createur_);
    DefinitAfficheurMessageGL(afficheur_);
  }
  QStringList messages;

 private:
  CreateurContexteGL createur_;
  AfficheurMessageGL afficheur_;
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

// The places of the Bode and impedance panels' lower parts, which the limitation option moves.
struct TPlacesLimitation {
  QRect LLImitationUe, EditLimitationUe, TBLimitationUe, LBodeAcqsPrecedentes, SBBodeEffDernAcq,
      SBBodeEffToutesAcq, SBBodeBranchements, iMontageZ, SBZEAiZ0, SBZEAiR0, SBZSAi0, EditZResA,
      LLimitationUeZ, EditLimitationUeZ, TBLimitationUeZ;
  bool operator==(const TPlacesLimitation&) const = default;
};
void PrintTo(const TPlacesLimitation& p, std::ostream* os) {
  const auto r = [os](const char* n, const QRect& q) { *os << n << " " << q.x() << "," << q.y() << " " << q.width() << "x" << q.height() << "; "; };
  r("LBodeAcqsPrecedentes", p.LBodeAcqsPrecedentes);
  r("TBLimitationUe", p.TBLimitationUe);
  r("iMontageZ", p.iMontageZ);
  r("EditZResA", p.EditZResA);
}

TPlacesLimitation PlacesLimitation(const TFicheOscillo_QL7_001& f) {
  const TLabelsBodeZ& lz = f.labelsBodeZ;
  return {lz.LLImitationUe->geometry(),   lz.EditLimitationUe->geometry(),  f.TBLimitationUe->geometry(),
          lz.LBodeAcqsPrecedentes->geometry(), f.SBBodeEffDernAcq->geometry(), f.SBBodeEffToutesAcq->geometry(),
          f.SBBodeBranchements->geometry(), f.iMontageZ->geometry(),   f.SBZEAiZ[0]->geometry(),
          f.SBZEAiR[0]->geometry(),        f.SBZSAi[0]->geometry(),     f.EditZResA->geometry(),
          lz.LLimitationUeZ->geometry(),   lz.EditLimitationUeZ->geometry(), f.TBLimitationUeZ->geometry()};
}

// The dark pixels of a picture (the lines of the wiring sketch on its light panel).
int PixelsSombres(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
  return n;
}

// The limitation option switched on in Bode mode and off in impedance mode: each time the panels
// are laid out as a full layout lays them out (the Bode limitation controls between the input
// buttons and "previous acquisitions", none over another; the wiring sketch moved right to make
// room for the impedance's limitation, and back), and the range strip and the sketch are drawn.
TEST_F(PreferencesOscilloTest, TheLimitationOptionLaysTheBodeAndImpedancePanelsOutAgain) {
  TFicheOscillo_QL7_001& f = Cree();
  f.setModeGeneral(mgBode, false);
  ASSERT_EQ(f.optionLimitationUe, 0);
  // The places that a layout gives without the limitation.
  f.DimensionnementGeneral(true);
  const TPlacesLimitation sans = PlacesLimitation(f);
  const TLabelsBodeZ& lz = f.labelsBodeZ;

  TOptionsPreferences a = Vivantes(f), n = a;
  n.optionLimitationUe = 1;
  Application(f).Applique(n, a);
  ASSERT_EQ(f.optionLimitationUe, 1);
  const TPlacesLimitation avec = PlacesLimitation(f);
  for (const QWidget* haut : {static_cast<const QWidget*>(lz.LLImitationUe), static_cast<const QWidget*>(lz.EditLimitationUe),
                              static_cast<const QWidget*>(f.TBLimitationUe)}) {
    EXPECT_FALSE(haut->isHidden()) << haut->objectName().toStdString();
    for (const QWidget* bas : {static_cast<const QWidget*>(lz.LBodeAcqsPrecedentes), static_cast<const QWidget*>(f.SBBodeEffDernAcq),
                               static_cast<const QWidget*>(f.SBBodeEffToutesAcq)})
      EXPECT_LT(haut->geometry().bottom(), bas->geometry().top())
          << haut->objectName().toStdString() << " over " << bas->objectName().toStdString();
  }
  EXPECT_GT(avec.iMontageZ.x(), sans.iMontageZ.x()) << "the wiring sketch leaves no room for the limitation";
  const QImage bande = f.IPosFreqBode->Picture;
  f.analyseBodeZ->MAJBode();
  EXPECT_TRUE(f.IPosFreqBode->Picture == bande) << "the range strip is not drawn";
  f.DimensionnementGeneral(true);
  EXPECT_EQ(PlacesLimitation(f), avec) << "a full layout places them elsewhere";

  f.setModeGeneral(mgZ, false);
  a = Vivantes(f);
  n = a;
  n.optionLimitationUe = 0;
  Application(f).Applique(n, a);
  EXPECT_EQ(PlacesLimitation(f), sans) << "the panels stay as the limitation left them";
  EXPECT_GT(PixelsSombres(f.iMontageZ->Picture), 100) << "the wiring sketch is not drawn";
  const QImage croquis = f.iMontageZ->Picture;
  f.analyseBodeZ->MAJZ();
  EXPECT_TRUE(f.iMontageZ->Picture == croquis) << "the wiring sketch is not the impedance's";
  f.setModeGeneral(mgBalayage, false);
}

// A memorised setting taken with the other limitation option (a configuration, the settings
// history) places the panels for it, in either analyser, and the analyser draws its strip again.
TEST_F(PreferencesOscilloTest, ASettingWithTheOtherLimitationOptionLaysThePanelsOutForIt) {
  TFicheOscillo_QL7_001& f = Cree();
  for (const int mode : {mgBode, mgZ}) {
    SCOPED_TRACE(mode);
    f.setModeGeneral(mode, false);
    for (const int option : {1, 0}) {
      SCOPED_TRACE(option);
      TReglagesO r;
      f.memoriseUnReglageO(r);
      ASSERT_NE(r.ROptionLimitationUe, option);
      r.ROptionLimitationUe = option;
      f.reglageOscillo(r);
      ASSERT_EQ(f.optionLimitationUe, option);
      ASSERT_EQ(f.DM1.modeGeneral, mode);
      const TPlacesLimitation lues = PlacesLimitation(f);
      const QImage bande = f.IPosFreqBode->Picture;
      EXPECT_TRUE(bande == (f.analyseBodeZ->dessineIntervalleFreqBodeZ(), f.IPosFreqBode->Picture)) << "the range strip is not drawn";
      f.DimensionnementGeneral(true);
      EXPECT_EQ(lues, PlacesLimitation(f)) << "a full layout places them elsewhere";
    }
  }
  f.setModeGeneral(mgBalayage, false);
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

TEST_F(PreferencesOscilloTest, OpenGLThatCannotBePreparedSaysSoOnceAndKeepsTheClassicDrawing) {
  TFicheOscillo_QL7_001& f = Cree();
  f.lien.RectWorkArea = QRect(0, 0, 1600, 1000);
  f.DimensionnementGeneral(true);
  f.show();
  QString attendu = TextesUI[146];
  attendu.replace(QStringLiteral("%0:s"), QStringLiteral("\n"));
  // OpenGL chosen alone, with another colour set (whose scene would be made again), and with a
  // new size (whose layout would set the scene up for it).
  const struct {
    const char* nom;
    int decalageJeuCl, taille;
  } cas[] = {{"OpenGL", 0, 0}, {"OpenGL and a colour set", 4, 0}, {"OpenGL and a size", 0, 40}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    SansOpenGL sans;
    registre.modeGL = false;
    TOptionsPreferences a = Vivantes(f), n = a;
    n.modeGL = true;
    n.EffetPassageOGL = true;
    n.idxJeuCl = (a.idxJeuCl + c.decalageJeuCl) % 13;
    if (c.taille != 0) n.optionTailleOscilloscopeXX = c.taille;
    TApplicationPreferences app = Application(f);
    app.Prepare();
    app.Termine(1, n, a);
    EXPECT_EQ(sans.messages, QStringList{attendu});
    EXPECT_FALSE(registre.modeGL);  // what the bar keeps: the classic drawing
    EXPECT_EQ(SceneGLFenetre(f), nullptr);
    ASSERT_NE(f.iEcran, nullptr);
    EXPECT_TRUE(f.iEcran->isVisibleTo(&f));
    ASSERT_NE(f.ficheEcran, nullptr);
    EXPECT_TRUE(f.ficheEcran->isHidden());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.reglages.idxJeuCl, n.idxJeuCl);
  }
}

TEST_F(PreferencesFenetresTest, CancelChangesNothingRedrawsTheScopeOnceAndKeepsTheGeneratorsAsTheyWere) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  f.show();
  // Shown before the dialog: generator 1 only. In the Bode mode the switch hid both.
  const struct {
    int mode;
    bool gbf1, gbf2;
  } cas[] = {{mgBalayage, true, false}, {mgSpectre, true, false}, {mgBode, false, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.mode);
    fenetres_->MontreGBF(1);
    if (TFicheGBF_QL7* g2 = fenetres_->GBF(2)) g2->hide();
    f.setModeGeneral(c.mode, false);
    QApplication::processEvents();
    const TOptionsPreferences avant = Vivantes(f);
    const QRect oscillo = f.geometry(), gbf1 = GBF()[0]->geometry();
    const QImage bouton = f.SBModePermanent->Glyph, boutonGBF = GBF()[0]->SBtMarcheArret->Glyph;
    TBarrePreferences b;
    b.dessineTousSB = [this] { ++dessinsBarre; };
    dessinsBarre = 0;
    TApplicationPreferences app = Application(f, b);
    app.Prepare();
    CompteurPeintures peintures(f.iEcran);
    f.iEcran->Picture.fill(0xFFFF00FF);  // a mark that a redraw of the screen covers
    app.Termine(2, avant, avant);
    EXPECT_EQ(peintures.n, 1);
    EXPECT_NE(f.iEcran->Picture.pixel(f.iEcran->Picture.width() / 2, f.iEcran->Picture.height() / 2), 0xFFFF00FFu);
    EXPECT_EQ(Vivantes(f), avant);
    EXPECT_EQ(f.geometry(), oscillo);
    EXPECT_EQ(GBF()[0]->geometry(), gbf1);
    EXPECT_EQ(f.SBModePermanent->Glyph, bouton);
    EXPECT_EQ(dessinsBarre, 0);
    EXPECT_EQ(GBF()[0]->SBtMarcheArret->Glyph, boutonGBF);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(GBF()[0]->isVisible(), c.gbf1);
    EXPECT_EQ(GBF()[1]->isVisible(), c.gbf2);
  }
}

TEST_F(PreferencesFenetresTest, AFailureOnTheWayLeavesEveryWindowShownAndEnabled) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  f.show();
  fenetres_->MontreGBF(1);
  QApplication::processEvents();
  // A new scope size, generator 1's size and another style: the windows are disabled, the scope
  // and generator 1 hidden to be laid out again; then the bar fails while it redraws its buttons.
  TOptionsPreferences a = Vivantes(f), n = a;
  n.optionTailleOscilloscopeXX = a.optionTailleOscilloscopeXX == 50 ? 60 : 50;
  n.optionTailleGBF[0] = a.optionTailleGBF[0] == 80 ? 90 : 80;
  n.style = (a.style + 1) % 4;
  bool echec = false;
  TBarrePreferences b;
  b.dessineTousSB = [&] {
    echec = true;
    EXPECT_FALSE(f.isEnabled());
    EXPECT_FALSE(GBF()[0]->isVisible());
    throw std::runtime_error("the bar could not redraw its buttons");
  };
  TApplicationPreferences app = Application(f, b);
  app.Prepare();
  app.Termine(1, n, a);
  ASSERT_TRUE(echec);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isEnabled());
  EXPECT_TRUE(GBF()[0]->isVisible());
  EXPECT_TRUE(GBF()[0]->isEnabled());
  EXPECT_FALSE(GBF()[1]->isVisible());  // hidden before the dialog
  EXPECT_TRUE(GBF()[1]->isEnabled());
}

TEST_F(PreferencesFenetresTest, TheStartUpConfigurationTakesThePresentSettingsIntoTheUnitsBlock) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  // Controlled options of two unit types; the simulated QL7 (4) is block 1.
  f.barre().options.SLOptionsControlees = {"1", "*", "2", "1", "o1", "a1", "b1", "4", "o4", "a4", "b4", "1", "/regressi"};
  QStringList attendu = f.barre().options.SLOptionsControlees;
  // Output 1 periodic, output 2 in DC: only the first has settings worth starting with.
  unite->modeEmissionPm[1] = TCentrale::kEmissionPeriodique;
  unite->modeEmissionPm[2] = TCentrale::kEmissionContinu;
  TReglagesO oscillo;
  f.memoriseUnReglageO(oscillo);
  QString texteOscillo, texteGBF1;
  TRVersS(oscillo, f.UniteTexteReglages(), texteOscillo);
  TReglagesGBF gbf1;
  GBF()[0]->memoriseUnReglageGBF(gbf1);
  ASSERT_EQ(TRVersS(gbf1, texteGBF1), 0);
  attendu[8] = texteOscillo;
  attendu[9] = texteGBF1;
  attendu[10] = QStringLiteral("RNM");
  // The box ticked: without the rights nothing is taken; with the controlled options open to all
  // users, the block of the unit's type is.
  for (const int controle : {0, 1}) {
    SCOPED_TRACE(controle);
    TOptionsPreferences a = Vivantes(f), n = a;
    a.optionControleOptions = n.optionControleOptions = controle;
    n.configurationDemarrage = true;
    Application(f).Applique(n, a);
    if (controle == 0) EXPECT_NE(f.barre().options.SLOptionsControlees, attendu);
  }
  EXPECT_EQ(f.barre().options.SLOptionsControlees, attendu);
  EXPECT_EQ(f.barre().options.srOscillo_DEM_, texteOscillo);
  EXPECT_EQ(f.barre().options.sRGBF1_DEM, texteGBF1);
  EXPECT_EQ(f.barre().options.sRGBF2_DEM, QStringLiteral("RNM"));
}

TEST_F(PreferencesOscilloTest, ClearedSeriesTakeTheMeasurementWindowToAModeThatStillHasSome) {
  TFicheOscillo_QL7_001& f = Cree();
  TFenetreMesuresEnregistreuse mesures;
  LieFenetreMesures(&mesures);
  // The series cleared by a new frame size (sweep and XY) or spectrum resolution, and what is
  // left in the measurement window.
  const struct {
    const char* nom;
    bool compro;
    int mode;
    bool balXY, spectre, bode;
    QStringList appels;
  } cas[] = {
      {"XY left for the spectrum", true, mgXY, false, true, true, {"setModeGeneral(2,0)"}},
      {"sweep left for Bode", true, mgBalayage, false, false, true, {"setModeGeneral(3,0)"}},
      {"Bode stays", true, mgBode, false, true, true, {}},
      {"spectrum left for the sweep", false, mgSpectre, true, false, true, {"setModeGeneral(0,0)"}},
      {"nothing left: the mode stays", false, mgSpectre, false, false, false, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    mesures.appels.clear();
    mesures.dm2.modeGeneral = c.mode;
    mesures.dm2.BalXYDispoDo = c.balXY;
    mesures.dm2.spectreDispoDo = c.spectre;
    mesures.dm2.BodeDispoDo = c.bode;
    f.reglages.idxEchantillonSpectre = 2;
    TOptionsPreferences a = Vivantes(f), n = a;
    if (c.compro) n.nCompro1 = a.nCompro1 + 1;
    else n.idxEchantillonSpectre = 3;
    Application(f).Applique(n, a);
    EXPECT_EQ(mesures.appelsDe(QStringLiteral("setModeGeneral")), c.appels);
  }
  LieFenetreMesures(nullptr);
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
