// The pointer on the image and print previews: what a press grabs and how it reorders the
// legends, the legend boxes dragged in rounded page steps inside the image or the printable
// area, the arrow tips landing on the nearest point of the curve, and the printed graph moved
// on the sheet, on real screen models and records with a recording window.
#include "measurements/graph/preview_pointer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/numbers.h"
#include "measurements/render/legend_placement.h"
#include "platform/numerics.h"
#include "scope/cursors/coordinate_transforms.h"
#include "tests/support/preview_pointer_base.h"

namespace apercu_test {

using platform::Round32;

// Records what the pointer asks of the window.
struct HoteApercu : testing_support::HotePointeurApercuVide {
  void fenetreOptionsAuPremierPlan(int sousMode) override { premierPlan.push_back(sousMode); }
  void MAJIGrapheEEnrOsc(int legende1) override { enr.push_back(legende1); }
  void MAJIGrapheEImpOsc(int legende1) override { imp.push_back(legende1); }
  void PrepareDessinBMEIImpOsc() override { appels.emplace_back("PrepareDessinBMEIImpOsc"); }
  void dessineApercuImpGlobalOsc1() override { appels.emplace_back("dessineApercuImpGlobalOsc1"); }
  QImage* imageGraphe() override { return &image; }
  void rafraichitImageGraphe() override { ++rafraichi; }
  void margesImpression(const QString& g, const QString& h) override {
    gauche = g;
    haut = h;
  }
  // Arguments are kept in call order and the tests compare whole vectors, so an extra or repeated
  // request fails as surely as a missing one.
  std::vector<int> premierPlan, enr, imp;
  // Holds the two full page drawing calls by name, so a test can check their order, or that a drag
  // laid nothing out again when it stays empty.
  std::vector<std::string> appels;
  // Large enough for the pixels read back in the rubber band test. Format_RGB32 gives opaque
  // pixels, so pixel() compares directly with qRgb().
  QImage image{700, 800, QImage::Format_RGB32};
  int rafraichi = 0;
  QString gauche, haut;
};

// Sub-modes passed to the mouse handlers. The same number must come back through
// fenetreOptionsAuPremierPlan.
constexpr int kImage = 2;
constexpr int kImpression = 3;

// A record, the screens of the image and of the printed page, their layout and the pointer.
// The image is shown reduced by 2.5 at (10, 20) of the graph image; the printed page is an A4
// sheet of 1197 x 1693 pixels shown reduced by 2.5 at (30, 40).
struct Apercu {
  TDonnees dm;
  TEcranOscillo ecranEnrI, ecranImpAp;
  TMiseEnPage page;
  HoteApercu hote;
  TDrapeauxApercu drapeaux;
  TSourisEXP souris;
  // Initialised from the members above, so it has to stay declared after them. The tests change
  // dm, page and drapeaux after construction and read souris back, so the pointer must work on
  // these very objects.
  TPointeurApercu pointeur{souris, dm, ecranEnrI, ecranImpAp, page, hote, drapeaux};
  TPlacementLegendes placement{dm, ecranEnrI, ecranImpAp, page};

  // Both screens are dimensioned first because the page sizes below are read from their larTO and
  // hauTO.
  Apercu() {
    ecranEnrI.dimensionnementOX(8, 10, 40.0f, 40.0f);
    ecranImpAp.dimensionnementOX(8, 10, 57.0f, 57.0f);
    ecranImpAp.posXO = 200;
    ecranImpAp.posYO = 300;
    page.coRedEnrOsc = 2.5f;
    page.ep1X = 1;
    page.larEnrOsc = ecranEnrI.larTO;
    page.hauEnrOsc = ecranEnrI.hauTO;
    // The reduced size uses the same 2.5 as coRedEnrOsc, so the size ratio and the reduction agree
    // apart from rounding. The XY legend test sets them apart on purpose.
    page.larDApEnr = Round32(page.larEnrOsc / 2.5);
    page.hauDApEnr = Round32(page.hauEnrOsc / 2.5);
    page.rectDApercu = {10, 20, 10 + page.larDApEnr, 20 + page.hauDApEnr};
    page.larImpBmEIX = 1197;
    page.hauImpBmEIX = 1693;
    // Margins are in millimetres: the expected values multiply them by page.a, the pixels per
    // millimetre. Horizontal and vertical margins differ, so swapping one for the other shows in
    // the results.
    page.mGauImm = page.mDroImm = 4;
    page.mSupImm = page.mInfImm = 4.1f;
    page.larImpOscBmEI = ecranImpAp.larTO;
    page.hauImpOscBmEI = ecranImpAp.hauTO + 40;
    // The outline must have exactly the width larImpOscBmEI and the height hauImpOscBmEI, since
    // the graph drag tests check that moving it keeps that size.
    page.contourImpApY = {200, 280, 200 + page.larImpOscBmEI, 280 + page.hauImpOscBmEI};
    page.hMargeX = 11;
    // Starts true so that the tests can see a graph drag clear it, and the image preview leave it
    // alone.
    page.ajustePage = true;
    dm.balayageDo = 1e-3;
    dm.decalBalDo = 1;
    dm.dtDo = 1e-4;  // 4 pixels a sample on the image
  }

  // n sweep channels of `points` samples, each drawn with its legend shown; LDX and VD as given.
  void Balayage(int n, int points, TArrayOfInteger LDX, TArrayOfInteger VD) {
    // Sets sweep mode, so a test of another mode has to assign modeGeneral after this call.
    dm.modeGeneral = mgBalayage;
    dm.VM.resize(static_cast<std::size_t>(n));
    dm.nbVM = dm.nbVD = n;
    // The count is read before LDX is moved from; after the move its size could no longer be
    // relied on.
    dm.nbLDX = static_cast<int>(LDX.size());
    dm.LDX = std::move(LDX);
    dm.VD = std::move(VD);
    dm.nbPtsDo[0] = points;
    for (TVoieMesuree& v : dm.VM) {
      v.sensVM = 1;
      v.decalVM = 1;
      v.dessinee = true;
      // All samples are zero, so the curve is a flat line at 0 V and the nearest sample depends on
      // the horizontal distance alone unless a test changes a value.
      v.tvA[0].assign(static_cast<std::size_t>(points), 0.0f);
      v.legende.twLX = 30;
      v.legende.thL = 10;
    }
  }

  // k is the record's index in VM, not a position in the legend order.
  TLegende& L(int k) { return dm.VM[static_cast<std::size_t>(k)].legende; }

  // The legend's box and tip placed on the page, with their rectangles on the preview.
  void Place(int k, QPoint centre, QPoint pointe, int sousMode = kImage) {
    // Writes centre and tip, then has the placement rebuild the rectangles that a press is tested
    // against. Text sizes, mode and reduction must be set before, or the rectangles describe the
    // old ones. It reaches sweep channels in VM; the spectrum, Bode and impedance tests fill their
    // legends by hand.
    L(k).xCeOsc = centre.x();
    L(k).yCeOsc = centre.y();
    L(k).xFeOsc = pointe.x();
    L(k).yFeOsc = pointe.y();
    if (sousMode == kImage)
      placement.MAJRectLegEnr(k);
    else
      placement.MAJRectLegImp(k);
  }

  // Graph-image point at the middle of a preview rectangle (print rectangles are offset by the
  // preview's corner).
  QPoint Milieu(const TRect& r, int sousMode = kImage) const {
    // Print rectangles count from the preview's corner, image rectangles from the graph image's.
    // With the corner at (10, 20), a print rectangle centred on (80, 60) is pressed at (90, 80),
    // while an image one centred there is pressed at (80, 60).
    const QPoint coin = sousMode == kImpression ? QPoint(page.rectDApercu.Left, page.rectDApercu.Top) : QPoint();
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + coin;
  }

