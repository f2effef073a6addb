// The scope window's layout, texts, faces and activation on a window over the simulated QL7.
#include <gtest/gtest.h>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "foundation/text_template.h"
#include "scope/display/window_texts.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"
#include "tests/support/layout_printers.h"

namespace {

using testing_support::FenetreOscilloTest;

// Tests of the scope window that start and end with the built-in texts. TextesUI is shared by the
// whole program and one test loads English into it, so the catalogue is set again before each test
// and after the base has torn down; otherwise the texts compared would depend on the order of the
// tests.
class LookOscillo : public FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    InitialiseTextesUI();
  }
  void TearDown() override {
    FenetreOscilloTest::TearDown();
    InitialiseTextesUI();
  }
  // Position relative to the parent widget, the same coordinates as the computed layout.
  static TPlace Geometrie(const QWidget* w) { return TPlace{w->x(), w->y(), w->width(), w->height()}; }
};

TEST_F(LookOscillo, WindowSizedFromScreenAndOptionAndControlsPlacedByTheLayout) {
  CreeQL7();
  TFicheOscillo_QL7_001& f = Cree();
  // 1920 x 1080, bar 60, title 26, option 100: 1872 x 1040.
  f.reglages.optionTailleOscilloscopeXX = 100;
  // The title height enters the sizing, so it is fixed before DimensionnementGeneral runs.
  f.PanelTitreOscilloX->resize(f.PanelTitreOscilloX->width(), 26);
  f.DimensionnementGeneral(true);
  EXPECT_EQ(f.size(), QSize(1872, 1040));
  // Both blocking flags must be down again once the sizing has returned.
  EXPECT_FALSE(f.bloqueResizeX);
  EXPECT_FALSE(f.bloqueChange);
  // Controls sit where the computed layout put them, in their parents' coordinates.
  EXPECT_EQ(Geometrie(f.SBBalayage), f.look.colonne.SBBalayage);
  EXPECT_EQ(Geometrie(f.SBBals1[8]), f.look.colonne.SBBals1[8]);
  EXPECT_EQ(Geometrie(f.SBVoiesActives[1]), f.look.voies[1].SBVoiesActives);
  EXPECT_EQ(Geometrie(f.TBPosition[0]), f.look.voies[0].TBPosition);
  // The Width field has to follow the real width of the widget after the layout has moved it.
  EXPECT_EQ(f.SBBalayage->Width, f.SBBalayage->width());
  // The column is t(195H) wide at the right, under the title panel.
  EXPECT_EQ(f.PanelMode->x(), f.width() - disposition::t(195 * f.coDimH) + disposition::t(2 * f.coDimH));
  // Option 0: 576 x 403 on any screen.
  f.reglages.optionTailleOscilloscopeXX = 0;
  f.DimensionnementGeneral(true);
  EXPECT_EQ(f.size(), QSize(576, 403));
  EXPECT_EQ(Geometrie(f.SBMemoriser), (TPlace{4, 10, 40, 11}));
  // The title word is centred by blanks.
  ASSERT_NE(f.look.titre, nullptr);
  // The blanks stand before the word, so the text is checked by its end and not as a whole.
  EXPECT_TRUE(f.look.titre->text().endsWith(TextesUI[38]));
  EXPECT_TRUE(f.look.titre->text().contains(QStringLiteral("Pelmorax ")));
}

