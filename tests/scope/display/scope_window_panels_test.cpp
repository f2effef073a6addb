// The column's panels of the scope window by mode: the spectrum panel with its signals, the
// sampling fields, the Bode and impedance titles, the controls switched on and off, the
// track-bar refresh and the resize handling. One window over the simulated QL7 serves every
// test; each test sets the mode and options it reads and puts them back.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <map>
#include <QTemporaryDir>
#include <memory>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/active_unit.h"
#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "platform/settings_store.h"
#include "scope/display/mode_panels.h"
#include "scope/display/resize_handling.h"
#include "scope/display/window_colours.h"
#include "scope/display/window_texts.h"
#include "scope/window/scope_window.h"
#include "shell/program_state.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/layout_printers.h"

namespace {

TPlace Geometrie(const QWidget* w) { return TPlace{w->x(), w->y(), w->width(), w->height()}; }

using FenetrePartagee = testing_support::FenetreQL7Simulee;

class PanneauxOscillo : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing_support::qtApp();
    InitialiseTextesUI();
    p_ = new FenetrePartagee(false);
    p_->fenetre->barre().registre.style = 1;
    p_->fenetre->DimensionnementGeneral(true);
    p_->fenetre->dessineTousSB();
  }
  static void TearDownTestSuite() {
    delete p_;
    p_ = nullptr;
  }
  void TearDown() override { Mode(0); }

  static TFicheOscillo_QL7_001& f() { return *p_->fenetre; }
  // The general mode as the mode switch sets it, then the layout.
  static void Mode(int mode) {
    f().setModeGeneral(mode, true);
    f().DimensionnementGeneral(true);
  }
  static FenetrePartagee* p_;
};
FenetrePartagee* PanneauxOscillo::p_ = nullptr;

TEST_F(PanneauxOscillo, SpectrumWithSignalsShowsTheOfferedTimeScalesAndTheSignalButtons) {
  // The channels show their signals with their spectra.
  f().SignauxAffSpec = {true, true, true, true};
  f().DM1.freqEchDo = 10000;
  f().DM1.dureeSpecDo_ = 0.1f;
  f().EcranO->nbDivSpec_h = 10;
  Mode(2);
  const TPlageEchellesTemps p = f().look.plageSpectre;
  ASSERT_LE(p.m, p.q);
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(f().SBEchtSpec[static_cast<std::size_t>(k)]->isVisibleTo(&f()), k >= p.m && k <= p.q) << k;
  // Placed where the spectrum layout put them, in two rows from the first offered scale.
  const auto m = static_cast<std::size_t>(p.m);
  EXPECT_EQ(Geometrie(f().SBEchtSpec[m]), f().look.spectre.SBEchtSpec[m]);
  EXPECT_EQ(f().SBEchtSpec[m + 1]->x(), f().SBEchtSpec[m]->x());
  EXPECT_GT(f().SBEchtSpec[m + 1]->y(), f().SBEchtSpec[m]->y());
  EXPECT_TRUE(f().TBPosTSpec->isVisibleTo(&f()));
  EXPECT_EQ(Geometrie(f().TBPosTSpec), f().look.spectre.TBPosTSpec);
  EXPECT_EQ(Geometrie(f().LEchelleFrequenceSpectre).Top, disposition::r(90 * f().coDimV));
  EXPECT_FALSE(f().SBSpecEchFreqLin->isVisibleTo(&f()));
  const int n = std::clamp(f().QL7->nbCanauxUt, 1, 4);
  for (int i = 0; i < 4; ++i) {
    TSpeedButtonWidget* b = f().SBSpectreSignaux[static_cast<std::size_t>(i)];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->isVisibleTo(&f()), i < n) << i;
  }
  // Spectra alone (no channel shows its signal): no time scales, the frequency title higher.
  f().SignauxAffSpec = {false, false, false, false};
  Mode(2);
  EXPECT_EQ(f().DM1.ModeSpectre, 0);
  for (TSpeedButtonWidget* b : f().SBEchtSpec) EXPECT_FALSE(b->isVisibleTo(&f()));
  EXPECT_FALSE(f().TBPosTSpec->isVisibleTo(&f()));
  EXPECT_EQ(Geometrie(f().LEchelleFrequenceSpectre).Top, disposition::r(27 * f().coDimV));
  // Out of the spectrum mode the signal buttons go.
  Mode(0);
  EXPECT_FALSE(f().SBSpectreSignaux[0]->isVisibleTo(&f()));
  f().SignauxAffSpec = {true, true, true, true};
}

