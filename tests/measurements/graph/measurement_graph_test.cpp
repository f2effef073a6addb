// The graph area's zoom, scroll bars, wheel and re-layout, and the drawing of the graph and its
// cursors, on a real graph screen and record.
#include "measurements/graph/graph_area.h"
#include "measurements/graph/graph_drawing.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <string>

#include "scope/cursors/coordinate_transforms.h"
#include "tests/support/graph_area_base.h"
#include "tests/support/qt_test_app.h"

namespace {

// Counts what the area asks of the window.
struct HoteEnregistreur : testing_support::HoteZoneGrapheVide {
  // Keeps only the last option received; the scroll handler's test reads it back as 1.
  void MAJCurseursExp(int option) override {
    ++curseurs;
    derniereOption = option;
  }
  // Each redraw request adds one, so tests compare the count before and after an action rather
  // than its absolute value.
  void Dessine() override { ++dessins; }
  int curseurs = 0, derniereOption = 0, dessins = 0;
};

// A measurement-window graph of 800 x 600 pixels over a two-channel sweep record and a spectrum.
class ZoneGrapheTest : public testing::Test {
 protected:
  // Can be called again in one test to switch modes on the same objects. The sub-mode has to be in
  // place before the layout runs, because the layout depends on it: a sweep in sub-mode 0 gets a
  // 40-pixel band that sub-mode 1 does not.
  void Prepare(int modeGeneral, int sousMode = 1) {
    dm.modeGeneral = modeGeneral;
    dm.VM.resize(2);
    dm.nbVM = 2;
    dm.VM[0].sensVM = 0.5f;
    dm.VM[0].posVertVM = 0.5f;
    dm.VM[1].sensVM = 2.0f;
    dm.VM[1].posVertVM = -1.0f;
    dm.voieQuadrilleeBal = 0;
    dm.voieQuadrilleeXY = 0;
    dm.VoieAbsDo = 1;
    dm.balayageDo = 1e-3;
    dm.VMS.resize(1);
    dm.VMS[0].sensVMS = 0.2f;
    dm.FreqParDivSPEC_LIN_Do = 100;
    dm.spectreDispoDo = modeGeneral == mgSpectre;
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.setModeGeneralE(modeGeneral);
    // The two scroll bar panels are added to the size passed in, so that 800 x 600 is what remains
    // for the graph once they are taken off.
    zone.modeExpGeneral = sousMode;
    zone.redimensionnementEcran(QSize(800 + TZoneGraphe::kLargeurPanelSBV, 600 + TZoneGraphe::kHauteurPanelSBH));
  }

  TEcranOscillo ecran;
  TDonnees dm;
  HoteEnregistreur hote;
  // Built from the three members above, so it has to stay declared after them: members are
  // constructed in declaration order and destroyed in reverse.
  TZoneGraphe zone{ecran, dm, hote};
};

TEST_F(ZoneGrapheTest, ZoomHundredPutsOriginsAtTheAreaWhateverTheBars) {
  Prepare(mgBalayage);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 300);
  zone.DeplaceBarre(TSourceDefilement::Horizontale, 730);
  zone.DeplaceBarre(TSourceDefilement::Verticale, -400);
  // Makes sure the bars really moved the origin at 300 %; without this, the checks after the
  // return to 100 % could pass with nothing having been reset.
  ASSERT_NE(ecran.xOriO, ecran.mGauO);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 100);
  EXPECT_EQ(ecran.xOriO, ecran.mGauO);
  EXPECT_EQ(ecran.yOriO, ecran.mSupO + ecran.hauGO / 2);
  EXPECT_EQ(zone.SBHor.Position, 0);
  EXPECT_EQ(zone.SBVert.Position, 0);
  EXPECT_FALSE(zone.SBHor.Enabled);
  EXPECT_FALSE(zone.SBVert.Enabled);
}