  // Graph-image point at the middle of a page rectangle shown on the print preview.
  QPoint SurApercuImpression(const TRect& r) const {
    // Page pixels are divided by the reduction, then shifted by the preview's corner: a page
    // centre at x = 500 is shown at 500 / 2.5 + 10 = 210.
    const double c = page.coRedEnrOsc;
    return QPoint(Round32((r.Left + r.Right) / 2 / c) + page.rectDApercu.Left,
                  Round32((r.Top + r.Bottom) / 2 / c) + page.rectDApercu.Top);
  }

  // A whole gesture with a single move. The release puts the mouse code back to 0, so a test that
  // checks what was grabbed calls the handlers one by one.
  void Glisse(int sousMode, QPoint depuis, QPoint vers) {
    pointeur.iGrapheEMouseDown(sousMode, depuis.x(), depuis.y());
    pointeur.iGrapheEMouseMove(sousMode, vers.x(), vers.y());
    pointeur.iGrapheEMouseUp(sousMode, vers.x(), vers.y());
  }
};

// ---- Press ------------------------------------------------------------------------------------

TEST(PointeurApercu, PressTakesTheLegendOnTopBeforeAnyArrowAndBringsItFirst) {
  Apercu a;
  // Legend order (a, b, c, d) = positions 0..3, naming the records through VD.
  a.Balayage(4, 10, {1, 3, 0, 2}, {2, 0, 3, 1});
  // Two lookups lead from a legend position to a record: position 1 holds LDX[1] = 3, and VD[3] =
  // 1 names record 1.
  auto record = [&](int position) {
    return a.dm.VD[static_cast<std::size_t>(a.dm.LDX[static_cast<std::size_t>(position)])];
  };
  const int ra = record(0), rb = record(1), rc = record(2), rd = record(3);
  // c and d overlap; a's arrow tip lies under the same point; b is elsewhere.
  a.Place(rc, {300, 200}, {50, 50});
  // Five page pixels from c's centre are two preview pixels, so the two boxes overlap and the
  // order has to decide between them.
  a.Place(rd, {305, 202}, {60, 60});
  a.Place(ra, {100, 100}, {300, 200});
  a.Place(rb, {100, 250}, {70, 70});
  const QPoint p = a.Milieu(a.L(rc).rectBMAp0);
  // Without these two checks the press could hit c alone, and the test would say nothing about
  // precedence over d's box or a's arrow.
  ASSERT_TRUE(PointDansRect(a.L(rd).rectBMAp0, p.x(), p.y()));
  ASSERT_TRUE(PointDansRect(a.L(ra).rectBMApFle0, p.x(), p.y()));
  // Copied because the press reorders dm.LDX in place.
  const TArrayOfInteger avant = a.dm.LDX;

  a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());

  EXPECT_EQ(a.souris.modeSourisEXP, kSourisLegendeBal);
  // The position is the one the legend had before being brought to the front; it is not rewritten
  // to 0.
  EXPECT_EQ(a.pointeur.legendeSelBalLD, 2);
  EXPECT_EQ(a.pointeur.legendeSelBalVM, rc);
  // The centre at the press is kept apart from the legend's own centre.
  EXPECT_EQ(a.pointeur.xCeOsc0, 300);
  EXPECT_EQ(a.pointeur.yCeOsc0, 200);
  // The grabbed entry goes to the front and those before it shift back by one: {1, 3, 0, 2}
  // becomes {0, 1, 3, 2}. Entries behind it keep their place.
  EXPECT_EQ(a.dm.LDX, (TArrayOfInteger{avant[2], avant[0], avant[1], avant[3]}));
  // posLD must follow the new order for the legends that were shifted too, not just for the
  // grabbed one.
  const std::array<int, 4> ordre{rc, ra, rb, rd};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(a.L(ordre[static_cast<std::size_t>(j)]).posLD, j) << "position " << j;
  EXPECT_EQ(a.hote.premierPlan, std::vector<int>{kImage});
  EXPECT_TRUE(a.hote.enr.empty()) << "the press draws nothing";

  // Where only a's arrow lies, the arrow is taken.
  a.pointeur.iGrapheEMouseUp(kImage, p.x(), p.y());
  const QPoint q = a.Milieu(a.L(rb).rectBMApFle0);
  a.pointeur.iGrapheEMouseDown(kImage, q.x(), q.y());
  EXPECT_EQ(a.souris.modeSourisEXP, kSourisFlecheBal);
  EXPECT_EQ(a.pointeur.flecheSelBalVM, rb);
  // The first press left the order c, a, b, d, so b now stands at position 2.
  EXPECT_EQ(a.pointeur.flecheSelBalLD, 2);
  EXPECT_EQ(a.pointeur.xFeOsc0, 70);
}

// One case draws a single series whose diagrams have separate boxes and tips. Impedance uses all
// five entries of montres; Bode uses the first four.
struct CasDiagramme {
  const char* nom;
  int mode;
  std::array<bool, 5> montres;
  bool dessinee;
  int diagramme;  // whose legend or arrow lies under the pointer
  bool fleche;
  int code;                  // 0: nothing grabbed
  std::array<int, 5> ordre;  // DiDeB (first four) or DiDeZ afterwards
};

