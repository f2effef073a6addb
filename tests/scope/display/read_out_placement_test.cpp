// Where the read-out panels go on a screen taken as a picture: the counts of marked pixels over
// rectangles, and the panels' places among the diagrams' plotting areas, the texts and the
// traces.
#include "scope/display/read_out_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/support/qt_printers.h"

namespace placement_panneaux {

TEST(ComptePixels, CountsTheMarkedPixelsOfAnyRectangle) {
  // A diagonal of 10 pixels on a picture of 20 x 15, and a filled block.
  const TComptePixels c(20, 15, [](int x, int y) { return (x == y && x < 10) || (x >= 15 && y >= 12); });
  EXPECT_EQ(c.Taille(), QSize(20, 15));
  EXPECT_EQ(c.Compte(QRect(0, 0, 20, 15)), 10 + 5 * 3);
  EXPECT_EQ(c.Compte(QRect(0, 0, 5, 5)), 5);
  EXPECT_EQ(c.Compte(QRect(3, 3, 1, 1)), 1);
  EXPECT_EQ(c.Compte(QRect(4, 3, 1, 1)), 0);
  EXPECT_EQ(c.Compte(QRect(16, 13, 10, 10)), 4 * 2) << "cut at the picture's edge";
  EXPECT_EQ(c.Compte(QRect(30, 30, 5, 5)), 0) << "outside the picture";
  EXPECT_EQ(c.Compte(QRect()), 0);
  // From rectangles, overlapping ones counted once; from the differences of two pictures.
  const TComptePixels r = TComptePixels::DeRectangles({10, 10}, {QRect(0, 0, 4, 4), QRect(2, 2, 4, 4), QRect(8, 8, 5, 5)});
  EXPECT_EQ(r.Compte(QRect(0, 0, 10, 10)), 16 + 16 - 4 + 4);
  QImage a(8, 6, QImage::Format_RGB32), b(8, 6, QImage::Format_RGB32);
  a.fill(Qt::black);
  b.fill(Qt::black);
  b.setPixel(2, 3, qRgb(255, 255, 0));
  b.setPixel(7, 5, qRgb(1, 0, 0));
  const TComptePixels d = TComptePixels::DesDifferences(b, a, {QRect(0, 0, 2, 1)});
  EXPECT_EQ(d.Compte(QRect(0, 0, 8, 6)), 2 + 2);
  EXPECT_EQ(TComptePixels::DesDifferences(QImage(3, 3, QImage::Format_RGB32), a).Compte(QRect(0, 0, 8, 6)), 0)
      << "pictures of different sizes differ nowhere";
}

// A screen of 600 x 400 pixels: a large diagram on the left, a smaller one on the right.
const QRect kGrand(20, 20, 380, 360), kPetit(420, 20, 160, 160);
const QSize kPanneau(100, 50);

struct CasPlaces {
  const char* nom;
  std::vector<QRect> zones;
  std::vector<QRect> textes, traces;
  std::optional<TPlacesPanneaux> attendues;
};
void PrintTo(const CasPlaces& c, std::ostream* os) { *os << c.nom; }

constexpr int e = kEcartPanneaux;
// The pair side by side in the top-right corner of a zone, Y in the corner.
TPlacesPanneaux HautDroitCote(const QRect& z) {
  const QRect y(z.right() + 1 - e - kPanneau.width(), z.top() + e, kPanneau.width(), kPanneau.height());
  return {y.translated(-kPanneau.width() - e, 0), y};
}

class PlacesDesPanneaux : public ::testing::TestWithParam<CasPlaces> {};

TEST_P(PlacesDesPanneaux, WithinTheZonesOverNoTextAndTheFewestTraces) {
  const CasPlaces& c = GetParam();
  const QSize image(600, 400);
  const TEcranPourPanneaux ecran{c.zones, TComptePixels::DeRectangles(image, c.textes), TComptePixels::DeRectangles(image, c.traces)};
  const std::optional<TPlacesPanneaux> p = PlacesPanneaux(ecran, kPanneau, kPanneau);
  ASSERT_EQ(p.has_value(), c.attendues.has_value());
  if (!p) return;
  EXPECT_EQ(p->x, c.attendues->x);
  EXPECT_EQ(p->y, c.attendues->y);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PlacesDesPanneaux,
    ::testing::Values(
        CasPlaces{"a clear screen: side by side in the first zone's top-right corner", {kGrand, kPetit}, {}, {}, HautDroitCote(kGrand)},
        CasPlaces{"a zone too narrow for both: Y in the corner, X under it",
                  {QRect(20, 20, 150, 300)},
                  {},
                  {},
                  TPlacesPanneaux{QRect(20 + 150 - e - 100, 20 + e + 50 + e, 100, 50), QRect(20 + 150 - e - 100, 20 + e, 100, 50)}},
        CasPlaces{"a curve through the top-right corner: the top-left one",
                  {kGrand},
                  {},
                  {QRect(kGrand.right() - 30, kGrand.top(), 20, 100)},
                  TPlacesPanneaux{QRect(kGrand.left() + e, kGrand.top() + e, 100, 50),
                                  QRect(kGrand.left() + e + 100 + e, kGrand.top() + e, 100, 50)}},
        CasPlaces{"a text in the top band: one over the other where the band is clear",
                  {kGrand},
                  {QRect(kGrand.left() + 150, kGrand.top() + 10, 40, 12)},
                  {},
                  TPlacesPanneaux{QRect(kGrand.right() + 1 - e - 100, kGrand.top() + e + 50 + e, 100, 50),
                                  QRect(kGrand.right() + 1 - e - 100, kGrand.top() + e, 100, 50)}},
        CasPlaces{"traces in every corner of the first zone: the second zone",
                  {kGrand, QRect(420, 20, 160, 300)},
                  {},
                  {QRect(kGrand.left(), kGrand.top(), kGrand.width(), 20), QRect(kGrand.left(), kGrand.bottom() - 20, kGrand.width(), 20)},
                  TPlacesPanneaux{QRect(580 - e - 100, 20 + e + 50 + e, 100, 50), QRect(580 - e - 100, 20 + e, 100, 50)}},
        CasPlaces{"texts everywhere but one corner of each zone: a panel in each",
                  {QRect(20, 20, 200, 200), QRect(300, 20, 200, 200)},
                  {QRect(20, 80, 200, 140), QRect(300, 80, 200, 140), QRect(130, 20, 90, 60), QRect(300, 20, 90, 60)},
                  {},
                  TPlacesPanneaux{QRect(20 + e, 20 + e, 100, 50), QRect(500 - e - 100, 20 + e, 100, 50)}},
        CasPlaces{"no room: none", {QRect(20, 20, 80, 40)}, {}, {}, std::nullopt},
        CasPlaces{"a zone past the picture's edge counts as far as the picture goes",
                  {QRect(400, -100, 200, 300)},
                  {},
                  {},
                  TPlacesPanneaux{QRect(600 - e - 100, e + 50 + e, 100, 50), QRect(600 - e - 100, e, 100, 50)}}),
    [](const auto& info) { return std::to_string(info.index); });

// The panels stay where they are while that is as good as the best place, and move when a trace
// comes under them.
TEST(PlacesDesPanneauxActuelles, KeptWhileAsGoodAsTheBest) {
  const QSize image(600, 400);
  const TPlacesPanneaux ailleurs{QRect(100, 300, 100, 50), QRect(220, 300, 100, 50)};
  const TEcranPourPanneaux libre{{kGrand}, TComptePixels::DeRectangles(image, {}), TComptePixels::DeRectangles(image, {})};
  EXPECT_EQ(PlacesPanneaux(libre, kPanneau, kPanneau, ailleurs), ailleurs);
  const TEcranPourPanneaux trace{{kGrand}, TComptePixels::DeRectangles(image, {}), TComptePixels::DeRectangles(image, {QRect(150, 320, 5, 5)})};
  EXPECT_EQ(PlacesPanneaux(trace, kPanneau, kPanneau, ailleurs), HautDroitCote(kGrand));
  // Over a text, or outside the zones, they move too.
  const TEcranPourPanneaux texte{{kGrand}, TComptePixels::DeRectangles(image, {QRect(250, 310, 5, 5)}), TComptePixels::DeRectangles(image, {})};
  EXPECT_EQ(PlacesPanneaux(texte, kPanneau, kPanneau, ailleurs), HautDroitCote(kGrand));
  const TPlacesPanneaux dehors{QRect(500, 300, 100, 50), QRect(0, 0, 100, 50)};
  EXPECT_EQ(PlacesPanneaux(libre, kPanneau, kPanneau, dehors), HautDroitCote(kGrand));
}

// Where every corner of the zone holds a trace, the panels slide to where none is: two curves
// along the top and bottom of a zone leave a band in the middle.
TEST(PlacesDesPanneauxGlissees, AwayFromTheCornersWhereTheyCoverNoTrace) {
  const QSize image(600, 400);
  const QRect zone(20, 20, 380, 360);
  const TEcranPourPanneaux ecran{{zone}, TComptePixels::DeRectangles(image, {}),
                                 TComptePixels::DeRectangles(image, {QRect(20, 20, 380, 110), QRect(20, 270, 380, 110)})};
  const std::optional<TPlacesPanneaux> p = PlacesPanneaux(ecran, kPanneau, kPanneau);
  ASSERT_TRUE(p.has_value());
  for (const QRect& r : {p->x, p->y}) {
    EXPECT_TRUE(zone.contains(r));
    EXPECT_EQ(ecran.traces.Compte(r), 0) << r.x() << "," << r.y();
  }
  EXPECT_FALSE(p->x.intersects(p->y));
  // The upper ones first among equals, the Y panel right of the X panel.
  EXPECT_LT(p->y.top(), 140);
  EXPECT_EQ(p->y.right(), zone.right() - kEcartPanneaux);
  EXPECT_LT(p->x.right(), p->y.left());
}

// Slid off the curves, the panels keep a few pixels of air from them where the zone has room for
// it: curves along the top and the bottom of the zone and down its right side, in every corner;
// the upper right place off them lies flush against two of them.
TEST(PlacesDesPanneauxGlissees, WithAirBetweenThemAndTheCurves) {
  const QSize image(600, 400);
  const QRect zone(20, 20, 380, 360);
  const TEcranPourPanneaux ecran{{zone}, TComptePixels::DeRectangles(image, {}),
                                 TComptePixels::DeRectangles(image, {QRect(20, 20, 380, 110), QRect(20, 300, 380, 80), QRect(330, 20, 70, 360)})};
  const std::optional<TPlacesPanneaux> p = PlacesPanneaux(ecran, kPanneau, kPanneau);
  ASSERT_TRUE(p.has_value());
  for (const QRect& r : {p->x, p->y}) {
    EXPECT_TRUE(zone.contains(r));
    EXPECT_EQ(ecran.traces.Compte(r.adjusted(-e, -e, e, e)), 0) << r.x() << "," << r.y();
  }
  EXPECT_FALSE(p->x.intersects(p->y));
}

// The diagram the panels read too small for both: the Y panel stays in it, the X panel goes into
// the diagram that shares its abscissa, else into another diagram; where the diagram has no room
// off the traces for the Y panel either, it goes into another diagram where it covers none; with
// traces everywhere, both stay in the diagram, over the fewest.
struct CasAutresDiagrammes {
  const char* nom;
  std::vector<QRect> traces;
  QRect zoneX, zoneY;  // where each panel lands
};
void PrintTo(const CasAutresDiagrammes& c, std::ostream* os) { *os << c.nom; }
class PlacesDansLesAutresDiagrammes : public ::testing::TestWithParam<CasAutresDiagrammes> {};

const QRect kLu(20, 20, 150, 80), kVoisin(20, 200, 300, 120), kAutre(400, 20, 180, 300);

TEST_P(PlacesDansLesAutresDiagrammes, EachPanelInTheNearestDiagramWithRoomOffTheTraces) {
  const CasAutresDiagrammes& c = GetParam();
  const QSize image(600, 400);
  TEcranPourPanneaux ecran{{kLu}, TComptePixels::DeRectangles(image, {}), TComptePixels::DeRectangles(image, c.traces)};
  ecran.voisines = {kVoisin};
  ecran.autres = {kAutre};
  const std::optional<TPlacesPanneaux> p = PlacesPanneaux(ecran, kPanneau, kPanneau);
  ASSERT_TRUE(p.has_value());
  EXPECT_TRUE(c.zoneX.contains(p->x)) << p->x.x() << "," << p->x.y();
  EXPECT_TRUE(c.zoneY.contains(p->y)) << p->y.x() << "," << p->y.y();
  EXPECT_FALSE(p->x.intersects(p->y));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PlacesDansLesAutresDiagrammes,
    ::testing::Values(CasAutresDiagrammes{"X beside, in the diagram of the same abscissa", {}, kVoisin, kLu},
                      CasAutresDiagrammes{"X in another diagram when that one has traces everywhere", {kVoisin}, kAutre, kLu},
                      CasAutresDiagrammes{"Y out too when its diagram has no room off the traces",
                                          {QRect(20, 55, 150, 10)},
                                          kVoisin,
                                          kAutre},
                      CasAutresDiagrammes{"traces everywhere: Y stays in its diagram",
                                          {QRect(20, 55, 150, 10), kVoisin, kAutre},
                                          kVoisin,
                                          kLu}),
    [](const auto& info) { return std::to_string(info.index); });

// The cursors' lines and grips with the pointer's reach around them: no panel over them while
// some place in the diagrams is off them, even one over traces; out into another diagram when
// they leave no room in the panels' own.
struct CasCurseurs {
  const char* nom;
  std::vector<QRect> curseurs, traces;
  QRect zoneAttendue;  // where both panels land
};
void PrintTo(const CasCurseurs& c, std::ostream* os) { *os << c.nom; }
class PlacesHorsDesCurseurs : public ::testing::TestWithParam<CasCurseurs> {};

// A cursor line's band across kGrand: vertical at x, or horizontal at y.
QRect BandeV(int x) { return QRect(x - 6, kGrand.top(), 13, kGrand.height()); }
QRect BandeH(int y) { return QRect(kGrand.left(), y - 6, kGrand.width(), 13); }
const QRect kAutreDiagramme(420, 20, 160, 300);

TEST_P(PlacesHorsDesCurseurs, OverNoCursorWhileAnyPlaceIsOffThem) {
  const CasCurseurs& c = GetParam();
  const QSize image(600, 400);
  TEcranPourPanneaux ecran{{kGrand}, TComptePixels::DeRectangles(image, {}), TComptePixels::DeRectangles(image, c.traces)};
  ecran.autres = {kAutreDiagramme};
  ecran.curseurs = TComptePixels::DeRectangles(image, c.curseurs);
  const std::optional<TPlacesPanneaux> p = PlacesPanneaux(ecran, kPanneau, kPanneau);
  ASSERT_TRUE(p.has_value());
  for (const QRect& r : {p->x, p->y}) {
    SCOPED_TRACE(testing::Message() << "a panel at " << r.x() << "," << r.y());
    EXPECT_TRUE(c.zoneAttendue.contains(r));
    EXPECT_EQ(ecran.curseurs.Compte(r), 0);
    // The screen keeps them there when it is drawn again.
    EXPECT_FALSE(std::any_of(c.curseurs.begin(), c.curseurs.end(), [&](const QRect& k) { return k.intersects(r); }));
  }
  EXPECT_FALSE(p->x.intersects(p->y));
  const auto traces = [&](const QRect& r) { return ecran.traces.Compte(r); };
  EXPECT_EQ(PlacesToujoursBonnes(*p, {c.zoneAttendue}, {}, traces, {}, c.curseurs), ecran.traces.Compte(p->x) + ecran.traces.Compte(p->y) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PlacesHorsDesCurseurs,
    ::testing::Values(CasCurseurs{"the four lines at the diagram's edges", {BandeV(kGrand.left()), BandeV(kGrand.right()), BandeH(kGrand.top()), BandeH(kGrand.bottom())}, {}, kGrand},
                      CasCurseurs{"two lines across the corner panels' places", {BandeV(kGrand.right() - 150), BandeH(kGrand.top() + 30)}, {}, kGrand},
                      CasCurseurs{"traces everywhere: over traces rather than over a cursor",
                                  {BandeV(kGrand.right() - 150), BandeH(kGrand.top() + 30)},
                                  {kGrand, kAutreDiagramme},
                                  kGrand},
                      CasCurseurs{"lines every 40 pixels: into the other diagram",
                                  {BandeV(60), BandeV(100), BandeV(140), BandeV(180), BandeV(220), BandeV(260), BandeV(300), BandeV(340), BandeV(380)},
                                  {},
                                  kAutreDiagramme}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace placement_panneaux