TEST_F(ZoneGrapheTest, ButtonsStepTwentyBetweenTheLimits) {
  Prepare(mgBalayage);
  EXPECT_FALSE(zone.actionZoomHMoins);
  // Twenty presses lead from 100 to 500. The plus action goes off exactly on reaching 500, while
  // the minus action and the horizontal bar come on from the first step.
  for (int attendu = 120; attendu <= 500; attendu += 20) {
    zone.AZoomHPlusExecute(TZoneGraphe::AZoomHPlus);
    EXPECT_EQ(zone.TBZoomExp.Position, attendu);
    EXPECT_EQ(ecran.ZoomIndexO, attendu);
    EXPECT_FLOAT_EQ(ecran.zoomO, attendu / 100.0f);
    EXPECT_EQ(zone.actionZoomHPlus, attendu < 500);
    EXPECT_TRUE(zone.actionZoomHMoins);
    EXPECT_TRUE(zone.SBHor.Enabled);
  }
  EXPECT_EQ(zone.LZOOM, QStringLiteral("500 %"));
  // One press more at the upper limit must leave the index at 500 and not reach 520.
  zone.AZoomHPlusExecute(TZoneGraphe::AZoomHPlus);
  EXPECT_EQ(ecran.ZoomIndexO, 500);
  for (int attendu = 480; attendu >= 100; attendu -= 20) zone.AZoomHPlusExecute(TZoneGraphe::AZoomHMoins);
  EXPECT_EQ(ecran.ZoomIndexO, 100);
  EXPECT_FALSE(zone.actionZoomHMoins);
  EXPECT_EQ(zone.LZOOM, QStringLiteral("100 %"));
  // The vertical actions change nothing.
  zone.AZoomHPlusExecute(TZoneGraphe::AZoomVPlus);
  EXPECT_EQ(ecran.ZoomIndexO, 100);
}

TEST_F(ZoneGrapheTest, LargeChangeIsHalfTheBarOverTheZoom) {
  Prepare(mgBalayage);
  for (int index : {100, 200, 500, 300}) {
    zone.DeplaceBarre(TSourceDefilement::Zoom, index);
    // At 100, 200 and 500 % the result is exactly 500, 250 and 100; 300 % gives 166.67, rounded to
    // 167, so a truncating computation would fail there.
    const int attendu = static_cast<int>(std::nearbyint(1000.0 / (2.0 * index / 100.0)));
    EXPECT_EQ(zone.SBHor.LargeChange, attendu) << index;
    EXPECT_EQ(zone.SBVert.LargeChange, attendu) << index;
  }
}

// The zoomed drawing is larGO * z wide. Shifting its origin left by larGO * (z - 1) brings its
// right end onto the area's right end; at 350 % that is a shift of 2.5 widths.
TEST_F(ZoneGrapheTest, HorizontalBarAtItsEndShowsTheRightEnd) {
  Prepare(mgBalayage);
  for (int index : {200, 350, 500}) {
    zone.DeplaceBarre(TSourceDefilement::Zoom, index);
    zone.DeplaceBarre(TSourceDefilement::Horizontale, 1000);
    const double z = index / 100.0;
    EXPECT_EQ(ecran.xOriO, ecran.mGauO - static_cast<int>(ecran.larGO * (z - 1))) << index;
  }
}

TEST_F(ZoneGrapheTest, ScrollHandlerMovesCursorsAndRedrawsUnlessBlocked) {
  Prepare(mgBalayage);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 250);
  // Taken after the zoom, so that any redraw the zoom itself asks for is not counted against the
  // scroll.
  const int dessins = hote.dessins;
  zone.DeplaceBarre(TSourceDefilement::Verticale, 600);
  EXPECT_EQ(hote.dessins, dessins + 1);
  EXPECT_EQ(hote.derniereOption, 1);
  // Position 600 counts as 0.6 of the bar's half range: (1 - 2.5) * 0.6 + 1 = 0.1, so the origin
  // lies a tenth of the half height below the top. At position 0 the factor is 1, the middle of
  // the area.
  EXPECT_EQ(ecran.yOriO, ecran.mSupO + static_cast<int>(std::nearbyint(ecran.hauGO / 2.0 * ((1 - 2.5) * 0.6 + 1))));
  // With the flag set, a bar movement must neither shift the origin nor ask for a redraw.
  zone.bloqueSB = true;
  const int yOri = ecran.yOriO;
  zone.DeplaceBarre(TSourceDefilement::Verticale, -600);
  EXPECT_EQ(ecran.yOriO, yOri);
  EXPECT_EQ(hote.dessins, dessins + 1);
}

// One wheel notch keeps the point under the pointer in place, in the three modes that zoom
// about the pointer.
struct CasMolette {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores,
  // and must differ between cases.
  const char* nom;
  int mode;
};

class MoletteTest : public ZoneGrapheTest, public testing::WithParamInterface<CasMolette> {};