TEST(PointeurApercu, BodeAndImpedanceLegendsOfShownDiagramsArrowsOfAnyOnlyOfDrawnSeries) {
  // After a grab the other diagrams stand in increasing order and the grabbed one comes last:
  // diagram 1 gives {0, 2, 3, 1}, whatever the order was. When nothing is grabbed the order stays
  // as a new page has it, {3, 2, 1, 0} for Bode. Hiding a diagram protects its legend from the
  // press but not its arrow; an undrawn series gives up neither.
  const CasDiagramme cas[] = {
      {"phase legend", mgBode, {true, true, false, false}, true, 1, false, kSourisLegendeBode, {0, 2, 3, 1}},
      {"legend of a hidden diagram", mgBode, {true, false, false, false}, true, 1, false, 0, {3, 2, 1, 0}},
      {"hidden diagram's arrow", mgBode, {true, false, false, false}, true, 2, true, kSourisFlecheBode, {0, 1, 3, 2}},
      {"legend of an undrawn series", mgBode, {true, true, true, true}, false, 0, false, 0, {3, 2, 1, 0}},
      {"arrow of an undrawn series", mgBode, {true, true, true, true}, false, 0, true, 0, {3, 2, 1, 0}},
      {"Nyquist legend", mgZ, {false, false, true, false, true}, true, 4, false, kSourisLegendeZ, {0, 1, 2, 3, 4}},
      {"Re Z arrow", mgZ, {false, false, true, false, false}, true, 0, true, kSourisFlecheZ, {1, 2, 3, 4, 0}},
  };
  for (const CasDiagramme& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.dm.modeGeneral = c.mode;
    std::array<TLegendeB, 5> legendes{};
    // Each diagram's box and tip in a place of its own; the pointer on diagram c.diagramme's.
    for (int d = 0; d < 5; ++d) {
      // Boxes are 40 by 20 and tips 6 by 6, spaced 100 pixels apart and 50 below, so no two
      // rectangles overlap and a press hits one target at most.
      legendes[static_cast<std::size_t>(d)].rectBMAp0 = {100 * d, 0, 100 * d + 40, 20};
      legendes[static_cast<std::size_t>(d)].rectBMApFle0 = {100 * d, 50, 100 * d + 6, 56};
    }
    const TRect& cible = c.fleche ? legendes[static_cast<std::size_t>(c.diagramme)].rectBMApFle0
                                  : legendes[static_cast<std::size_t>(c.diagramme)].rectBMAp0;
    if (c.mode == mgBode) {
      a.dm.CMB.resize(1);
      a.dm.nbCourbesBode = a.dm.nbCDB = a.dm.nbLDB = 1;
      a.dm.CDB = {0};
      a.dm.LDB = {0};
      a.dm.CMB[0].dessinee = c.dessinee;
      for (int d = 0; d < 4; ++d) {
        a.dm.CMB[0].legendes[static_cast<std::size_t>(d)] = legendes[static_cast<std::size_t>(d)];
        a.dm.ModesBode[static_cast<std::size_t>(d)] = c.montres[static_cast<std::size_t>(d)];
      }
    } else {
      a.dm.CMZ.resize(1);
      a.dm.nbCourbesZ = a.dm.nbCDZ = a.dm.nbLDZ = 1;
      a.dm.CDZ = {0};
      a.dm.LDZ = {0};
      a.dm.CMZ[0].dessinee = c.dessinee;
      a.dm.CMZ[0].legendes = legendes;
      a.dm.ModesZ = c.montres;
    }
    const QPoint p = a.Milieu(cible);
    a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());
    EXPECT_EQ(a.souris.modeSourisEXP, c.code);
    if (c.code != 0) EXPECT_EQ(a.pointeur.diagLegende, c.diagramme);
    if (c.mode == mgBode)
      EXPECT_EQ(a.page.DiDeB, (std::array<int, 4>{c.ordre[0], c.ordre[1], c.ordre[2], c.ordre[3]}));
    else
      EXPECT_EQ(a.page.DiDeZ, c.ordre);
    if (c.code != 0) {
      // With a single series the one grabbed has to stand at position 0 of the order. posLD lies
      // in the legend of the grabbed diagram.
      const int posLD = c.mode == mgBode ? a.dm.CMB[0].legendes[static_cast<std::size_t>(c.diagramme)].posLD
                                         : a.dm.CMZ[0].legendes[static_cast<std::size_t>(c.diagramme)].posLD;
      EXPECT_EQ(posLD, 0);
    }
  }
}

struct CasRien {
  const char* nom;
  int mode;
  int sousMode;
  bool reductionEnCours;
};

// The legend's rectangles are real and lie under the pointer; what forbids the grab is the mode
// having no usable series, or apercuEnCours.
TEST(PointeurApercu, NothingIsGrabbedWithoutSeriesOfTheModeOrWhileAPreviewIsReduced) {
  const CasRien cas[] = {
      {"spectrum record without spectra, print preview", mgSpectre, kImpression, false},
      {"XY with a single channel, print preview", mgXY, kImpression, false},
      {"XY with a single channel, image preview", mgXY, kImage, false},
      {"a reduction under way", mgBalayage, kImpression, true},
  };
  for (const CasRien& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.Balayage(1, 10, {0}, {0});
    // Placed while the record is still in sweep mode, then the mode is switched, so a filled
    // legend rectangle remains under the press.
    a.Place(0, {300, 400}, {500, 500}, c.sousMode);
    a.dm.modeGeneral = c.mode;
    a.drapeaux.apercuEnCours = c.reductionEnCours;
    // On the legend, then on the printed graph away from any legend.
    for (const QPoint p : {a.Milieu(a.L(0).rectBMAp0, c.sousMode), a.SurApercuImpression(a.page.contourImpApY)}) {
      a.pointeur.iGrapheEMouseDown(c.sousMode, p.x(), p.y());
      EXPECT_EQ(a.souris.modeSourisEXP, 0);
    }
    EXPECT_EQ(a.dm.LDX, TArrayOfInteger{0});
    // One entry a press, two presses a case: the window is asked forward before or despite the
    // refusal to grab.
    EXPECT_EQ(a.hote.premierPlan, (std::vector<int>{c.sousMode, c.sousMode}))
        << "the options window comes forward anyway";
  }
}

TEST(PointeurApercu, LegendOrderNamingNoSeriesIsPassedOver) {
  Apercu a;
  // With two entries in VD, 5 is past the end and -1 before the start; position 1 is the one that
  // names a record. Reading VD without a range check would go out of bounds.
  a.Balayage(2, 10, {5, 1, -1}, {0, 1});
  a.dm.nbLDX = 3;
  a.Place(0, {300, 200}, {50, 50});
  // Record 0 lies at the same place, yet cannot be taken because no valid position leads to it.
  a.Place(1, {300, 200}, {60, 60});
  const QPoint p = a.Milieu(a.L(1).rectBMAp0);
  a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());
  EXPECT_EQ(a.souris.modeSourisEXP, kSourisLegendeBal);
  EXPECT_EQ(a.pointeur.legendeSelBalLD, 1);
  EXPECT_EQ(a.pointeur.legendeSelBalVM, 1);
  // The invalid entries are kept and merely shifted, so {5, 1, -1} becomes {1, 5, -1}.
  EXPECT_EQ(a.dm.LDX, (TArrayOfInteger{1, 5, -1}));
  EXPECT_EQ(a.L(1).posLD, 0);
  EXPECT_EQ(a.L(0).posLD, -1) << "no position names record 0";
}

// ---- Legend drags -----------------------------------------------------------------------------

struct CasPas {
  const char* nom;
  int sousMode;
  QPoint pointeur;  // preview pixels moved
  QPoint page;      // page pixels the box moves
};

TEST(PointeurApercu, LegendMovesByRoundedPageStepsAndStoresItsPlaceInTheChannelsUnits) {
  // c = 2.5: 1 preview pixel is 2.5 page pixels, rounded to 2; 3 are 7.5, rounded to 8.
  const CasPas cas[] = {
      {"image, one pixel right", kImage, {1, 0}, {2, 0}},
      {"image, three pixels down", kImage, {0, 3}, {0, 8}},
      {"print, three left and one up", kImpression, {-3, -1}, {-8, -2}},
  };
  // Halves go to the even neighbour and the sign changes nothing: one pixel up is -2.5, rounded to
  // -2, and three to the left are -7.5, rounded to -8.
  for (const CasPas& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.Balayage(2, 10, {1, 0}, {0, 1});
    // The two channels have different scales, so a place converted with the wrong channel's scale
    // gives a different UCL.
    a.dm.VM[1].sensVM = 2;
    a.Place(1, {250, 150}, {50, 50}, c.sousMode);
    a.Place(0, {100, 100}, {60, 60}, c.sousMode);
    const QPoint p = a.Milieu(a.L(1).rectBMAp0, c.sousMode);
    a.pointeur.iGrapheEMouseDown(c.sousMode, p.x(), p.y());
    a.pointeur.iGrapheEMouseMove(c.sousMode, p.x() + c.pointeur.x(), p.y() + c.pointeur.y());
    EXPECT_EQ(a.L(1).xCeOsc, 250 + c.page.x());
    EXPECT_EQ(a.L(1).yCeOsc, 150 + c.page.y());
    // The stored place is computed back from the moved box on the screen of the preview in use, so
    // the two screens must not be mixed up.
    const TEcranOscillo& e = c.sousMode == kImage ? a.ecranEnrI : a.ecranImpAp;
    EXPECT_FLOAT_EQ(static_cast<float>(a.L(1).tCL), trOsc(static_cast<float>(a.L(1).xCeOsc), e, a.dm));
    EXPECT_FLOAT_EQ(a.L(1).UCL, U1rOsc(static_cast<float>(a.L(1).yCeOsc), a.dm.VM[1], e));
    // The moved legend is at position 0 and belongs to record 1, so the 1 received is the record's
    // index. One move asks for one redraw, from the image's layer or the print's.
    EXPECT_EQ(c.sousMode == kImage ? a.hote.enr : a.hote.imp, std::vector<int>{1}) << "the moved series' layer";
    // Where the release happens does not matter here; the checks after it look at the mouse code
    // and the recorded calls.
    a.pointeur.iGrapheEMouseUp(c.sousMode, 0, 0);
    EXPECT_EQ(a.souris.modeSourisEXP, 0);
    EXPECT_TRUE(a.hote.appels.empty()) << "a legend drag lays nothing out again";
  }
}

