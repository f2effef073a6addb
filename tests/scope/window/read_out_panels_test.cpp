// The cursors' floating read-out panels over the classic screen: their numbers, their size and
// place when first shown (the X panel at the top-left corner of the grid, the Y panel at its
// top-right corner; in the spectrum, Bode and impedance modes inside a diagram, clear of the
// screen's texts and of the diagrams beside it, and where the user drags them until the
// diagrams change), how they show over the screen (half see-through, black not drawn at all) and
// how the mouse drags them inside the screen image.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include "platform/canvas/canvas.h"
#include "scope/display/floating_panels.h"
#include "scope/display/read_out_placement.h"
#include "scope/display/resize_handling.h"
#include "scope/display/scope_display.h"
#include "scope/screen/drawing_preset.h"
#include "scope/window/bode_z_window_analysis.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_window.h"
#include "tests/scope/window/shared_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

namespace panneaux_lecture {

// A window laid out at full size on the classic screen, shown, in the sweep mode.
class PanneauxLecture : public ::testing::Test {
 protected:
  void SetUp() override {
    f().reglages.optionTailleOscilloscopeXX = 100;
    f().PanelTitreOscilloX->resize(f().PanelTitreOscilloX->width(), 26);
    f().DimensionnementGeneral(true);
    f().show();
  }
  TFicheOscillo_QL7_001& f() { return *w_.fenetre; }
  testing_support::FenetreQL7Simulee w_{false};
};

// The corner of the grid a panel takes, by the rule: X at the grid's top-left corner, Y at
// its top-right corner, 2 pixels inwards and upwards.
QRect CoinAttendu(const TEcranOscillo& e, int numero, int lar, int hau) {
  const int gauche = e.posXO + e.mGauO, haut = e.posYO + e.mSupO;
  if (numero == 0) return {gauche, haut, lar, hau};
  return {gauche + e.larGO - 2 - lar, haut - 2, lar, hau};
}

TEST_F(PanneauxLecture, FirstShownAtTheGridCornersAtTheReadOutSize) {
  ASSERT_NE(f().FichePanneauX, nullptr);
  ASSERT_NE(f().FichePanneauY, nullptr);
  EXPECT_EQ(f().FichePanneauX->numPanneau, 0);
  EXPECT_EQ(f().FichePanneauY->numPanneau, 1);
  const int lar = f().larPannUt, hau = f().hauPannUt;
  ASSERT_GT(lar, 0);
  ASSERT_GT(hau, 0);
  // Moved by a layout meanwhile: the first show puts them back at the corners all the same.
  f().FichePanneauX->move(3, 4);
  f().FichePanneauY->move(5, 6);
  f().setCurseursVisibles(true, false);
  const TEcranOscillo& e = *f().EcranO;
  for (TFichePanneau* p : {f().FichePanneauX, f().FichePanneauY}) {
    SCOPED_TRACE(p->objectName().toStdString());
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->premierShow);
    EXPECT_EQ(p->geometry(), CoinAttendu(e, p->numPanneau, lar, hau));
    // The picture fills the panel and holds the read-out at that size.
    EXPECT_EQ(p->iPanneau->geometry(), QRect(0, 0, lar, hau));
    EXPECT_EQ(p->iPanneau->Picture.size(), QSize(lar, hau));
    // Inside the screen image.
    EXPECT_TRUE(f().iEcran->geometry().contains(p->geometry()));
  }
  // The two panels do not overlap.
  EXPECT_FALSE(f().FichePanneauX->geometry().intersects(f().FichePanneauY->geometry()));

  // Later shows keep where the user left them.
  f().setCurseursVisibles(false, false);
  f().FichePanneauX->move(e.posXO + e.mGauO + 50, e.posYO + e.mSupO + 60);
  f().setCurseursVisibles(true, false);
  EXPECT_EQ(f().FichePanneauX->pos(), QPoint(e.posXO + e.mGauO + 50, e.posYO + e.mSupO + 60));
}

