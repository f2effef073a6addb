// Legend rectangles on the page and its previews, and the confinement of the boxes.
#include "measurements/render/legend_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "tests/measurements/render/page_layout_fixture.h"

namespace {

// Checks where the placement code puts legend boxes, tip markers, their previews and their slots
// in the legend sprite, for screen images and printed pages. Tests fill in a legend's text size,
// anchor and tip, call an update for one series index, then read the rectangles written back into
// that legend. Confinement tests go one step further: they run the update first, then ask for the
// boxes to be pulled inside, and check the moved anchor. Later changes to the fixture's page, such
// as its reduction ratio, reach the placement object without rebuilding it.
std::array<int, 4> Bords(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

struct FixtureLegendes {
  TDonnees dm;
  TEcranOscillo ecranEnrI, ecranImpAp;
  TMiseEnPage page;
  // Declared last because it is built from the four members above, which must already exist.
  TPlacementLegendes placement{dm, ecranEnrI, ecranImpAp, page};

  explicit FixtureLegendes(int mode = 0, int n = 2) {
    dm.modeGeneral = mode;
    page_test::DimensionneSeries(dm, n);
    dm.nbVD = n;
    dm.nbCDS = n;
    ecranEnrI.dimensionnementOX(8, 10, 20.0f, 20.0f);
    // The second screen gets 40 where the first gets 20, so the two are not interchangeable.
    ecranImpAp.dimensionnementOX(8, 10, 40.0f, 40.0f);
    page.coRedEnrOsc = 1.0f;
    page.ep1X = 1;
    page.larEnrOsc = ecranEnrI.larTO;
    page.hauEnrOsc = ecranEnrI.hauTO + 30;
    // Edges are inclusive, hence the - 1; at ratio 1 the preview has the full size of the image,
    // shifted by (10, 20).
    page.rectDApercu = {10, 20, 10 + page.larEnrOsc - 1, 20 + page.hauEnrOsc - 1};
  }
  // Reaches channel legends only; the Bode and impedance test goes to its own series directly.
  TLegende& L(int i) { return dm.VM[static_cast<std::size_t>(i)].legende; }
};

TEST(BoiteLegende, WidthFromTextAndHeightFromLineAroundTheAnchor) {
  TLegende l;
  l.twLX = 4;
  l.thL = 3;
  l.xCeOsc = 100;
  l.yCeOsc = 50;
  const TRect etroite = BoiteLegende(l);
  // The width is text plus line height, 4 + 3 = 7, and its whole half, 3, goes on each side of
  // 100.
  EXPECT_EQ(etroite.Left, 97);
  EXPECT_EQ(etroite.Right, 103);
  l.twLX = 0;
  l.thL = 12;
  const TRect haute = BoiteLegende(l);
  // The box is not centred vertically on its anchor: with a line height of 12 it goes 7 above 50
  // and 12 below.
  EXPECT_EQ(haute.Top, 43);
  EXPECT_EQ(haute.Bottom, 62);
}

TEST(RectanglesLegendes, EachSeriesSpriteSlotStartsOnePixelAfterThePrevious) {
  FixtureLegendes f;
  for (int i = 0; i < 2; ++i) {
    f.L(i).twLX = 30 + 10 * i;
    f.L(i).thL = 10;
    f.L(i).xCeOsc = 60;
    f.L(i).yCeOsc = 40;
    f.placement.MAJRectLegEnr(i);
  }
  EXPECT_EQ(f.L(0).rectBMApLeg0.Left, 0);
  // A slot is placed from the right edge of the one before it, so series are refreshed in
  // ascending order.
  EXPECT_EQ(f.L(1).rectBMApLeg0.Left, f.L(0).rectBMApLeg0.Right + 1);
  EXPECT_EQ(f.L(1).rectBMApLeg0.Right - f.L(1).rectBMApLeg0.Left, f.L(1).rectBMEI.Right - f.L(1).rectBMEI.Left);
  // The image preview is offset by the preview's place; the print preview is not.
  EXPECT_EQ(f.L(1).rectBMAp0.Left, f.L(1).rectBMEI.Left + f.page.rectDApercu.Left);
  EXPECT_EQ(f.L(1).rectBMAp0.Top, f.L(1).rectBMEI.Top + f.page.rectDApercu.Top);
  f.placement.MAJRectLegImp(1);
  EXPECT_EQ(f.L(1).rectBMAp0.Left, f.L(1).rectBMEI.Left);
}

TEST(ApercuImage, PageAndGraphImageCoordinatesMapBothWays) {
  TMiseEnPage page;
  page.coRedEnrOsc = 2.0f;
  page.rectDApercu = {30, 40, 230, 140};
  // Halves go to even: 5 / 2 gives 2, 7 / 2 gives 4.
  for (const auto& [x, xApercu] : {std::pair{0, 30}, {5, 32}, {7, 34}, {100, 80}, {333, 196}}) {
    EXPECT_EQ(xBmEI_IGrEO(page, x), xApercu) << x;
    EXPECT_EQ(yBmEI_IGrEO(page, x), xApercu + 10) << x;
    // Only even positions survive the round trip at ratio 2, since an odd one loses its half to
    // rounding; hence 2 * x.
    EXPECT_EQ(xIGrE_BmEIO_(page, xBmEI_IGrEO(page, 2 * x)), 2 * x) << x;
    EXPECT_EQ(yIGrE_BmEIO_(page, x + 40), 2 * x) << x;
  }
  // A page not laid out yet (ratio 0) maps at full scale rather than off every integer.
  page.coRedEnrOsc = 0;
  EXPECT_EQ(xBmEI_IGrEO(page, 50), 80);
  EXPECT_EQ(yIGrE_BmEIO_(page, 50), 10);
}

TEST(RectanglesLegendes, TheImagePreviewBoxAndTipSquareGoThroughThePreviewMapping) {
  FixtureLegendes f;
  // A fractional ratio makes the edges round: a box 31 + 9 = 40 wide around 71 starts at 51, and
  // 51 / 2.5 = 20.4 gives 20, plus the offset 10 is 30.
  f.page.coRedEnrOsc = 2.5f;
  f.L(0).twLX = 31;
  f.L(0).thL = 9;
  f.L(0).xCeOsc = 71;
  f.L(0).yCeOsc = 47;
  f.L(0).xFeOsc = 33;
  f.L(0).yFeOsc = 19;
  f.placement.MAJRectLegEnr(0);
  const TLegende& l = f.L(0);
  EXPECT_EQ(l.rectBMAp0.Left, xBmEI_IGrEO(f.page, l.rectBMEI.Left));
  EXPECT_EQ(l.rectBMAp0.Top, yBmEI_IGrEO(f.page, l.rectBMEI.Top));
  EXPECT_EQ(Bords(l.rectBMApFle0),
            (std::array<int, 4>{xBmEI_IGrEO(f.page, l.rectBMEIFle.Left), yBmEI_IGrEO(f.page, l.rectBMEIFle.Top),
                                xBmEI_IGrEO(f.page, l.rectBMEIFle.Right), yBmEI_IGrEO(f.page, l.rectBMEIFle.Bottom)}));
}

struct CasMarqueur {
  const char* nom;
  float coRed;
  bool impression;
  int mx, my;  // reach of the marker from the tip, across and down
};

class MarqueurPointe : public testing::TestWithParam<CasMarqueur> {};

TEST_P(MarqueurPointe, ReachesFromTheTipByThicknessAndReduction) {
  const CasMarqueur& c = GetParam();
  FixtureLegendes f;
  f.page.coRedEnrOsc = c.coRed;
  f.L(0).xFeOsc = 70;
  f.L(0).yFeOsc = 45;
  if (c.impression)
    f.placement.MAJRectLegImp(0);
  else
    f.placement.MAJRectLegEnr(0);
  const TRect& r = f.L(0).rectBMEIFle;
  EXPECT_EQ(70 - r.Left, c.mx);
  EXPECT_EQ(r.Right - 70, c.mx);
  EXPECT_EQ(45 - r.Top, c.my);
  EXPECT_EQ(r.Bottom - 45, c.my);
  // Its preview: each edge reduced (and, on the image preview, offset).
  const int dx = c.impression ? 0 : f.page.rectDApercu.Left;
  // In the halved image case the left edge 70 - 5 = 65 gives 32.5, rounded to 32, then 42 with the
  // offset; the right edge 75 gives 37.5, rounded to 38, then 48.
  EXPECT_EQ(f.L(0).rectBMApFle0.Left, platform::Round32(r.Left / c.coRed) + dx);
  EXPECT_EQ(f.L(0).rectBMApFle0.Right, platform::Round32(r.Right / c.coRed) + dx);
}

INSTANTIATE_TEST_SUITE_P(Cas, MarqueurPointe,
                         testing::Values(CasMarqueur{"ImageNonReduite", 1.0f, false, 3, 3},
                                         CasMarqueur{"ImageReduiteDeMoitie", 2.0f, false, 5, 6},
                                         CasMarqueur{"PageReduiteDeMoitie", 2.0f, true, 6, 6}),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasConfinement {
  const char* nom;
  // The sign picks the edge measured from, so -3 means three pixels short of the image's width
  // whatever that width is.
  int xCe;        // relative to 0 (positive) or to the image's width (negative)
  int xAttendu;   // the same
};

class ConfinementImage : public testing::TestWithParam<CasConfinement> {};

TEST_P(ConfinementImage, ABoxFortyPixelsWideIsPulledInsideAndItsTimeStored) {
  const CasConfinement& c = GetParam();
  FixtureLegendes f(0, 1);
  const int lar = f.page.larEnrOsc;
  f.L(0).twLX = 30;
  f.L(0).thL = 10;
  f.L(0).xCeOsc = c.xCe >= 0 ? c.xCe : lar + c.xCe;
  f.L(0).yCeOsc = 60;
  f.L(0).xFeOsc = -50;  // a tip outside the screen stays where it is
  f.placement.MAJRectLegEnr(0);
  // Half of this width, 20, is the closest the anchor may come to either side: an anchor at 5
  // would put the left edge at -15, so it moves to 20.
  ASSERT_EQ(f.L(0).rectBMEI.Right - f.L(0).rectBMEI.Left, 40);
  f.placement.confinementLegendes(2);
  EXPECT_EQ(f.L(0).xCeOsc, c.xAttendu >= 0 ? c.xAttendu : lar + c.xAttendu);
  EXPECT_EQ(f.L(0).yCeOsc, 60);
  EXPECT_EQ(f.L(0).xFeOsc, -50);
  // The stored time and voltage must match the anchor after the move, so they are recomputed here
  // from the final pixel position.
  EXPECT_FLOAT_EQ(static_cast<float>(f.L(0).tCL), trOsc(static_cast<float>(f.L(0).xCeOsc), f.ecranEnrI, f.dm));
  EXPECT_FLOAT_EQ(f.L(0).UCL, U1rOsc(60.0f, f.dm.VM[0], f.ecranEnrI));
  // The rectangles follow the new place.
  EXPECT_EQ(f.L(0).rectBMEI.Left, f.L(0).xCeOsc - 20);
}

INSTANTIATE_TEST_SUITE_P(Cas, ConfinementImage,
                         testing::Values(CasConfinement{"AGauche", 5, 20}, CasConfinement{"ADroite", -3, -20},
                                         CasConfinement{"Dedans", 100, 100}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(ConfinementLegendes, OneXYChannelOrOneSpectrumChangesNothing) {
  for (int mode : {1, 2}) {
    FixtureLegendes f(mode, 1);
    // Far enough off the left edge that any confinement would move it; both series kinds are set
    // so that neither mode can touch one unnoticed.
    f.L(0).xCeOsc = -100;
    f.dm.VMS[0].legende.xCeOsc = -100;
    f.placement.confinementLegendes(2);
    EXPECT_EQ(f.L(0).xCeOsc, -100) << mode;
    EXPECT_EQ(f.dm.VMS[0].legende.xCeOsc, -100) << mode;
    // A right edge still at 0 shows that the rectangles were not refreshed either.
    EXPECT_EQ(f.dm.VMS[0].legende.rectBMEI.Right, 0) << mode;
  }
}

// On the printed page the boxes of a sweep are held inside the margins, and only when a channel
// is drawn.
TEST(ConfinementLegendes, PrintedSweepHoldsBoxesInsideTheMarginsWhenAChannelIsDrawn) {
  FixtureLegendes f(0, 1);
  f.page.larImpBmEIX = 1197;
  f.page.hauImpBmEIX = 1693;
  f.page.mGauImm = f.page.mDroImm = 4;
  f.page.mSupImm = f.page.mInfImm = 5;
  f.L(0).twLX = 30;
  f.L(0).thL = 10;
  f.L(0).xCeOsc = 2;
  f.L(0).yCeOsc = 3000;
  f.placement.MAJRectLegImp(0);
  // The box is already out of bounds here, so with no drawn channel the unchanged anchor proves
  // the call did nothing.
  f.dm.nbVD = 0;
  f.placement.confinementLegendes(3);
  EXPECT_EQ(f.L(0).xCeOsc, 2);
  f.dm.nbVD = 1;
  f.placement.confinementLegendes(3);
  const float a = f.page.a;
  // Half the box width, (30 + 10) / 2 = 20, plus the 4 mm left margin turned into pixels by a.
  EXPECT_EQ(f.L(0).xCeOsc, platform::Round32(20.0f + 4 * a));
  const float hh = 16 / 2.0f;
  // Starting from the page height, this takes off the 5 mm bottom margin, half of the 16-pixel
  // box, and 3 more pixels.
  EXPECT_EQ(f.L(0).yCeOsc, platform::Round32(1693 - 5 * a - hh - 2 * 1.0f - 1));
  // Another sub-mode: nothing.
  f.L(0).xCeOsc = 2;
  f.placement.confinementLegendes(1);
  EXPECT_EQ(f.L(0).xCeOsc, 2);
}

TEST(RectanglesLegendes, BodeAndImpedanceRefreshEveryDiagram) {
  for (int mode : {3, 4}) {
    FixtureLegendes f(mode, 2);
    // Generic because the Bode and impedance series are different containers; the mode decides
    // below which one is passed.
    auto refresh = [&](auto& series) {
      for (auto& l : series[1].legendes) {
        l.twLX = 20;
        l.thL = 10;
        l.xCeOsc = 50;
      }
      f.placement.MAJRectLegEnr(1);
      for (std::size_t d = 0; d < series[1].legendes.size(); ++d) {
        // The box is 20 + 10 = 30 wide, so its left edge is 50 - 15 = 35 in each diagram, from a
        // single call for the series.
        EXPECT_EQ(series[1].legendes[d].rectBMEI.Left, 35) << mode << " " << d;
        EXPECT_EQ(series[1].legendes[d].rectBMApLeg0.Left, series[0].legendes[d].rectBMApLeg0.Right + 1);
      }
    };
    if (mode == 3)
      refresh(f.dm.CMB);
    else
      refresh(f.dm.CMZ);
  }
}

TEST(RectanglesLegendes, AnIndexOutsideTheSeriesThrowsBeforeWriting) {
  FixtureLegendes f(0, 2);
  // Recognisable values in the last valid series, so an index clamped to the end instead of
  // refused would overwrite them and be noticed.
  f.L(1).rectBMEI = {1, 2, 3, 4};
  EXPECT_THROW(f.placement.MAJRectLegEnr(2), std::out_of_range);
  EXPECT_THROW(f.placement.MAJRectLegImp(-1), std::out_of_range);
  EXPECT_EQ(Bords(f.L(1).rectBMEI), (std::array<int, 4>{1, 2, 3, 4}));
}

}  // namespace