TEST_F(PanneauxOscillo, SamplingFieldsUnderTheVernierAndThePanelsChainedBelow) {
  f().optionAffichageTeFe = 1;
  Mode(0);
  EXPECT_TRUE(f().EditFe->isVisibleTo(&f()));
  EXPECT_EQ(f().LFe->parentWidget(), f().PanelTemps_);
  const int haut = f().TBDecalBAL->y() + f().TBDecalBAL->height();
  EXPECT_EQ(f().LFe->y(), disposition::t(6 * f().coDimV) + haut);
  EXPECT_EQ(f().EditTe->width(), disposition::r(34 * f().coDimH));
  EXPECT_GE(f().PanelTemps_->height(), disposition::r(275 * f().coDimV));
  EXPECT_GE(f().PanelTemps_->height(), f().EditTe->y() + f().EditTe->height() + 1);
  EXPECT_EQ(f().PanelDeclenchement->y(), f().PanelTemps_->y() + f().PanelTemps_->height() + 1);
  EXPECT_EQ(f().PanelGestionMesures->y(),
            f().PanelDeclenchement->y() + f().PanelDeclenchement->height() + 1);
  // In the spectrum mode they move under the resolution buttons.
  Mode(2);
  EXPECT_EQ(f().LFe->parentWidget(), f().PanelSpectre_);
  EXPECT_EQ(f().LFe->y(), disposition::t(6 * f().coDimV) + f().SBResSpec[2]->y() + f().SBResSpec[2]->height());
  EXPECT_EQ(f().EditFe->width(), disposition::r(50 * f().coDimH));
  f().optionAffichageTeFe = 0;
  Mode(0);
  EXPECT_FALSE(f().EditFe->isVisibleTo(&f()));
  EXPECT_FALSE(f().LTe->isVisibleTo(&f()));
}

TEST_F(PanneauxOscillo, BodeAndImpedanceTitlesCreatedPlacedAndShownWithTheirPanel) {
  const TLabelsBodeZ& l = f().labelsBodeZ;
  ASSERT_NE(l.LUe, nullptr);
  Mode(3);
  EXPECT_EQ(l.LUe->text(), TextesUI[696]);
  EXPECT_EQ(l.LBodeDiagrammeGain->text(), TextesUI[695]);
  EXPECT_EQ(l.LNyquistPtCritique->text(), TextesUI[688]);
  EXPECT_EQ(l.LBodeAcqsPrecedentes->text(), TextesUI[712]);
  EXPECT_EQ(Geometrie(l.LUe), f().look.bodeZ.LUe);
  EXPECT_EQ(Geometrie(l.LUnitePhase), f().look.bodeZ.LUnitePhase);
  EXPECT_GT(l.LUe->width(), 0);
  EXPECT_TRUE(l.LUe->isVisibleTo(&f()));
  EXPECT_TRUE(l.Lfg1->isVisibleTo(&f()));
  EXPECT_FALSE(l.LZDiagrammeZ->isVisibleTo(&f()));
  // The panel's buttons are its own children, shown with it.
  EXPECT_EQ(f().SBBodeGainT->parentWidget(), f().PanelBode);
  EXPECT_TRUE(f().SBBodeGainT->isVisibleTo(&f()));
  EXPECT_TRUE(f().SBBodeEffToutesAcq->isVisibleTo(&f()));
  Mode(4);
  EXPECT_EQ(l.LZDiagrammeZ->text(), TextesUI[811]);
  EXPECT_EQ(l.LZNyquistOrtho->text(), QStringLiteral("NYQUIST"));
  EXPECT_EQ(Geometrie(l.LZDiagrammeZ).Top, f().look.bodeZ.LZDiagrammeZ.Top);
  EXPECT_TRUE(l.LZDiagrammeZ->isVisibleTo(&f()));
  EXPECT_TRUE(l.LBranchementsZ->isVisibleTo(&f()));
  EXPECT_FALSE(l.LUe->isVisibleTo(&f()));
  EXPECT_EQ(f().SBZPhaseRadian->parentWidget(), f().PanelZ);
  EXPECT_TRUE(f().SBZBranchements->isVisibleTo(&f()));
  Mode(0);
  EXPECT_FALSE(l.LZDiagrammeZ->isVisibleTo(&f()));
}