TEST_F(LookOscillo, TimeBasesTheUnitServesAndSpectrumTags) {
  CreeQL7();
  TFicheOscillo_QL7_001& f = Cree();
  f.setModeGeneral(0, true);
  // The switch applies the time base, which has the unit work its sampling step out: the step
  // of the case is set after it.
  unite->tSkipAcq = 1e-6;
  MAJNbBalsActifs(f);
  // The active time bases are the first buttons of the row: 17 of them means indices 0 to 16
  // enabled and those from 17 on disabled.
  EXPECT_EQ(f.look.nbBalsActifs, 17);
  for (std::size_t j = 0; j < f.SBBals1.size(); ++j)
    EXPECT_EQ(f.SBBals1[j]->isEnabled(), j < 17) << j;
  f.setModeGeneral(2, true);
  f.TypeEchFreqSPEC = 0;
  f.DM1.freqEchDo = 10000;
  f.DM1.dureeSpecDo_ = 0.1f;
  f.DM1.idxEchtSpectreDo = 2;
  f.EcranO->nbDivSpec_h = 10;
  MAJActivationParMode(f);
  EXPECT_EQ(f.look.plageSpectre.m, 5);
  EXPECT_EQ(f.look.plageSpectre.q, 14);
  // The index was set to 2, below the lower end m = 5 of the range, and is brought up to that end.
  EXPECT_EQ(f.DM1.idxEchtSpectreDo, 5);
  EXPECT_TRUE(f.SBEchFreqSpecLin[3]->isEnabled());
  EXPECT_FALSE(f.SBEchFreqSpecLin[4]->isEnabled());
  EXPECT_EQ(f.SBEchFreqSpecLin[3]->Tag, 202010403);
  // isVisibleTo asks whether the panel would show if the window were shown, so the test does not
  // depend on the window being on screen.
  EXPECT_TRUE(f.PanelSpectre_->isVisibleTo(&f));
  EXPECT_FALSE(f.PanelTemps_->isVisibleTo(&f));
}

TEST_F(LookOscillo, StartButtonCaptionsAndFonts) {
  TFicheOscillo_QL7_001& f = Cree();
  // Heights 17 and 9 make the font of SBMonocoup the smaller of the two, which the picture check
  // further down relies on.
  f.SBModePermanent->Font.Height = -17;
  f.SBMonocoup->Font.Height = -9;
  PrepareCaptionDemarrer(f, 0, true);
  EXPECT_EQ(f.SBMonocoup->Caption, QStringLiteral("Monocoup"));
  PrepareCaptionDemarrer(f, 3, true);
  EXPECT_EQ(f.SBMonocoup->Caption, QStringLiteral("Déclencher"));
  EXPECT_TRUE(f.SBMonocoup->toolTip().contains(QStringLiteral("\r\n")));
  EXPECT_FALSE(f.SBMonocoup->toolTip().contains(u'%'));
  // A copy of the picture in mode 3, kept to compare with the one drawn in mode 4.
  const QImage declencher = f.SBMonocoup->Glyph;
  PrepareCaptionDemarrer(f, 4, false);
  EXPECT_EQ(f.SBMonocoup->Caption, QStringLiteral("Arrêter"));
  EXPECT_EQ(f.SBMonocoup->toolTip(), TexteAvecSauts(849));
  // "Arrêter" in the button's own, smaller font: a different picture.
  EXPECT_NE(f.SBMonocoup->Glyph, declencher);
  const QString avant = f.SBMonocoup->Caption;
  PrepareCaptionDemarrer(f, 7, true);  // any other mode changes nothing but the picture
  EXPECT_EQ(f.SBMonocoup->Caption, avant);
}

