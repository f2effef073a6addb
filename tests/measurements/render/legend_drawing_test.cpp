// The legends on the saved image, on its preview and on the printed page's preview, read back
// pixel by pixel.
#include "measurements/render/legend_drawing.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "foundation/scientific_labels.h"
#include "foundation/scientific_text.h"
#include "platform/numerics.h"
#include "tests/measurements/render/page_layout_fixture.h"
#include "tests/support/qt_test_app.h"

namespace legend_drawing_test {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

enum Routine { RoutinePleineTaille, RoutineApercuImage, RoutineApercuPage };

const char* NomRoutine(Routine r) { return r == RoutinePleineTaille ? "PleineTaille" : r == RoutineApercuImage ? "ApercuImage" : "ApercuPage"; }

// A legend: its box's top-left corner and size, the point of the curve its arrow reaches. On the
// previews (unreduced, placed at 0, 0) the box and marker are where they are on the page.
template <typename L>
void Place(L& l, QString texte, QPoint coin, QSize taille, QPoint pointe, int slot) {
  l.s1L = texte;
  l.twLX = 6 * static_cast<int>(texte.size());
  l.thL = 14;
  l.rectBMEI = {coin.x(), coin.y(), coin.x() + taille.width(), coin.y() + taille.height()};
  l.xCeOsc = coin.x() + taille.width() / 2;
  l.yCeOsc = coin.y() + taille.height() / 2;
  l.xFeOsc = pointe.x();
  l.yFeOsc = pointe.y();
  l.rectBMEIFle = {pointe.x() - 3, pointe.y() - 3, pointe.x() + 3, pointe.y() + 3};
  l.rectBMAp0 = l.rectBMEI;
  l.rectBMApFle0 = l.rectBMEIFle;
  l.rectBMApLeg0 = {slot, 0, slot + taille.width(), taille.height()};
}

struct Legendes {
  TDonnees dm;
  TEcranOscillo ecranEnrI, ecranImpAp;
  TOptionsImage options;
  TMiseEnPage page;
  platform::TFont police;
  int fz = 15;
  QImage sprite{200, 60, QImage::Format_RGB888};
  TDessinLegendes dessin{dm, options, page, ecranEnrI, ecranImpAp, police, fz, sprite};

  explicit Legendes(int mode, int series = 2) {
    testing_support::qtApp();
    dm.modeGeneral = mode;
    page_test::DimensionneSeries(dm, series);
    for (int i = 0; i < series; ++i) {
      dm.VD.push_back(i);
      dm.CDS.push_back(i);
      dm.CDB.push_back(i);
      dm.CDZ.push_back(i);
      dm.VM[static_cast<std::size_t>(i)].posVD = i;
    }
    dm.nbVD = dm.nbCDS = dm.nbCDB = dm.nbCDZ = series;
    Liste({0, 1});
    dm.VoieAbsDo = 5;  // no channel is the abscissa unless a test says so
    police.Name = QStringLiteral("DejaVu Sans");
    police.Quality = platform::fqNonAntialiased;
    ecranEnrI.ppdOv = 45;
    ecranImpAp.ppdOv = 45;
    page.coRedEnrOsc = 1;
    sprite.fill(Qt::white);
  }
  void Liste(std::vector<int> entrees) {
    const auto n = static_cast<int>(entrees.size());
    dm.LDX = dm.LDS = dm.LDB = dm.LDZ = entrees;
    dm.nbLDX = dm.nbLDS = dm.nbLDB = dm.nbLDZ = n;
  }
  // The legend of series i in the mode (the first diagram of a Bode or impedance series).
  template <typename F>
  void Legende(int i, F f) {
    const auto k = static_cast<std::size_t>(i);
    if (dm.modeGeneral <= 1) f(dm.VM[k].legende);
    else if (dm.modeGeneral == 2) f(dm.VMS[k].legende);
    else if (dm.modeGeneral == 3) f(dm.CMB[k].legendes[0]);
    else f(dm.CMZ[k].legendes[0]);
  }
  QImage Dessine(Routine r, QSize taille = QSize(200, 200)) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      platform::TCanvas c(&image);
      if (r == RoutinePleineTaille) dessin.dessineLegEnrOscX(c);
      else if (r == RoutineApercuImage) dessin.dessineApercuEnrLegOscX(c);
      else dessin.dessineApercuImpLegOscX(c);
      // The previews leave no clip region behind.
      EXPECT_FALSE(c.ClipRgn().has_value()) << NomRoutine(r);
      EXPECT_FALSE(c.Painter()->hasClipping()) << NomRoutine(r);
    }
    return image;
  }
};