// Converts the pointer's pixel to physical values before the notch and converts those values back
// to pixels after it; the two pixels must agree.
TEST_P(MoletteTest, NotchKeepsThePointUnderThePointer) {
  Prepare(GetParam().mode);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 200);
  if (GetParam().mode == mgSpectre) {
    ASSERT_GT(ecran.ppdSPEC_HoriSPEC, 0);
  }
  // Off the middle in both directions, so a zoom about the area's centre would move this point and
  // be noticed.
  const QPoint p(ecran.mGauO + ecran.larGO * 2 / 5, ecran.posYO + ecran.mSupO + ecran.hauGO * 3 / 5);
  for (int delta : {120, -120, 240}) {
    const int avant = zone.TBZoomExp.Position;
    float x0 = 0, y0 = 0;
    // Index 1 matches the VoieAbsDo set by Prepare: in XY mode this channel gives x and channel 0
    // gives y.
    const TVoieMesuree& abscisse = dm.VM[1];
    switch (GetParam().mode) {
      case mgBalayage:
        x0 = trOsc(p.x(), ecran, dm);
        y0 = U1rOsc(p.y(), dm.VM[0], ecran);
        break;
      case mgXY:
        x0 = U1rOscXY(p.x(), abscisse, ecran);
        y0 = U1rOsc(p.y(), dm.VM[0], ecran);
        break;
      default:
        x0 = frSpecLIN(p.x(), ecran, dm);
        y0 = UrSpec(p.y(), ecran, dm.VMS[0], dm);
    }
    zone.FormMouseWheel(delta, p, true);
    // A delta of 120 is worth 6 points of zoom, so the three turns go from 200 to 206, back to
    // 200, then to 212.
    EXPECT_EQ(zone.TBZoomExp.Position, avant + delta / 20);
    EXPECT_EQ(ecran.ZoomIndexO, avant + delta / 20);
    int xe = 0, ye = 0;
    switch (GetParam().mode) {
      case mgBalayage:
        xe = xeOsc(x0, ecran, dm);
        ye = yeOsc(y0, dm.VM[0], ecran);
        break;
      case mgXY:
        xe = xeOscXY(x0, abscisse, ecran);
        ye = yeOsc(y0, dm.VM[0], ecran);
        break;
      default:
        xe = xeSpecLIN(x0, ecran, dm);
        ye = yeSpec(y0, ecran, dm.VMS[0], dm);
    }
    // One pixel of tolerance, since origins and positions are whole pixels and the round trip
    // rounds.
    EXPECT_NEAR(xe, p.x(), 1) << delta;
    EXPECT_NEAR(ye, p.y(), 1) << delta;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, MoletteTest,
                         testing::Values(CasMolette{"sweep", mgBalayage}, CasMolette{"xy", mgXY},
                                         CasMolette{"spectrum", mgSpectre}),
                         [](const testing::TestParamInfo<CasMolette>& info) { return std::string(info.param.nom); });

TEST_F(ZoneGrapheTest, WheelIgnoredOutsideItsModesAndControls) {
  struct Cas {
    const char* nom;
    int mode, sousMode;
    bool surImage;
  };
  // The first four cases have the pointer over the image but a mode or sub-mode that refuses the
  // wheel. The last uses sweep in sub-mode 1, where the wheel works, and differs only in the
  // pointer being over another control.
  const Cas cas[] = {{"bode", mgBode, 0, true},       {"impedance", mgZ, 1, true},
                     {"image_saving", mgBalayage, 2, true}, {"printing", mgXY, 3, true},
                     {"other_control", mgBalayage, 1, false}};
  for (const Cas& c : cas) {
    Prepare(c.mode, c.sousMode);
    // Read after each Prepare, so that whatever the new layout changes is not mistaken for an
    // effect of the wheel.
    const int dessins = hote.dessins, index = ecran.ZoomIndexO, piste = zone.TBZoomExp.Position;
    // The middle of the area, so the pointer's place cannot be the reason the wheel is ignored.
    zone.FormMouseWheel(120, QPoint(ecran.mGauO + ecran.larGO / 2, ecran.mSupO + ecran.hauGO / 2), c.surImage);
    EXPECT_EQ(ecran.ZoomIndexO, index) << c.nom;
    EXPECT_EQ(zone.TBZoomExp.Position, piste) << c.nom;
    EXPECT_EQ(hote.dessins, dessins) << c.nom;
  }
}

