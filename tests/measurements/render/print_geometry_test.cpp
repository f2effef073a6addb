// The layout of the printed page on an A4 printer, with fixed text metrics.
#include "measurements/render/print_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "measurements/files/measurement_file.h"
#include "measurements/render/legend_axes.h"
#include "platform/numerics.h"
#include "tests/measurements/render/page_layout_fixture.h"

namespace {

using page_test::Arrondi;

// A4 at 600 dpi: 210 x 297 mm, 4960 x 7015 pixels, 4.2 mm unprintable on each side.
TParametresImprimante A4() {
  TParametresImprimante p;
  p.impHORZSIZE = 210;
  p.impVERTSIZE = 297;
  p.impHORZRES = 4960;
  p.impVERTRES = 7015;
  p.impPixParMmH = static_cast<float>(4960.0L / 210.0L);
  p.impPixParMmV = static_cast<float>(7015.0L / 297.0L);
  p.impPHYSICALOFFSETX = Arrondi(4.2 * p.impPixParMmH);
  p.impPHYSICALOFFSETY = Arrondi(4.2 * p.impPixParMmV);
  return p;
}

struct PageImprimee {
  TDonnees dm;
  TEcranOscillo ecran, ecranOExp;
  TParametresImprimante imprimante = A4();
  TOptionsImage image;
  TOptionsImpression impression;
  page_test::MesuresFixes mesures;
  TMiseEnPage page;
  TEntreesImpression entrees{dm, ecran, ecranOExp, imprimante, image, impression, QStringLiteral("Voie 1"), 13,
                             QSize(620, 860), mesures, QLocale(QLocale::French)};