// The Bode quadrants of the window's screen drawn on a black image of the screen's size, with
// the texts (axis titles and numbers) in the given colour.
QImage QuadrantsBode(TFicheOscillo_QL7_001& f, platform::TColor couleurTextes) {
  const auto series = std::make_tuple(f.DM1.nbCDB, f.DM1.CDB, f.DM1.nbCDZ, f.DM1.CDZ);
  TAffichageOscillo affichage(*f.EcranO, f.DM1);
  affichage.preparePDessinO();
  std::tie(f.DM1.nbCDB, f.DM1.CDB, f.DM1.nbCDZ, f.DM1.CDZ) = series;
  TParamDessinOsc pd = affichage.pdOX;
  f.EcranO->prepareCouleursCadre(pd);
  if (pd.clsDB.size() <= kClDBTexte) pd.clsDB.resize(kClDBTexte + 1, platform::clBlack);
  pd.clsDB[kClDBTexte] = couleurTextes;
  QImage image(f.iEcran->size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  platform::TCanvas c(&image);
  f.EcranO->dessineFondCadreBodeZ(c, pd, true);
  f.EcranO->DessineQuadBodeZ(c, pd, mgBode, f.policeBode, f.policeSymbol1, f.policeBode);
  return image;
}

// The pixels of the screen's texts within a rectangle of the screen image: those that change
// when the texts alone are drawn in another colour.
int PixelsDeTexte(const QImage& rouge, const QImage& vert, const QRect& zone) {
  int n = 0;
  const QRect r = zone.intersected(rouge.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += rouge.pixel(x, y) != vert.pixel(x, y);
  return n;
}

// In the Bode mode, for each choice of diagrams, the two panels shown with the cursors cover
// none of the texts the screen writes ("Gain(dB)", the axis numbers) and none of the other
// diagrams: they lie inside the upper diagram's plotting area. A panel the user drags stays
// there while the diagrams stay the same; back in the sweep mode they are at the grid's corners
// again.
TEST_F(PanneauxLecture, InTheBodeModeThePanelsCoverNoTextAndNoOtherDiagram) {
  // Shown first in the sweep mode, at the grid's corners.
  f().setCurseursVisibles(true, false);
  f().setModeGeneral(mgBode, false);
  ASSERT_EQ(f().DM1.modeGeneral, mgBode);
  auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
  ASSERT_NE(analyse, nullptr);
  struct Cas {
    const char* nom;
    bool gain, phase, nyquist, black;
  };
  const Cas cas[] = {{"gain alone", true, false, false, false},
                     {"gain and phase", true, true, false, false},
                     {"gain, Nyquist and Black", true, false, true, true},
                     {"gain alone again", true, false, false, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    analyse->setModesBode(c.gain, c.phase, c.nyquist, c.black);
    f().setCurseursVisibles(true, false);
    const TEcranOscillo& e = *f().EcranO;
    const QImage rouge = QuadrantsBode(f(), platform::RGBColor(255, 0, 0));
    const QImage vert = QuadrantsBode(f(), platform::RGBColor(0, 255, 0));
    ASSERT_GT(PixelsDeTexte(rouge, vert, rouge.rect()), 200) << "the screen wrote no text";
    const QPoint origine = f().iEcran->pos();
    const auto diagramme = [&](int x1, int y1, int x2, int y2) {
      return QRect(QPoint(e.posXO + x1, e.posYO + y1), QPoint(e.posXO + x2, e.posYO + y2)).translated(origine);
    };
    std::vector<std::pair<const char*, QRect>> autres;
    if (c.phase) autres.push_back({"phase", diagramme(e.xeBodeGainPhaseZ1, e.yeBodePhase1, e.xeBodeGainPhaseZ2, e.yeBodePhase2)});
    if (c.nyquist) autres.push_back({"Nyquist", diagramme(e.xeBodeNyq1, e.yeBodeNyq1, e.xeBodeNyq2, e.yeBodeNyq2)});
    if (c.black) autres.push_back({"Black", diagramme(e.xeBodeBlack1, e.yeBodeBlack1, e.xeBodeBlack2, e.yeBodeBlack2)});
    for (TFichePanneau* p : {f().FichePanneauX, f().FichePanneauY}) {
      SCOPED_TRACE(p->numPanneau);
      EXPECT_TRUE(p->isVisible());
      EXPECT_EQ(p->size(), QSize(f().larPannUt, f().hauPannUt));
      EXPECT_TRUE(f().iEcran->geometry().contains(p->geometry()));
      EXPECT_EQ(PixelsDeTexte(rouge, vert, p->geometry().translated(-origine)), 0) << "over the texts at " << p->x() << "," << p->y();
      for (const auto& [nom, r] : autres) EXPECT_FALSE(p->geometry().intersects(r)) << "over the " << nom << " diagram";
    }
    EXPECT_FALSE(f().FichePanneauX->geometry().intersects(f().FichePanneauY->geometry()));
  }
  // Dragged aside, a panel stays where the user put it while the diagrams stay the same, the
  // screen drawn again or not; the other one stays too. Another choice of diagrams places them
  // again.
  TFichePanneau& x = *f().FichePanneauX;
  const QPoint y = f().FichePanneauY->pos();
  x.FormMouseDown(5, 5);
  x.FormMouseMove(5 + 40 - x.x(), 5 + 50 - x.y());
  x.FormMouseUp();
  ASSERT_EQ(x.pos(), QPoint(40, 50));
  analyse->setModesBode(true, false, false, false);
  analyse->dessineBode();
  EXPECT_EQ(x.pos(), QPoint(40, 50));
  EXPECT_EQ(f().FichePanneauY->pos(), y);
  analyse->setModesBode(true, true, false, false);
  EXPECT_NE(x.pos(), QPoint(40, 50)) << "the dragged place kept after the layout changed";

  f().setModeGeneral(mgBalayage, false);
  const TEcranOscillo& e = *f().EcranO;
  for (TFichePanneau* p : {f().FichePanneauX, f().FichePanneauY})
    EXPECT_EQ(p->geometry(), CoinAttendu(e, p->numPanneau, f().larPannUt, f().hauPannUt)) << p->numPanneau;
}

// The boxes of the texts that the canvas records while the Bode quadrants are drawn hold every
// pixel of those texts (the pixels that change when the texts alone are drawn in another
// colour), for each choice of diagrams.
TEST_F(PanneauxLecture, TheRecordedTextBoxesHoldEveryTextOfTheBodeQuadrants) {
  f().setModeGeneral(mgBode, false);
  auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
  ASSERT_NE(analyse, nullptr);
  for (const auto& [gain, phase, nyquist, black] :
       {std::tuple{true, false, false, false}, std::tuple{true, true, true, true}, std::tuple{false, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << gain << phase << nyquist << black);
    analyse->setModesBode(gain, phase, nyquist, black);
    const QImage rouge = QuadrantsBode(f(), platform::RGBColor(255, 0, 0));
    const QImage vert = QuadrantsBode(f(), platform::RGBColor(0, 255, 0));
    QImage image(f().iEcran->size(), QImage::Format_RGB32);
    std::vector<QRect> textes;
    DessineGrilleMode(f(), image, &textes);
    ASSERT_FALSE(textes.empty());
    int horsBoites = 0, pixels = 0;
    for (int y = 0; y < rouge.height(); ++y)
      for (int x = 0; x < rouge.width(); ++x) {
        if (rouge.pixel(x, y) == vert.pixel(x, y)) continue;
        ++pixels;
        horsBoites += std::none_of(textes.begin(), textes.end(), [&](const QRect& r) { return r.contains(x, y); });
      }
    EXPECT_GT(pixels, 200);
    EXPECT_EQ(horsBoites, 0);
  }
}

// On the impedance screen and on the spectrum's (with its signals and without), drawn with the
// cursors shown, both panels lie in a diagram's plotting area, apart, over none of the texts the
// screen writes.
TEST_F(PanneauxLecture, OnTheImpedanceAndSpectrumScreensThePanelsCoverNoText) {
  f().setCurseursVisibles(true, false);
  struct Cas {
    const char* nom;
    int mode;
    bool signaux;
  };
  for (const Cas& c : {Cas{"impedance", mgZ, false}, Cas{"spectrum", mgSpectre, false}, Cas{"spectrum and signals", mgSpectre, true}}) {
    SCOPED_TRACE(c.nom);
    f().setModeGeneral(c.mode, false);
    ASSERT_EQ(f().DM1.modeGeneral, c.mode);
    if (c.mode == mgZ) {
      auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
      ASSERT_NE(analyse, nullptr);
      analyse->setModesZ(true, true, true, true, true);
      analyse->DessineZ();
    } else {
      f().SignauxAffSpec[0] = c.signaux;
      f().setModeSpectreAvecSansSIGNAUX(false);
      ASSERT_EQ(f().DM1.ModeSpectre, c.signaux ? 1 : 0);
      f().dessinNormalEcran(true);
    }
    f().setCurseursVisibles(true, false);
    QImage image(f().iEcran->size(), QImage::Format_RGB32);
    std::vector<QRect> textes;
    DessineGrilleMode(f(), image, &textes);
    ASSERT_FALSE(textes.empty());
    const std::vector<QRect> zones = ZonesTracesGDI(*f().EcranO, c.mode, f().DM1.ModeSpectre);
    ASSERT_FALSE(zones.empty());
    const QPoint origine = f().iEcran->pos();
    for (TFichePanneau* p : {f().FichePanneauX, f().FichePanneauY}) {
      SCOPED_TRACE(p->numPanneau);
      const QRect r = p->geometry().translated(-origine);
      EXPECT_TRUE(std::any_of(zones.begin(), zones.end(), [&](const QRect& z) { return z.contains(r); }))
          << "beside the diagrams at " << r.x() << "," << r.y();
      for (const QRect& t : textes) EXPECT_FALSE(r.intersects(t)) << "over a text at " << t.x() << "," << t.y();
    }
    EXPECT_FALSE(f().FichePanneauX->geometry().intersects(f().FichePanneauY->geometry()));
  }
}

// The panels read the diagram that holds the cursors and stand in it: on the gain and phase
// diagrams, the cursors taken into the phase diagram by a press there, then back into the gain
// diagram, the Y panel follows them each time, also after the user dragged the X panel within the
// gain diagram, and the X panel stands in the same diagram or in the other one, which shows the
// same frequencies.
TEST_F(PanneauxLecture, ThePanelsFollowTheCursorsIntoTheDiagramTheyRead) {
  f().setCurseursVisibles(true, false);
  f().setModeGeneral(mgBode, false);
  auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
  ASSERT_NE(analyse, nullptr);
  analyse->setModesBode(true, true, false, false);
  analyse->dessineBode();
  const TEcranOscillo& e = *f().EcranO;
  const QPoint origine = f().iEcran->pos();
  const auto zone = [&](int d) {
    const std::vector<QRect> z = ZonesTracesGDI(e, mgBode, 0, d);
    return z.empty() ? QRect() : z.front().translated(origine);
  };
  ASSERT_EQ(f().DM1.modeSourisBode, 0);
  EXPECT_TRUE(zone(0).contains(f().FichePanneauY->geometry()));
  // Dragged aside within the gain diagram.
  TFichePanneau& x = *f().FichePanneauX;
  x.FormMouseDown(5, 5);
  x.FormMouseMove(5 + zone(0).left() + 6 - x.x(), 5 + zone(0).top() + 6 - x.y());
  x.FormMouseUp();
  ASSERT_TRUE(x.placeParUtilisateur);
  for (const int d : {1, 0}) {
    SCOPED_TRACE(d);
    const int y1 = d == 1 ? e.yeBodePhase1 : e.yeBodeGain1, y2 = d == 1 ? e.yeBodePhase2 : e.yeBodeGain2;
    f().iEcranMouseDown(Qt::LeftButton, e.posXO + (e.xeBodeGainPhaseZ1 + e.xeBodeGainPhaseZ2) / 2, e.posYO + (y1 + y2) / 2);
    f().iEcranMouseUp();
    ASSERT_EQ(f().DM1.modeSourisBode, d);
    const QRect y = f().FichePanneauY->geometry(), xr = x.geometry();
    EXPECT_TRUE(zone(d).contains(y)) << "the Y panel at " << y.x() << "," << y.y();
    EXPECT_TRUE(zone(1).contains(xr) || zone(0).contains(xr)) << "the X panel at " << xr.x() << "," << xr.y();
    EXPECT_FALSE(xr.intersects(y));
    EXPECT_FALSE(x.placeParUtilisateur) << "the X panel kept where the user put it";
  }
}

// A cursor the user drags across a read-out panel and lets go there: the panels go off its line
// and grip, as the screen's picture shows them (none of the cursors' points under a panel or a
// pixel around it), on the Bode, impedance and XY screens; and they stay off them when the screen
// is drawn again.
struct CasCurseurLache {
  const char* nom;
  int mode, curseur;
  bool sousPanneauY;  // let go across the Y panel, else across the X panel
};
void PrintTo(const CasCurseurLache& c, std::ostream* os) { *os << c.nom; }

class CurseurLacheSousUnPanneau : public PanneauxLecture, public ::testing::WithParamInterface<CasCurseurLache> {
 protected:
  void Dessine(int mode) {
    auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
    ASSERT_TRUE(mode == mgXY || analyse != nullptr);
    if (mode == mgBode) analyse->dessineBode();
    else if (mode == mgZ) analyse->DessineZ();
    else f().dessinNormalEcran(true);
  }
  // The points of the cursors' colour on the screen's picture under a panel or a pixel around it.
  int PointsDeCurseurSous(const QWidget& panneau) {
    const QImage image = f().iEcran->Picture.convertToFormat(QImage::Format_RGB32);
    const QRgb couleur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
    const QRect r = panneau.geometry().translated(-f().iEcran->pos()).adjusted(-1, -1, 1, 1).intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == couleur ? 1 : 0;
    return n;
  }
};

TEST_P(CurseurLacheSousUnPanneau, ThePanelsGoOffItsLineAndGrip) {
  const CasCurseurLache& c = GetParam();
  f().setCurseursVisibles(true, false);
  f().setModeGeneral(c.mode, false);
  ASSERT_EQ(f().DM1.modeGeneral, c.mode);
  auto* analyse = dynamic_cast<TAnalyseBodeZFenetre*>(f().analyseBodeZ.get());
  if (c.mode == mgBode) analyse->setModesBode(true, true, false, false);
  if (c.mode == mgZ) analyse->setModesZ(true, true, true, true, true);
  ASSERT_NO_FATAL_FAILURE(Dessine(c.mode));
  const QPoint origine = f().iEcran->pos();
  const QWidget* panneaux[] = {f().FichePanneauX, f().FichePanneauY};
  for (const QWidget* p : panneaux) ASSERT_TRUE(p->isVisible());
  const QRect sous = (c.sousPanneauY ? panneaux[1] : panneaux[0])->geometry().translated(-origine);
  const bool vertical = c.curseur == kCurseurVMin || c.curseur == kCurseurVMax;
  const auto i = static_cast<std::size_t>(c.mode);
  const auto position = [&] {
    switch (c.curseur) {
      case kCurseurVMin: return f().xCurVMin[i];
      case kCurseurVMax: return f().xCurVMax[i];
      case kCurseurHMin: return f().yCurHMin[i];
      default: return f().yCurHMax[i];
    }
  };
  // Taken where its line shows on the screen, off the panels and the lines across it.
  const QImage image = f().iEcran->Picture.convertToFormat(QImage::Format_RGB32);
  const QRgb couleur = platform::ToQColor(kClCurseur).rgb() & 0xFFFFFF;
  const int ligne = static_cast<int>(std::lround(position()));
  const float travers[] = {vertical ? f().yCurHMin[i] : f().xCurVMin[i], vertical ? f().yCurHMax[i] : f().xCurVMax[i]};
  std::optional<QPoint> prise;
  for (int k = 0; k < (vertical ? image.height() : image.width()) && !prise; ++k) {
    const QPoint q = vertical ? QPoint(ligne, k) : QPoint(k, ligne);
    if (!image.rect().contains(q) || (image.pixel(q) & 0xFFFFFF) != couleur) continue;
    const bool horsPanneaux = std::none_of(std::begin(panneaux), std::end(panneaux), [&](const QWidget* p) {
      return p->geometry().translated(-origine).adjusted(-8, -8, 8, 8).contains(q);
    });
    const bool loinDesAutres = std::all_of(std::begin(travers), std::end(travers), [&](float t) { return std::abs(k - t) > 8; });
    if (horsPanneaux && loinDesAutres) prise = q;
  }
  ASSERT_TRUE(prise.has_value()) << "the cursor's line shows nowhere off the panels";
  const QPoint lache = vertical ? QPoint(sous.center().x(), prise->y()) : QPoint(prise->x(), sous.center().y());
  f().iEcranMouseDown(Qt::LeftButton, prise->x(), prise->y());
  ASSERT_EQ(f().modeSouris, c.curseur) << "the press took no cursor";
  f().iEcranMouseMove(lache.x(), lache.y());
  f().iEcranMouseUp();
  const float cible = static_cast<float>(vertical ? lache.x() : lache.y());
  ASSERT_NEAR(position(), cible, 1) << "the cursor was not let go across the panel";
  for (const char* quand : {"let go", "drawn again"}) {
    SCOPED_TRACE(quand);
    for (const QWidget* p : panneaux) {
      EXPECT_EQ(PointsDeCurseurSous(*p), 0) << "a panel at " << p->x() << "," << p->y() << " over a cursor";
      EXPECT_TRUE(f().iEcran->geometry().contains(p->geometry()));
    }
    EXPECT_FALSE(panneaux[0]->geometry().intersects(panneaux[1]->geometry()));
    EXPECT_NEAR(position(), cible, 1) << "the cursor moved away from where it was let go";
    ASSERT_NO_FATAL_FAILURE(Dessine(c.mode));
  }
}

INSTANTIATE_TEST_SUITE_P(Ecrans, CurseurLacheSousUnPanneau,
                         ::testing::Values(CasCurseurLache{"BodeUpperAcrossY", mgBode, kCurseurHMax, true},
                                           CasCurseurLache{"BodeRightAcrossX", mgBode, kCurseurVMax, false},
                                           CasCurseurLache{"ImpedanceLowerAcrossY", mgZ, kCurseurHMin, true},
                                           CasCurseurLache{"XYRightAcrossY", mgXY, kCurseurVMax, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The colour a panel pixel shows over the screen pixel under it: black lets the screen through
// whole; any other colour covers it at 200/255.
QRgb Compose(QRgb panneau, QRgb dessous) {
  if ((panneau & 0xFFFFFF) == 0) return dessous;
  auto m = [](int a, int b) { return (a * 200 + b * 55 + 127) / 255; };
  return qRgb(m(qRed(panneau), qRed(dessous)), m(qGreen(panneau), qGreen(dessous)), m(qBlue(panneau), qBlue(dessous)));
}

int Ecart(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST_F(PanneauxLecture, TheScreenShowsThroughThePanels) {
  f().setCurseursVisibles(true, false);
  TFichePanneau& p = *f().FichePanneauX;
  const QPoint coin = p.pos() - f().iEcran->pos();
  // A screen of stripes, and a panel picture of black, white, grey and a colour in bands.
  QImage ecran(f().iEcran->size(), QImage::Format_RGB32);
  for (int y = 0; y < ecran.height(); ++y)
    for (int x = 0; x < ecran.width(); ++x) ecran.setPixel(x, y, x % 4 < 2 ? qRgb(173, 255, 108) : qRgb(59, 88, 110));
  f().iEcran->Picture = ecran;
  const QRgb bandes[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(10, 200, 30)};
  QImage image(p.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, bandes[(y * 4 / image.height()) % 4]);
  p.iPanneau->Picture = image;
  f().FichePanneauY->hide();

  // The screen as grabbed with the panel's picture as it is then, pixel by pixel.
  const QPoint origine = f().iEcran->pos();
  const auto montreLaPicture = [&](const char* quand) {
    SCOPED_TRACE(quand);
    const QImage picture = p.iPanneau->Picture;
    const QImage vu = f().pEcran2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int compares = 0;
    for (int y = 0; y < picture.height(); y += 3)
      for (int x = 0; x < picture.width(); x += 5) {
        const QRgb attendu = Compose(picture.pixel(x, y), ecran.pixel(coin.x() + x, coin.y() + y));
        const QRgb lu = vu.pixel(origine.x() + coin.x() + x, origine.y() + coin.y() + y);
        ASSERT_LE(Ecart(lu, attendu), 2) << "at " << x << ", " << y;
        ++compares;
      }
    EXPECT_GT(compares, 100);
    // Beside the panel, the screen as it is.
    const QPoint dehors = coin + QPoint(p.width() + 3, p.height() / 2);
    EXPECT_EQ(vu.pixel(origine + dehors), ecran.pixel(dehors));
  };
  montreLaPicture("first paint");
  // Painted again as it was: the same.
  montreLaPicture("second paint");
  // Another picture, the bands upside down, then the same picture drawn on: each shows at the
  // next paint, not the picture painted before.
  QImage renverse = image.mirrored(false, true);
  p.iPanneau->Picture = renverse;
  renverse = QImage();
  montreLaPicture("another picture");
  {
    QPainter peintre(&p.iPanneau->Picture);
    peintre.fillRect(0, 0, image.width() / 2, image.height(), QColor(200, 30, 30));
    peintre.fillRect(image.width() / 2, 0, image.width() / 4, image.height(), Qt::black);
  }
  montreLaPicture("the same picture drawn on");
}

// The shown picture of a panel picture in each format the panels meet, pixel by pixel: black
// (whatever its alpha) fully transparent, any other colour at the panel's opacity; made again
// into a shown picture of another panel, the same, in that picture's own pixels.
TEST(PanneauLecture, TheShownPictureOfEachFormatAndIntoAnEarlierOne) {
  const QRgb couleurs[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(1, 0, 0), qRgb(0, 0, 1), qRgb(10, 200, 30),
                           qRgba(0, 0, 0, 0), qRgba(90, 40, 7, 0)};
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
    SCOPED_TRACE(format);
    QImage picture(7, 5, format);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, couleurs[(x + 3 * y) % 7]);
    const QImage montre = ImageVisiblePanneau(picture);
    ASSERT_EQ(montre.format(), QImage::Format_ARGB32);
    ASSERT_EQ(montre.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb c = picture.pixel(x, y);
        const QRgb attendu = (c & 0xFFFFFFu) == 0 ? 0u : qRgba(qRed(c), qGreen(c), qBlue(c), kOpacitePanneau);
        ASSERT_EQ(montre.pixel(x, y), attendu) << x << ", " << y;
      }
    QImage ancienne(picture.size(), QImage::Format_ARGB32);
    ancienne.fill(qRgba(1, 2, 3, 4));
    const uchar* pixels = ancienne.constBits();
    ImageVisiblePanneauDans(picture, ancienne);
    EXPECT_EQ(ancienne, montre);
    EXPECT_EQ(ancienne.constBits(), pixels);
  }
  // A null picture shows nothing.
  QImage ancienne(3, 3, QImage::Format_ARGB32);
  ImageVisiblePanneauDans(QImage(), ancienne);
  EXPECT_TRUE(ancienne.isNull());
}

TEST(PanneauLecture, APanelIsBornAtItsDesignSizeAndNumberedByItsWindowsCount) {
  testing_support::qtApp();
  QWidget parent;
  int compte = -1;
  TFichePanneau premier(&parent, compte);
  TFichePanneau second(&parent, compte);
  EXPECT_EQ(premier.numPanneau, 0);
  EXPECT_EQ(second.numPanneau, 1);
  EXPECT_EQ(compte, 1);
  EXPECT_EQ(premier.size(), QSize(kLargeurPanneauDessin, kHauteurPanneauDessin));
  EXPECT_EQ(QSize(kLargeurPanneauDessin, kHauteurPanneauDessin), QSize(180, 119));
  EXPECT_EQ(kOpacitePanneau, 200);
  // A child of the screen panel: no frame of its own.
  EXPECT_FALSE(premier.isWindow());
}

TEST(PanneauLecture, EachScopeWindowNumbersItsOwnPanelsFromZero) {
  testing_support::FenetreQL7Simulee premiere{false};
  testing_support::FenetreQL7Simulee seconde{false};
  for (TFicheOscillo_QL7_001* f : {premiere.fenetre.get(), seconde.fenetre.get()}) {
    ASSERT_NE(f->FichePanneauX, nullptr);
    ASSERT_NE(f->FichePanneauY, nullptr);
    EXPECT_EQ(f->FichePanneauX->numPanneau, 0);
    EXPECT_EQ(f->FichePanneauY->numPanneau, 1);
    EXPECT_EQ(f->FichePanneauX->parentWidget(), f->pEcran2);
  }
}

// A drag of the X panel from a grab point inside it by (dx, dy): where the panel ends up, by
// the rule: the grab's offset applied, then at least 0 and at most where the panel still fits
// inside the screen image.
TEST_F(PanneauxLecture, DraggingKeepsThePanelInsideTheScreenImage) {
  f().setCurseursVisibles(true, false);
  TFichePanneau& p = *f().FichePanneauX;
  const int maxX = f().iEcran->width() - f().larPannUt, maxY = f().iEcran->height() - f().hauPannUt;
  ASSERT_GT(maxX, 100);
  ASSERT_GT(maxY, 100);
  struct Cas {
    const char* nom;
    QPoint depart, deplacement;
  };
  const Cas cas[] = {
      {"inside", {40, 50}, {25, 30}},
      {"past the left and top edges", {40, 50}, {-500, -400}},
      {"past the right and bottom edges", {40, 50}, {5000, 4000}},
      {"right edge only", {maxX - 10, 60}, {70, -5}},
      {"just onto the bottom edge", {20, maxY - 10}, {0, 10}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    p.move(c.depart);
    const QPoint prise(17, 9);  // the grab point, in the panel
    p.FormMouseDown(prise.x(), prise.y());
    EXPECT_EQ(p.modeSouris, 1);
    // Two steps: the second position is given in the panel's new place, as the window system
    // gives it while the panel follows the pointer.
    const QPoint milieu = prise + c.deplacement / 2;
    p.FormMouseMove(milieu.x(), milieu.y());
    const QPoint fin = prise + c.deplacement + c.depart - p.pos();
    p.FormMouseMove(fin.x(), fin.y());
    p.FormMouseUp();
    EXPECT_EQ(p.modeSouris, 0);
    const QPoint voulu = c.depart + c.deplacement;
    EXPECT_EQ(p.pos(), QPoint(std::clamp(voulu.x(), 0, maxX), std::clamp(voulu.y(), 0, maxY)));
    EXPECT_EQ(QPoint(p.left0, p.top0), p.pos());
  }
}

TEST_F(PanneauxLecture, AMoveWithoutAPressMovesNothingButLetsEventsRun) {
  f().setCurseursVisibles(true, false);
  TFichePanneau& p = *f().FichePanneauY;
  p.move(30, 40);
  const int pompes = w_.temps.clock.pumpCalls();
  p.FormMouseMove(80, 90);
  EXPECT_EQ(p.pos(), QPoint(30, 40));
  EXPECT_GT(w_.temps.clock.pumpCalls(), pompes);
  // After the release the pointer no longer drags it either.
  p.FormMouseDown(5, 5);
  p.FormMouseUp();
  p.FormMouseMove(50, 50);
  EXPECT_EQ(p.pos(), QPoint(30, 40));
}

TEST_F(PanneauxLecture, AScreenImageSmallerThanThePanelGivesTheNegativeBound) {
  f().setCurseursVisibles(true, false);
  TFichePanneau& p = *f().FichePanneauX;
  const int lar = f().larPannUt, hau = f().hauPannUt;
  f().iEcran->resize(lar - 30, hau - 20);
  p.move(0, 0);
  p.FormMouseDown(10, 10);
  p.FormMouseMove(60, 70);
  EXPECT_EQ(p.pos(), QPoint(-30, -20));
}

// The mouse on the panel's picture drags the panel: the window system's press, moves with the
// button held and release, as the picture receives them.
TEST_F(PanneauxLecture, ThePictureHandsThePointerToItsPanel) {
  f().setCurseursVisibles(true, false);
  TFichePanneau& p = *f().FichePanneauX;
  p.move(50, 60);
  QWidget* image = p.iPanneau;
  auto envoie = [&](QEvent::Type type, QPoint local, Qt::MouseButtons boutons) {
    QMouseEvent e(type, QPointF(local), QPointF(image->mapToGlobal(local)), Qt::LeftButton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &e);
  };
  envoie(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton);
  EXPECT_EQ(p.modeSouris, 1);
  envoie(QEvent::MouseMove, {45, 35}, Qt::LeftButton);
  EXPECT_EQ(p.pos(), QPoint(75, 75));
  envoie(QEvent::MouseButtonRelease, {20, 20}, Qt::NoButton);
  EXPECT_EQ(p.modeSouris, 0);
  EXPECT_EQ(p.pos(), QPoint(75, 75));
}

}  // namespace panneaux_lecture