TEST_F(ZoneGrapheTest, WheelOutsideTheCurvesKeepsTrackBarAndZoomInStep) {
  Prepare(mgBalayage);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 240);
  const int xOri = ecran.xOriO;
  // Three pixels left of the curves: the mode accepts the wheel but the place does not, and the
  // track bar must not advance alone to 246.
  zone.FormMouseWheel(120, QPoint(ecran.mGauO - 3, ecran.mSupO + 10), true);
  EXPECT_EQ(zone.TBZoomExp.Position, 240);
  EXPECT_EQ(ecran.ZoomIndexO, 240);
  EXPECT_EQ(ecran.xOriO, xOri);
  EXPECT_EQ(zone.LZOOM, QStringLiteral("240 %"));
  // A flag left set here would make later bar movements do nothing.
  EXPECT_FALSE(zone.bloqueSB);
}

TEST_F(ZoneGrapheTest, BodeZoomKeepsTheRelativeCentre) {
  dm.BodeDispoDo = true;
  Prepare(mgBode, 0);
  // Insets the diagram in the graph's frame: 30 pixels on the left and 40 - 30 = 10 on the right,
  // 20 at the top and 30 - 20 = 10 at the bottom.
  ecran.mGauBodeZ = 30;
  ecran.larGBodeZ = ecran.larGO - 40;
  ecran.mSupBodeZ = 20;
  ecran.hauGBodeZ = ecran.hauGO - 30;
  // Going to 100 % puts the centre back to the middle, so the centre under test has to be written
  // after this call.
  zone.OscilloSetZoom(100, 0);
  EXPECT_FLOAT_EQ(zone.prXCentreBode, 0.5f);
  EXPECT_FLOAT_EQ(zone.prYCentreBode, 0.5f);
  zone.prXCentreBode = 0.3f;
  zone.prYCentreBode = 0.65f;
  for (int index : {180, 260, 420}) {
    zone.OscilloSetZoom(index, 0);
    const double z = index / 100.0;
    // The centre must come through each zoom unchanged; recomputing it from rounded origins would
    // let it drift from one step to the next.
    EXPECT_FLOAT_EQ(zone.prXCentreBode, 0.3f);
    EXPECT_FLOAT_EQ(zone.prYCentreBode, 0.65f);
    // The area's point at the relative centre is drawn at the middle of the area's frame.
    EXPECT_NEAR(ecran.xOriBodeZ + zone.prXCentreBode * ecran.larGBodeZ * z,
                ecran.posXO + ecran.mGauO + ecran.mGauBodeZ + ecran.larGBodeZ / 2.0, 1);
    EXPECT_TRUE(zone.SBHor.Enabled);
    EXPECT_GE(zone.SBHor.Position, 0);
    EXPECT_LE(zone.SBHor.Position, 1000);
    EXPECT_GE(zone.SBVert.Position, -1000);
    EXPECT_LE(zone.SBVert.Position, 1000);
  }
  // A centre near the area's right and top ends: the diagram's origins go beyond what the
  // bars can show, and the bars stop at their ends.
  zone.prXCentreBode = 0.97f;
  zone.prYCentreBode = 0.02f;
  // Horizontally the origin falls at 0.5 - 0.97 * 4.2 = -3.574 widths from the area's left,
  // whereas the right ends already meet at 1 - 4.2 = -3.2 widths. The bar therefore stops at 1000.
  zone.OscilloSetZoom(420, 0);
  EXPECT_EQ(zone.SBHor.Position, 1000);
  EXPECT_EQ(zone.SBVert.Position, -1000);
}

TEST_F(ZoneGrapheTest, RelayoutKeepsZoomScrollAndRelativeCursors) {
  Prepare(mgBalayage);
  // The relative cursor positions are set before the zoom and the new size, and both must leave
  // them valid.
  zone.prCVMin = 0.25f;
  zone.prCVMax = 0.75f;
  zone.DeplaceBarre(TSourceDefilement::Zoom, 300);
  zone.DeplaceBarre(TSourceDefilement::Horizontale, 500);
  zone.redimensionnementEcran(QSize(640 + TZoneGraphe::kLargeurPanelSBV, 480 + TZoneGraphe::kHauteurPanelSBH));
  EXPECT_EQ(ecran.ZoomIndexO, 300);
  // At 300 % the bar's 1000 positions cover 2 * larGO whole pixels, so a position found again from
  // the origin may be slightly off.
  EXPECT_NEAR(zone.SBHor.Position, 500, 2);
  // The fraction applies to the whole zoomed width, three times larGO, and not to the visible
  // part.
  EXPECT_FLOAT_EQ(zone.xCurVMinExp, ecran.xOriO + 0.25f * ecran.larGO * 3);
  EXPECT_FLOAT_EQ(zone.xCurVMaxExp, ecran.xOriO + 0.75f * ecran.larGO * 3);
  EXPECT_LE(ecran.larGO + ecran.mGauO, 640);
}