TEST_F(PanneauxOscillo, SwitchingOffAndOnFollowsTheModeAndTheUnitsLimits) {
  f().ActiveTousComposants(false, false);
  EXPECT_FALSE(f().SBBalayage->isEnabled());
  EXPECT_FALSE(f().SBMonocoup->isEnabled());
  EXPECT_FALSE(f().SBModePermanent->isEnabled());
  EXPECT_FALSE(f().TBPretrig->isEnabled());
  EXPECT_FALSE(f().synchroActivee);
  // On in the sweep mode: the run buttons keep their state, time bases up to the unit's limit.
  f().look.nbBalsActifs = 12;
  f().ActiveTousComposants(true, false);
  EXPECT_TRUE(f().SBBalayage->isEnabled());
  EXPECT_FALSE(f().SBModePermanent->isEnabled());
  EXPECT_TRUE(f().SBBals1[11]->isEnabled());
  EXPECT_FALSE(f().SBBals1[12]->isEnabled());
  EXPECT_TRUE(f().synchroActivee);
  EXPECT_TRUE(f().SBSynchroSeuil->isEnabled());
  EXPECT_EQ(f().SBSynchroExt->isEnabled(), f().QL7->synchroExterneDispo);
  // Bode: the start button on, continuous off; zoom buttons by the zoom; clearing buttons
  // only with stored curves.
  Mode(3);
  f().zoomEchFIBZ = 4.95f;
  f().DM1.nbCourbesBode = 0;
  f().ActiveTousComposants(true, false);
  EXPECT_TRUE(f().SBMonocoup->isEnabled());
  EXPECT_FALSE(f().SBModePermanent->isEnabled());
  EXPECT_FALSE(f().SBZoomFreqBodeZPlus->isEnabled());
  EXPECT_TRUE(f().SBZoomFreqBodeZMoins->isEnabled());
  EXPECT_FALSE(f().SBBodeEffDernAcq->isEnabled());
  f().DM1.nbCourbesBode = 1;
  f().zoomEchFIBZ = 1.05f;
  ActiveComposantsBodeZ(f(), true);
  EXPECT_TRUE(f().SBBodeEffDernAcq->isEnabled());
  EXPECT_TRUE(f().SBZoomFreqBodeZPlus->isEnabled());
  EXPECT_FALSE(f().SBZoomFreqBodeZMoins->isEnabled());
  ActiveComposantsBodeZ(f(), false);
  EXPECT_FALSE(f().SBZoomFreqBodeZPlus->isEnabled());
  EXPECT_FALSE(f().SBBodeBranchements->isEnabled());
  f().DM1.nbCourbesBode = 0;
  f().zoomEchFIBZ = 1;
  f().look.nbBalsActifs = 21;
  f().ActiveTousComposants(true, false);
}

// The wiring buttons open the help file's topic: on with the other Bode and impedance controls
// only when there is a help file.
TEST_F(PanneauxOscillo, TheWiringButtonsAreOnOnlyWithAHelpFile) {
  struct CasAide {
    int mode;
    const char* fichier;
  };
  const QString avant = f().lien.FichierAideCHM;
  for (const CasAide& c : {CasAide{3, ""}, CasAide{3, "/aide/pelmorax.chm"}, CasAide{4, ""},
                           CasAide{4, "/aide/pelmorax.chm"}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " '" << c.fichier << "'");
    Mode(c.mode);
    f().lien.FichierAideCHM = QString::fromLatin1(c.fichier);
    TSpeedButtonWidget* branchements = c.mode == 3 ? f().SBBodeBranchements : f().SBZBranchements;
    ActiveComposantsBodeZ(f(), true);
    EXPECT_EQ(branchements->isEnabled(), !f().lien.FichierAideCHM.isEmpty());
    ActiveComposantsBodeZ(f(), false);
    EXPECT_FALSE(branchements->isEnabled());
  }
  f().lien.FichierAideCHM = avant;
  Mode(0);
}