  explicit PageImprimee(int mode = 0) {
    dm.modeGeneral = mode;
    dm.VM.resize(1);
    dm.nbVM = 1;
    ecranOExp.nbDivVO = 8;
    ecranOExp.nbDivHO = 10;
  }
  void Prepare(bool bloque = false) { PrepareDessinBMEIImpOsc(entrees, page, bloque); }
  float avW() const { return static_cast<float>(page.larImpBmEIX - Arrondi((page.mGauImm + page.mDroImm) * page.a)); }
  float avH() const { return static_cast<float>(page.hauImpBmEIX - Arrondi((page.mSupImm + page.mInfImm) * page.a)); }
};

TEST(FeuilleImprimee, A4GivesItsPixelsInBothOrientationsAndWholeMillimetreMargins) {
  PageImprimee f;
  f.Prepare();
  EXPECT_EQ(f.page.larImpBmEIX, 1197);
  EXPECT_EQ(f.page.hauImpBmEIX, 1693);
  EXPECT_EQ(f.page.mGauImm, 4.0f);
  EXPECT_EQ(f.page.mSupImm, 4.0f);
  EXPECT_EQ(f.page.bmEI, QSize(1197, 1693));
  // The preview of the 620 × 860 graph: the sheet's shape, 20 pixels narrower or lower than the
  // graph, centred. Upright the height decides: 840 high, 840 × 210/297 = 594 wide.
  EXPECT_EQ(f.page.larP, 594);
  EXPECT_EQ(f.page.hauP, 840);
  EXPECT_EQ(f.page.rectDApercu.Left, 13);
  EXPECT_EQ(f.page.rectDApercu.Top, 10);
  f.impression.RBImpPaysage = true;
  f.impression.RBImpPortrait = false;
  f.Prepare();
  EXPECT_TRUE(f.page.paysage);
  EXPECT_EQ(f.page.larImpBmEIX, 1693);
  EXPECT_EQ(f.page.hauImpBmEIX, 1197);
  EXPECT_EQ(f.page.hMargeX, 11);
  // Lying, the width decides: 600 wide, 600 × 210/297 = 424 high.
  EXPECT_EQ(f.page.larP, 600);
  EXPECT_EQ(f.page.hauP, 424);
  EXPECT_EQ(f.page.rectDApercu.Left, 10);
  EXPECT_EQ(f.page.rectDApercu.Top, 218);
}

// The fit, checked against the screen model itself: the scale found fits, one thousandth more
// does not (or it is the floor of 2 mm per division).
struct CasAjustement {
  const char* nom;
  bool paysage;
  bool largeurDecide;
};

class AjustementPage : public testing::TestWithParam<CasAjustement> {};

TEST_P(AjustementPage, LargestScaleToAThousandthThatFitsAndTheBlockCentredOneWay) {
  const CasAjustement& c = GetParam();
  PageImprimee f;
  f.impression.RBImpPaysage = c.paysage;
  f.impression.RBImpPortrait = !c.paysage;
  f.page.ajustePage = true;
  f.page.x1PosI = 7;
  f.page.y1PosI = 9;
  f.Prepare();
  const float e = f.page.echImmPD;
  EXPECT_GE(e, 2.0f);
  EXPECT_NEAR(e * 1000, std::round(e * 1000), 0.05);
  const float pxH = f.imprimante.impPixParMmH, pxV = f.imprimante.impPixParMmV;
  auto largeur = [&](float mm) {
    TEcranOscillo t;
    t.bd = f.ecran.bd;
    t.dimensionnementOX(8, 10, mm * f.page.a * pxV / pxH, mm * f.page.a);
    return t.larTO;
  };
  // The block's height at a scale: margin, title line, screen, one row of sensitivity texts.
  auto hauteur = [&](float mm) {
    TEcranOscillo t;
    t.bd = f.ecran.bd;
    t.dimensionnementOX(8, 10, mm * f.page.a, mm * f.page.a * pxH / pxV);
    const double F = std::abs(t.ppdOv / 3.0 * 13 / 15);
    return static_cast<float>(t.hauTO + f.page.hMargeX + Arrondi(F) + Arrondi(F * 1.4) + 10) + f.page.a;
  };
  // The block's place follows its rectangle on the page bitmap: within a pixel.
  const double pixel = 1.0 / f.page.a + 1e-4;
  if (c.largeurDecide) {
    EXPECT_LE(static_cast<float>(largeur(e)), f.avW());
    EXPECT_GT(static_cast<float>(largeur(e + 0.001f)), f.avW());
    EXPECT_NEAR(f.page.x1PosI, (f.page.larImpBmEIX - f.page.larImpOscBmEI) / (2 * f.page.a) - f.page.mGauImm, pixel);
    EXPECT_NEAR(f.page.y1PosI, 9, pixel);
  } else {
    EXPECT_LE(hauteur(e), f.avH());
    EXPECT_GT(hauteur(e + 0.001f), f.avH());
    EXPECT_NEAR(f.page.y1PosI, (f.page.hauImpBmEIX - f.page.hauImpOscBmEI) / (2 * f.page.a) - f.page.mSupImm, pixel);
    EXPECT_NEAR(f.page.x1PosI, 7, pixel);
  }
  // The print window shows the scale.
  EXPECT_EQ(f.impression.TBEchImp, Arrondi(2 * e));
  EXPECT_EQ(f.impression.EditEchImp, TexteEchelleImpression(e, QLocale(QLocale::French)));
  EXPECT_FALSE(f.impression.bloqueChange);
  EXPECT_TRUE(f.page.ajustePage);
}

INSTANTIATE_TEST_SUITE_P(Orientations, AjustementPage,
                         testing::Values(CasAjustement{"PortraitParLaLargeur", false, true},
                                         CasAjustement{"PaysageParLaHauteur", true, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(AjustementPage, NeverBelowTwoMillimetresPerDivision) {
  PageImprimee f;
  f.imprimante.impHORZSIZE = 15;
  f.imprimante.impVERTSIZE = 20;
  f.page.ajustePage = true;
  f.Prepare();
  EXPECT_NEAR(f.page.echImmPD, 2.0f, 1e-5);
  EXPECT_GE(f.page.echImmPD + 1e-5f, 2.0f);
}

TEST(EchelleImpression, ThreeSignificantDigitsWithTheLocalesSeparator) {
  EXPECT_EQ(TexteEchelleImpression(12.346f, QLocale(QLocale::French)), QStringLiteral("12,3 mm/div"));
  EXPECT_EQ(TexteEchelleImpression(12.346f, QLocale::c()), QStringLiteral("12.3 mm/div"));
  EXPECT_EQ(Arrondi(2 * 12.346f), 25);
}

TEST(EchelleChoisie, TheBlockIsThirtyThreePixelsWiderThanAFitAndKeepsItsPlace) {
  PageImprimee f;
  f.page.ajustePage = true;
  f.Prepare();
  const float echelle = f.page.echImmPD;
  PageImprimee g;
  g.page.echImmPD = echelle;
  g.page.x1PosI = 12;
  g.page.y1PosI = 20;
  g.Prepare();
  // The fitted search left its model one step above the scale; the chosen scale sizes it at the
  // scale itself.
  TEcranOscillo t;
  t.dimensionnementOX(8, 10, echelle * g.page.a * g.imprimante.impPixParMmV / g.imprimante.impPixParMmH,
                      echelle * g.page.a);
  EXPECT_EQ(g.page.larImpOscBmEI, t.larTO + 33);
  EXPECT_EQ(f.page.larImpOscBmEI, f.ecran.larTO);
  EXPECT_NEAR(g.page.x1PosI, 12, 1 / g.page.a);
  EXPECT_NEAR(g.page.y1PosI, 20, 1 / g.page.a);
  EXPECT_FLOAT_EQ(g.page.echIppd, echelle * g.imprimante.impPixParMmH);
}

TEST(PlaceBloc, CentringUsesTheWholeSheet) {
  for (int mode : {0, 2, 3}) {
    PageImprimee f(mode);
    f.impression.CBImpCentrer = true;
    f.Prepare();
    EXPECT_FLOAT_EQ(f.page.x1PosI, (f.page.larImpBmEIX - f.page.larImpOscBmEI) / (2 * f.page.a) - f.page.mGauImm) << mode;
    EXPECT_FLOAT_EQ(f.page.y1PosI, (f.page.hauImpBmEIX - f.page.hauImpOscBmEI) / (2 * f.page.a) - f.page.mSupImm) << mode;
  }
}

TEST(PlaceBloc, DraggedFarRightOrFarUpStopsAtTheLimits) {
  PageImprimee f;
  f.page.x1PosI = 1000;
  f.page.y1PosI = -1000;
  f.Prepare();
  const float a = f.page.a;
  const double mx = std::min(f.page.larImpBmEIX / 3.0, f.page.larImpOscBmEI / 4.0);
  const double my = std::min(f.page.hauImpBmEIX / 3.0, f.page.hauImpOscBmEI / 4.0);
  EXPECT_EQ(f.page.contourImpApY.Left, f.page.larImpBmEIX - Arrondi(a * f.page.mDroImm + mx));
  EXPECT_EQ(f.page.contourImpApY.Bottom, Arrondi(a * f.page.mSupImm + my));
  EXPECT_FLOAT_EQ(f.page.x1PosI, f.page.contourImpApY.Left / a - f.page.mGauImm);
  EXPECT_FLOAT_EQ(f.page.y1PosI, f.page.contourImpApY.Top / a - f.page.mSupImm);
}

struct CasBode {
  const char* nom;
  int mode, taille;
  bool apresBalayage;  // a sweep page was prepared first
};

class BodeImprime : public testing::TestWithParam<CasBode> {};

TEST_P(BodeImprime, ThePerMilleOfThePrintableWidth) {
  const CasBode& c = GetParam();
  PageImprimee f(c.mode);
  if (c.apresBalayage) {
    f.dm.modeGeneral = 0;
    f.Prepare();
    f.dm.modeGeneral = c.mode;
  }
  f.impression.TBImpBodeTaille = c.taille;
  f.Prepare();
  EXPECT_EQ(f.ecran.larTO, Arrondi(f.avW() * c.taille / 1000.0));
  EXPECT_EQ(f.page.larImpOscBmEI, f.ecran.larTO);
  EXPECT_EQ(f.page.hSensibs, 0);
}

INSTANTIATE_TEST_SUITE_P(Tailles, BodeImprime,
                         testing::Values(CasBode{"BodeEntier", 3, 1000, true}, CasBode{"BodeQuart", 3, 250, true},
                                         CasBode{"ImpedanceEntiere", 4, 1000, true},
                                         CasBode{"BodeSansEchellePrecedente", 3, 1000, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(PlaceBloc, WithoutTitleTheScreenStartsSeventeenPixelsUnderTheBlock) {
  PageImprimee f;
  f.image.CBEnrAffTitre = false;
  f.Prepare();
  EXPECT_EQ(f.ecran.posYO - f.page.contourImpApY.Top, 17);
  f.image.CBEnrAffTitre = true;
  f.Prepare();
  EXPECT_EQ(f.ecran.posYO - f.page.contourImpApY.Top, 17 + f.page.hTitre);
}

TEST(PlaceBloc, ARaisedBlockChangesNoField) {
  PageImprimee f;
  f.page.x1PosI = 3;
  f.Prepare(true);
  EXPECT_EQ(f.page.larImpBmEIX, 0);
  EXPECT_EQ(f.page.hMargeX, 0);
  EXPECT_FLOAT_EQ(f.page.x1PosI, 3);
  EXPECT_EQ(f.ecran.larTO, TEcranOscillo().larTO);
}

// Metrics of no page leave the layout alone; a graph image too small for a preview sheet gives
// a finite reduction.
TEST(PlaceBloc, NoPageOrNoPreviewRoomReachNoConversionOfInfinity) {
  PageImprimee f;
  f.imprimante.impHORZSIZE = 0;
  f.Prepare();
  EXPECT_EQ(f.page.larImpBmEIX, 0);
  PageImprimee g;
  g.entrees.iGrapheE = QSize(10, 10);
  g.Prepare();
  EXPECT_TRUE(std::isfinite(g.page.coRedEnrOsc));
  EXPECT_GT(g.page.coRedEnrOsc, 0);
}

}  // namespace

namespace {

// On the printed page a Bode or impedance legend dragged beyond the sheet's right and bottom edges,
// after the font changed size, is pulled back by the size of the box this layout makes, in every
// diagram: a larger or a smaller label stands against the right and bottom edges of its diagram's
// inside, within the printable area.
struct CasLegendeImprimee {
  const char* nom;
  int mode, fzAvant, fzApres;
};

class LegendeImprimeeAuBord : public testing::TestWithParam<CasLegendeImprimee> {};

TEST_P(LegendeImprimeeAuBord, IsPulledBackWithTheSizeOfItsNewBox) {
  const CasLegendeImprimee& c = GetParam();
  PageImprimee f(c.mode);
  // Diagrams with ranges: 100 Hz to 10 kHz, -20 to 0 dB, up to 1600 ohm, phases to -1.6 rad.
  f.dm.typeEchBodeGain = f.dm.typeEchBodeZFreq = f.dm.typeEchZZ = 1;
  f.dm.ModesBode = {true, true, true, true};
  f.dm.ModesZ = {true, true, true, true, true};
  TEcranFichierPm plages;
  plages.idxNbDivVert = 1, plages.nbDivHor = 10, plages.fg1BodeZ = 100, plages.fg2BodeZ = 10000;
  plages.gg1 = -20, plages.gg2 = 0, plages.Trg1 = 0, plages.Trg2 = 1, plages.phaseG1 = -1.6f, plages.phaseG2 = 0;
  plages.ReNyqG1 = 0, plages.ReNyqG2 = 1, plages.ImagNyqG1 = -0.5f, plages.ImagNyqG2 = 0;
  plages.ReZ1 = 0, plages.ReZ2 = 200, plages.ImZ1 = -1600, plages.ImZ2 = 0, plages.ModZ1 = 0, plages.ModZ2 = 1600;
  plages.Z1Ut = 10, plages.Z2Ut = 10000, plages.LogZ1Ut = 1, plages.LogZ2Ut = 4, plages.PhiZ1 = -1.6f, plages.PhiZ2 = 0;
  plages.ReNyqZ1Ut = 0, plages.ReNyqZ2Ut = 200, plages.ImNyqZ1Ut = -1600, plages.ImNyqZ2Ut = 0;
  for (TEcranOscillo* e : {&f.ecran, &f.ecranOExp}) AppliqueEcranFichierPm(*e, plages, f.dm);
  f.dm.CMB.resize(1);
  f.dm.nbCourbesBode = 1;
  f.dm.CMB[0].sEnteteCMB = QStringLiteral("G/Gain du filtre");
  f.dm.CMZ.resize(1);
  f.dm.nbCourbesZ = 1;
  f.dm.CMZ[0].sEnteteCMZ = QStringLiteral("Z/Impédance du filtre");
  const int diagrammes = c.mode == 3 ? 4 : 5;
  auto legende = [&](int d) -> TLegendeB& {
    const auto i = static_cast<std::size_t>(d);
    return c.mode == 3 ? f.dm.CMB[0].legendes[i] : f.dm.CMZ[0].legendes[i];
  };
  auto axes = [&](int d) { return c.mode == 3 ? AxesLegendeBode(f.dm, f.ecran, d) : AxesLegendeZ(f.dm, f.ecran, d); };
  f.entrees.fzEnrOsc = c.fzAvant;
  f.Prepare();
  const int largeurAvant = legende(0).rectBMEI.Right - legende(0).rectBMEI.Left;
  // Every box dragged beyond the right and bottom edges of the sheet, then the font changed.
  for (int d = 0; d < diagrammes; ++d) {
    const TAxesLegende a = axes(d);
    const auto k = static_cast<std::size_t>(a.k);
    legende(d).xCL[k] = a.x.versValeur(static_cast<float>(f.page.larImpBmEIX + f.page.larImpBmEIX / 4));
    legende(d).yCL[k] = a.y.versValeur(static_cast<float>(f.page.hauImpBmEIX + f.page.hauImpBmEIX / 4));
  }
  f.entrees.fzEnrOsc = c.fzApres;
  f.Prepare();
  // The printable area's right and bottom edges in page pixels, and the bottom's allowance.
  const float e = 2 * f.page.coRedEnrOsc + 1;
  const float droite = static_cast<float>(f.page.larImpBmEIX) - f.page.mDroImm * f.page.a;
  const float bas = static_cast<float>(f.page.hauImpBmEIX) - f.page.mInfImm * f.page.a;
  for (int d = 0; d < diagrammes; ++d) {
    SCOPED_TRACE(d);
    const TLegendeB& l = legende(d);
    const float w2 = static_cast<float>(l.rectBMEI.Right - l.rectBMEI.Left) / 2;
    const float h2 = static_cast<float>(l.rectBMEI.Bottom - l.rectBMEI.Top) / 2;
    ASSERT_NE(l.rectBMEI.Right - l.rectBMEI.Left, largeurAvant) << "the font change did not change the box";
    // Pulled back into its own diagram, against the inside's right and bottom edges (a box larger
    // than the inside against its left or top edge), then into the printable area.
    const QRect interieur = c.mode == 3 ? InterieurDiagrammeBode(f.ecran, d) : InterieurDiagrammeZ(f.ecran, d);
    ASSERT_FALSE(interieur.isEmpty());
    const int gauche = l.xCeOsc - l.rectBMEI.Left, aDroite = l.rectBMEI.Right - l.xCeOsc;
    const int dessus = l.yCeOsc - l.rectBMEI.Top, dessous = l.rectBMEI.Bottom - l.yCeOsc;
    const int xDiagramme = std::max(interieur.left() + gauche, interieur.right() - aDroite);
    const int yDiagramme = std::max(interieur.top() + dessus, interieur.bottom() - dessous);
    EXPECT_EQ(l.xCeOsc, Arrondi(std::min(droite - w2, std::max(w2 + f.page.mGauImm * f.page.a, static_cast<float>(xDiagramme)))));
    EXPECT_LE(l.rectBMEI.Right, Arrondi(droite) + 1);
    EXPECT_EQ(l.yCeOsc, Arrondi(std::min(bas - h2 - e, std::max(h2 + f.page.mSupImm * f.page.a - e, static_cast<float>(yDiagramme)))));
  }
}

INSTANTIATE_TEST_SUITE_P(Polices, LegendeImprimeeAuBord,
                         testing::Values(CasLegendeImprimee{"BodePlusGrande", 3, 13, 40},
                                         CasLegendeImprimee{"BodePlusPetite", 3, 40, 13},
                                         CasLegendeImprimee{"ImpedancePlusGrande", 4, 13, 40}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