TEST_F(ZoneGrapheTest, SweepInTableModeLeavesABandForTheTimeLabels) {
  Prepare(mgBalayage, 0);
  EXPECT_EQ(ecran.posYO, 40);
  EXPECT_EQ(ecran.hauTO, 600 - 40);
  // The same screen is laid out again: the band must go away with the mode, then with the
  // sub-mode, and not linger from the previous layout.
  Prepare(mgXY, 0);
  EXPECT_EQ(ecran.posYO, 0);
  Prepare(mgBalayage, 1);
  EXPECT_EQ(ecran.posYO, 0);
}

TEST(BandeZoom, ZoomControlsFlushRightAndBarTakesTheRest) {
  for (int largeur : {900, 400, 215, 120}) {
    const TBandeZoom b = DispositionBandeZoom(largeur);
    // Written as left plus width because QRect::right() is one less than that sum.
    EXPECT_EQ(b.BitBtnZoomHplus.left() + b.BitBtnZoomHplus.width(), largeur);
    EXPECT_EQ(b.TBZoomExp.width(), 153);
    EXPECT_EQ(b.TBZoomExp.left(), b.BitBtnZoomHplus.left() - 153 - 3);
    EXPECT_EQ(b.BitBtnZoomHMoins.left(), b.TBZoomExp.left() - 15 - 3);
    // The strip is laid out from right to left: plus button, track bar, minus button, label, each
    // placed from its right neighbour. The scroll bar gets what is left, with 3 pixels free on
    // either side.
    EXPECT_EQ(b.LZOOM.left(), b.BitBtnZoomHMoins.left() - 29 - 5);
    EXPECT_EQ(b.SBHor.left(), 3);
    EXPECT_EQ(b.SBHor.width(), b.LZOOM.left() - 6);
    EXPECT_EQ(b.BitBtnZoomHMoins.size(), QSize(15, 15));
  }
  // The label starts at 7 less the plus button's width, which leaves the bar 1 less that width.
  // The result is not clamped, so a narrow strip can give a negative width.
  EXPECT_LE(DispositionBandeZoom(215).SBHor.width(), 0);
}

// ---- Drawing ------------------------------------------------------------------------------------

TEST(EtiquettesTemps, CoincidentCursorsPutTheirLabelsFivePixelsApart) {
  TEcranOscillo e;
  e.mGauO = 10;
  e.larGO = 500;
  e.eBordO = 5;
  const int w0 = 30, wF = 80;
  for (int x : {260, 200, 330}) {
    const TEtiquettesT r = PlaceEtiquettesT(x, x, w0, wF, e);
    // For x = 260 the start label covers 225 to 255 and the end label begins at 265, ten pixels
    // apart in all.
    EXPECT_EQ(r.xst0Osc + w0, x - 5) << x;
    EXPECT_EQ(r.xstFOsc, x + 5) << x;
  }
}

TEST(EtiquettesTemps, EndLabelStopsAtTheFrameAndStartKeepsTenPixels) {
  TEcranOscillo e;
  e.mGauO = 10;
  e.larGO = 500;
  e.eBordO = 5;
  // The last position allowed is 10 + 500 + 5 - 1 = 514, so an 80-pixel end label starts at 434 at
  // the latest.
  const int w0 = 30, wF = 80, bord = e.mGauO + e.larGO + e.eBordO - 1;
  for (auto [x0, xF] : {std::pair{100, 505}, {505, 505}, {470, 510}}) {
    const TEtiquettesT r = PlaceEtiquettesT(x0, xF, w0, wF, e);
    EXPECT_EQ(r.xstFOsc + wF, bord) << x0 << "," << xF;
    // When the end label is pushed back to 434, the start label has to end at 424 or before, even
    // if its own cursor is further right.
    EXPECT_GE(r.xstFOsc - (r.xst0Osc + w0), 10) << x0 << "," << xF;
  }
}

