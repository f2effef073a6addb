// The titles of the Bode and impedance panels at full size: in the window's narrow face they
// stay inside their panel; the ohm sign; the zoom's title, edit and buttons.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "platform/canvas/font_mapping.h"
#include "scope/acquisition/bode_frequency_zoom.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

class TitresBodeZ : public testing_support::FenetreOscilloTest {
 protected:
  void SetUp() override {
    FenetreOscilloTest::SetUp();
    InitialiseTextesUI();
  }
  // The window at full size on a 1920 x 1080 screen, in the given general mode.
  TFicheOscillo_QL7_001& PleineTaille(int mode) {
    barre.registre.modeGL = false;
    TFicheOscillo_QL7_001& f = Cree();
    f.lien.larScr = 1920;
    f.lien.hauScr = 1080;
    f.lien.RectWorkArea = QRect(0, 0, 1920, 1080);
    f.reglages.optionTailleOscilloscopeXX = 100;
    f.setModeGeneral(mode, true);
    f.DimensionnementGeneral(true);
    return f;
  }
};

TEST_F(TitresBodeZ, EveryTitleFitsInItsPanelAtFullSize) {
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    TFicheOscillo_QL7_001& f = PleineTaille(mode);
    ASSERT_GT(f.width(), 1800);
    const TLabelsBodeZ& l = f.labelsBodeZ;
    const QLabel* titres[] = {f.LFreqBode, f.LBodeEchelleFreq, f.LBodeEtendueFreq, f.LZoomFreq,
                              l.Lfg1, l.Lfg2, l.LBodeDiagrammeGain, l.LUnitePhase,
                              l.LNyquistPtCritique, l.LUe, l.LBodeAcqsPrecedentes, l.LZDiagrammeZ,
                              l.LZUnitePhase, l.LZNyquistOrtho, l.LZAcqsPrecedentes};
    for (const QLabel* t : titres) {
      if (!t->isVisibleTo(&f)) continue;
      SCOPED_TRACE(t->text().toStdString());
      // In the narrow face, and wide enough for its text.
      EXPECT_EQ(QFontInfo(t->font()).family(), platform::FaceFor(QStringLiteral("Arial Narrow")).family);
      EXPECT_GE(t->width(), QFontMetrics(t->font()).horizontalAdvance(t->text()));
      EXPECT_GE(t->x(), 0);
      EXPECT_LE(t->x() + t->width(), t->parentWidget()->width());
    }
    // The long clearing title would not fit in the wide face.
    const QLabel* longTitre = mode == 3 ? l.LBodeAcqsPrecedentes : l.LZAcqsPrecedentes;
    ASSERT_TRUE(longTitre->isVisibleTo(&f));
    QFont large = longTitre->font();
    large.setFamily(platform::FaceFor(QStringLiteral("Arial")).family);
    large.setStretch(QFont::Unstretched);
    EXPECT_GT(QFontMetrics(large).horizontalAdvance(longTitre->text()),
              longTitre->parentWidget()->width() - longTitre->x());
    fenetre.reset();
  }
}

TEST_F(TitresBodeZ, ZoomTitleEditAndButtonsInTheFrequencyPartAndTheOhmSign) {
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    TFicheOscillo_QL7_001& f = PleineTaille(mode);
    TEditPm* edit = f.labelsBodeZ.EditZoomFreq;
    ASSERT_NE(edit, nullptr);
    QWidget* panneau = mode == 3 ? static_cast<QWidget*>(f.PanelBode) : f.PanelZ;
    const TDispositionBodeZ& d = f.look.bodeZ;
    const auto place = [](const QWidget* w) { return TPlace{w->x(), w->y(), w->width(), w->height()}; };
    for (const auto& [w, p] : {std::pair<QWidget*, TPlace>{f.LZoomFreq, d.LZoomFreq},
                               {edit, d.EditZoomFreq},
                               {f.SBZoomFreqBodeZPlus, d.SBZoomFreqBodeZPlus},
                               {f.SBZoomFreqBodeZMoins, d.SBZoomFreqBodeZMoins}}) {
      EXPECT_EQ(w->parentWidget(), panneau);
      EXPECT_TRUE(w->isVisibleTo(&f));
      EXPECT_EQ(place(w), p);
    }
    // The title from the catalogue, the zoom in the edit, between the title and the buttons.
    EXPECT_EQ(f.LZoomFreq->text(), TextesUI[135]);
    EXPECT_EQ(edit->text(), TexteZoomFreqBodeZ(f.zoomEchFIBZ));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_LT(f.LZoomFreq->x() + f.LZoomFreq->width(), edit->x());
    EXPECT_LT(edit->x() + edit->width(), f.SBZoomFreqBodeZPlus->x());
    EXPECT_EQ(f.SBZoomFreqBodeZPlus->x() + f.SBZoomFreqBodeZPlus->width(),
              f.IPosFreqBode->x() + f.IPosFreqBode->width());
    EXPECT_LE(f.LZoomFreq->x() + f.LZoomFreq->width(), panneau->width());
    if (mode == 4) {
      // The resistance's unit: the symbol face's "W", the ohm sign, in a face that has it.
      EXPECT_EQ(f.LZResUnite->text(), platform::SymbolToUnicode(QStringLiteral("W")));
      EXPECT_EQ(f.LZResUnite->text(), QString(QChar(0x03A9)));
      EXPECT_TRUE(QFontMetrics(f.LZResUnite->font()).inFont(QChar(0x03A9)));
      EXPECT_EQ(f.LZResUnite->x(),
                f.EditZResA->x() + f.EditZResA->width() + disposition::t(2 * f.coDimH));
    }
    fenetre.reset();
  }
}

}  // namespace
