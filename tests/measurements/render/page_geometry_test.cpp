// The layout of the saved image, with fixed text metrics.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "measurements/render/image_geometry.h"
#include "measurements/render/legend_layout.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "tests/measurements/render/page_layout_fixture.h"

namespace {

using page_test::Arrondi;

// Checks the sizes and positions that PrepareDessinBMEIEnrOsc computes for the saved image, its
// title, legends, sensitivity band and reduced preview. The fixture keeps one record, screen,
// option set and page, and Prepare runs the layout on them in place. State therefore carries over
// between calls: the ratio left in the page enters the next band height, and legend anchors in the
// record may be rewritten. Many tests lay out once to learn the sizes, change an input, then lay
// out again and read the result. The last test calls ZoneApercuLibre directly, without the
// fixture.
struct MiseEnPageImage {
  TDonnees dm;
  TEcranOscillo ecran;
  TOptionsImage options;
  page_test::MesuresFixes mesures;
  TMiseEnPage page;
  int fz = 15;

  // DimensionneSeries must run first, because the loop writes into both VM and CMB by index.
  // QString::arg replaces both %1 marks, so series 1 gets "V1/Voie 1".
  explicit MiseEnPageImage(int mode = 0, int series = 2) {
    dm.modeGeneral = mode;
    page_test::DimensionneSeries(dm, series);
    for (int i = 0; i < series; ++i) {
      dm.VM[static_cast<std::size_t>(i)].sEnteteVMX = QStringLiteral("V%1/Voie %1").arg(i);
      dm.CMB[static_cast<std::size_t>(i)].sEnteteCMB = QStringLiteral("G%1/Gain [%1]").arg(i);
    }
    ecran.nbDivVO = 8;
    ecran.nbDivHO = 10;
  }
  void Prepare(QSize graphe = QSize(4000, 4000)) {
    PrepareDessinBMEIEnrOsc(dm, ecran, options, fz, graphe, mesures, page);
  }
};

struct CasApercu {
  // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
  // digits or underscores.
  const char* nom;
  int retrait;  // graph width = image width - retrait
  bool reduit;
};

class ApercuImage : public testing::TestWithParam<CasApercu> {};

TEST_P(ApercuImage, UpToAThousandthLargerIsShownAtItsOwnSizeAndCentred) {
  const CasApercu& c = GetParam();
  MiseEnPageImage f;
  f.options.TBEnrEchelle = 200;
  f.Prepare();
  const int lar = f.page.larEnrOsc;
  // Above 1500 pixels, a graph one pixel narrower gives a ratio below about 1.0007, within the
  // thousandth. At 900 pixels the same step would give 1.0011 and the case would change sides.
  ASSERT_GT(lar, 1500);
  // Three times the image height leaves the width as the only limit on the preview.
  const QSize graphe(lar - c.retrait, 3 * f.page.hauEnrOsc);
  f.Prepare(graphe);
  // The height counts the previous preparation's ratio in its sensitivity band: read it now.
  const int hau = f.page.hauEnrOsc;
  if (!c.reduit) {
    EXPECT_EQ(f.page.coRedEnrOsc, 1.0f);
    EXPECT_EQ(f.page.larDApEnr, lar);
    // Integer division truncates toward zero: an image one pixel wider than the graph gives -1 / 2
    // = 0, so Left does not become negative.
    EXPECT_EQ(f.page.rectDApercu.Left, (graphe.width() - lar) / 2);
    EXPECT_EQ(f.page.rectDApercu.Top, (graphe.height() - hau) / 2);
    // Right is the last column inside the preview: 2000 columns from Left 0 end at 1999.
    EXPECT_EQ(f.page.rectDApercu.Right, f.page.rectDApercu.Left + lar - 1);
    EXPECT_EQ(f.page.bmApercuInterX, QSize(lar, hau));
  } else {
    EXPECT_FLOAT_EQ(f.page.coRedEnrOsc, static_cast<float>(static_cast<double>(lar) / graphe.width()));
    EXPECT_EQ(f.page.larDApEnr, graphe.width());
    EXPECT_EQ(f.page.hauDApEnr, Arrondi(static_cast<double>(graphe.width()) * hau / lar));
    // Once reduced, this bitmap takes the whole graph size, margins included, and not the size of
    // the preview.
    EXPECT_EQ(f.page.bmApercuInterX, graphe);
  }
}

// Four pixels exceed a thousandth only while the image is narrower than 4004 pixels, so a larger
// scale or more divisions in the fixture would need a larger step here.
INSTANTIATE_TEST_SUITE_P(Rapports, ApercuImage,
                         testing::Values(CasApercu{"Egal", 0, false}, CasApercu{"UnDixMillieme", 1, false},
                                         CasApercu{"DeuxMilliemes", 4, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(GeometrieImage, ATallerImageIsLimitedByTheGraphHeight) {
  MiseEnPageImage f;
  f.Prepare();
  const int lar = f.page.larEnrOsc;
  // Keeping the full width and halving the height makes the height the tighter limit, with a ratio
  // near 2.
  const QSize graphe(lar, f.page.hauEnrOsc / 2);
  f.Prepare(graphe);
  const int hau = f.page.hauEnrOsc;
  EXPECT_EQ(f.page.hauDApEnr, graphe.height());
  EXPECT_EQ(f.page.larDApEnr, Arrondi(static_cast<double>(graphe.height()) * lar / hau));
  EXPECT_EQ(f.page.rectDApercu.Left, (graphe.width() - f.page.larDApEnr) / 2);
}

struct CasPolice {
  const char* nom;
  int echelle, fz, attendue;
};

class PoliceImage : public testing::TestWithParam<CasPolice> {};

// The expected height is the absolute value of fz times the scale over 45, rounded: 13 at 90 gives
// 26, and 15 at 20 gives 6.67, hence 7.
TEST_P(PoliceImage, KeepsItsHeightAtFortyFivePixelsPerDivision) {
  const CasPolice& c = GetParam();
  MiseEnPageImage f;
  f.options.TBEnrEchelle = c.echelle;
  f.fz = c.fz;
  f.Prepare();
  EXPECT_EQ(f.page.hauteurPolice, c.attendue);
  // The layout must also set this height in the metrics object, so that texts are measured at the
  // size they are drawn.
  EXPECT_EQ(f.mesures.h, c.attendue);
}

INSTANTIATE_TEST_SUITE_P(Echelles, PoliceImage,
                         testing::Values(CasPolice{"QuaranteCinq", 45, 13, 13}, CasPolice{"QuatreVingtDix", 90, 13, 26},
                                         CasPolice{"Negative", 90, -13, 26}, CasPolice{"Vingt", 20, 15, Arrondi(20.0 / 3 * 15 / 15)}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(GeometrieImage, ThreeTickedItemsGiveTwoRowsAndCountThePreviousRatio) {
  MiseEnPageImage f(0, 3);
  // The first three pairs have both flags set and make up the count of 3; the last two have one
  // flag each and add nothing.
  f.options.CLBEnrSensBalX = {{true, true}, {true, true}, {true, true}, {false, true}, {true, false}};
  f.Prepare(QSize(300, 300));
  EXPECT_EQ(f.page.nbCoches, 3);
  const int th = f.mesures.h;
  // A fresh window counts the ratio as 0.
  EXPECT_EQ(f.page.hSensibs, 2 * Arrondi(th * 1.4) + 10 + 0 + 1);
  // Copied now because the next layout overwrites the ratio after using it. Above 1.5 it rounds to
  // at least 2, which cannot be mistaken for a ratio counted as 0 or 1.
  const float precedent = f.page.coRedEnrOsc;
  ASSERT_GT(precedent, 1.5f);
  f.Prepare(QSize(300, 300));
  EXPECT_EQ(f.page.hSensibs, 2 * Arrondi(th * 1.4) + 10 + Arrondi(precedent) + 1);
  // The bands stack as title, graph, then sensitivities, plus ep1X. With a text height of 15 and a
  // ratio counted as 0, two rows give 2 * 21 + 10 + 0 + 1 = 53.
  EXPECT_EQ(f.page.hauEnrOsc, f.page.hTitre + f.ecran.hauTO + f.page.hSensibs + f.page.ep1X);
  EXPECT_EQ(f.page.y0leg, f.page.hTitre + f.ecran.hauTO);
  // Nothing ticked: no band.
  f.options.CLBEnrSensBalX = {{true, false}};
  f.Prepare();
  EXPECT_EQ(f.page.hSensibs, 0);
}

TEST(GeometrieImage, AnEmptyOrHiddenTitleHasNoBand) {
  MiseEnPageImage f;
  f.options.EditEnrTitreX.clear();
  f.Prepare();
  EXPECT_EQ(f.page.hTitre, 0);
  // The graph starts where the title band ends, so without a title it moves up to row 0.
  EXPECT_EQ(f.ecran.posYO, 0);
  f.options.EditEnrTitreX = QStringLiteral("Essai");
  f.Prepare();
  EXPECT_EQ(f.page.hTitre, Arrondi(f.mesures.h * 1.4));
  EXPECT_EQ(f.ecran.posYO, f.page.hTitre);
  EXPECT_EQ(f.page.bmEITitre, QSize(f.page.larEnrOsc, f.page.hTitre));
}

struct CasCentrage {
  const char* nom;
  int mode;
  bool elargit;
};

class CentrageImage : public testing::TestWithParam<CasCentrage> {};

TEST_P(CentrageImage, CentringMarksWidenSweepAndXYOnly) {
  const CasCentrage& c = GetParam();
  MiseEnPageImage f(c.mode);
  f.options.CBEnrCentrage = true;
  f.options.RGEnrEpaisseur = 2;
  f.options.CLBEnrSensSpectreX = {{true, true}};
  f.Prepare();
  // Measured after the layout, which sets the font height in the metrics.
  const int wM = f.mesures.largeur(QStringLiteral("M")) * f.dm.maxEntetesX;
  EXPECT_EQ(f.page.lCentragesX, c.elargit ? 3 * 3 + wM : 0);
  EXPECT_EQ(f.page.larEnrOsc, f.ecran.larTO + f.page.lCentragesX);
  // In these modes the option alone fixes the width, and the ticked spectrum entry adds no band.
  if (c.mode >= 3) {
    EXPECT_EQ(f.page.larEnrOsc, f.options.TBTailleOscBode);
    EXPECT_EQ(f.page.hSensibs, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, CentrageImage,
                         testing::Values(CasCentrage{"Balayage", 0, true}, CasCentrage{"XY", 1, true},
                                         CasCentrage{"Spectre", 2, false}, CasCentrage{"Bode", 3, false},
                                         CasCentrage{"Impedance", 4, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The first layout sizes the box and the second one corrects its position, so the anchor has to be
// changed between the two.
TEST(LegendesImage, ABoxDraggedHalfOutsideIsPulledBackAndItsAnchorStored) {
  MiseEnPageImage f(0, 1);
  f.Prepare();
  TLegende& l = f.dm.VM[0].legende;
  const int demi = (l.rectBMEI.Right - l.rectBMEI.Left) / 2;
  ASSERT_GT(demi, 5);
  // Dragged so that the box's centre sits on the right edge.
  l.tCL = trOsc(static_cast<float>(f.page.larEnrOsc), f.ecran, f.dm);
  const double avant = l.tCL;
  f.Prepare();
  EXPECT_EQ(l.xCeOsc, f.page.larEnrOsc - demi);
  EXPECT_NE(l.tCL, avant);
  // The corrected anchor must convert back to the same pixel, or the stored position and the drawn
  // box would disagree.
  EXPECT_EQ(xeOsc(static_cast<float>(l.tCL), f.ecran, f.dm), l.xCeOsc);
  // The arrow tip is never moved.
  l.tFL = trOsc(-40.0f, f.ecran, f.dm);
  f.Prepare();
  EXPECT_EQ(l.xFeOsc, -40);
}

// A legend held against an edge after the font changed size: the box is pulled back by the half
// size of the box this layout makes, whether the label grew (the old size would let it stick out)
// or shrank (the old size would leave it short of the edge).
struct CasLegendeAuBord {
  const char* nom;
  int fzAvant, fzApres;
  bool bas;  // held against the bottom edge, else the right edge
};

class LegendeAuBord : public testing::TestWithParam<CasLegendeAuBord> {};

TEST_P(LegendeAuBord, IsPulledBackWithTheSizeOfItsNewBox) {
  const CasLegendeAuBord& c = GetParam();
  MiseEnPageImage f(0, 1);
  f.fz = c.fzAvant;
  f.Prepare();
  TLegende& l = f.dm.VM[0].legende;
  // Saved by value, since l refers to the live legend and the next layout replaces its rectangle.
  const int largeurAvant = l.rectBMEI.Right - l.rectBMEI.Left;
  // The box dragged far beyond the edge, then the font changed.
  if (c.bas) l.UCL = U1rOsc(3.0f * static_cast<float>(f.page.hauEnrOsc), f.dm.VM[0], f.ecran);
  else l.tCL = trOsc(3.0f * static_cast<float>(f.page.larEnrOsc), f.ecran, f.dm);
  f.fz = c.fzApres;
  f.Prepare();
  const int largeur = l.rectBMEI.Right - l.rectBMEI.Left;
  const int hauteur = l.rectBMEI.Bottom - l.rectBMEI.Top;
  // With equal sizes, a layout that used the old box would pass as well, and the test would prove
  // nothing.
  ASSERT_NE(largeur, largeurAvant) << "the font change did not change the box";
  if (c.bas) {
    // The bottom edge keeps a margin that grows with the preview ratio. At ratio 1 it is 3, so a
    // box 41 high in an image 400 high is centred at 400 - 20 - 3 = 377.
    const double e = 2.0 * f.page.coRedEnrOsc + 1;
    EXPECT_EQ(l.yCeOsc, Arrondi(f.page.hauEnrOsc - hauteur / 2 - e));
    EXPECT_EQ(yeOsc(l.UCL, f.dm.VM[0], f.ecran), l.yCeOsc);
  } else {
    EXPECT_EQ(l.xCeOsc, f.page.larEnrOsc - largeur / 2);
    EXPECT_LE(l.rectBMEI.Right, f.page.larEnrOsc);
    EXPECT_EQ(xeOsc(static_cast<float>(l.tCL), f.ecran, f.dm), l.xCeOsc);
  }
}

INSTANTIATE_TEST_SUITE_P(Polices, LegendeAuBord,
                         testing::Values(CasLegendeAuBord{"PlusGrandeADroite", 15, 45, false},
                                         CasLegendeAuBord{"PlusPetiteADroite", 45, 15, false},
                                         CasLegendeAuBord{"PlusGrandeEnBas", 15, 45, true},
                                         CasLegendeAuBord{"PlusPetiteEnBas", 45, 15, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(LegendesImage, ThreeBodeSeriesShareOneSpriteSlotPerDiagram) {
  MiseEnPageImage f(3, 3);
  f.Prepare(QSize(300, 300));
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& l = f.dm.CMB[i].legendes;
    // The four diagrams of a series start at the same column, so the sprite widens with the number
    // of series and not of diagrams.
    for (std::size_t d = 1; d < 4; ++d) {
      EXPECT_EQ(l[d].rectBMEILeg.Left, l[0].rectBMEILeg.Left) << i << " " << d;
      EXPECT_EQ(l[d].rectBMApLeg0.Left, l[0].rectBMApLeg0.Left) << i << " " << d;
    }
    // Right is inclusive: a slot ending at column 59 is followed by one starting at 60. The first
    // series has no predecessor, and i - 1 would wrap around.
    if (i > 0) EXPECT_EQ(l[0].rectBMEILeg.Left, f.dm.CMB[i - 1].legendes[0].rectBMEILeg.Right + 1);
  }
  // One column turns the inclusive Right into a width, and the other is an extra column after the
  // last slot.
  EXPECT_EQ(f.page.bmEILeg.width(), f.dm.CMB[2].legendes[3].rectBMEILeg.Right + 1 + 1);
}

struct CasSansSerie {
  const char* nom;
  int mode;
  int largeurSprite;
};

class SansSerie : public testing::TestWithParam<CasSansSerie> {};

// Without series the sprites stay one pixel high, but the image sprite is 1 wide in sweep and Bode
// and 0 in spectrum, while the preview's is 0 wide in all three.
TEST_P(SansSerie, SpritesOfOnePixel) {
  MiseEnPageImage f(GetParam().mode, 0);
  f.Prepare();
  EXPECT_EQ(f.page.bmEILeg, QSize(GetParam().largeurSprite, 1));
  EXPECT_EQ(f.page.bmApercuLeg0, QSize(0, 1));
}

INSTANTIATE_TEST_SUITE_P(Modes, SansSerie,
                         testing::Values(CasSansSerie{"Balayage", 0, 1}, CasSansSerie{"Spectre", 2, 0},
                                         CasSansSerie{"Bode", 3, 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A graph image without size, or a previous ratio that is not a number, gives no integer
// conversion of a non-finite value: the image is previewed at its own size.
TEST(GeometrieImage, NoGraphSizeOrANonFiniteRatioPreviewsAtOwnSize) {
  MiseEnPageImage f;
  // Set before the first layout because the band height reads the ratio of the previous one; the
  // NaN must count as 0 there.
  f.page.coRedEnrOsc = std::numeric_limits<float>::quiet_NaN();
  f.options.CLBEnrSensBalX = {{true, true}};
  f.Prepare(QSize(0, 0));
  EXPECT_EQ(f.page.coRedEnrOsc, 1.0f);
  EXPECT_EQ(f.page.larDApEnr, f.page.larEnrOsc);
  EXPECT_EQ(f.page.hSensibs, Arrondi(f.mesures.h * 1.4) + 10 + 0 + 1);
  for (const auto& v : f.dm.VM) EXPECT_GE(v.legende.rectBMEIFle.Right, v.legende.rectBMEIFle.Left);
}

// An 800 x 600 image previewed in a 800 x 700 graph image that a window partly covers: the band
// above the window or the one left of it, whichever holds the larger preview, unless neither
// holds it at half the scale of the whole graph image.
TEST(GeometrieImage, ThePreviewGoesIntoTheBandThatACoveringWindowLeaves) {
  struct Cas {
    const char* nom;
    QRect fenetre;
    QSize zone;
  };
  const QSize graphe(800, 700), image(800, 600);
  // The whole graph shows the image at scale 1, so a band needs at least 0.5. The band above gives
  // 400 / 600 = 0.67 and the left one 500 / 800 = 0.63, so both are taken. In the lower right case
  // the bands give only 200 / 600 = 0.33 and 300 / 800 = 0.38, so the whole graph is kept.
  const Cas cas[] = {
      {"beside the graph", {900, 0, 300, 700}, graphe},
      {"over the bottom", {-10, 400, 1000, 400}, {800, 400}},
      {"over the right side", {500, -20, 400, 800}, {500, 700}},
      {"over the lower right, both bands too small", {300, 200, 600, 600}, graphe},
      {"over the whole graph", {-5, -5, 900, 800}, graphe},
  };
  for (const Cas& c : cas) {
    const QSize z = ZoneApercuLibre(graphe, c.fenetre, image);
    EXPECT_EQ(z, c.zone) << c.nom << ": " << z.width() << "x" << z.height();
  }
}

}  // namespace