TEST_F(PanneauxOscillo, TrackBarsAlternatelyEnlargedAndBroughtBack) {
  const int posH = f().TBPosition[0]->height(), decalW = f().TBdecal[1]->width();
  const int pretrigW = f().TBPretrig->width(), seuilH = f().TBUSeuilX->height();
  const int eps = f().epsTB;
  ASSERT_NE(eps, 0);
  RafraichitTrackBars(f());
  EXPECT_EQ(f().TBPosition[0]->height(), posH + eps);
  EXPECT_EQ(f().TBUSeuilX->height(), seuilH + eps);
  EXPECT_EQ(f().TBPretrig->width(), pretrigW + eps);
  EXPECT_EQ(f().TBdecal[1]->width(), decalW + 2 * eps);
  EXPECT_EQ(f().epsTB, -eps);
  RafraichitTrackBars(f());
  EXPECT_EQ(f().TBPosition[0]->height(), posH);
  EXPECT_EQ(f().TBdecal[1]->width(), decalW);
  EXPECT_EQ(f().TBPretrig->width(), pretrigW);
  EXPECT_EQ(f().epsTB, eps);
}

TEST_F(PanneauxOscillo, XYDurationCaptionsFollowTheScreensDivisions) {
  const int avant = f().EcranO->nbDivHO;
  f().EcranO->nbDivHO = 8;
  f().dessineTousSB();
  EXPECT_EQ(f().SBDureesXY[9]->Caption, QStringLiteral("8 ms"));
  EXPECT_EQ(f().SBDureesXY[9]->toolTip(), HintDureeXY(9, 8));
  EXPECT_TRUE(f().SBDureesXY[9]->toolTip().contains(QStringLiteral(" 8 divisions")));
  EXPECT_EQ(f().SBBals1[9]->toolTip(), HintBaseTemps(9, 8));
  f().EcranO->nbDivHO = avant;
  f().dessineTousSB();
  EXPECT_EQ(f().SBDureesXY[9]->Caption, CaptionDureeXY(9, avant));
}

TEST_F(PanneauxOscillo, ScreenResizeHandledOnlyOutsideTheLayout) {
  const QSize avant = f().pEcran2->size();
  f().bloqueResizeX = true;
  f().pEcran2->resize(avant.width() - 40, avant.height() - 30);
  PEcranXResize(f());
  EXPECT_NE(f().iEcran->size(), f().pEcran2->size());
  f().bloqueResizeX = false;
  f().show();  // a shown panel gets its resize events at once
  f().pEcran2->resize(avant.width() - 50, avant.height() - 20);  // through the size watch
  f().hide();
  EXPECT_EQ(f().iEcran->size(), f().pEcran2->size());
  EXPECT_EQ(f().bmEcran0X.size(), QSize(f().EcranO->larTO, f().EcranO->hauTO));
  // The grid drawn straight onto the screen: not one colour.
  const QImage& image = f().iEcran->Picture;
  ASSERT_FALSE(image.isNull());
  EXPECT_NE(image.pixel(0, 0), image.pixel(image.width() / 2 + 1, image.height() / 2 + 1))
      << "no grid line through the middle";
  f().DimensionnementGeneral(true);
  EXPECT_EQ(f().iEcran->size(), f().pEcran2->size());
}

TEST_F(PanneauxOscillo, RetilingLaysTheWindowOutAgainAndRedrawsItsButtons) {
  const int avant = f().reglages.optionTailleOscilloscopeXX;
  f().reglages.optionTailleOscilloscopeXX = 0;
  f().SBBalayage->Glyph = QImage();
  MAJMosaique1(f());
  EXPECT_EQ(f().size(), QSize(576, 403));
  EXPECT_FALSE(f().SBBalayage->Glyph.isNull());
  EXPECT_EQ(Geometrie(f().SBBalayage), f().look.colonne.SBBalayage);
  f().reglages.optionTailleOscilloscopeXX = avant;
  MAJMosaique1(f());
}

