// The scope window's screen refresh, capture and read-only edits.
#include <gtest/gtest.h>

#include <QColor>

#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"
#include "scope/window/read_out_panel.h"

namespace {

using testing_support::FenetreOscilloTest;

class RafraichissementFenetre : public FenetreOscilloTest {
 protected:
  // A sweep record of one series, a ramp over the whole screen.
  static void Rampe(TFicheOscillo_QL7_001& f) {
    TDonnees& dm = f.DM1;
    dm.modeGeneral = mgBalayage;
    const int n = 200;
    // n points span n - 1 intervals: with 10 divisions at 1 ms, dtDo is 10 ms / 199, and the last
    // point falls exactly on the right edge.
    dm.dtDo = 1e-3 * f.EcranO->nbDivHO / (n - 1);
    dm.balayageDo = 1e-3;
    dm.decalBalDo = 1;
    dm.nbPtsDo = {n, n};
    dm.nbPtsTrame1 = {n, n};
    dm.dureeTotaleDo = dm.dtDo * (n - 1);
    dm.VM.resize(1);
    dm.nbVM = 1;
    // The argument is the last index, 199, which is also the last one the loop below writes.
    PrepareTrames(dm.VM[0], n - 1, n - 1);
    for (int i = 0; i < n; ++i) {
      // Runs from -3 at i = 0 to +3 at i = 199. The samples are written straight into the frame,
      // so the extremes have to be updated by hand for each one.
      const float v = -3.0f + 6.0f * static_cast<float>(i) / (n - 1);
      dm.VM[0].tvA[0][static_cast<std::size_t>(i)] = v;
      MAJExtremes(dm.VM[0], v);
    }
    // TColor keeps red in its low byte, whereas QRgb has it in bits 16 to 23; this is the pure red
    // that Rouges counts.
    dm.VM[0].clVMO = 0x000000FF;
    dm.VM[0].posVD = 0;
    dm.VD = {0};
    dm.nbVD = 1;
  }