// The measures sub-mode's graph of 400 x 300 pixels on a white image.
class DessinGrapheTest : public ZoneGrapheTest {
 protected:
  void PrepareDessin(int sousMode) {
    // Comes first because Qt needs its application object before any text can be painted.
    testing_support::qtApp();
    Prepare(mgBalayage, sousMode);
    dm.dtDo = 1e-5;
    image = QImage(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The cursors' ends are copied from the laid-out screen, so these lines must follow Prepare
    // and would be stale after another layout.
    dessin.yCurVHauExp = ecran.mSupO;
    dessin.yCurVbasExp = ecran.mSupO + ecran.hauGO;
    dessin.xCurHGauExp = ecran.mGauO;
    dessin.xCurHDroExp = ecran.mGauO + ecran.larGO;
  }
  // A TColor holds red in its low byte and blue in the third, the reverse of QRgb: 0x0000FF is
  // pure red.
  static QRgb Rgb(platform::TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  QImage image;
  TDessinGraphe dessin{ecran, dm, zone};
};

TEST_F(DessinGrapheTest, OutOfRangeCursorIsAnEdgeArrowWithoutLine) {
  PrepareDessin(1);
  zone.xCurVMinExp = ecran.mGauO - 20.0f;
  // The fraction must not shift the line, which is expected in column 200.
  zone.xCurVMaxExp = ecran.mGauO + 200.4f;
  zone.yCurHMaxExp = ecran.mSupO - 30.0f;  // above: an arrow on the left
  zone.yCurHMinExp = ecran.mSupO + 100.0f;
  {
    // The inner block ends the canvas's life before the pixels are read.
    platform::TCanvas canvas(&image);
    dessin.DessineCurseursMesureVert(canvas);
  }
  const int T = dessin.yCurVHauExp, g = dessin.xCurHGauExp, xr = ecran.mGauO + 200;
  int pale = 0, ombre = 0, horsMarqueurs = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) & 0xFFFFFF;
      // The arrow's box is at the top left, just inside the graph; any pale pixel outside it and
      // outside the other cursor's band counts as a line that should not be there.
      const bool dansFleche = x >= g + 2 && x <= g + 7 && y >= T && y <= T + 6;
      const bool dansLigne = x >= xr - 4 && x <= xr + 4;
      if (p == (Rgb(kVertPaleMesures) & 0xFFFFFF)) {
        ++pale;
        if (!dansFleche && !dansLigne) ++horsMarqueurs;
      }
      if (p == (Rgb(kOmbreCurseurs) & 0xFFFFFF)) {
        ++ombre;
        // The shadow is a single column right of the visible line, which also shows that the
        // cursor out of range casts none.
        EXPECT_EQ(x, xr + 1);
      }
    }
  EXPECT_GT(pale, 0);
  EXPECT_GT(ombre, 0);
  EXPECT_EQ(horsMarqueurs, 0);
  // The arrow of the cursor out of range is drawn, filled.
  EXPECT_EQ(image.pixel(g + 6, T + 3) & 0xFFFFFF, Rgb(kVertPaleMesures) & 0xFFFFFF);

  // Horizontal cursors: the one above the graph is an arrow at the left, at the top.
  QImage vide(800, 600, QImage::Format_RGB32);
  vide.fill(Qt::white);
  {
    platform::TCanvas canvas(&vide);
    // Drawn on a fresh image, so the vertical cursors' pixels do not mix with these.
    dessin.DessineCurseursMesureHor(canvas);
  }
  const int a = dessin.xCurHGauExp, yr = ecran.mSupO + 100;
  for (int y = 0; y < vide.height(); ++y)
    for (int x = 0; x < vide.width(); ++x) {
      if ((vide.pixel(x, y) & 0xFFFFFF) == (Rgb(kVertPaleMesures) & 0xFFFFFF)) {
        const bool fleche = x >= a && x <= a + 4 && y >= T + 1 && y <= T + 7;
        const bool ligne = y >= yr - 3 && y <= yr + 3;
        EXPECT_TRUE(fleche || ligne) << x << "," << y;
      }
    }
}