TEST_F(LookOscillo, CaptionsFromTheCatalogueAndEnglishChangesThem) {
  TFicheOscillo_QL7_001& f = Cree();
  MAJTextes(f);
  EXPECT_EQ(f.LModeX->text(), QStringLiteral("MODE"));
  EXPECT_EQ(f.LSynchro->text(), QStringLiteral("SYNCHRONISATION"));
  EXPECT_EQ(f.SBVoiesActives[0]->toolTip(), QStringLiteral("Appuyez pour activer la voie n° 0"));
  // The indices run the other way round: SBFiltre[2][1] carries the hint of HintFiltre(1, 2).
  EXPECT_EQ(f.SBFiltre[2][1]->toolTip(), HintFiltre(1, 2));
  // The hint of this one button depends on the general mode, text 678 in mode 3 and 116 in mode 0,
  // so MAJHints is called again after each switch.
  f.setModeGeneral(3, true);
  MAJHints(f);
  EXPECT_EQ(f.SBMonocoup->toolTip(), TexteAvecSauts(678));
  f.setModeGeneral(0, true);
  MAJHints(f);
  EXPECT_EQ(f.SBMonocoup->toolTip(), TexteAvecSauts(116));
  // Loading replaces the shared catalogue but not the captions already set, so MAJTextes has to
  // run again. If the file cannot be loaded the test stops, as the comparisons below would say
  // nothing about English.
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"),
                                testing_support::CheminConstruction("/bin/pelmorax")),
            LangueChargee);
  MAJTextes(f);
  // Compared with the catalogue, as this word may read the same in both languages; the next label
  // is the one that must differ from the French.
  EXPECT_EQ(f.LModeX->text(), TextesUI[257]);
  EXPECT_NE(f.LSynchro->text(), QStringLiteral("SYNCHRONISATION"));
  EXPECT_EQ(f.SBVoiesActives[0]->toolTip(), FormateTexte(TextesUI[44], {0}));
}

TEST_F(LookOscillo, LabelWeightFollowsTheColourSet) {
  TFicheOscillo_QL7_001& f = Cree();
  f.reglages.idxJeuCl = 0;
  StyleTousLabels(f);
  EXPECT_TRUE(f.LModeX->font().bold());
  // The colour set is read at the call, so the labels keep their weight until StyleTousLabels runs
  // again.
  f.reglages.idxJeuCl = 3;
  StyleTousLabels(f);
  EXPECT_FALSE(f.LModeX->font().bold());
}

TEST_F(LookOscillo, ResizeSpacesTheBoxesAtLeastTenPixelsApart) {
  TFicheOscillo_QL7_001& f = Cree();
  f.bloqueRedimX = false;
  const int w = f.gbVoies[0]->width();
  const int n = std::clamp(f.QL7->nbCanauxUt, 1, 4);
  // Leaves 5 pixels beside the boxes, too few for the gaps, so the minimum of ten applies. With
  // two boxes 100 wide the panel is 205 wide and the boxes stand at 10 and 120, even though the
  // second then passes the edge.
  f.PanelSensibilites->resize(n * w + 5, f.PanelSensibilites->height());
  redimensionnement(f);
  EXPECT_EQ(f.gbVoies[0]->x(), 10);
  if (n > 1) {
    EXPECT_EQ(f.gbVoies[1]->x(), 10 + w + 10);
  }
  // While the flag is up redimensionnement must not move the boxes, so the position 77 set by hand
  // stays.
  f.bloqueRedimX = true;
  f.gbVoies[0]->move(77, f.gbVoies[0]->y());
  redimensionnement(f);
  EXPECT_EQ(f.gbVoies[0]->x(), 77);
}

TEST_F(LookOscillo, TrackBarsPaintedInTheirPanelColourWithTheDisabledThumb) {
  TFicheOscillo_QL7_001& f = Cree();
  // Style 1 makes dessineTousSB install the paint hook on the track bar, and style 0 takes it away
  // again; a change of style has no effect here before that call.
  f.barre().registre.style = 1;
  f.dessineTousSB();
  TTrackBarWidget* tb = f.TBPretrig;
  ASSERT_TRUE(static_cast<bool>(tb->PaintHook));
  tb->setEnabled(true);
  // grab renders the widget into a picture in its current state, so the enabled state is set just
  // before each one.
  const QImage actif = tb->grab().toImage();
  tb->setEnabled(false);
  const QImage inactif = tb->grab().toImage();
  EXPECT_NE(actif, inactif);  // the thumb cell changes
  // The pixel lies in the corner, away from the thumb, and shows the background painted in the
  // colour of the panel.
  EXPECT_EQ(QColor(actif.pixel(1, 1)), platform::ToQColor(f.PanelDeclenchement->Color));
  // Style 0 keeps the platform's look.
  f.barre().registre.style = 0;
  f.dessineTousSB();
  EXPECT_FALSE(static_cast<bool>(tb->PaintHook));
}

}  // namespace