struct CasBord {
  const char* nom;
  int sousMode;
  int twLX;
  QPoint deplacement;  // preview pixels
  // Expected centre from the box's half sizes w, h (integers on the image, reals on the page).
  int (*x)(const TMiseEnPage&, double w);
  int (*y)(const TMiseEnPage&, double h);
};

TEST(PointeurApercu, LegendBoxStaysInsideTheImageOrThePrintableArea) {
  // The starting height of the box, expected when the case does not move it vertically.
  auto garde = [](const TMiseEnPage&, double) { return 150; };
  // Sideways the box stops with its edge on the limit. Vertically both limits lie 2 × 2.5 + 1 = 6
  // page pixels higher: with a half height of 8 on the image, the centre stops at 8 - 6 = 2 at the
  // top. On paper the margins, turned into pixels by page.a, narrow the area on all four sides.
  const CasBord cas[] = {
      {"image, far left and up",
       kImage,
       30,
       {-500, -500},
       [](const TMiseEnPage&, double w) { return Round32(w); },
       [](const TMiseEnPage&, double h) { return Round32(h - 2 * 2.5 - 1); }},
      {"image, far right and down",
       kImage,
       30,
       {900, 900},
       [](const TMiseEnPage& p, double w) { return Round32(p.larEnrOsc - w); },
       [](const TMiseEnPage& p, double h) { return Round32(p.hauEnrOsc - h - 2 * 2.5 - 1); }},
      {"image, box wider than the image: the right limit wins",
       kImage,
       2000,
       {0, 0},
       [](const TMiseEnPage& p, double w) { return Round32(p.larEnrOsc - w); },
       garde},
      {"print, far left and up",
       kImpression,
       30,
       {-900, -900},
       [](const TMiseEnPage& p, double w) { return Round32(w + p.mGauImm * p.a); },
       [](const TMiseEnPage& p, double h) { return Round32(h + p.mSupImm * p.a - 2 * 2.5 - 1); }},
      {"print, far right and down",
       kImpression,
       30,
       {900, 900},
       [](const TMiseEnPage& p, double w) { return Round32(p.larImpBmEIX - p.mDroImm * p.a - w); },
       [](const TMiseEnPage& p, double h) { return Round32(p.hauImpBmEIX - p.mInfImm * p.a - h - 2 * 2.5 - 1); }},
  };
  for (const CasBord& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.Balayage(1, 10, {0}, {0});
    // The text sizes must be changed before Place, which builds the box from them.
    a.L(0).twLX = c.twLX;
    a.L(0).thL = 11;  // an odd box height: a half height of 8 on the image, 8.5 on the page
    a.Place(0, {200, 150}, {50, 50}, c.sousMode);
    // A copy of the box before the drag, since its half sizes serve for the expected centre
    // afterwards.
    const TRect boite = a.L(0).rectBMEI;
    const bool image = c.sousMode == kImage;
    // The image halves in integers and the page in reals: a height of 17 gives 8 on the one and
    // 8.5 on the other, which can move the rounded limit by a pixel.
    const double w = image ? (boite.Right - boite.Left) / 2 : (boite.Right - boite.Left) / 2.0;
    const double h = image ? (boite.Bottom - boite.Top) / 2 : (boite.Bottom - boite.Top) / 2.0;
    // The press on the box's part inside the preview.
    const QPoint p = c.twLX > 1000 ? QPoint(a.page.rectDApercu.Left + 80, a.Milieu(a.L(0).rectBMAp0).y())
                                   : a.Milieu(a.L(0).rectBMAp0, c.sousMode);
    a.pointeur.iGrapheEMouseDown(c.sousMode, p.x(), p.y());
    ASSERT_EQ(a.souris.modeSourisEXP, kSourisLegendeBal);
    // A move of (0, 0) applies the limits too. For the box wider than the image the left and right
    // limits cross, and the right one has the last word.
    a.pointeur.iGrapheEMouseMove(c.sousMode, p.x() + c.deplacement.x(), p.y() + c.deplacement.y());
    EXPECT_EQ(a.L(0).xCeOsc, c.x(a.page, w));
    EXPECT_EQ(a.L(0).yCeOsc, c.y(a.page, h));
  }
}

TEST(PointeurApercu, XYLegendOnTheImageMovesByThePreviewsRatiosOfSizes) {
  Apercu a;
  a.Balayage(2, 10, {0}, {0, 1});
  a.dm.modeGeneral = mgXY;
  // Channel 1 gives the abscissa and channel 0 owns the legend. Their scales differ, so the two
  // stored coordinates cannot be exchanged unnoticed.
  a.dm.VoieAbsDo = 1;
  a.dm.VM[0].sensVM = 0.5f;
  // Ratios that differ from the reduction: 3 preview pixels are 3 / 200 × 480 = 7.2 page pixels.
  a.page.larDApEnr = 200;
  a.page.hauDApEnr = 100;
  // Placed with the mode already XY, so that the rectangles are those of an XY legend.
  a.Place(0, {200, 150}, {50, 50});
  const QPoint p = a.Milieu(a.L(0).rectBMAp0);
  a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());
  ASSERT_EQ(a.souris.modeSourisEXP, kSourisLegendeXY);
  a.pointeur.iGrapheEMouseMove(kImage, p.x() + 3, p.y() + 3);
  // The two ways of scaling part here: 7.2 rounds to 7, whereas the reduction of 2.5 would give
  // 7.5, rounded to 8.
  EXPECT_EQ(a.L(0).xCeOsc, 200 + Round32(3.0 / 200 * a.page.larEnrOsc));
  EXPECT_EQ(a.L(0).yCeOsc, 150 + Round32(3.0 / 100 * a.page.hauEnrOsc));
  // The horizontal place is in the abscissa channel's units, the vertical one in the units of the
  // legend's own channel.
  EXPECT_FLOAT_EQ(a.L(0).UCLXYx, U1rOscXY(static_cast<float>(a.L(0).xCeOsc), a.dm.VM[1], a.ecranEnrI));
  EXPECT_FLOAT_EQ(a.L(0).UCLXYy, U1rOsc(static_cast<float>(a.L(0).yCeOsc), a.dm.VM[0], a.ecranEnrI));
}

