#include "scope/display/front_panel_layout.h"

#include <gtest/gtest.h>

#include <QRect>

#include "scope/display/layout_formulas.h"
#include "tests/support/layout_printers.h"

namespace {

TEchelles Echelles(int larfiche, int haufiche) {
  TTailleFenetre f;
  f.larfiche = larfiche;
  f.haufiche = haufiche;
  CalculeFacteurs(f);
  return TEchelles{f.coDimH, f.coDimV, f.espHorBtn};
}

TEntreeColonne Colonne(const TEchelles& e) {
  TEntreeColonne c;
  c.clientLargeurColonne = disposition::t(195 * e.H);
  c.clientHauteurColonne = 600;
  c.LTitreTempsX_ = QSize(100, 14);
  c.LDECALBalX1 = QSize(10, 12);
  c.LDECALBalX25 = QSize(16, 12);
  c.LSynchro = QSize(90, 15);
  return c;
}

struct CasTailleFenetre {
  const char* nom;
  int larfiche, haufiche;
  // Worked by hand from the formulas: SBVoiesActives[0] (r(6H), t(4V) + 2 + r(23H) - 1,
  // r(32H) + 5, r(18V)); the width of TBPosition (r(max(t(t(13V) x 2.4), 22))); SBBalayage
  // (r(3H), r(20V), r(59H), r(21V)); SBBals1[8], second column second row, in a column of
  // t(195H) with a 14-pixel title; SBMemoriser (r(7H), r(17V), r(70H), r(19V)).
  TPlace voiesActives;
  int largeurPosition;
  TPlace balayage, bals8, memoriser;
};
void PrintTo(const CasTailleFenetre& c, std::ostream* os) { *os << c.nom; }

class DispositionTailles : public testing::TestWithParam<CasTailleFenetre> {};

TEST_P(DispositionTailles, SampleOfControlsByTheFormulas) {
  const CasTailleFenetre& c = GetParam();
  const TEchelles e = Echelles(c.larfiche, c.haufiche);
  TEntreeVoies v;
  v.clientLargeurSensibilites = 800;
  v.hauteurSensibilites = disposition::r(193 * e.V);
  const TDispositionVoie voie = DispositionVoie(0, e, v);
  EXPECT_EQ(voie.SBVoiesActives, c.voiesActives);
  EXPECT_EQ(voie.TBPosition.Width, c.largeurPosition);
  const TDispositionColonne col = DispositionColonne(e, Colonne(e));
  EXPECT_EQ(col.SBBalayage, c.balayage);
  ASSERT_EQ(col.SBBals1.size(), 20u);
  EXPECT_EQ(col.SBBals1[8], c.bals8);
  EXPECT_EQ(col.SBMemoriser, c.memoriser);
}

INSTANTIATE_TEST_SUITE_P(
    Tailles, DispositionTailles,
    testing::Values(
        // H = 0.5647, V = 0.5692: r(3.39) = 3, t(2.28) + 2 + r(12.99) - 1 = 16, r(18.07) + 5,
        // r(10.25); t(7) x 2.4 = 16 -> 22; column t(110.1) = 110, buttons (110 - 6) div 3 = 34
        // wide, t(13.66) = 13 high: Left (110 - 105) div 2 + 35 = 37, Top 1 + 14 + 14 = 29.
        CasTailleFenetre{"option0_576x403", 576, 403, {3, 16, 23, 10}, 22, {2, 11, 33, 12},
                         {37, 29, 34, 13}, {4, 10, 40, 11}},
        // H = V = 1: the base layout itself.
        CasTailleFenetre{"base_1020x708", 1020, 708, {6, 28, 37, 18}, 31, {3, 20, 59, 21},
                         {67, 42, 59, 24}, {7, 17, 70, 19}},
        // H = 1.8353, V = 1.4689 (option 100 on a 1920 x 1080 screen).
        CasTailleFenetre{"fullhd_1872x1040", 1872, 1040, {11, 48, 64, 26}, 45, {6, 29, 108, 31},
                         {123, 54, 109, 35}, {13, 25, 128, 28}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(DispositionVoies, ValueRowsAndFilterColumns) {
  const TLignesVCA aucune = determine_NBVCA(false, false, false, false);
  EXPECT_EQ(aucune.nbVCA, 0);
  for (int k : aucune.idxVCA) EXPECT_EQ(k, -1);
  const TLignesVCA l = determine_NBVCA(false, true, true, true);
  EXPECT_EQ(l.nbVCA, 3);
  EXPECT_EQ(l.idxVCA[0], 1);
  EXPECT_EQ(l.idxVCA[1], 2);
  EXPECT_EQ(l.idxVCA[2], 3);
  EXPECT_EQ(l.idxVCA[3], -1);

  const TEchelles e{1, 1, 1};
  TEntreeVoies v;
  v.hauteurSensibilites = 193;
  v.nbVCA = 1;
  const TDispositionVoie une = DispositionVoie(0, e, v);
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(une.SBFiltre[k].Left, une.SBFiltre[0].Left);
    EXPECT_EQ(une.SBFiltre[k].Top, une.SBFiltre[k - 1].Bottom() + 1);
  }
  v.nbVCA = 2;
  v.valeursMontrees = true;
  const TDispositionVoie deux = DispositionVoie(0, e, v);
  EXPECT_EQ(deux.SBFiltre[1].Left, 6 + 37 + 1);  // r(espHorBtn + Width) + r(6H)
  EXPECT_EQ(deux.SBFiltre[2].Top, deux.SBFiltre[0].Bottom() + 1);
  EXPECT_LT(deux.SBFiltre[3].Bottom(), une.SBFiltre[3].Bottom());  // the legend starts higher
  EXPECT_EQ(deux.iLegendes.Top, 3 + deux.SBFiltre[3].Bottom());
  // Without rows: the small key at the bottom left.
  v.valeursMontrees = false;
  const TDispositionVoie cle = DispositionVoie(0, e, v);
  EXPECT_EQ(cle.iLegendes, (TPlace{4, 193 - 8 - 2 - 20 - 5, 35, 20}));
}

TEST(DispositionVoies, GapRulesOfTheLayoutAndOfTheResize) {
  const TEchelles e{1, 1, 1};
  // Two channels in 800 pixels: r((800 - 400) / 3) = 133.
  EXPECT_EQ(EcartBoitesVoies(e, 800, 2), 133);
  EXPECT_EQ(EcartBoitesVoies(e, 400, 2), 2);  // never below 2
  EXPECT_EQ(EcartBoitesVoiesRedim(800, 1, 200), 300);
  EXPECT_EQ(EcartBoitesVoiesRedim(400, 2, 200), 10);  // never below 10
  TEntreeVoies v;
  v.clientLargeurSensibilites = 800;
  v.hauteurSensibilites = 193;
  v.nbCanauxUt = 2;
  EXPECT_EQ(DispositionVoie(1, e, v).gbVoies.Left, 133 + 333);
  EXPECT_EQ(DispositionVoie(3, e, v).gbVoies.Left, 0);
}

TEST(DispositionVoies, LegendRowsCentredInTheImage) {
  TRectVCA rects[4];
  // h = 100, n = 2: f = 100 / 60, e = (98 - 1.67) / 2 = 48.2, o = t(min(12 x 2.2, 48.2)) = 26,
  // g = r(1.67) = 2, y = t((98 - 52 - 2) / 2) = 22.
  RectanglesVCA(200, 100, 2, -12, rects);
  EXPECT_EQ(rects[0].Left, 70);
  EXPECT_EQ(rects[0].Top, 22);
  EXPECT_EQ(rects[0].Bottom, 48);
  EXPECT_EQ(rects[1].Top, 50);
  EXPECT_EQ(rects[1].Right, 199);
}

struct CasBals {
  const char* nom;
  int nbBals;
  int ligneDecal;  // row of SBDecalBal in the third column (0-based)
  int referenceVernier;  // button under which the vernier row goes
};
void PrintTo(const CasBals& c, std::ostream* os) { *os << c.nom; }
class GrilleBals : public testing::TestWithParam<CasBals> {};

TEST_P(GrilleBals, VernierSwitchAndRowWhateverTheCount) {
  const CasBals& c = GetParam();
  const TEchelles e{1, 1, 1};
  TEntreeColonne entree = Colonne(e);
  entree.nbBals = c.nbBals;
  const TDispositionColonne d = DispositionColonne(e, entree);
  ASSERT_EQ(static_cast<int>(d.SBBals1.size()), c.nbBals);
  const int hb = 24;
  EXPECT_EQ(d.SBDecalBal.Top, 3 + 14 + c.ligneDecal * (hb + 1));
  // Centred in the third column.
  EXPECT_EQ(d.SBDecalBal.Left, d.SBBals1[0].Left + 2 * 59 + (59 - 40) / 2 + 2);
  EXPECT_EQ(IndexBoutonBasPremiereColonne(c.nbBals), c.referenceVernier);
  const int bas = d.SBBals1[static_cast<std::size_t>(c.referenceVernier)].Bottom();
  // R = max(12, max(t(10 x 2.4), 22)) = 24; the label is centred in that row.
  EXPECT_EQ(d.LDECALBalX1.Top, 3 + bas + (24 - 12) / 2);
  EXPECT_GE(d.TBDecalBAL.Height, 22);
  EXPECT_GE(d.PanelTemps_.Height, 275);
}

INSTANTIATE_TEST_SUITE_P(Comptes, GrilleBals,
                         testing::Values(CasBals{"twenty", 20, 6, 6}, CasBals{"fourteen", 14, 6, 6},
                                         CasBals{"five_K4", 5, 4, 4}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(DispositionColonne, LimitsAndRelativePlaces) {
  const TEchelles e = Echelles(576, 403);
  const TDispositionColonne d = DispositionColonne(e, Colonne(e));
  EXPECT_GE(d.TBUSeuilX.Width, 24);
  EXPECT_GE(d.TBPretrig.Height, 20);
  EXPECT_GE(d.PanelDeclenchement.Height, disposition::r(197 * e.V));
  EXPECT_LE(d.SBRecherchePeriode.Height, d.SBBalayage.Height * 9 / 10);
  EXPECT_LE(d.SBReglageSuivant.Width, 20);
  EXPECT_EQ(d.PanelDeclenchement.Top, d.PanelTemps_.Bottom() + 1);
  EXPECT_EQ(d.PanelGestionMesures.Top, d.PanelDeclenchement.Bottom() + 1);
  EXPECT_EQ(d.PanelBode.Bottom(), d.PanelDeclenchement.Bottom());
  // The three right-hand buttons share the room with equal gaps.
  EXPECT_EQ(d.SBNormeCOM.Top - d.SBRecherchePeriode.Bottom(),
            d.SBEnvoiSpectreGBF.Top - d.SBNormeCOM.Bottom());
  // The Bode and impedance rows fill the panel's width with equal gaps.
  EXPECT_EQ(d.SBBodePhase.Left - d.SBBodeGain.Right(), d.SBBodeBlack.Left - d.SBBodeNyquist.Right());
}

// The pretrigger bar and its caption: a caption that reaches the bar's column keeps its line
// clear; a short one lets the bar rise beside it.
TEST(DispositionColonne, ThePretriggerBarNeverCoversItsCaption) {
  struct CasCaption {
    int larfiche, haufiche, largeurCaption;
  };
  for (const CasCaption& cas : {CasCaption{576, 403, 20}, CasCaption{576, 403, 120}, CasCaption{1200, 840, 30},
                                CasCaption{1200, 840, 260}}) {
    SCOPED_TRACE(cas.largeurCaption);
    const TEchelles e = Echelles(cas.larfiche, cas.haufiche);
    TEntreeColonne c = Colonne(e);
    c.LPreAcq = QSize(cas.largeurCaption, 13);
    const TDispositionColonne d = DispositionColonne(e, c);
    const QRect caption(d.LPreAcq.Left, d.LPreAcq.Top, d.LPreAcq.Width, d.LPreAcq.Height);
    const QRect barre(d.TBPretrig.Left, d.TBPretrig.Top, d.TBPretrig.Width, d.TBPretrig.Height);
    EXPECT_FALSE(caption.intersects(barre));
    if (d.LPreAcq.Right() <= d.TBPretrig.Left) {
      // Beside a short caption the bar keeps its place, its top within the caption's line.
      EXPECT_LT(d.TBPretrig.Top, d.LPreAcq.Bottom());
    }
  }
}

}  // namespace

namespace {

TEST(DispositionBodeZPanneaux, LimitationOptionMovesTheLowerPartsAndTheWiringImage) {
  const TEchelles e{1, 1, 1};
  TEntreeBodeZ b;
  b.clientLargeur = 191;
  b.hauteurLabel = 12;
  b.LFreqBode = QSize(60, 13);
  b.LBodeEchelleFreq = QSize(40, 12);
  const TDispositionBodeZ sans = DispositionBodeZ(e, b);
  b.optionLimitationUe = true;
  const TDispositionBodeZ avec = DispositionBodeZ(e, b);
  // Without the option the clearing title sits t(10V) under the channel buttons; with it, under
  // the limitation bar.
  EXPECT_EQ(sans.LBodeAcqsPrecedentes.Top, 10 + sans.SBBodeVoiesEn[0].Bottom());
  EXPECT_EQ(avec.LBodeAcqsPrecedentes.Top, 10 + avec.TBLimitationUe.Bottom());
  EXPECT_GT(avec.SBBodeEffDernAcq.Top, sans.SBBodeEffDernAcq.Top);
  EXPECT_EQ(sans.iMontageZ.Left, 40);
  EXPECT_EQ(avec.iMontageZ.Left, 40 + 15);
  // Pairs either side of the middle, r(3H) from it; the channel buttons centred.
  EXPECT_EQ(sans.SBBodeGaindB.Right(), 191 / 2 - 3);
  EXPECT_EQ(sans.SBBodeGainT.Left, 191 / 2 + 3);
  EXPECT_EQ(sans.SBBodeVoiesEn[0].Left, (191 - 4 * 31) / 2);
  EXPECT_EQ(sans.IPosFreqBode, (TPlace{5, sans.LBodeEtendueFreq.Bottom() + 9, 181, 40}));
  EXPECT_GE(sans.TBLimitationUe.Height, 20);
}

}  // namespace

namespace {

struct CasZoomBodeZ {
  const char* nom;
  int larfiche, haufiche;
  int clientLargeur;
  QSize LFreqBode, LBodeEchelleFreq, LBodeEtendueFreq, LZoomFreq;
  int hauteurEditZoom;
  // Worked by hand from the formulas (see the cases).
  TPlace LZoomFreq_, EditZoomFreq, plus, moins;
};
void PrintTo(const CasZoomBodeZ& c, std::ostream* os) { *os << c.nom; }

class ZoomBodeZ : public testing::TestWithParam<CasZoomBodeZ> {};

TEST_P(ZoomBodeZ, TitleEditAndButtonsAtTheRightOfTheRangeImage) {
  const CasZoomBodeZ& c = GetParam();
  TEntreeBodeZ b;
  b.clientLargeur = c.clientLargeur;
  b.hauteurLabel = c.LBodeEchelleFreq.height();
  b.LFreqBode = c.LFreqBode;
  b.LBodeEchelleFreq = c.LBodeEchelleFreq;
  b.LBodeEtendueFreq = c.LBodeEtendueFreq;
  b.LZoomFreq = c.LZoomFreq;
  b.hauteurEditZoom = c.hauteurEditZoom;
  const TDispositionBodeZ d = DispositionBodeZ(Echelles(c.larfiche, c.haufiche), b);
  EXPECT_EQ(d.LZoomFreq, c.LZoomFreq_);
  EXPECT_EQ(d.EditZoomFreq, c.EditZoomFreq);
  EXPECT_EQ(d.SBZoomFreqBodeZPlus, c.plus);
  EXPECT_EQ(d.SBZoomFreqBodeZMoins, c.moins);
  // The buttons end at the range image's right edge; the title is level with the range's.
  EXPECT_EQ(d.SBZoomFreqBodeZPlus.Right(), d.IPosFreqBode.Right());
  EXPECT_EQ(d.LZoomFreq.Top, d.LBodeEtendueFreq.Top);
}

INSTANTIATE_TEST_SUITE_P(
    Tailles, ZoomBodeZ,
    testing::Values(
        // H = V = 1: LBodeEchelleFreq.Top t(4) + 13 = 17; the scale buttons r(19) high at
        // 17 - (19 - 12) div 2 = 14, bottom 33; the range title at r(8) + 33 = 41; the range
        // image from r(5) = 5, 191 - r(10) = 181 wide, right edge 186. Buttons r(14) = 14 at
        // 186 - 14 = 172; the edit t(25) = 25 wide at 172 - 25 - r(max(t(1), 1)) = 146, top
        // 41 + (12 - 20) div 2 = 37; buttons at 37 + 10 - 14 = 33 and 37 + 10 = 47; the title
        // at 146 - 30 - t(3) = 113.
        CasZoomBodeZ{"base_1020x708", 1020, 708, 191, QSize(60, 13), QSize(40, 12), QSize(90, 12),
                     QSize(30, 12), 20, TPlace{113, 41, 30, 12}, TPlace{146, 37, 25, 20},
                     TPlace{172, 33, 14, 14}, TPlace{172, 47, 14, 14}},
        // H = 1872/1020 = 1.8353, V = 1040/708 = 1.4689: t(5.88) + 22 = 27; r(27.91) = 28 high
        // at 27 - (28 - 20) div 2 = 23, bottom 51; r(11.75) + 51 = 63; image from r(9.18) = 9,
        // 351 - r(18.35) = 333 wide, right edge 342. Buttons r(20.56) = 21 at 321; the edit
        // t(45.88) = 45 wide at 321 - 45 - r(max(t(1.84), 1)) = 275, top 63 + (20 - 30) div 2
        // = 58; buttons at 58 + 15 - 21 = 52 and 73; the title at 275 - 55 - t(5.51) = 215.
        CasZoomBodeZ{"fullhd_1872x1040", 1872, 1040, 351, QSize(110, 22), QSize(72, 20),
                     QSize(160, 20), QSize(55, 20), 30, TPlace{215, 63, 55, 20},
                     TPlace{275, 58, 45, 30}, TPlace{321, 52, 21, 21}, TPlace{321, 73, 21, 21}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