  // The mask drops the alpha byte, and only exact red counts: a blended or dimmed pixel is left
  // out.
  static int Rouges(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    return n;
  }
};

TEST_F(RafraichissementFenetre, SweepRefreshShowsTheCurveInTheScreenImage) {
  barre.registre.modeGL = false;
  TFicheOscillo_QL7_001& f = Cree();
  ASSERT_NE(f.EcranO, nullptr);
  ASSERT_GT(f.EcranO->larTO, 10);
  Rampe(f);
  f.preparePDessinO();  // the channel configuration changed
  f.dessinNormalEcran(true);
  ASSERT_NE(f.rafraichissementO, nullptr);
  const QImage& ecran = f.iEcran->Picture;
  ASSERT_EQ(ecran.size(), QSize(f.EcranO->larTO, f.EcranO->hauTO));
  ecran.save(testing_support::CheminConstruction("/screenshots/scope_window_sweep.png"));
  // ecran refers to the live picture, so the curve has to be counted before the erase redraw
  // changes it.
  const int avecCourbe = Rouges(ecran);
  EXPECT_EQ(f.bmEcranX, f.rafraichissementO->ecranGDI.bmEcranX);
  EXPECT_EQ(Rouges(f.bmEcran0X), 0);  // the background layer has no curve

  // The erase redraw leaves the sweep curve out and keeps the channel's dashed zero line.
  f.dessinEffacementEcran();
  const int sansCourbe = Rouges(f.iEcran->Picture);
  EXPECT_GT(sansCourbe, 0);
  // The zero line has the curve's colour and is in both counts, so the difference leaves the
  // curve. A ramp across the whole width should add about a pixel a column; half the width leaves
  // room for overlaps.
  EXPECT_GT(avecCourbe - sansCourbe, f.EcranO->larGO / 2);

  // The capture keeps the screen shown, 24 bits a pixel.
  f.dessinNormalEcran(false);
  f.captureEcran();
  EXPECT_TRUE(f.rafraichissementO->ecranGDI.captureDispo);
  EXPECT_EQ(f.bmCapEcran.format(), QImage::Format_RGB888);
  // The two pictures have different pixel formats, so both are converted before they are compared.
  EXPECT_EQ(f.bmCapEcran.convertToFormat(QImage::Format_RGB32), f.iEcran->Picture.convertToFormat(QImage::Format_RGB32));

  // A capture that someone still holds keeps its screen when a new one is taken.
  QImage gardee = f.bmCapEcran;
  // gardee shares its pixels with the capture, while copy() makes premiere independent. Were the
  // next capture written into the shared pixels, gardee would change and premiere would not.
  const QImage premiere = gardee.copy();
  f.dessinEffacementEcran();
  f.captureEcran();
  EXPECT_EQ(gardee, premiere);
  EXPECT_EQ(f.bmCapEcran.convertToFormat(QImage::Format_RGB32), f.iEcran->Picture.convertToFormat(QImage::Format_RGB32));
  // A deep copy again: a plain assignment would count as another holder and keep the next capture
  // from reusing the picture.
  const QImage effacee = f.bmCapEcran.copy();
  EXPECT_NE(effacee, premiere);
  // Once nobody else holds it, the next capture is written in the same picture.
  gardee = QImage();
  const uchar* pixels = f.bmCapEcran.constBits();
  f.dessinNormalEcran(false);
  f.captureEcran();
  // The same address proves that the picture was reused; the checks that follow prove that its
  // content was renewed.
  EXPECT_EQ(f.bmCapEcran.constBits(), pixels);
  EXPECT_EQ(f.bmCapEcran.format(), QImage::Format_RGB888);
  EXPECT_EQ(f.bmCapEcran.convertToFormat(QImage::Format_RGB32), f.iEcran->Picture.convertToFormat(QImage::Format_RGB32));
  EXPECT_NE(f.bmCapEcran, effacee) << "the capture did not follow the screen";
}

// Counting hooks stand in for the OpenGL view. A normal redraw must call the frame hook once, an
// erase only the erase hook with the current mode, and neither may touch the GDI picture.
TEST_F(RafraichissementFenetre, OpenGLDisplayLeavesTheGDIScreenToTheOpenGLFrame) {
  barre.registre.modeGL = true;
  TFicheOscillo_QL7_001& f = Cree();
  Rampe(f);
  f.preparePDessinO();
  ASSERT_NE(f.rafraichissementO, nullptr);  // made with the window
  // QImage shares its data until one side is written, so this keeps the old screen even if the
  // window draws on its own picture later.
  const QImage avant = f.iEcran->Picture;
  int frames = 0;
  std::vector<int> effaces;
  f.rafraichissementO->ecranGDI.gl.dessineGL = [&] { ++frames; };
  f.rafraichissementO->ecranGDI.gl.EffaceEcranGL = [&](int mg1) { effaces.push_back(mg1); };
  f.dessinNormalEcran(true);
  f.dessinEffacementEcran();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(effaces, std::vector<int>{mgBalayage});
  EXPECT_EQ(f.iEcran->Picture, avant);

  // Without an OpenGL view to read the capture offers nothing.
  const QImage capture = f.bmCapEcran;
  f.captureEcran();
  EXPECT_FALSE(f.rafraichissementO->ecranGDI.captureDispo);
  EXPECT_EQ(f.bmCapEcran, capture);
}

// Both panels are hidden by hand first, so only the refresh can bring them back. isHidden reads
// the panel's own state, whereas isVisible would also depend on its parents being shown.
TEST_F(RafraichissementFenetre, CursorsShowBothReadOutPanels) {
  barre.registre.modeGL = false;
  TFicheOscillo_QL7_001& f = Cree();
  Rampe(f);
  ASSERT_NE(f.FichePanneauX, nullptr);
  ASSERT_NE(f.FichePanneauY, nullptr);
  f.FichePanneauX->hide();
  f.FichePanneauY->hide();
  f.curseursVisibles = false;
  f.dessinNormalEcran(false);
  EXPECT_TRUE(f.FichePanneauX->isHidden());
  EXPECT_TRUE(f.FichePanneauY->isHidden());
  f.curseursVisibles = true;
  f.dessinNormalEcran(false);
  EXPECT_FALSE(f.FichePanneauX->isHidden());
  EXPECT_FALSE(f.FichePanneauY->isHidden());
}

TEST_F(RafraichissementFenetre, TypedValueEditsFollowTheManualEntryOption) {
  // At creation, from the control bar's option.
  barre.registre.optionSaisieManuelle = false;
  TFicheOscillo_QL7_001& f = Cree();
  const std::vector<TEditPm*> edits{f.EditUSeuilDecl, f.EditPreTrig, f.EditBodeFreqMin, f.EditBodeFreqmax};
  for (TEditPm* e : edits) {
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isReadOnly());
  }
  EXPECT_FALSE(f.EditFe->isReadOnly());  // the other edits keep their state
  f.activationEdits(true);
  for (TEditPm* e : edits) EXPECT_FALSE(e->isReadOnly());
  f.activationEdits(false);
  for (TEditPm* e : edits) EXPECT_TRUE(e->isReadOnly());

  // The first window goes before the option changes, since the option is read at creation. From
  // here on f and the pointers in edits are dangling; only g may be used.
  fenetre.reset();
  barre.registre.optionSaisieManuelle = true;
  TFicheOscillo_QL7_001& g = Cree();
  for (TEditPm* e : {g.EditUSeuilDecl, g.EditPreTrig, g.EditBodeFreqMin, g.EditBodeFreqmax})
    EXPECT_FALSE(e->isReadOnly());
}

// The option alone does not choose OpenGL: while the dessineGL hook is empty, the refresh falls
// back to GDI. With the hook set, as in the OpenGL test above, the GDI picture stays untouched.
TEST_F(RafraichissementFenetre, OpenGLOptionWithoutAnOpenGLFrameDrawsWithGDI) {
  barre.registre.modeGL = true;
  TFicheOscillo_QL7_001& f = Cree();
  Rampe(f);
  f.preparePDessinO();
  ASSERT_NE(f.rafraichissementO, nullptr);
  ASSERT_FALSE(f.rafraichissementO->ecranGDI.gl.dessineGL);
  // Counted before the redraw, so that red already on the screen is not taken for the curve.
  const int avant = Rouges(f.iEcran->Picture);
  f.dessinNormalEcran(true);
  EXPECT_GT(Rouges(f.iEcran->Picture) - avant, f.EcranO->larGO / 2) << "the curve is drawn with GDI";
}

}  // namespace