TEST(PointeurApercu, BodeLegendStoresItsPlaceInTheSlotOfTheAxisScales) {
  // The four pairs of scale types correspond to the four storage slots.
  for (int frequence : {0, 1})
    for (int gain : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "frequency scale " << frequence << ", gain scale " << gain);
      Apercu a;
      a.dm.modeGeneral = mgBode;
      a.dm.typeEchBodeZFreq = frequence;
      a.dm.typeEchBodeGain = gain;
      a.dm.CMB.resize(1);
      a.dm.nbCourbesBode = a.dm.nbCDB = a.dm.nbLDB = 1;
      a.dm.CDB = {0};
      a.dm.LDB = {0};
      // Axes set by hand: frequencies from 10 Hz at x = 50, |H| and dB from their own origins.
      TEcranOscillo& e = a.ecranEnrI;
      e.xOriBodeDbTrZ = 50;
      e.fg1BodeZ = 10;
      e.echBodeZFreqLin = 0.5f;
      e.echBodeZFreqLog = 100;
      e.yOriBodeGainTr = 300;
      e.echBodeTr = 100;
      e.yOriBodeGaindb = 200;
      e.echBodedB = 4;
      TLegendeB& l = a.dm.CMB[0].legendes[0];
      l.twLX = 30;
      l.thL = 10;
      l.xCeOsc = 200;
      l.yCeOsc = 100;
      a.placement.MAJRectLegEnr(0);
      const QPoint p = a.Milieu(l.rectBMAp0);
      // Four preview pixels are exactly 10 page pixels, so the centre goes from (200, 100) to
      // (210, 110) without rounding, the values converted below.
      a.Glisse(kImage, p, p + QPoint(4, 4));
      ASSERT_EQ(l.xCeOsc, 210);
      // The frequency scale counts for 1 and the gain scale for 2: logarithmic frequencies with a
      // gain in dB give slot 3.
      const auto k = static_cast<std::size_t>(frequence + 2 * gain);
      EXPECT_FLOAT_EQ(l.xCL[k], frequence == 0 ? frBodeZLin(210.0f, e, a.dm) : frBodeZLog(210.0f, e, a.dm));
      EXPECT_FLOAT_EQ(l.yCL[k], gain == 0 ? trBodeLin(110.0f, 0, e, a.dm) : ggBodeDB(110.0f, 0, e, a.dm));
      // Places stored for the other scales must survive the drag; here they were never set and
      // must still be 0.
      for (std::size_t autre = 0; autre < 4; ++autre)
        if (autre != k) EXPECT_EQ(l.xCL[autre], 0.0f) << "slot " << autre;
    }
}

// ---- Arrow drags ------------------------------------------------------------------------------

struct CasPointe {
  const char* nom;
  int points;     // the record's count
  int manquants;  // samples missing from the channel's array
  int horsZone;   // sample drawn outside the plotting rectangle (-1: none)
  double versX;   // where the tip is moved: a sample's place (fractional between two) ...
  int decalageX;  // ... plus these pixels
  int attendu;    // sample taken, -1: the tip stays
};

TEST(PointeurApercu, ArrowTipLandsOnTheNearestSampleInsideTheArea) {
  // When sample 6 is out of the area, samples 5 and 7 are equally far and the earlier one is
  // taken. The distance limit lies between 3162 and 3163 pixels, whose squares are 9 998 244 and
  // 10 004 569. With three samples missing out of ten, the last one that can be read is 6.
  const CasPointe cas[] = {
      {"nearest", 10, 0, -1, 6, 1, 6},
      {"two at the same distance: the earlier", 10, 0, -1, 3.5, 0, 3},
      {"nearest outside the area is never taken", 10, 0, 6, 6, 0, 5},
      {"3162 pixels away", 1, 0, -1, 0, -3162, 0},
      {"3163 pixels away", 1, 0, -1, 0, -3163, -1},
      {"a channel without samples", 0, 0, -1, 0, 0, -1},
      {"a channel shorter than the record's count", 10, 3, -1, 9, 0, 6},
  };
  for (const CasPointe& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    // One preview pixel is then one page pixel, so the tip reaches the chosen place exactly and
    // the distances are free of rounding.
    a.page.coRedEnrOsc = 1;
    a.Balayage(1, c.points, {0}, {0});
    TVoieMesuree& v = a.dm.VM[0];
    // The array is shortened while nbPtsDo keeps the full count, so a search bounded by the count
    // alone would read past the end.
    v.tvA[0].resize(static_cast<std::size_t>(c.points - c.manquants));
    // 100 V at 1 V a division is a hundred divisions up, far outside the plotting rectangle.
    if (c.horsZone >= 0) v.tvA[0][static_cast<std::size_t>(c.horsZone)] = 100.0f;
    auto xs = [&](double i) { return xeOsc(static_cast<float>(i * a.dm.dtDo), a.ecranEnrI, a.dm); };
    const int y0 = yeOsc(0.0f, v, a.ecranEnrI);
    ASSERT_EQ((xs(4) - xs(3)) % 2, 0) << "an even gap puts the middle on a pixel";
    // The tip starts away from the curve; the pointer brings it to the chosen place.
    const QPoint depart(xs(2) + 7, y0 + 9);
    const QPoint cible(c.versX == 3.5 ? (xs(3) + xs(4)) / 2 : xs(c.versX), y0);
    a.Place(0, {300, 200}, depart);
    // Sample times start at 0, so -1 can only remain if no sample was stored.
    v.legende.tFL = -1;
    const QPoint p = a.Milieu(v.legende.rectBMApFle0);
    a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());
    ASSERT_EQ(a.souris.modeSourisEXP, kSourisFlecheBal);
    // The tip moves by the pointer's displacement instead of jumping to it, so the way from the
    // starting tip to the target is added to the press point.
    a.pointeur.iGrapheEMouseMove(kImage, p.x() + cible.x() + c.decalageX - depart.x(), p.y() + cible.y() - depart.y());
    // With no sample in reach nothing may change: neither the pixel place nor the stored time, and
    // no layer is redrawn.
    if (c.attendu < 0) {
      EXPECT_EQ(QPoint(v.legende.xFeOsc, v.legende.yFeOsc), depart) << "the tip stays where it was";
      EXPECT_EQ(v.legende.tFL, -1);
      EXPECT_TRUE(a.hote.enr.empty());
      continue;
    }
    EXPECT_DOUBLE_EQ(v.legende.tFL, c.attendu * a.dm.dtDo);
    // Compared exactly, because the value stored is the sample itself and not one converted back
    // from pixels.
    EXPECT_EQ(v.legende.UFL, v.tvA[0][static_cast<std::size_t>(c.attendu)]);
    EXPECT_EQ(v.legende.xFeOsc, xs(c.attendu));
    EXPECT_EQ(v.legende.yFeOsc, yeOsc(v.legende.UFL, v, a.ecranEnrI));
    EXPECT_EQ(a.hote.enr, std::vector<int>{0});
  }
}

TEST(PointeurApercu, PrintedSweepTipStaysOnThePrintedGraph) {
  Apercu a;
  a.Balayage(1, 10, {0}, {0});
  TVoieMesuree& v = a.dm.VM[0];
  auto xs = [&](int i) { return xeOsc(static_cast<float>(i * a.dm.dtDo), a.ecranImpAp, a.dm); };
  const int y0 = yeOsc(0.0f, v, a.ecranImpAp);
  // The printed graph ends between samples 4 and 5.
  a.page.contourImpApY.Right = xs(4) + 1;
  a.Place(0, {900, 900}, {xs(8), y0}, kImpression);
  const QPoint p = a.Milieu(v.legende.rectBMApFle0, kImpression);
  a.pointeur.iGrapheEMouseDown(kImpression, p.x(), p.y());
  // Two preview pixels are 5 page pixels, which leaves the tip near sample 7; it must go back to
  // sample 4, the nearest one still on the printed graph.
  a.pointeur.iGrapheEMouseMove(kImpression, p.x() - 2, p.y());
  EXPECT_EQ(v.legende.xFeOsc, xs(4));
  EXPECT_EQ(a.hote.imp, std::vector<int>{0});
}