TEST_F(DessinGrapheTest, StartBelowOneSampleIntervalIsTimeZero) {
  PrepareDessin(0);
  zone.tFin = 8e-3;
  // Half of the 1e-5 sample interval, hence drawn at time zero; the 2e-3 used afterwards is 200
  // intervals and is kept as it is.
  zone.t0 = 5e-6f;
  dessin.OscilloDessine(image);
  EXPECT_EQ(zone.xeCurT0, xeOsc(0, ecran, dm));
  EXPECT_EQ(zone.xeCurTFin, xeOsc(8e-3f, ecran, dm));
  zone.t0 = 2e-3f;
  dessin.OscilloDessine(image);
  EXPECT_EQ(zone.xeCurT0, xeOsc(2e-3f, ecran, dm));
  // Shows that the two times fall in different columns, without which the checks above could not
  // tell them apart.
  EXPECT_NE(zone.xeCurT0, xeOsc(0, ecran, dm));
  // The start cursor's line in light green, its shadow beside it.
  int clair = 0, ombre = 0;
  // Sub-mode 0 shifts the sweep down by its label band, so posYO has to be added to reach the
  // curves in the image.
  for (int y = ecran.posYO + ecran.mSupO; y <= ecran.posYO + ecran.mSupO + ecran.hauGO; ++y) {
    clair += (image.pixel(zone.xeCurT0, y) & 0xFFFFFF) == (Rgb(kVertClairCurseurs) & 0xFFFFFF);
    ombre += (image.pixel(zone.xeCurT0 + 1, y) & 0xFFFFFF) == (Rgb(kOmbreCurseurs) & 0xFFFFFF);
  }
  EXPECT_GT(clair, 10);
  EXPECT_GT(ombre, 10);
}

TEST_F(DessinGrapheTest, CursorRedrawLeavesEverythingElseAsTheCopy) {
  PrepareDessin(1);
  zone.xCurVMinExp = ecran.mGauO + 100.0f;
  zone.xCurVMaxExp = ecran.mGauO + 300.0f;
  zone.yCurHMaxExp = ecran.mSupO + 50.0f;
  zone.yCurHMinExp = ecran.mSupO + 250.0f;
  // The full drawing fills bmEX, which the cursor redraw is then compared with, so it has to come
  // first.
  dessin.OscilloDessine(image);
  ASSERT_FALSE(dessin.bmEX.isNull());
  // The copy holds no cursor.
  for (int y = dessin.yCurVHauExp + 8; y < dessin.yCurVbasExp; ++y)
    EXPECT_NE(dessin.bmEX.pixel(ecran.mGauO + 101, y) & 0xFFFFFF, Rgb(kOmbreCurseurs) & 0xFFFFFF);
  // The cursors move; only their new places differ from the copy.
  zone.xCurVMinExp = ecran.mGauO + 150.0f;
  zone.xCurVMaxExp = ecran.mGauO + 400.0f;
  zone.yCurHMaxExp = ecran.mSupO + 80.0f;
  zone.yCurHMinExp = ecran.mSupO + 200.0f;
  dessin.OscilloDessineRCu(image);
  // The old places, 100 and 300 across and 50 and 250 down, are left out: a cursor not erased
  // there would differ from the copy and fail.
  const int xs[2] = {ecran.mGauO + 150, ecran.mGauO + 400}, ys[2] = {ecran.mSupO + 80, ecran.mSupO + 200};
  int differents = 0;
  for (int y = 0; y < dessin.bmEX.height(); ++y)
    for (int x = 0; x < dessin.bmEX.width(); ++x) {
      if (image.pixel(x, y) == dessin.bmEX.pixel(x, y)) continue;
      ++differents;
      bool curseur = false;
      for (int k = 0; k < 2; ++k) {
        // Four columns either side of a vertical cursor and three rows either side of a horizontal
        // one leave room for the line, its shadow and its end markers.
        curseur |= x >= xs[k] - 4 && x <= xs[k] + 4 && y >= dessin.yCurVHauExp && y <= dessin.yCurVbasExp;
        curseur |= y >= ys[k] - 3 && y <= ys[k] + 3 && x >= dessin.xCurHGauExp && x <= dessin.xCurHDroExp;
      }
      ASSERT_TRUE(curseur) << x << "," << y;
    }
  // Without this the test would also pass if the redraw drew no cursor at all.
  EXPECT_GT(differents, 0);
}

}  // namespace