// In the Bode mode a re-tiling brings the analyser's edits and range slider up to date.
TEST_F(PanneauxOscillo, RetilingInTheBodeModeRedrawsTheRangeEditsAndSlider) {
  f().setModeGeneral(mgBode, false);
  f().EditBodeFreqMin->setText(QString());
  f().EditBodeFreqmax->setText(QString());
  f().IPosFreqBode->NouvelleImage();
  MAJMosaique1(f());
  EXPECT_TRUE(f().EditBodeFreqMin->text().endsWith(QStringLiteral("Hz"))) << f().EditBodeFreqMin->text().toStdString();
  EXPECT_TRUE(f().EditBodeFreqmax->text().endsWith(QStringLiteral("Hz"))) << f().EditBodeFreqmax->text().toStdString();
  // The slider's background, the panel colour darkened, beside the track.
  const QImage& curseur = f().IPosFreqBode->Picture;
  ASSERT_FALSE(curseur.isNull());
  const QRgb p = curseur.pixel(curseur.width() - 3, curseur.height() - 3);
  EXPECT_EQ(platform::RGBColor(qRed(p), qGreen(p), qBlue(p)), AssombritCouleur(f().look.couleurs.JeuCl.JCLFd2, 10));
  f().setModeGeneral(mgBalayage, false);
}

// Relative luminance and contrast ratio of two colours (1 to 21).
double Luminance(QColor c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double Contraste(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The spectrum's progress bar full (its percentage written over the filled part), in every
// colour set: the text's pixels stand out from the filled part's colour by a contrast ratio of
// 3 at least (white on the default set's pale green has 1.2).
TEST_F(PanneauxOscillo, TheSpectrumProgressPercentageStaysReadableOverTheFilledPart) {
  Mode(2);
  QProgressBar* barre = f().PBAcqSpectre;
  ASSERT_NE(barre, nullptr);
  const int ancienJeu = f().look.couleurs.idxJeuCl;
  barre->setRange(0, 100);
  barre->setValue(100);
  barre->setTextVisible(true);
  barre->resize(160, 24);
  for (int jeu = 0; jeu < kNbJeuxCouleurs; ++jeu) {
    SCOPED_TRACE(jeu);
    f().look.couleurs.prepareJeuCl(jeu);
    RePrepareCouleurs(f());
    const QColor rempli = platform::ToQColor(f().look.couleurs.clBoutonDown);
    const QImage image = barre->grab().toImage();
    // The text lies in the middle of the bar, over the filled part's most frequent colour (the
    // style may shade it): the text's most contrasting pixel there.
    std::map<QRgb, int> nombres;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
      for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) ++nombres[image.pixel(x, y)];
    const QColor fond = QColor::fromRgb(
        std::max_element(nombres.begin(), nombres.end(), [](auto a, auto b) { return a.second < b.second; })->first);
    ASSERT_LT(Contraste(fond, rempli), 1.3) << "the filled part is not in the set's pressed colour";
    double meilleur = 1.0;
    for (const auto& [p, n] : nombres) meilleur = std::max(meilleur, Contraste(QColor::fromRgb(p), fond));
    EXPECT_GE(meilleur, 3.0);
  }
  f().look.couleurs.prepareJeuCl(ancienJeu);
  RePrepareCouleurs(f());
}

TEST(Apparition, WaitsWhileAFadeRunsAndNotWhenFadesAreOff) {
  testing_support::FakeTimeGuard temps;
  TEtatProgramme& p = Programme();
  const TEtatProgramme avant = p;
  p.EffetsFenetres = true;
  p.SensFondu = 1;
  int sommeils = 0;
  temps.clock.onSleep([&](std::int64_t) {
    if (++sommeils == 3) p.SensFondu = 0;  // the fade timer ends the fade
  });
  apparition();
  EXPECT_EQ(sommeils, 3);
  EXPECT_EQ(temps.clock.sleptMs(), 60);
  EXPECT_GE(temps.clock.pumpCalls(), 3);
  p.EffetsFenetres = false;
  p.SensFondu = 1;
  apparition();
  EXPECT_EQ(sommeils, 3);
  p.EffetsFenetres = avant.EffetsFenetres;
  p.SensFondu = avant.SensFondu;
}

}  // namespace