TEST(PointeurApercu, XYTipIsTheNearestSampleInTheChannelsUnits) {
  struct Cas {
    const char* nom;
    float sensAbscisse, sensVoie;  // volts per division across and up (40 pixels a division)
    std::vector<float> u, v;       // the samples: abscissa channel, dragged channel
    QPointF pointe;                // where the tip is moved, in volts (across, up)
    int attendu;
  };
  // The limit is a distance in volts: 9 750 V is accepted, while 10 250 V, with a square of 105
  // 062 500, is refused. It does not depend on the scale, so at 10 000 V a division it is only
  // about 40 pixels away.
  const Cas cas[] = {
      // From (0, 0): sample 0 is 3 V (12 pixels) up, sample 1 is 1 V (40 pixels) across.
      {"nearest in volts, not in pixels", 1, 10, {0, 1}, {3, 0}, {0, 0}, 1},
      {"5 000 V away is near enough", 10000, 10000, {0, 0}, {0, 0}, {0, 5000}, 0},
      {"20 000 V away is too far", 10000, 10000, {0, 0}, {0, 0}, {0, 20000}, -1},
      // One pixel is 250 V here: 39 pixels are 9 750 V (a square of 95 062 500), 41 are 10 250 V.
      {"9 750 V away, just inside the limit", 10000, 10000, {0, 0}, {0, 0}, {0, 9750}, 0},
      {"10 250 V away, just beyond the limit", 10000, 10000, {0, 0}, {0, 0}, {0, 10250}, -1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.page.coRedEnrOsc = 1;
    // XY drags scale by the ratio of the preview's size to the image's, so both sizes must match,
    // besides the reduction, for one pixel to count as one.
    a.page.larDApEnr = a.page.larEnrOsc;
    a.page.hauDApEnr = a.page.hauEnrOsc;
    a.Balayage(2, 2, {0}, {0, 1});
    a.dm.modeGeneral = mgXY;
    a.dm.VoieAbsDo = 1;
    TVoieMesuree& u = a.dm.VM[1];
    TVoieMesuree& v = a.dm.VM[0];
    u.sensVM = c.sensAbscisse;
    v.sensVM = c.sensVoie;
    // The samples replace the zeros from Balayage and must keep the two values announced there.
    u.tvA[0] = c.u;
    v.tvA[0] = c.v;
    // Turns a pair of volts into page pixels, across with the abscissa channel's scale and up with
    // the dragged channel's.
    auto pixel = [&](QPointF volts) {
      return QPoint(xeOscXY(static_cast<float>(volts.x()), u, a.ecranEnrI),
                    yeOsc(static_cast<float>(volts.y()), v, a.ecranEnrI));
    };
    const QPoint depart = pixel({0, 0}) + QPoint(30, 30);
    a.Place(0, {300, 200}, depart);
    const QPoint p = a.Milieu(v.legende.rectBMApFle0);
    a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());
    ASSERT_EQ(a.souris.modeSourisEXP, kSourisFlecheXY);
    const QPoint cible = pixel(c.pointe);
    a.pointeur.iGrapheEMouseMove(kImage, p.x() + cible.x() - depart.x(), p.y() + cible.y() - depart.y());
    if (c.attendu < 0) {
      EXPECT_EQ(QPoint(v.legende.xFeOsc, v.legende.yFeOsc), depart);
      continue;
    }
    const auto i = static_cast<std::size_t>(c.attendu);
    EXPECT_EQ(v.legende.UFLXYx, c.u[i]);
    EXPECT_EQ(v.legende.UFLXYy, c.v[i]);
    EXPECT_EQ(QPoint(v.legende.xFeOsc, v.legende.yFeOsc), pixel({c.u[i], c.v[i]}));
  }
}

TEST(PointeurApercu, SpectrumTipTakesTheShownLinesInsideTheSpectrumArea) {
  struct Cas {
    const char* nom;
    int kF2Spec;
    int versLigne;  // the tip is moved onto this line's place
    int attendu;
  };
  // Lines 4 pixels apart from the graph's left edge; the spectrum area starts 10 pixels in.
  const Cas cas[] = {
      {"nearest line", 8, 7, 7},
      {"a line past the last shown is not tried", 8, 9, 8},
      {"a line left of the spectrum area is never taken", 8, 1, 3},
      {"a last line beyond the spectrum", 50, 12, 9},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.page.coRedEnrOsc = 1;
    TDonnees& dm = a.dm;
    dm.modeGeneral = mgSpectre;
    dm.VMS.resize(1);
    dm.nbVMS = dm.nbCDS = dm.nbLDS = 1;
    dm.CDS = {0};
    dm.LDS = {0};
    // Ten hertz a line, 100 a division and 40 pixels a division give the 4 pixels between lines.
    dm.FreqParDivSPEC_LIN_Do = 100;
    dm.pasFDo = 10;
    dm.kF1Spec = 0;
    dm.kF2Spec = c.kF2Spec;
    TEcranOscillo& e = a.ecranEnrI;
    e.xOriSpecSpecLIN = e.mGauO;
    e.ppdSPEC_HoriSPEC = 40;
    e.mGauSpecSpecLIN = 10;
    e.mDroSpecSpecLIN = 10;
    e.mInfSpec = 10;
    e.yOriSpecX = e.mSupO + e.hauGO - 20;
    e.ppdSPEC_VertSansC = 40;
    TVoieMesureeSpectre& v = dm.VMS[0];
    v.sensVMS = 1;
    v.zoomOSpecVMS = 1;
    v.SPAmpl.assign(10, 0.0);
    v.SPAmpl[7] = 0.05;  // 2 pixels up
    v.legende.twLX = 30;
    v.legende.thL = 10;
    auto x = [&](int ligne) { return xeSpecLIN(static_cast<float>(ligne * dm.pasFDo), e, dm); };
    const int y0 = yeSpec(0.0f, e, v, dm);
    const QPoint depart(x(5) + 1, y0 + 9);
    v.legende.xCeOsc = 300;
    v.legende.yCeOsc = 100;
    v.legende.xFeOsc = depart.x();
    v.legende.yFeOsc = depart.y();
    // Comes after the mode, the text sizes and the positions, all of which the rectangles depend
    // on.
    a.placement.MAJRectLegEnr(0);
    const QPoint p = a.Milieu(v.legende.rectBMApFle0);
    a.Glisse(kImage, p, p + QPoint(x(c.versLigne) - depart.x(), y0 - depart.y()));
    const auto i = static_cast<std::size_t>(c.attendu);
    EXPECT_DOUBLE_EQ(v.legende.tFL, c.attendu * dm.pasFDo);
    EXPECT_FLOAT_EQ(v.legende.UFL, static_cast<float>(v.SPAmpl[i]));
    EXPECT_EQ(QPoint(v.legende.xFeOsc, v.legende.yFeOsc),
              QPoint(x(c.attendu), yeSpec(static_cast<float>(v.SPAmpl[i]), e, v, dm)));
  }
}