PixelSet PixelsOf(const QImage& image, QRgb couleur, QRect zone) {
  PixelSet p;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x)
      if (image.pixel(x, y) == couleur) p.insert({x, y});
  return p;
}

PixelSet PixelsRegion(const QRegion& region, QRect dans) {
  PixelSet p;
  for (const QRect& r : region.intersected(dans))
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) p.insert({x, y});
  return p;
}

// --- Arrow shadows ---------------------------------------------------------------------------

struct CasOmbre {
  const char* nom;
  Routine routine;
  QPoint boite, pointe;  // the arrow's ends
  int dy;                // the shadow's vertical offset (0: no shadow, monochrome)
};

class OmbresFleches : public testing::TestWithParam<CasOmbre> {};

// A horizontal arrow gets its grey shadow one pixel left and one above, an arrow going down to
// the right one pixel left and one below; a monochrome page draws none.
TEST_P(OmbresFleches, ShadowOnePixelLeftAndAboveOrBelow) {
  const CasOmbre& c = GetParam();
  Legendes f(0, 1);
  f.Liste({0});
  f.options.RBEnrCouleur = c.dy != 0;
  f.ecranEnrI.clEcranO = 0x336699;
  f.Legende(0, [&](auto& l) {
    Place(l, QString(), QPoint(150, 150), QSize(40, 20), QPoint(170, 120), 0);
    l.xCeOsc = c.boite.x();
    l.yCeOsc = c.boite.y();
    l.xFeOsc = c.pointe.x();
    l.yFeOsc = c.pointe.y();
  });
  const QImage image = f.Dessine(c.routine);
  QImage attendu(image.size(), QImage::Format_RGB32);
  attendu.fill(Qt::white);
  {
    platform::TCanvas r(&attendu);
    if (c.dy != 0) {
      r.Pen.Color = 0xC0C0C0;
      r.MoveTo(c.boite.x() - 1, c.boite.y() + c.dy);
      r.LineTo(c.pointe.x() - 1, c.pointe.y() + c.dy);
    }
    r.Pen.Color = platform::clBlack;
    r.MoveTo(c.boite.x(), c.boite.y());
    r.LineTo(c.pointe.x(), c.pointe.y());
  }
  const QRect lignes(0, 0, 140, 110);  // the box and the marker lie outside
  const PixelSet gris = PixelsOf(image, qRgb(0xC0, 0xC0, 0xC0), lignes);
  EXPECT_EQ(gris, PixelsOf(attendu, qRgb(0xC0, 0xC0, 0xC0), lignes));
  EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 0), lignes), PixelsOf(attendu, qRgb(0, 0, 0), lignes));
  EXPECT_EQ(gris.empty(), c.dy == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fleches, OmbresFleches,
    testing::Values(CasOmbre{"HorizontaleEnImage", RoutinePleineTaille, {20, 40}, {90, 40}, -1},
                    CasOmbre{"VersLeBasADroiteEnImage", RoutinePleineTaille, {20, 40}, {90, 80}, 1},
                    CasOmbre{"VersLeHautADroiteEnImage", RoutinePleineTaille, {20, 80}, {90, 40}, -1},
                    CasOmbre{"HorizontaleSurLApercu", RoutineApercuImage, {20, 40}, {90, 40}, -1},
                    CasOmbre{"VersLeBasADroiteSurLApercuDePage", RoutineApercuPage, {20, 40}, {90, 80}, 1},
                    CasOmbre{"MonochromeSansOmbre", RoutinePleineTaille, {20, 40}, {90, 80}, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- Full-size boxes -----------------------------------------------------------------------------

struct CasBoite {
  const char* nom;
  int mode;
  int hauteur;  // Bottom - Top
  int coin;
};

class BoitesPleineTaille : public testing::TestWithParam<CasBoite> {};

// The box is the rounded box of its height's corner, with its label centred as laid out.
TEST_P(BoitesPleineTaille, CornerFromTheHeightAndLabelInside) {
  const CasBoite& c = GetParam();
  Legendes f(c.mode, 1);
  f.Liste({0});
  f.dm.ModesBode = {true, false, false, false};
  f.dm.CMB[0].kMaxB = 5;
  const QString texte = QStringLiteral("Voie 2");
  const TRect b{30, 40, 110, 40 + c.hauteur};
  // The arrow ends under the box, which covers it and its marker.
  f.Legende(0, [&](auto& l) {
    Place(l, texte, QPoint(b.Left, b.Top), QSize(80, c.hauteur), QPoint(b.Left + 40, b.Top + c.hauteur / 2), 0);
  });
  const QImage image = f.Dessine(RoutinePleineTaille);
  const int h = std::abs(platform::Round32(f.ecranEnrI.ppdOv / 3.0L * f.fz / 15));
  EXPECT_EQ(f.police.Height, h);
  auto reference = [&](int coin) {
    QImage r(image.size(), QImage::Format_RGB32);
    r.fill(Qt::white);
    {
      platform::TCanvas canvas(&r);
      canvas.Brush.SetColor(platform::clWhite);
      canvas.RoundRect(b.Left, b.Top, b.Right, b.Bottom, coin, coin);
      canvas.Font = f.police;
      canvas.Font.Height = h;
      const int thL = 14, twLX = 6 * static_cast<int>(texte.size());
      const int y = (b.Top + b.Bottom) / 2 - (c.mode >= 3 ? platform::Round32(0.55L * thL) : 3 * thL / 4);
      EcritEtiquette(canvas, (b.Left + b.Right - twLX) / 2 - thL / 4, y, 0, 0, 0, 0, platform::clBlack, kSansCouleur - 2,
                     platform::clBlack, texte);
    }
    return r;
  };
  const QRect zone(b.Left - 2, b.Top - 2, 84, c.hauteur + 4);
  const QImage attendu = reference(c.coin);
  EXPECT_EQ(image.copy(zone), attendu.copy(zone));
  EXPECT_NE(attendu.copy(zone), reference(c.coin + 2).copy(zone));
  EXPECT_GT(PixelsOf(image, qRgb(0, 0, 0), QRect(b.Left + 3, b.Top + 3, 74, c.hauteur - 5)).size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Boites, BoitesPleineTaille,
                         testing::Values(CasBoite{"Hauteur19CoinsDe6", 0, 19, 6}, CasBoite{"Hauteur31CoinsDe8", 0, 31, 8},
                                         CasBoite{"SpectreHauteur31CoinsDe8", 2, 31, 8},
                                         CasBoite{"BodeHauteur23CoinsDe6", 3, 23, 6}),
                         [](const auto& info) { return std::string(info.param.nom); });

// --- Preview boxes -------------------------------------------------------------------------------

struct CasApercu {
  const char* nom;
  Routine routine;
  int mode;
  int hauteur;  // Bottom - Top
  int coin;
};

class BoitesApercu : public testing::TestWithParam<CasApercu> {};

// A preview box is its slot of the reduced sprite, copied through a rounded region: one pixel
// taller above and wider right (and, in the image preview's sweep, wider left and lower), with
// corners of a quarter of its height, at least 2.
TEST_P(BoitesApercu, SpriteCopyThroughARoundedRegion) {
  const CasApercu& c = GetParam();
  Legendes f(c.mode, 2);  // XY draws legends from two drawn channels on
  f.Liste({0});
  f.sprite.fill(Qt::red);
  const TRect b{20, 20, 50, 20 + c.hauteur};
  f.Legende(0, [&](auto& l) { Place(l, QStringLiteral("x"), QPoint(b.Left, b.Top), QSize(30, c.hauteur), QPoint(90, 90), 0); });
  const QImage image = f.Dessine(c.routine);
  const bool balayage = c.routine == RoutineApercuImage && c.mode == 0;
  auto region = [&](int coin) {
    return balayage ? platform::CreateRoundRectRgn(b.Left - 1, b.Top - 1, b.Right + 1, b.Bottom + 2, coin, coin)
                    : platform::CreateRoundRectRgn(b.Left, b.Top - 1, b.Right + 1, b.Bottom + 1, coin, coin);
  };
  const QRect boite(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
  EXPECT_EQ(RegionBoiteApercu(b, balayage), region(c.coin));
  EXPECT_NE(RegionBoiteApercu(b, balayage), region(c.coin == 2 ? 3 : 2));
  EXPECT_EQ(PixelsOf(image, qRgb(255, 0, 0), QRect(0, 0, 80, 80)), PixelsRegion(region(c.coin), boite));
}

INSTANTIATE_TEST_SUITE_P(
    Boites, BoitesApercu,
    testing::Values(CasApercu{"PageHauteur9CoinsDe2", RoutineApercuPage, 0, 9, 2},
                    CasApercu{"PageHauteur10CoinsDe3", RoutineApercuPage, 0, 10, 3},
                    CasApercu{"ImageXYHauteur9CoinsDe2", RoutineApercuImage, 1, 9, 2},
                    CasApercu{"ImageSpectreHauteur10CoinsDe3", RoutineApercuImage, 2, 10, 3},
                    CasApercu{"ImageBalayageHauteur9CoinsDe3", RoutineApercuImage, 0, 9, 3}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- Preview line colour ---------------------------------------------------------------------------

struct CasTeinte {
  const char* nom;
  Routine routine;
  float reduction;
  bool couleur;
  int pourcent;  // of the way from black to the background
};

class TeinteApercu : public testing::TestWithParam<CasTeinte> {};

// Black unreduced, 15 % paler for each unit of reduction above 1, at most 90 %, toward the
// screen colour of the page in colour rendering, toward white otherwise.
TEST_P(TeinteApercu, LinesFadeTowardTheBackgroundWithTheReduction) {
  const CasTeinte& c = GetParam();
  Legendes f(0, 1);
  f.Liste({0});
  f.options.RBEnrCouleur = c.couleur;
  f.ecranEnrI.clEcranO = 0x3264C8;   // red 200, green 100, blue 50
  f.ecranImpAp.clEcranO = 0x14C850;  // red 80, green 200, blue 20
  f.page.coRedEnrOsc = c.reduction;
  f.page.rectDApercu = {5, 7, 400, 400};
  const int co = static_cast<int>(c.reduction);
  f.Legende(0, [&](auto& l) {
    Place(l, QString(), QPoint(150, 150), QSize(20, 10), QPoint(170, 120), 0);
    l.xCeOsc = 10 * co;
    l.yCeOsc = 20 * co;
    l.xFeOsc = 60 * co;
    l.yFeOsc = 20 * co;
  });
  const QImage image = f.Dessine(c.routine, QSize(220, 220));
  const QPoint decalage = c.routine == RoutineApercuImage ? QPoint(5, 7) : QPoint(0, 0);
  const QRgb fond = !c.couleur ? qRgb(255, 255, 255) : c.routine == RoutineApercuImage ? qRgb(200, 100, 50) : qRgb(80, 200, 20);
  auto part = [&](int canal) { return platform::Round32(canal * c.pourcent / 100.0L); };
  const QRgb attendu = qRgb(part(qRed(fond)), part(qGreen(fond)), part(qBlue(fond)));
  for (int x : {12, 30, 58}) EXPECT_EQ(image.pixel(decalage + QPoint(x, 20)), attendu) << x;
}

INSTANTIATE_TEST_SUITE_P(Teintes, TeinteApercu,
                         testing::Values(CasTeinte{"NonReduiteNoire", RoutineApercuImage, 1.0f, true, 0},
                                         CasTeinte{"Reduction3Trente", RoutineApercuImage, 3.0f, true, 30},
                                         CasTeinte{"Reduction7Nonante", RoutineApercuImage, 7.0f, true, 90},
                                         CasTeinte{"Reduction10Nonante", RoutineApercuImage, 10.0f, true, 90},
                                         CasTeinte{"PageReduction3VersSonEcran", RoutineApercuPage, 3.0f, true, 30},
                                         CasTeinte{"MonochromeVersLeBlanc", RoutineApercuPage, 5.0f, false, 60}),
                         [](const auto& info) { return std::string(info.param.nom); });

// --- Order --------------------------------------------------------------------------------------

class OrdreLegendes : public testing::TestWithParam<Routine> {};

// The first list entry is drawn last: where two boxes overlap, its box is on top.
TEST_P(OrdreLegendes, TheFirstEntryEndsOnTop) {
  for (int premiere : {0, 1}) {
    Legendes f(0, 2);
    f.Liste({premiere, 1 - premiere});
    // The sprite: series 0's slot red, series 1's blue.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 81; ++x) f.sprite.setPixel(x, y, x < 40 ? qRgb(255, 0, 0) : x == 40 ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
    f.Legende(0, [&](auto& l) { Place(l, QString(), QPoint(20, 20), QSize(40, 20), QPoint(150, 150), 0); });
    f.Legende(1, [&](auto& l) { Place(l, QString(), QPoint(40, 30), QSize(40, 20), QPoint(160, 160), 41); });
    const QImage image = f.Dessine(GetParam());
    // (50, 35) lies inside both boxes, clear of their outlines.
    if (GetParam() == RoutinePleineTaille) {
      // The lower box's top edge (y = 30) passes under the upper box unless that box is on top.
      EXPECT_EQ(image.pixel(50, 30), premiere == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << premiere;
    } else {
      EXPECT_EQ(image.pixel(50, 35), premiere == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << premiere;
    }
  }
}

// In the Bode mode, the legends of one series' diagrams are drawn in the page's order: the diagram
// whose legend was grabbed last on a preview (the last slot, where the preview's pointer puts it)
// ends on top, on the saved image, on both previews and on the printed page alike.
TEST_P(OrdreLegendes, TheDiagramGrabbedLastEndsOnTopInBode) {
  for (int saisi : {0, 1}) {
    Legendes f(3, 1);
    f.Liste({0});
    f.dm.ModesBode = {true, true, false, false};
    f.dm.CMB[0].kMinB = 4;
    f.dm.CMB[0].kMaxB = 5;
    // The gain's sprite slot red, the phase's blue.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 81; ++x) f.sprite.setPixel(x, y, x < 40 ? qRgb(255, 0, 0) : x == 40 ? qRgb(255, 255, 255) : qRgb(0, 0, 255));
    Place(f.dm.CMB[0].legendes[0], QString(), QPoint(20, 20), QSize(40, 20), QPoint(150, 150), 0);
    Place(f.dm.CMB[0].legendes[1], QString(), QPoint(40, 30), QSize(40, 20), QPoint(160, 160), 41);
    // The order the preview's pointer leaves: the other diagrams in turn, the grabbed one last.
    int slot = 0;
    for (int d = 0; d < 4; ++d)
      if (d != saisi) f.page.DiDeB[static_cast<std::size_t>(slot++)] = d;
    f.page.DiDeB[3] = saisi;
    const QImage image = f.Dessine(GetParam());
    if (GetParam() == RoutinePleineTaille) {
      // The phase box's top edge (y = 30) passes under the gain box unless the phase is on top.
      EXPECT_EQ(image.pixel(50, 30), saisi == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << saisi;
    } else {
      EXPECT_EQ(image.pixel(50, 35), saisi == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << saisi;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, OrdreLegendes, testing::Values(RoutinePleineTaille, RoutineApercuImage, RoutineApercuPage),
                         [](const auto& info) { return std::string(NomRoutine(info.param)); });

class PassesLegendes : public testing::TestWithParam<Routine> {};

// All arrow lines first, then all tip markers, then all boxes: a box drawn before another
// legend (a later list entry) still covers that legend's line and marker where they cross it.
TEST_P(PassesLegendes, EveryBoxCoversTheLinesAndMarkersOfTheOtherLegends) {
  struct Cas {
    const char* nom;
    QPoint pointe;  // legend 0's tip
  };
  // Legend 1's box spans (20, 20)-(80, 50); legend 0's box lies right of it, at (150, 25).
  for (const Cas& c : {Cas{"a line across the box", QPoint(5, 35)}, Cas{"a tip marker under the box", QPoint(62, 35)}}) {
    SCOPED_TRACE(c.nom);
    Legendes f(0, 2);
    f.Liste({0, 1});  // legend 1 is drawn first, legend 0 last
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 121; ++x) f.sprite.setPixel(x, y, x < 60 ? qRgb(0, 0, 255) : x == 60 ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
    f.Legende(0, [&](auto& l) { Place(l, QString(), QPoint(150, 25), QSize(40, 20), c.pointe, 0); });
    f.Legende(1, [&](auto& l) { Place(l, QString(), QPoint(20, 20), QSize(60, 30), QPoint(50, 150), 61); });
    const QImage image = f.Dessine(GetParam(), QSize(220, 220));
    const QRgb fond = GetParam() == RoutinePleineTaille ? qRgb(255, 255, 255) : qRgb(255, 0, 0);
    // Inside legend 1's box, clear of its outline, of its own arrow (x = 50 going down) and of
    // legend 0's marker edges: only the box.
    for (const QPoint p : {QPoint(26, 35), QPoint(36, 35), QPoint(44, 35), QPoint(62, 35), QPoint(72, 35), QPoint(62, 30)})
      EXPECT_EQ(image.pixel(p), fond) << p.x() << "," << p.y();
    // Outside it legend 0's line is drawn.
    EXPECT_NE(image.pixel(110, 35), qRgb(255, 255, 255));
    EXPECT_NE(image.pixel(110, 35), fond);
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, PassesLegendes, testing::Values(RoutinePleineTaille, RoutineApercuImage, RoutineApercuPage),
                         [](const auto& info) { return std::string(NomRoutine(info.param)); });

// --- Selection ------------------------------------------------------------------------------------

std::vector<QString> Choisies(const TDonnees& dm, const TOrdreDiagrammes& ordre = {}) {
  std::vector<QString> noms;
  for (const TVueLegende& l : LegendesADessiner(dm, false, ordre).legendes) noms.push_back(l.s1L);
  return noms;
}

void NommeDiagrammes(Legendes& f) {
  for (std::size_t i = 0; i < f.dm.CMB.size(); ++i)
    for (std::size_t d = 0; d < 4; ++d) f.dm.CMB[i].legendes[d].s1L = QStringLiteral("B%1d%2").arg(i).arg(d);
  for (std::size_t i = 0; i < f.dm.CMZ.size(); ++i)
    for (std::size_t d = 0; d < 5; ++d) f.dm.CMZ[i].legendes[d].s1L = QStringLiteral("Z%1d%2").arg(i).arg(d);
  for (std::size_t i = 0; i < f.dm.VM.size(); ++i) f.dm.VM[i].legende.s1L = QStringLiteral("V%1").arg(i);
}

TEST(ChoixLegendes, TheAbscissaChannelIsNeverDrawnAndXYNeedsTwoChannels) {
  Legendes f(1, 3);
  NommeDiagrammes(f);
  f.Liste({0, 1, 2});
  f.dm.VoieAbsDo = 1;
  EXPECT_EQ(Choisies(f.dm), (std::vector<QString>{"V2", "V0"}));
  f.dm.nbVD = 1;
  EXPECT_TRUE(Choisies(f.dm).empty());
  // In the sweep the same channel is an ordinary one.
  f.dm.modeGeneral = 0;
  f.dm.nbVD = 3;
  EXPECT_EQ(Choisies(f.dm), (std::vector<QString>{"V2", "V1", "V0"}));
}

struct CasDiagrammes {
  const char* nom;
  int mode;
  int kMin, kMax;  // the series' points inside the displayed frequency interval
  std::vector<QString> attendus;
};

class ChoixDiagrammes : public testing::TestWithParam<CasDiagrammes> {};

// A series with at most one point in the displayed interval loses its gain and phase (real and
// imaginary part) legends only, whatever the drawing order.
TEST_P(ChoixDiagrammes, FewPointsDropOnlyTheFirstTwoDiagrams) {
  const CasDiagrammes& c = GetParam();
  Legendes f(c.mode, 1);
  f.Liste({0});
  NommeDiagrammes(f);
  f.dm.ModesBode = {true, true, true, true};
  f.dm.ModesZ = {true, true, true, true, true};
  f.dm.CMB[0].kMinB = f.dm.CMZ[0].kMinB = c.kMin;
  f.dm.CMB[0].kMaxB = f.dm.CMZ[0].kMaxB_ = c.kMax;
  EXPECT_EQ(Choisies(f.dm), c.attendus);
  // Another order of the diagrams gives the same legends in that order.
  TOrdreDiagrammes ordre;
  ordre.DiDeB = {0, 2, 1, 3};
  ordre.DiDeZ = {0, 4, 1, 3, 2};
  std::vector<QString> autre = Choisies(f.dm, ordre);
  std::vector<QString> tries = c.attendus;
  std::sort(autre.begin(), autre.end());
  std::sort(tries.begin(), tries.end());
  EXPECT_EQ(autre, tries);
  // A diagram that is not shown has no legend.
  f.dm.ModesBode[3] = f.dm.ModesZ[4] = false;
  EXPECT_EQ(Choisies(f.dm).size(), c.attendus.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Series, ChoixDiagrammes,
    testing::Values(CasDiagrammes{"BodeUnPoint", 3, 4, 4, {"B0d3", "B0d2"}},
                    CasDiagrammes{"BodeDeuxPoints", 3, 4, 5, {"B0d3", "B0d2", "B0d1", "B0d0"}},
                    CasDiagrammes{"BodeAucunPoint", 3, 6, 2, {"B0d3", "B0d2"}},
                    CasDiagrammes{"ImpedanceUnPoint", 4, 0, 0, {"Z0d4", "Z0d3", "Z0d2"}},
                    CasDiagrammes{"ImpedanceDeuxPoints", 4, 0, 1, {"Z0d4", "Z0d3", "Z0d2", "Z0d1", "Z0d0"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ChoixLegendes, AnEntryOutsideTheSeriesIsARangeError) {
  Legendes f(0, 2);
  f.Liste({0, 7});
  EXPECT_THROW(LegendesADessiner(f.dm, false), std::out_of_range);
  f.dm.modeGeneral = 3;
  EXPECT_THROW(LegendesADessiner(f.dm, true), std::out_of_range);
}

// --- Print preview margins ------------------------------------------------------------------------

struct CasMarges {
  const char* nom;
  int mode;
  bool liste;  // a legend is listed
  bool marges;
};

class MargesApercuPage : public testing::TestWithParam<CasMarges> {};

// The print preview paints the unprintable margins grey once the mode had legends to draw: on
// the channel pages only with a listed legend, in Bode and impedance whenever series are drawn.
TEST_P(MargesApercuPage, MarginsPaintedWhenTheModeHasLegends) {
  const CasMarges& c = GetParam();
  Legendes f(c.mode, 1);
  f.Liste(c.liste ? std::vector<int>{0} : std::vector<int>{});
  f.dm.ModesBode = {false, false, true, false};
  f.dm.ModesZ = {false, false, false, false, true};
  f.Legende(0, [&](auto& l) { Place(l, QString(), QPoint(60, 60), QSize(20, 10), QPoint(80, 90), 0); });
  f.page.larImpBmEIX = 300;
  f.page.hauImpBmEIX = 400;
  f.page.a = 2;
  f.page.mGauImm = f.page.mDroImm = f.page.mSupImm = f.page.mInfImm = 10;  // 20 page pixels
  f.page.coRedEnrOsc = 2;
  const QImage image = f.Dessine(RoutineApercuPage, QSize(150, 200));
  const QRgb gris = qRgb(248, 248, 248);
  const QRgb attendu = c.marges ? gris : qRgb(255, 255, 255);
  // The bands are 10 preview pixels wide.
  EXPECT_EQ(image.pixel(4, 100), attendu);
  EXPECT_EQ(image.pixel(145, 100), attendu);
  EXPECT_EQ(image.pixel(75, 4), attendu);
  EXPECT_EQ(image.pixel(75, 195), attendu);
  EXPECT_EQ(image.pixel(11, 100), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(75, 11), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Modes, MargesApercuPage,
                         testing::Values(CasMarges{"BalayageSansLegende", 0, false, false},
                                         CasMarges{"BalayageAvecLegende", 0, true, true},
                                         CasMarges{"SpectreSansLegende", 2, false, false},
                                         CasMarges{"BodeSansLegende", 3, false, true},
                                         CasMarges{"ImpedanceSansLegende", 4, false, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// --- Printed page at full size ---------------------------------------------------------------------

// On a printed page the channel legends' lines are 0.2 mm wide and the first entry comes last;
// the Bode lines stay one pixel wide. No shadow, even in colour.
TEST(LegendesPage, LinesOfTwoTenthsOfAMillimetreAndNoShadow) {
  for (int mode : {0, 3}) {
    Legendes f(mode, 1);
    f.Liste({0});
    f.options.RBEnrCouleur = true;
    f.dm.ModesBode = {true, false, false, false};
    f.dm.CMB[0].kMaxB = 5;
    f.page.a = 10;  // 0.2 mm: 2 pixels
    f.Legende(0, [&](auto& l) {
      Place(l, QString(), QPoint(150, 150), QSize(20, 10), QPoint(170, 120), 0);
      l.xCeOsc = 20;
      l.yCeOsc = 40;
      l.xFeOsc = 90;
      l.yFeOsc = 40;
    });
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      platform::TCanvas c(&image);
      f.dessin.dessineLegImpOscX(c);
    }
    int epaisseur = 0;
    for (int y = 30; y < 50; ++y) epaisseur += image.pixel(50, y) == qRgb(0, 0, 0);
    EXPECT_EQ(epaisseur, mode == 0 ? 2 : 1) << mode;
    EXPECT_TRUE(PixelsOf(image, qRgb(0xC0, 0xC0, 0xC0), image.rect()).empty()) << mode;
  }
}

// On a printed channel page the first entry is drawn alone after the three passes of the others:
// its line crosses the other boxes. On a Bode page every legend takes the three passes.
TEST(LegendesPage, TheFirstEntrysLineCrossesTheOtherBoxesOnChannelPagesOnly) {
  for (int mode : {0, 3}) {
    SCOPED_TRACE(mode);
    Legendes f(mode, 2);
    f.Liste({0, 1});
    f.dm.ModesBode = {true, false, false, false};
    f.dm.CMB[0].kMaxB = f.dm.CMB[1].kMaxB = 5;
    f.page.a = 5;  // 0.2 mm: 1 pixel
    // Legend 1's box spans (20, 20)-(80, 50); legend 0's line crosses it at y = 35.
    f.Legende(0, [&](auto& l) { Place(l, QString(), QPoint(150, 25), QSize(40, 20), QPoint(5, 35), 0); });
    f.Legende(1, [&](auto& l) { Place(l, QString(), QPoint(20, 20), QSize(60, 30), QPoint(50, 150), 61); });
    QImage image(220, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      platform::TCanvas c(&image);
      f.dessin.dessineLegImpOscX(c);
      EXPECT_FALSE(c.Painter()->hasClipping());
    }
    const QRgb attendu = mode == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    for (const int x : {26, 36, 44, 62, 72}) EXPECT_EQ(image.pixel(x, 35), attendu) << x;
    EXPECT_EQ(image.pixel(62, 30), qRgb(255, 255, 255)) << "the box's inside, off the line";
    EXPECT_EQ(image.pixel(110, 35), qRgb(0, 0, 0)) << "the line outside the box";
  }
}

}  // namespace legend_drawing_test