TEST(PointeurApercu, BodeAndImpedanceTipsTakeTheDiagramsValueOfTheNearestShownPoint) {
  struct Cas {
    const char* nom;
    int mode, diagramme, echelle;  // echelle: gain (Bode) or impedance (impedance) scale type
    int kMax;                      // last point of the frequency diagrams
    int versPoint, attendu;
    // A pointer to member names the field expected both in the stored value and in the height at
    // which the tip is drawn.
    float TEZ::*valeur;            // what the diagram shows on its y axis
  };
  const Cas cas[] = {
      {"Bode gain in dB", mgBode, 0, 1, 4, 3, 3, &TEZ::db},
      {"Bode transmittance", mgBode, 0, 0, 4, 1, 1, &TEZ::tr},
      {"Bode phase: a point past the shown range is not tried", mgBode, 1, 0, 2, 3, 2, &TEZ::phi},
      {"a shown range past the series' last point", mgBode, 1, 0, 40, 4, 4, &TEZ::phi},
      {"imaginary part of Z", mgZ, 1, 0, 4, 2, 2, &TEZ::ImZ},
      {"|Z| on a logarithmic scale", mgZ, 2, 1, 4, 4, 4, &TEZ::LogZZ},
      // On the logarithmic scale the parts are drawn as the logarithms of their absolute values.
      {"real part of Z on a logarithmic scale", mgZ, 0, 1, 4, 3, 3, &TEZ::LogAbsReZ},
      {"imaginary part of Z on a logarithmic scale", mgZ, 1, 1, 4, 1, 1, &TEZ::LogAbsImZ},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.page.coRedEnrOsc = 1;
    TDonnees& dm = a.dm;
    dm.modeGeneral = c.mode;
    // Both scale types are set, though a case looks at the one belonging to its mode.
    dm.typeEchBodeGain = dm.typeEchZZ = c.echelle;
    // A frequency axis of one pixel a hertz inside the graph; every y axis 10 pixels a unit from y = 250.
    TEcranOscillo& e = a.ecranEnrI;
    e.xOriBodeDbTrZ = e.mGauO + 20;
    e.fg1BodeZ = 0;
    e.echBodeZFreqLin = 1;
    for (int* origine : {&e.yOriBodeGainTr, &e.yOriBodeGaindb, &e.yOriBodePhase, &e.yOriZZLin, &e.yOriZZLog})
      *origine = 250;
    // With all y axes alike, a value v is drawn at 250 - 10v whatever the diagram: dB = 3 at 220,
    // LogAbsImZ = 16 at 90.
    for (float* echelle : {&e.echBodeTr, &e.echBodedB, &e.echBodePhase, &e.echZZLin, &e.echZZLog}) *echelle = 10;
    // Five points 10 Hz apart, each field its own value.
    std::vector<TEZ> points(5);
    for (std::size_t i = 0; i < points.size(); ++i) {
      TEZ& p = points[i];
      p.fr2 = 100 + 10.0f * static_cast<float>(i);
      // The fields differ from one another, so taking the wrong one changes both the stored value
      // and the height. They are the same at all five points, so the frequency alone decides which
      // point is nearest.
      p.tr = 2, p.db = 3, p.phi = 4, p.ReZ = 5, p.ImZ = 6, p.ZZ = 7, p.LogZZ = 8, p.LogAbsReZ = 12, p.LogAbsImZ = 16;
    }
    TLegendeB* l = nullptr;
    if (c.mode == mgBode) {
      dm.CMB.resize(1);
      dm.nbCourbesBode = dm.nbCDB = dm.nbLDB = 1;
      dm.CDB = dm.LDB = {0};
      for (const TEZ& p : points) dm.CMB[0].VBode.push_back(p);
      // May lie past the five points, as 40 does in one case; the search must then stop at the
      // last point there is.
      dm.CMB[0].kMaxB = c.kMax;
      l = &dm.CMB[0].legendes[static_cast<std::size_t>(c.diagramme)];
    } else {
      dm.CMZ.resize(1);
      dm.nbCourbesZ = dm.nbCDZ = dm.nbLDZ = 1;
      dm.CDZ = dm.LDZ = {0};
      dm.CMZ[0].VZ = points;
      dm.CMZ[0].kMaxB_ = c.kMax;
      l = &dm.CMZ[0].legendes[static_cast<std::size_t>(c.diagramme)];
    }
    const int y = 250 - Round32(10 * (points[0].*c.valeur));
    auto x = [&](int i) { return xeBodeZLin(points[static_cast<std::size_t>(i)].fr2, e, dm); };
    l->xFeOsc = x(0) - 5;
    l->yFeOsc = y + 30;
    // The tip rectangle is set by hand around the tip, so no placement call is needed and the
    // press falls on its centre.
    l->rectBMApFle0 = {l->xFeOsc - 3, l->yFeOsc - 3, l->xFeOsc + 3, l->yFeOsc + 3};
    // One pixel beside the chosen point is still nearest to it, as the points are 10 pixels apart.
    // If kMax excludes that point, the last shown one is taken: aimed at 3 with kMax = 2, the tip
    // goes to 2.
    a.Glisse(kImage, {l->xFeOsc, l->yFeOsc}, {x(c.versPoint) + 1, y});
    ASSERT_EQ(a.pointeur.diagLegende, c.diagramme);
    // The frequency scale is left at its initial type, so the slot depends on the y scale alone: 0
    // when linear, 2 otherwise.
    const auto k = static_cast<std::size_t>(2 * c.echelle);
    const TEZ& attendu = points[static_cast<std::size_t>(c.attendu)];
    EXPECT_EQ(l->xFL[k], attendu.fr2);
    EXPECT_EQ(l->yFL[k], attendu.*c.valeur);
    EXPECT_EQ(QPoint(l->xFeOsc, l->yFeOsc), QPoint(x(c.attendu), y));
  }
}

// ---- Moving the printed graph -----------------------------------------------------------------

struct CasBloc {
  const char* nom;
  QPoint deplacement;  // preview pixels
  // The side that stops, from the margins, the quarter or third kept and the centring column.
  int (*attendu)(const TMiseEnPage&, double mh, double mv);
  // The side left on the sheet: dragged to the right it is the graph's left side that stops,
  // dragged up its bottom side.
  int TRect::*cote;
};

TEST(PointeurApercu, PrintedGraphDraggedAwayKeepsAQuarterOrAThirdOnTheSheet) {
  const CasBloc cas[] = {
      {"far right",
       {2000, 0},
       [](const TMiseEnPage& p, double mh, double) { return p.larImpBmEIX - Round32(p.a * p.mDroImm + mh); },
       &TRect::Left},
      {"far left, past the centring column",
       {-2000, 0},
       [](const TMiseEnPage& p, double mh, double) { return Round32(p.a * p.mGauImm + mh) + p.lCentragesX; },
       &TRect::Right},
      {"far down",
       {0, 2000},
       [](const TMiseEnPage& p, double, double mv) { return p.hauImpBmEIX - Round32(p.a * p.mInfImm + mv); },
       &TRect::Top},
      {"far up",
       {0, -2000},
       [](const TMiseEnPage& p, double, double mv) { return Round32(p.a * p.mSupImm + mv); },
       &TRect::Bottom},
  };
  for (const CasBloc& c : cas) {
    SCOPED_TRACE(c.nom);
    Apercu a;
    a.Balayage(1, 10, {0}, {0});
    // Not zero, so that the column shows in the left limit, where it is expected, and would show
    // in the others if it were added there.
    a.page.lCentragesX = 25;
    // The legend stays well away from the outline, which starts at (200, 280); otherwise the press
    // might take it instead of the graph.
    a.Place(0, {50, 50}, {60, 60}, kImpression);
    // What stays visible is a quarter of the graph, or a third of the sheet when that is smaller.
    const double mh = std::min(a.page.larImpBmEIX / 3.0, a.page.larImpOscBmEI / 4.0);
    const double mv = std::min(a.page.hauImpBmEIX / 3.0, a.page.hauImpOscBmEI / 4.0);
    const QPoint p = a.SurApercuImpression(a.page.contourImpApY) + QPoint(12, 16);
    a.pointeur.iGrapheEMouseDown(kImpression, p.x(), p.y());
    ASSERT_EQ(a.souris.modeSourisEXP, kSourisGrapheImprime);
    // 2000 preview pixels are 5000 page pixels, more than the sheet measures, so the limit is
    // reached in whichever direction.
    a.pointeur.iGrapheEMouseMove(kImpression, p.x() + c.deplacement.x(), p.y() + c.deplacement.y());
    const TRect& b = a.page.contourImpApY;
    EXPECT_EQ(b.*c.cote, c.attendu(a.page, mh, mv));
    EXPECT_EQ(b.Right - b.Left, a.page.larImpOscBmEI);
    EXPECT_EQ(b.Bottom - b.Top, a.page.hauImpOscBmEI);
    EXPECT_FALSE(a.page.ajustePage) << "the page keeps the graph where it was put";
    // The position is stored in millimetres from the margin, not from the sheet's edge, hence the
    // subtraction.
    EXPECT_FLOAT_EQ(a.page.x1PosI, b.Left / a.page.a - a.page.mGauImm);
    EXPECT_FLOAT_EQ(a.page.y1PosI, b.Top / a.page.a - a.page.mSupImm);
    // In long double, so that the product is not rounded to float before Round32, which could tip
    // a value close to a half to the other pixel.
    const long double pixelsParMm = a.page.a;
    EXPECT_EQ(a.ecranImpAp.posXO, Round32((a.page.mGauImm + a.page.x1PosI) * pixelsParMm));
    // The plotting screen starts below the block's top, by the margin of 11, the title's height
    // and 6 pixels more.
    EXPECT_EQ(a.ecranImpAp.posYO,
              Round32((a.page.mSupImm + a.page.y1PosI) * pixelsParMm) + a.page.hMargeX + a.page.hTitre + 6);
    EXPECT_TRUE(a.hote.imp.empty()) << "no legend layer while the graph moves";
  }
}

TEST(PointeurApercu, GraphMoveShowsARubberBandAndTheLeftEdgeInCentimetresThenRedrawsOnce) {
  // SeparateurDecimal is global. The destructor restores it even when a failed ASSERT leaves the
  // test early, so later tests do not inherit the comma.
  struct Separateur {
    QChar ancien = SeparateurDecimal;
    explicit Separateur(QChar s) { SeparateurDecimal = s; }
    ~Separateur() { SeparateurDecimal = ancien; }
  };
  for (const QChar separateur : {QLatin1Char('.'), QLatin1Char(',')}) {
    SCOPED_TRACE(separateur.toLatin1());
    const Separateur garde(separateur);
    Apercu a;
    a.Balayage(1, 10, {0}, {0});
    a.Place(0, {50, 50}, {60, 60}, kImpression);
    a.page.coRedEnrOsc = 1;
    a.page.contourImpApY = {250, 280, 250 + a.page.larImpOscBmEI, 280 + a.page.hauImpOscBmEI};
    a.hote.image.fill(Qt::white);
    // Set so that the release has something to clear.
    a.drapeaux.abandonApercu = true;
    // 10 pixels right of the outline's corner and 20 below it, so the press falls inside the
    // graph.
    const QPoint p(a.page.rectDApercu.Left + 260, a.page.rectDApercu.Top + 300);
    a.pointeur.iGrapheEMouseDown(kImpression, p.x(), p.y());
    ASSERT_EQ(a.souris.modeSourisEXP, kSourisGrapheImprime);
    a.hote.image.fill(Qt::black);  // drawn over since the press: the band goes on the press-time picture
    a.pointeur.iGrapheEMouseMove(kImpression, p.x() + 50, p.y());
    ASSERT_EQ(a.page.contourImpApY.Left, 300);
    // Distances are taken from the sheet's edge, margin included. 1197 pixels over the 210 mm of
    // A4 make 5.7 a millimetre: 300 / 5.7 = 52.6 mm, shown as 5.26, and the top, 280 / 5.7 = 49.1
    // mm, as 4.91.
    EXPECT_EQ(a.hote.gauche, QStringLiteral("5") + separateur + QStringLiteral("26"));
    EXPECT_EQ(a.hote.haut, QStringLiteral("4") + separateur + QStringLiteral("91"));
    // The frame, 3 pixels wide, around the graph's new place on the preview.
    const QRgb gris = qRgb(0x80, 0x80, 0x80);
    const int gauche = a.page.rectDApercu.Left + 300, haut = a.page.rectDApercu.Top + 280;
    EXPECT_EQ(a.hote.image.pixel(gauche, haut + 100), gris);
    EXPECT_EQ(a.hote.image.pixel(gauche + 1, haut + 100), gris);
    EXPECT_EQ(a.hote.image.pixel(gauche + 100, haut), gris);
    EXPECT_EQ(a.hote.image.pixel(gauche + 100, haut + 100), qRgb(255, 255, 255)) << "a clear brush";
    // This pixel lay on the left side of the outline before the move. White also proves that the
    // press-time picture was put back, since the image had been filled with black.
    EXPECT_EQ(a.hote.image.pixel(gauche - 50, haut + 100), qRgb(255, 255, 255)) << "no band at the old place";
    EXPECT_GE(a.hote.rafraichi, 1);
    EXPECT_TRUE(a.hote.appels.empty()) << "the page is not drawn while the graph moves";

    // Spoiled on purpose: the release must work the position out again from the outline rather
    // than rely on the last move.
    a.page.x1PosI = 0;
    a.pointeur.iGrapheEMouseUp(kImpression, p.x() + 50, p.y());
    EXPECT_EQ(a.souris.modeSourisEXP, 0);
    EXPECT_FLOAT_EQ(a.page.x1PosI, 300 / a.page.a - a.page.mGauImm);
    // The page has to be prepared before the preview is drawn from it, and one release makes one
    // pass of both.
    EXPECT_EQ(a.hote.appels, (std::vector<std::string>{"PrepareDessinBMEIImpOsc", "dessineApercuImpGlobalOsc1"}));
    EXPECT_FALSE(a.drapeaux.abandonApercu);
  }
}

TEST(PointeurApercu, ThePrintedGraphIsNotGrabbedOnTheImagePreview) {
  Apercu a;
  a.Balayage(1, 10, {0}, {0});
  a.Place(0, {50, 50}, {60, 60});
  // The point where the graph would be grabbed on the print preview, here pressed in the other
  // sub-mode.
  const QPoint p = a.SurApercuImpression(a.page.contourImpApY);
  a.pointeur.iGrapheEMouseDown(kImage, p.x(), p.y());
  EXPECT_EQ(a.souris.modeSourisEXP, 0);
  // A code left from the print preview moves nothing on the image preview.
  a.souris.modeSourisEXP = kSourisGrapheImprime;
  const TRect avant = a.page.contourImpApY;
  // The move handler must check the sub-mode as well as the mouse code, or the outline would shift
  // and ajustePage would be cleared.
  a.pointeur.iGrapheEMouseMove(kImage, p.x() + 40, p.y());
  EXPECT_EQ(a.page.contourImpApY.Left, avant.Left);
  EXPECT_TRUE(a.page.ajustePage);
}

}  // namespace apercu_test
