// The control bar's tools: its colour sets and layout, dragging, the hint bubble, the mosaic of
// the instrument windows and the commands of its buttons (at once when the scope is idle, as
// exit codes for the acquisition loop while it acquires).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <cmath>

#include "foundation/colours.h"
#include "shell/bar_button.h"
#include "shell/bar_commands.h"
#include "shell/bar_look.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/hint_bubble.h"
#include "shell/message_window.h"
#include "shell/mosaic_layout.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/fake_time.h"
#include "tests/support/mosaic_windows_base.h"

namespace bar_tools_test {

using shell_testing::DesQuePossible;
using testing_support::JournalCodeQ;

// ---- Colour sets -----------------------------------------------------------------------------

TEST(BarColourSets, TheFirstNineFollowTheCommonRuleAndTheirTable) {
  struct Ligne {
    TColor base;
    float fd;
    TColor down, labels, inactif;
  };
  // base and JCLFdBtn = darken(base, fd) as the table gives them.
  const Ligne table[9] = {
      {0xFFEEDD, 15, 0xDCFFDC, 0, 0x808080},
      {AssombritCouleur(0x02F4FEFF, 10), 9, AssombritCouleur(0xFFEEDD, 15), 0, 0x808080},
      {EclaircitCouleur(0x02A1B2C8, 30), 9, AssombritCouleur(0xFFEEDD, 15), 0, 0x808080},
      {0x0200005C, 3, 0x02E3EBFE, 0xFFFFFF, 0x808080},
      {0x02837777, 9, EclaircitCouleur(0xFFEEDD, 55), 0xFFFFFF, 0x808080},
      {EclaircitCouleur(0x02E7DBFF, 30), 3, 0xFFFFFF, 0, 0x808080},
      {0xC0C0C0, 3, 0xFFFFFF, 0, 0x646464},
      {0x646464, 15, 0x02BFFFFF, 0xFFFFFF, 0x808080},
      {0x02D9FFFF, 15, 0x02FFE1CF, 0, 0x808080}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const Ligne& l = table[i];
    TJeuCouleursBarre j;
    ASSERT_TRUE(prepareJeuCl(i, j));
    EXPECT_EQ(j.JCLBase, l.base);
    EXPECT_EQ(j.JCLFdBtn, AssombritCouleur(l.base, l.fd));
    EXPECT_EQ(j.JCLBoutonDown, l.down);
    EXPECT_EQ(j.JCLBoutonDesactive, AssombritCouleur(j.JCLFdBtn, 5));
    EXPECT_EQ(j.JCLRG, EclaircitCouleur(j.JCLFdBtn, 20));
    EXPECT_EQ(j.JCLLabels, l.labels);
    EXPECT_EQ(j.JCLTexteActif, l.labels);
    EXPECT_EQ(j.JCLTexteInactif, l.inactif);
    EXPECT_EQ(j.JCLTexteDown, 0);
  }
}

TEST(BarColourSets, TheDarkSetsSetEveryFieldAndOtherIndexesChangeNothing) {
  struct Ligne {
    int idx;
    TColor base, down, desactive, labels, actif, inactif, texteDown;
  };
  const Ligne table[3] = {{9, 0, 0x02B0B0B0, 0, 0xFFFFFF, 0x02BABABA, 0x02505050, 0xFFFFFF},
                          {10, 0x02200000, 0xC0C0C0, 0x02200000, 0xFFFFFF, 0xFFFFFF, 0xC0C0C0, 0x02200000},
                          {11, 0x02100000, 0xC0C0C0, 0x02070000, 0xFFFFFF, 0xFFFFFF, 0x808080, 0x02100000}};
  for (const Ligne& l : table) {
    SCOPED_TRACE(l.idx);
    TJeuCouleursBarre j;
    ASSERT_TRUE(prepareJeuCl(l.idx, j));
    EXPECT_EQ(j.JCLBase, l.base);
    EXPECT_EQ(j.JCLFdBtn, l.base);
    EXPECT_EQ(j.JCLRG, l.base);
    EXPECT_EQ(j.JCLBoutonDown, l.down);
    EXPECT_EQ(j.JCLBoutonDesactive, l.desactive);
    EXPECT_EQ(j.JCLLabels, l.labels);
    EXPECT_EQ(j.JCLTexteActif, l.actif);
    EXPECT_EQ(j.JCLTexteInactif, l.inactif);
    EXPECT_EQ(j.JCLTexteDown, l.texteDown);
  }
  const TColor c = 0x027C00CB;
  TJeuCouleursBarre j;
  ASSERT_TRUE(prepareJeuCl(12, j));
  EXPECT_EQ(j.JCLBase, AssombritCouleur(c, 40));
  EXPECT_EQ(j.JCLFdBtn, EclaircitCouleur(c, 50));
  EXPECT_EQ(j.JCLBoutonDown, 0xFAFAFA);
  EXPECT_EQ(j.JCLBoutonDesactive, AssombritCouleur(c, 60));
  EXPECT_EQ(j.JCLRG, AssombritCouleur(c, 80));
  EXPECT_EQ(j.JCLLabels, 0xFFFFFF);
  EXPECT_EQ(j.JCLTexteActif, AssombritCouleur(c, 40));
  EXPECT_EQ(j.JCLTexteInactif, 0x646464);
  EXPECT_EQ(j.JCLTexteDown, AssombritCouleur(c, 40));
  for (int idx : {-1, 13, 99}) {
    TJeuCouleursBarre avant = j;
    EXPECT_FALSE(prepareJeuCl(idx, j));
    EXPECT_EQ(j.JCLBase, avant.JCLBase);
    EXPECT_EQ(j.JCLRG, avant.JCLRG);
  }
}

// ---- Layout --------------------------------------------------------------------------------------

TEST(BarLayout, UnitButtonsPushTheToolsRightAndWidenTheirPanel) {
  for (int sorties : {0, 1, 2}) {
    SCOPED_TRACE(sorties);
    const TDispositionBarre sans = DispositionBarre(0, sorties);
    const TDispositionBarre deux = DispositionBarre(2, sorties);
    EXPECT_EQ(sans.outilsLeft[0], 3);
    EXPECT_EQ(deux.outilsLeft[0], 3 + 2 * 111 + 5);
    EXPECT_EQ(deux.POutils.width() - sans.POutils.width(), 2 * 111 + 5);
    EXPECT_EQ(deux.SBCentralesLeft[1] - deux.SBCentralesLeft[0], 111);
    // The tools keep their spacing; the quit button ends 2 pixels inside the panel.
    const int b = deux.outilsLeft[0];
    const int ecarts[9] = {0, 35, 70, 105, 140, 175, 210, 245, 286};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(deux.outilsLeft[i], b + ecarts[i]);
    EXPECT_EQ(deux.POutils.width(), b + 324);
    // Each generator panel moves the tools 186 pixels right.
    EXPECT_EQ(deux.POutils.left(), 294 + 49 + sorties * 186);
    EXPECT_EQ(deux.largeurBarre, deux.POutils.right() + 1 + 5);
    EXPECT_EQ(deux.hauteurBarre, 29 + 37 + 3);
    EXPECT_EQ(deux.largeurPanneauControle, deux.POutils.right() + 1 - 43);
  }
}

TEST(BarLayout, TheFrameIsBlackOutsideWithAWhiteInnerBevel) {
  testing_support::qtApp();
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::gray);
  {
    QPainter p(&image);
    DessineCadreBarre(p, image.width(), image.height());
  }
  const auto pixel = [&](int x, int y) { return QColor(image.pixel(x, y)); };
  EXPECT_EQ(pixel(0, 10), QColor(Qt::black));   // left edge
  EXPECT_EQ(pixel(20, 0), QColor(Qt::black));   // top edge
  EXPECT_EQ(pixel(1, 10), QColor(Qt::white));   // inner bevel
  EXPECT_EQ(pixel(20, 2), QColor(Qt::white));
  EXPECT_EQ(pixel(20, 19), QColor(Qt::black));  // bottom, two lines
  EXPECT_EQ(pixel(20, 18), QColor(Qt::black));
  EXPECT_EQ(pixel(39, 10), QColor(Qt::black));  // right, two lines
  EXPECT_EQ(pixel(38, 10), QColor(Qt::black));
  EXPECT_EQ(pixel(20, 10), QColor(Qt::gray));   // the inside untouched
}

TEST(BarLayout, TheFullScreenFontIsTheLargestThatFits) {
  testing_support::qtApp();
  const QString texte = QStringLiteral("Plein écran");
  const QFont f = PolicePleinEcran(texte, 74, 27);
  const auto tient = [&](const QFont& police) {
    const QFontMetrics m(police);
    return m.horizontalAdvance(QStringLiteral("w") + texte + QStringLiteral("w")) <= 74 - 6 && m.height() <= 27;
  };
  EXPECT_TRUE(tient(f));
  EXPECT_LE(f.pixelSize(), 75);
  QFont plus = f;
  plus.setPixelSize(f.pixelSize() + 1);
  EXPECT_FALSE(tient(plus));
  EXPECT_FALSE(f.bold());
}

// ---- The hint bubble ----------------------------------------------------------------------------

TEST(HintBubble, WidenedByTheIconAreaAtLeast41HighAndKeptOnTheScreen) {
  const QRect ecran(0, 0, 1600, 1200);
  struct Cas {
    QRect rect;
    QRect attendu;
  };
  const int abcd = 30;
  const Cas cas[] = {
      // Widened by abcd + 36; a low rectangle is brought to 41 pixels.
      {{100, 100, 80, 20}, {100, 100, 80 + abcd + 36, 41}},
      // A high rectangle grows by 5.
      {{100, 100, 80, 60}, {100, 100, 80 + abcd + 36, 65}},
      // Near the bottom-right corner: moved left and up by what passes the edges.
      {{1550, 1180, 80, 20}, {1600 - (80 + abcd + 36), 1200 - 41, 80 + abcd + 36, 41}},
  };
  for (const Cas& c : cas) EXPECT_EQ(RectangleBulle(c.rect, abcd, ecran), c.attendu) << c.rect.x();
}

TEST(HintBubble, RoundedCornersGradientAndTheTextRightOfTheIconArea) {
  testing_support::qtApp();
  TInfoBulle bulle;
  bulle.ActivateHint(QRect(200, 200, 160, 30), QStringLiteral("Aide générale"));
  const QRect g = bulle.geometry();
  const int abcd = QFontMetrics(bulle.font()).horizontalAdvance(QStringLiteral("ABCD"));
  EXPECT_EQ(g.width(), 160 + abcd + 36);
  EXPECT_EQ(g.height(), 41);
  // The window's region: the corners are cut away (23 x 23 rounding), the middle kept.
  const QRegion masque = bulle.mask();
  EXPECT_FALSE(masque.contains(QPoint(0, 0)));
  EXPECT_FALSE(masque.contains(QPoint(g.width() - 1, g.height() - 1)));
  EXPECT_FALSE(masque.contains(QPoint(2, 2)));
  EXPECT_TRUE(masque.contains(QPoint(g.width() / 2, 0)));
  EXPECT_TRUE(masque.contains(QPoint(0, g.height() / 2)));
  EXPECT_TRUE(masque.contains(QPoint(12, 12)));
  // Painted: lighter on the left, greyer on the right, black text only right of the icon area.
  const QImage image = bulle.grab().toImage();
  const int y = g.height() / 2;
  EXPECT_GT(QColor(image.pixel(6, 8)).lightness(), QColor(image.pixel(g.width() - 12, 8)).lightness());
  int gaucheTexte = g.width();
  for (int x = 0; x < g.width(); ++x)
    for (int yy = 4; yy < g.height() - 8; ++yy)
      if (QColor(image.pixel(x, yy)).lightness() < 80) gaucheTexte = std::min(gaucheTexte, x);
  EXPECT_GE(gaucheTexte, 41);
  EXPECT_LT(gaucheTexte, g.width());
  (void)y;
  // Inactive: nothing shown.
  TInfoBulle inactive;
  inactive.actif = false;
  inactive.ActivateHint(QRect(10, 10, 50, 20), QStringLiteral("x"));
  EXPECT_FALSE(inactive.isVisible());
}

TEST(HintBubble, AToolTipRequestShowsTheBubbleNearTheScreensCornerOnTheScreen) {
  testing_support::qtApp();
  TServiceBulles service;
  QWidget w;
  w.setToolTip(QStringLiteral("Quitter"));
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  const QPoint coin = ecran.bottomRight() - QPoint(3, 3);
  QHelpEvent aide(QEvent::ToolTip, QPoint(1, 1), coin);
  QApplication::sendEvent(&w, &aide);
  TInfoBulle* bulle = service.Bulle();
  ASSERT_TRUE(bulle->isVisible());
  EXPECT_EQ(bulle->texte(), QStringLiteral("Quitter"));
  EXPECT_TRUE(ecran.contains(bulle->geometry())) << bulle->geometry().x() << "," << bulle->geometry().y();
  EXPECT_EQ(bulle->geometry().right(), ecran.right());
  EXPECT_EQ(bulle->geometry().bottom(), ecran.bottom());
  QMouseEvent clic(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(coin), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&w, &clic);
  EXPECT_FALSE(bulle->isVisible());
}

TEST(HintBubble, WithoutTheAdviceOptionNoHintIsShown) {
  testing_support::qtApp();
  TServiceBulles service;
  bool conseils = true;
  service.conseilsActifs = [&conseils] { return conseils; };
  QWidget w;
  w.setToolTip(QStringLiteral("Quitter"));
  for (const bool option : {false, true}) {
    conseils = option;
    QHelpEvent aide(QEvent::ToolTip, QPoint(1, 1), QPoint(200, 200));
    QApplication::sendEvent(&w, &aide);
    EXPECT_EQ(service.Bulle() != nullptr && service.Bulle()->isVisible(), option);
  }
}

// ---- The mosaic ---------------------------------------------------------------------------------

// Windows whose size follows their size option: the scope 576 + 7 p by 403 + 3 p, a generator
// window its emission mode's size at 100 % times p / 100.
class FenetresTuiles : public testing_support::FenetresMosaiqueVide {
 public:
  // The generator windows' widths at 100 % by emission mode (a window may be wider than its
  // mode's nominal width).
  std::array<int, 6> largeurs = kLargeursGBF;
  // The scope's scaled part: the work area's width less 580 pixels at 100 %.
  int largeurEcran = 1280;
  int sorties = 2;
  int modes[3] = {0, 2, 2};
  bool visible[3] = {true, true, true};
  QPoint position[3] = {{10, 80}, {700, 90}, {700, 500}};
  int option[3] = {100, 100, 100};
  bool pleinEcran = false;
  int ecranPE = 0;
  QStringList journal;

  bool Existe(int w) const override { return w == 0 || w <= sorties; }
  bool Visible(int w) const override { return visible[w]; }
  void SetVisible(int w, bool v) override { visible[w] = v; }
  QPoint Position(int w) const override { return position[w]; }
  void Place(int w, QPoint p) override {
    position[w] = p;
    journal << QStringLiteral("place %1").arg(w);
  }
  QSize Taille(int w) const override {
    const int p = option[w];
    if (w == 0) return {576 + (largeurEcran - 580) * p / 100, 403 + 3 * p};
    const auto i = static_cast<std::size_t>(modes[w]);
    return {static_cast<int>(std::lround(largeurs[i] * p / 100.0)),
            static_cast<int>(std::lround(kHauteursGBF[i] * p / 100.0))};
  }
  int OptionTaille(int w) const override { return option[w]; }
  void SetOptionTaille(int w, int p) override {
    option[w] = p;
    journal << QStringLiteral("taille %1 %2").arg(w).arg(p);
  }
  int NbSorties() const override { return sorties; }
  int ModeEmission(int n) const override { return modes[n]; }
  bool PleinEcran() const override { return pleinEcran; }
  void ActiveEcranPleinEcran() override { ++ecranPE; }
};

// The sizes by the rule: a generator width a shared by both windows, the scope the rest.
struct TaillesAttendues {
  int a, g1, g2, oscillo;
};
TaillesAttendues Regle(int larScr, int w1, int w2) {
  const auto r = [](double x) { return static_cast<int>(std::nearbyint(x)); };  // ties to even
  const int o = std::max(w1, w2);
  const int a = std::min(r(static_cast<double>(o) * larScr / (o + 576)), o);
  int oscillo = larScr > 580 ? r((larScr - a - 576) * 100.0 / (larScr - 580)) : 0;
  oscillo = std::clamp(oscillo, 0, 100);
  return {a, std::min(r(a * 100.0 / w1), 100), std::min(r(a * 100.0 / w2), 100), oscillo};
}

TEST(Mosaic, BothGeneratorsBesideTheScopeShareTheWidthLeft) {
  struct Cas {
    int larScr, mode1, mode2;
  };
  // The first is the worked case: mode 2 (488 wide) on 1280 pixels: a = 488, 100 %, scope 31 %.
  const Cas cas[] = {{1280, 2, 2}, {1600, 1, 3}, {1920, 0, 5}, {1024, 3, 3}, {700, 2, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.larScr << " " << c.mode1 << " " << c.mode2);
    FenetresTuiles f;
    f.modes[1] = c.mode1;
    f.modes[2] = c.mode2;
    TMosaique m(f);
    m.Mosaique(c.larScr, 2000, false);
    const TaillesAttendues t = Regle(c.larScr, kLargeursGBF[static_cast<std::size_t>(c.mode1)],
                                     kLargeursGBF[static_cast<std::size_t>(c.mode2)]);
    // The rule's sizes, but that a generator window the rule would run past the work area's right
    // edge is made smaller, just enough to lie inside it.
    for (int n = 1; n <= 2; ++n) {
      SCOPED_TRACE(n);
      const int regle = n == 1 ? t.g1 : t.g2;
      const int x = 1 + f.Taille(0).width();
      const auto largeur = [&](int p) { return static_cast<int>(std::lround(f.largeurs[static_cast<std::size_t>(f.modes[n])] * p / 100.0)); };
      EXPECT_LE(x + f.Taille(n).width(), c.larScr);
      if (x + largeur(regle) <= c.larScr) {
        EXPECT_EQ(f.option[n], regle);
      } else {
        EXPECT_LT(f.option[n], regle);
        EXPECT_GT(x + largeur(f.option[n] + 1), c.larScr) << "smaller than it needs";
      }
    }
    EXPECT_EQ(f.option[0], t.oscillo);
    EXPECT_GE(f.option[0], 0);
    EXPECT_LE(f.option[0], 100);
    // The scope on the left, centred in height; window 1 at the top beside it, window 2 under it
    // at the bottom.
    EXPECT_EQ(f.position[0], QPoint(1, (2000 - f.Taille(0).height()) / 2));
    EXPECT_EQ(f.position[1], QPoint(1 + f.Taille(0).width(), 1));
    EXPECT_EQ(f.position[2], QPoint(f.position[1].x(), 2000 - f.Taille(2).height()));
    EXPECT_TRUE(m.modeMosaique);
    for (bool v : f.visible) EXPECT_TRUE(v);
  }
  const TaillesAttendues exemple = Regle(1280, 488, 488);
  EXPECT_EQ(exemple.a, 488);
  EXPECT_EQ(exemple.g1, 100);
  EXPECT_EQ(exemple.oscillo, 31);
  // 1024 pixels with both outputs in AM (633): the rule's -20 % is kept at 0.
  EXPECT_EQ(Regle(1024, 633, 633).oscillo, 0);
  EXPECT_EQ(TailleOscilloMosaique(1024, 536), 0);
  EXPECT_EQ(TailleOscilloMosaique(580, 100), 0);
  EXPECT_EQ(TailleOscilloMosaique(5000, 0), 100);
}

// The windows are tiled where the bar, which stays in front, covers none of them: the larger
// part of the work area above or below it.
TEST(Mosaic, TheTiledAreaIsTheLargerPartOfTheWorkAreaBesideTheBar) {
  const QRect zone(0, 0, 1600, 1200);
  struct Cas {
    const char* nom;
    QRect barre, attendue;
  };
  const Cas cas[] = {
      {"bar at the top", QRect(0, 0, 1496, 69), QRect(0, 69, 1600, 1131)},
      {"bar dragged to the bottom", QRect(100, 1150, 1496, 50), QRect(0, 0, 1600, 1150)},
      {"bar a little above the middle", QRect(0, 500, 1496, 69), QRect(0, 569, 1600, 631)},
      {"bar off the work area", QRect(0, -300, 1496, 69), QRect(0, 0, 1600, 1200)},
  };
  for (const Cas& c : cas) {
    const QRect z = ZoneMosaique(zone, c.barre);
    EXPECT_EQ(z, c.attendue) << c.nom;
    EXPECT_FALSE(z.intersects(c.barre)) << c.nom;
  }
  // A work area that does not start at the screen's top.
  EXPECT_EQ(ZoneMosaique(QRect(0, 40, 1280, 984), QRect(0, 40, 1100, 69)), QRect(0, 109, 1280, 915));
}

// The tiling on an area under the bar: every place moves down by the area's top, the sizes stay.
TEST(Mosaic, AnAreaUnderTheBarMovesEveryPlaceDownByItsTop) {
  FenetresTuiles enHaut, dessous;
  for (FenetresTuiles* f : {&enHaut, &dessous}) {
    f->modes[1] = 2;
    f->modes[2] = 1;
  }
  TMosaique a(enHaut), b(dessous);
  a.Mosaique(1600, 1131, false);
  b.Mosaique(1600, 1131, false, 69);
  for (int w = 0; w < 3; ++w) {
    EXPECT_EQ(dessous.option[w], enHaut.option[w]) << w;
    EXPECT_EQ(dessous.position[w], enHaut.position[w] + QPoint(0, 69)) << w;
    EXPECT_GE(dessous.position[w].y(), 69) << w;
    EXPECT_LE(dessous.position[w].y() + dessous.Taille(w).height(), 69 + 1131) << w;
  }
}

TEST(Mosaic, AWorkAreaTooLowScalesBothGeneratorsByTheirHeights) {
  FenetresTuiles f;
  f.modes[1] = 2;  // 448 high
  f.modes[2] = 5;  // 338 high
  TMosaique m(f);
  const int hauScr = 600;
  m.Mosaique(1600, hauScr, false);
  const double r = static_cast<double>(hauScr) / (448 + 338);
  const auto arrondi = [](double x) { return static_cast<int>(std::nearbyint(x)); };
  EXPECT_EQ(f.option[1], arrondi(arrondi(r * 448) * 100.0 / 448));
  EXPECT_EQ(f.option[2], arrondi(arrondi(r * 338) * 100.0 / 338));
  const int a = std::max(f.Taille(1).width(), f.Taille(2).width());
  EXPECT_EQ(f.option[0], TailleOscilloMosaique(1600, a));
  EXPECT_LE(f.Taille(1).height() + f.Taille(2).height(), hauScr + 1);
}

// In pulses mode window 1 is wider than its mode's nominal width (552 pixels at 100 % for 455):
// tiled by the nominal width it would run past a 1600-pixel screen's right edge; it is made
// smaller and lies inside the screen, beside the scope, alone or above window 2.
TEST(Mosaic, AWindowWiderThanItsModesNominalWidthStaysInsideTheWorkArea) {
  for (const int sorties : {1, 2}) {
    SCOPED_TRACE(sorties);
    FenetresTuiles f;
    f.sorties = sorties;
    f.modes[1] = 5;
    f.largeurs[5] = 552;
    f.largeurEcran = 1600;
    TMosaique m(f);
    m.Mosaique(1600, 1131, false);
    const QRect zone(0, 0, 1600, 1131);
    for (int w = 0; w <= sorties; ++w)
      EXPECT_TRUE(zone.contains(QRect(f.position[w], f.Taille(w)))) << "window " << w << " leaves the work area";
    EXPECT_EQ(f.position[1].x(), 1 + f.Taille(0).width()) << "window 1 is not beside the scope";
    EXPECT_LT(f.option[1], 100);
    EXPECT_GT(f.position[1].x() + static_cast<int>(std::lround(552 * (f.option[1] + 1) / 100.0)), 1600)
        << "smaller than it needs";
  }
}

TEST(Mosaic, TurningItOffRestoresPlacesAndSizesAndKeepsThePresentVisibility) {
  FenetresTuiles f;
  f.option[0] = 80;
  f.option[1] = 90;
  f.visible[2] = false;  // window 2 takes no part
  const QPoint avant[3] = {f.position[0], f.position[1], f.position[2]};
  TMosaique m(f);
  m.Mosaique(1600, 1200, false);
  EXPECT_FALSE(f.visible[2]);
  EXPECT_NE(f.position[0], avant[0]);
  // The scope beside window 1 alone.
  const int t = std::min(static_cast<int>(std::nearbyint(488.0 * 1600 / (488 + 576))), 488);
  EXPECT_EQ(f.option[1], static_cast<int>(std::nearbyint(t * 100.0 / 488)));
  EXPECT_EQ(f.option[0], TailleOscilloMosaique(1600, t));
  EXPECT_EQ(f.position[1], QPoint(1 + f.Taille(0).width(), (1200 - f.Taille(1).height()) / 2));
  // Meanwhile the user hides window 1 and shows window 2.
  f.visible[1] = false;
  f.visible[2] = true;
  m.Mosaique(1600, 1200, false);
  EXPECT_FALSE(m.modeMosaique);
  EXPECT_EQ(f.option[0], 80);
  EXPECT_EQ(f.option[1], 90);
  EXPECT_EQ(f.option[2], 100);
  for (int w = 0; w < 3; ++w) EXPECT_EQ(f.position[w], avant[w]) << w;
  EXPECT_TRUE(f.visible[0]);
  EXPECT_FALSE(f.visible[1]);
  EXPECT_TRUE(f.visible[2]);
}

TEST(Mosaic, OneOutputNoOutputAndTheScopeAloneOrInFullScreen) {
  {  // one output: beside the scope
    FenetresTuiles f;
    f.sorties = 1;
    f.modes[1] = 0;
    TMosaique m(f);
    m.Mosaique(1280, 1024, false);
    const int t = std::min(static_cast<int>(std::nearbyint(308.0 * 1280 / (308 + 576))), 308);
    // The rule's 100 %, but for the pixels it would run past the right edge.
    EXPECT_GE(f.option[1], 97);
    EXPECT_LE(f.position[1].x() + f.Taille(1).width(), 1280);
    EXPECT_EQ(t, 308);
    EXPECT_EQ(f.option[0], TailleOscilloMosaique(1280, t));
    EXPECT_EQ(f.option[2], 100);  // no second window: untouched
  }
  {  // no output: nothing placed, nothing shown or hidden
    FenetresTuiles f;
    f.sorties = 0;
    f.option[0] = 40;
    TMosaique m(f);
    m.Mosaique(1280, 1024, false);
    EXPECT_TRUE(f.journal.isEmpty());
    EXPECT_TRUE(m.modeMosaique);
  }
  {  // the scope alone: 100 %, centred in height; in full screen its screen window comes up
    FenetresTuiles f;
    f.visible[1] = f.visible[2] = false;
    f.option[0] = 30;
    f.pleinEcran = true;
    TMosaique m(f);
    m.Mosaique(1280, 1024, false);
    EXPECT_EQ(f.option[0], 100);
    EXPECT_EQ(f.position[0], QPoint(1, (1024 - f.Taille(0).height()) / 2));
    EXPECT_FALSE(f.visible[0]);
    EXPECT_EQ(f.ecranPE, 1);
  }
}

// ---- The bar's commands ---------------------------------------------------------------------------

// Instrument windows that record the bar's commands and keep what the mosaic needs.
class FenetresCommandes : public shell_testing::FenetresEnregistrees {
 public:
  TEtatAcquisitionOscillo etat;
  FenetresTuiles tuiles;
  QStringList commandes;
  bool oscilloVisible = true;
  bool gbfVisible[3] = {false, true, true};

  TEtatAcquisitionOscillo EtatAcquisitionOscillo() const override {
    TEtatAcquisitionOscillo e = etat;
    e.modePermanent = modePermanent;
    return e;
  }
  void PosteCodeSortieOscillo(TCodeSortie code) override {
    commandes << JournalCodeQ(code);
    if (unite != nullptr) unite->acqPeriodiqueEnCours = false;
  }
  void QuitterEnFinDeTrame() override { commandes << QStringLiteral("QuitterEFDT"); }
  void CaptureEnFinDeTrame() override { commandes << QStringLiteral("CaptureEFDT"); }
  void LanceAcquisitionOscillo() override { commandes << QStringLiteral("acquisition"); }
  void GererMesuresOscillo() override { commandes << QStringLiteral("AGererMesures"); }
  void PrepareOptionsOscillo() override { commandes << QStringLiteral("prepare options"); }
  void OptionsOscillo() override { commandes << QStringLiteral("Options"); }
  void AppliqueReglageOscillo(const QString& texte) override {
    FenetresEnregistrees::AppliqueReglageOscillo(texte);
    commandes << QStringLiteral("reglage oscillo");
  }
  void AppliqueReglageGBF(int n, const QString& texte) override {
    FenetresEnregistrees::AppliqueReglageGBF(n, texte);
    commandes << QStringLiteral("reglage gbf %1").arg(n);
  }
  void SuspendMinuteriesOscillo(bool s) override { commandes << (s ? QStringLiteral("timers off") : QStringLiteral("timers on")); }
  bool OscilloVisible() const override { return oscilloVisible; }
  void MontreOscilloAvecFondu() override { oscilloVisible = true; }
  void CacheOscilloAvecFondu() override { oscilloVisible = false; }
  bool GBFVisible(int n) const override { return gbfVisible[n]; }
  void MontreGBF(int n) override { gbfVisible[n] = true; }
  void CacheGBFAvecFondu(int n) override { gbfVisible[n] = false; }
  TFenetresMosaique* FenetresMosaique() override { return &tuiles; }
};

class BarCommandsTest : public ::testing::Test {
 protected:
  shell_testing::EtatShellGuard etat;
  testing_support::FakeTimeGuard temps;
  QTemporaryDir dossier;
  platform::SettingsStore reglages{dossier.filePath(QStringLiteral("s.ini"))};
  shell_testing::FabriqueFactice fabrique;
  FenetresCommandes fenetres;
  TFicheMessageNonConnexion message;
  std::unique_ptr<TPelmorax> barre;
  std::unique_ptr<TFicheDialoguesX> dialogues;
  QList<int> sujets;

  void SetUp() override {
    Programme().DossierProgramme = dossier.path();
    Programme().TitreVersion = QStringLiteral("Pelmorax - Version 1");
    Programme().FicheMessageNonConnexion = &message;
    fabrique.Declare(2, false);
    fabrique.Declare(4, true);
    barre = std::make_unique<TPelmorax>(TContexteBarre{
        reglages, fabrique, {dossier.filePath(QStringLiteral("a")), dossier.filePath(QStringLiteral("b"))}, fenetres, QString()});
    barre->initialiseCentrale();
    barre->prepareFichesPourCentrales();
    barre->ActiveBoutons(true, true, true);
    barre->FichierAideCHM = QStringLiteral("aide.chm");
    barre->ouvreAide = [this](const QString&, int sujet) { sujets << sujet; };
    dialogues = std::make_unique<TFicheDialoguesX>(TFicheDialoguesX::TServices{});
    FicheDialoguesX() = dialogues.get();
    fenetres.commandes.clear();
  }
  void TearDown() override {
    FicheDialoguesX() = nullptr;
    dialogues.reset();
    barre.reset();
  }
  // Acquiring: the unit's periodic acquisition, or continuous mode.
  void Acquisition(bool periodique, bool permanent) {
    barre->QL7->acqPeriodiqueEnCours = periodique;
    fenetres.modePermanent = permanent;
    fenetres.etat.aec = periodique || permanent;
  }
};

TEST_F(BarCommandsTest, WhileTheScopeAcquiresTheToolsHandTheirCodesToTheLoop) {
  struct Cas {
    const char* bouton;
    bool periodique, permanent;
    QStringList attendu;
  };
  const Cas cas[] = {
      {"SBTMosaique", true, false, {JournalCodeQ(TCodeSortie::Mosaique)}},
      {"SBTConfig", false, true, {JournalCodeQ(TCodeSortie::Configurations)}},
      {"SBTNouveau", true, true, {JournalCodeQ(TCodeSortie::ReglagesDemarrage)}},
      {"SBTOptions", false, true, {"prepare options", JournalCodeQ(TCodeSortie::Options)}},
      {"SBTGererMesuresX", true, true, {"AGererMesures"}},
      {"SBTGererMesuresX", false, false, {"AGererMesures"}},
      // Options outside continuous mode act at once, even while a single shot runs.
      {"SBTOptions", true, false, {"prepare options", "Options"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.bouton);
    Acquisition(c.periodique, c.permanent);
    fenetres.commandes.clear();
    auto* b = barre->findChild<QToolButton*>(QString::fromLatin1(c.bouton));
    ASSERT_NE(b, nullptr);
    barre->SBTGererMesuresXClick(b);
    EXPECT_EQ(fenetres.commandes, c.attendu);
  }
  // The mosaic did not move a window while the loop runs.
  EXPECT_FALSE(barre->modeMosaique);
}

TEST_F(BarCommandsTest, CaptureFollowsTheSweepModeWhileAcquiring) {
  // At once, the dialogs window's capture page ("page 1", cancelled here); in the fast sweep at
  // the end of the frame; with the loop served by the bar, the page once the loop has left.
  struct Cas {
    bool aec;
    int modeBalayage;
    bool parLaBoucle;
    QStringList attendu;
  };
  const Cas cas[] = {{false, 1, false, {"page 1"}},
                     {true, 0, false, {"page 1"}},
                     {true, 1, false, {"CaptureEFDT"}},
                     {true, 2, false, {}},
                     {true, 1, true, {"page 1"}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.aec << " " << c.modeBalayage << " " << c.parLaBoucle);
    fenetres.etat.aec = c.aec;
    fenetres.etat.modeBalayage = c.modeBalayage;
    fenetres.commandes.clear();
    // The page, when it comes, answers inside its modal loop; else the events processed below
    // record the page as absent (0).
    if (!c.attendu.isEmpty() && c.attendu.first().startsWith(QStringLiteral("page")))
      DesQuePossible([this] {
        fenetres.commandes << QStringLiteral("page %1").arg(dialogues->isVisible() ? dialogues->modeDLG : 0);
        dialogues->reject();
      });
    if (c.parLaBoucle) barre->ServirCodeBarre(TCodeSortie::Capture);
    else barre->SBTGererMesuresXClick(barre->SBTCaptureEcran);
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetres.commandes, c.attendu);
  }
}

TEST_F(BarCommandsTest, IdleStartUpSettingsApplyAtOnceAndStartContinuousMode) {
  Acquisition(false, false);
  barre->SBTGererMesuresXClick(barre->SBTNouveau);
  EXPECT_EQ(fenetres.commandes, (QStringList{"reglage gbf 1", "reglage gbf 2", "reglage oscillo"}));
  EXPECT_FALSE(barre->SBTNouveau->isDown());
  // The start-up text puts the scope in continuous mode: the loop starts at once.
  fenetres.commandes.clear();
  fenetres.modePermanent = true;
  fenetres.etat.aec = false;
  barre->QL7->acqPeriodiqueEnCours = false;
  // Continuous mode counts as acquiring: the request goes to the loop.
  barre->SBTGererMesuresXClick(barre->SBTNouveau);
  EXPECT_EQ(fenetres.commandes, (QStringList{JournalCodeQ(TCodeSortie::ReglagesDemarrage)}));
  // Served by the loop: the texts applied, and no second loop started inside it.
  fenetres.commandes.clear();
  barre->ServirCodeBarre(TCodeSortie::ReglagesDemarrage);
  EXPECT_EQ(fenetres.commandes, (QStringList{"reglage gbf 1", "reglage gbf 2", "reglage oscillo"}));
}

TEST_F(BarCommandsTest, TheLoopServesTheOptionsAndTheConfigurationsAfterItsFrame) {
  // The options asked during an acquisition run as from the idle bar.
  Acquisition(true, true);
  barre->ServirCodeBarre(TCodeSortie::Options);
  EXPECT_EQ(fenetres.commandes, QStringList{"Options"});
  // The configurations: their panel of the dialogs window, closed here by "Fermer".
  fenetres.commandes.clear();
  int mode = 0;
  QTimer::singleShot(0, [&] {
    mode = dialogues->modeDLG;
    dialogues->done(2);
  });
  barre->ServirCodeBarre(TCodeSortie::Configurations);
  EXPECT_EQ(mode, 6);
  EXPECT_TRUE(fenetres.commandes.isEmpty());
}

TEST_F(BarCommandsTest, AConfigurationAppliedInContinuousModeStartsTheSweepFromTheIdleBar) {
  const struct {
    int resultat;
    bool permanent;
    QStringList attendu;
  } cas[] = {{1, true, {"acquisition"}}, {1, false, {}}, {2, true, {}}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.resultat * 10 + c.permanent);
    Acquisition(false, false);
    fenetres.commandes.clear();
    const int resultat = c.resultat;
    const bool permanent = c.permanent;
    QTimer::singleShot(0, [this, resultat, permanent] {
      // The configuration's settings choose continuous mode, or not.
      fenetres.modePermanent = permanent;
      dialogues->done(resultat);
    });
    barre->SBTGererMesuresXClick(barre->SBTConfig);
    EXPECT_EQ(fenetres.commandes, c.attendu);
  }
}

TEST_F(BarCommandsTest, QuitDuringAFrameARunOrWithTheConfirmation) {
  struct Cas {
    int mode;
    bool periodique, permanent;
    int modeBalayage;
    bool attente;
    QStringList attendu;
  };
  const Cas cas[] = {
      // A fast sweep frame being recorded: only the end-of-frame flag.
      {0, true, false, 1, false, {"QuitterEFDT"}},
      {1, false, true, 1, false, {"QuitterEFDT"}},
      // Slow sweep, or waiting for the trigger: the loop leaves at once.
      {0, true, false, 0, false, {JournalCodeQ(TCodeSortie::Quitter)}},
      {1, true, false, 1, true, {JournalCodeQ(TCodeSortie::Quitter)}},
      {2, false, true, 1, false, {JournalCodeQ(TCodeSortie::Quitter)}},
      // A Bode or impedance run stops; the confirmation comes at the next press.
      {3, true, false, 1, false, {JournalCodeQ(TCodeSortie::Quitter)}},
      {4, false, true, 0, false, {JournalCodeQ(TCodeSortie::Quitter)}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.periodique << c.permanent << c.modeBalayage << c.attente);
    fenetres.modeGeneral = c.mode;
    Acquisition(c.periodique, c.permanent);
    fenetres.etat.modeBalayage = c.modeBalayage;
    fenetres.etat.bodeZEnCours = c.mode >= 3;
    barre->QL7->attenteDeclenchement = c.attente;
    fenetres.commandes.clear();
    barre->SBTGererMesuresXClick(barre->SBTQuitter);
    EXPECT_EQ(fenetres.commandes, c.attendu);
    EXPECT_TRUE(barre->isVisible() || !barre->testAttribute(Qt::WA_WState_ExplicitShowHide));
  }
  barre->QL7->attenteDeclenchement = false;
}

TEST_F(BarCommandsTest, IdleQuitAsksAndOnlyOuiEndsTheProgram) {
  barre->show();
  Acquisition(false, false);
  fenetres.etat.bodeZEnCours = false;
  for (int mode : {0, 3}) {
    fenetres.modeGeneral = mode;
    // "Non": the timers resume, the bar stays.
    fenetres.commandes.clear();
    DesQuePossible([this] {
      ASSERT_TRUE(dialogues->isVisible());
      EXPECT_EQ(dialogues->modeDLG, 9);
      dialogues->BNon->click();
    });
    barre->SBTGererMesuresXClick(barre->SBTQuitter);
    EXPECT_EQ(fenetres.commandes, (QStringList{"timers off", "timers on"}));
    EXPECT_TRUE(barre->isVisible());
  }
  // "Oui": the bar closes.
  fenetres.commandes.clear();
  DesQuePossible([this] { dialogues->BOui->click(); });
  barre->SBTGererMesuresXClick(barre->SBTQuitter);
  EXPECT_EQ(fenetres.commandes, (QStringList{"timers off"}));
  EXPECT_FALSE(barre->isVisible());
}

TEST_F(BarCommandsTest, OptionsCloseAnOpenDialogsWindow) {
  Acquisition(false, false);
  int resultat = 0;
  DesQuePossible([this] { barre->SBTGererMesuresXClick(barre->SBTOptions); });
  dialogues->prepareDLG(6);
  resultat = dialogues->exec();
  EXPECT_EQ(resultat, 3);
  EXPECT_TRUE(fenetres.commandes.isEmpty());
}

TEST_F(BarCommandsTest, InTheAnalysersTheGeneratorAndMosaicButtonsStayDisabled) {
  for (int mode : {3, 4}) {
    fenetres.modeGeneral = mode;
    barre->ActiveBoutons(true, true, true);
    for (QToolButton* b : {barre->SBVoirGBF1, barre->SBCacherGBF1, barre->SBVoirGBF2, barre->SBCacherGBF2,
                           barre->SBTMosaique})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QToolButton* b : {barre->SBTNouveau, barre->SBTConfig, barre->SBTOptions, barre->SBTCaptureEcran,
                           barre->SBVoirOscillo})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  }
}

TEST_F(BarCommandsTest, RightClicksOpenTheTopicsOfTheBarAndOfTheButtons) {
  barre->show();
  const auto droit = [](QWidget* w, QPoint p) {
    QMouseEvent haut(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::RightButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &haut);
  };
  droit(barre.get(), QPoint(2, 40));
  droit(barre->SBTMosaique, QPoint(3, 3));
  droit(barre->SBTQuitter, QPoint(3, 3));
  EXPECT_EQ(sujets, (QList<int>{199, 8003, barre->SBTQuitter->property("Tag").toInt() / 10000}));
  // Without a help file nothing opens; the general help button opens topic 1.
  barre->SBTGererMesuresXClick(barre->SBTAide);
  EXPECT_EQ(sujets.last(), 1);
  barre->FichierAideCHM.clear();
  sujets.clear();
  droit(barre.get(), QPoint(2, 40));
  barre->SBTGererMesuresXClick(barre->SBTAide);
  EXPECT_TRUE(sujets.isEmpty());
}

TEST_F(BarCommandsTest, TheMosaicButtonTilesAndRestoresAndHidingTheScopeLeavesTheGenerators) {
  Acquisition(false, false);
  FenetresTuiles& t = fenetres.tuiles;
  t.modes[1] = t.modes[2] = 2;
  const QPoint avant[3] = {t.position[0], t.position[1], t.position[2]};
  barre->SBTGererMesuresXClick(barre->SBTMosaique);
  ASSERT_TRUE(barre->modeMosaique);
  EXPECT_TRUE(barre->SBTMosaique->isChecked());
  EXPECT_EQ(barre->SBTMosaique->toolTip(), QString(TextesUI[673]).replace(QStringLiteral("%0:s"), QStringLiteral("\r\n")));
  const QPoint tuile1 = t.position[1], tuile2 = t.position[2];
  // Hiding the scope leaves the generator windows where they are.
  barre->SBVoirOscilloClick(barre->SBCacherOscillo);
  EXPECT_FALSE(fenetres.oscilloVisible);
  EXPECT_FALSE(barre->SBVoirOscillo->isChecked());
  EXPECT_EQ(t.position[1], tuile1);
  EXPECT_EQ(t.position[2], tuile2);
  // Shown again: tiled again with it.
  t.journal.clear();
  barre->SBVoirOscilloClick(barre->SBVoirOscillo);
  EXPECT_TRUE(fenetres.oscilloVisible);
  EXPECT_TRUE(barre->SBVoirOscillo->isChecked());
  EXPECT_TRUE(t.journal.contains(QStringLiteral("place 0")));
  // Off: every window back.
  barre->SBTGererMesuresXClick(barre->SBTMosaique);
  EXPECT_FALSE(barre->modeMosaique);
  EXPECT_FALSE(barre->SBTMosaique->isChecked());
  for (int w = 0; w < 3; ++w) EXPECT_EQ(t.position[w], avant[w]);
}

TEST_F(BarCommandsTest, TwoUnitButtonsPutTheMosaicAt230) {
  ASSERT_EQ(barre->SBCentrales.size(), 2u);
  barre->DimensionnementGeneral(false);
  EXPECT_EQ(barre->SBTMosaique->x(), 230);
  EXPECT_EQ(barre->SBCentrales[1]->x(), 3 + 111);
  EXPECT_EQ(barre->PanneauOutils->width(), 230 + 324);
  EXPECT_EQ(barre->SBTQuitter->x(), 230 + 286);
  EXPECT_EQ(barre->width(), barre->PanneauOutils->geometry().right() + 1 + 5);
}

TEST_F(BarCommandsTest, LabelsAreWhiteWithSet12AndPlainWithSet3) {
  barre->prepareJeuCl(12);
  barre->RePrepareCouleurs();
  EXPECT_EQ(barre->LVoirOscillo->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_TRUE(barre->LVoirOscillo->font().bold());
  EXPECT_EQ(barre->palette().color(QPalette::Window), platform::ToQColor(barre->JeuClBarre.JCLRG));
  EXPECT_EQ(barre->clFd2, barre->JeuClBarre.JCLFdBtn);
  barre->prepareJeuCl(3);
  barre->RePrepareCouleurs();
  for (QLabel* l : {barre->LVoirOscillo, barre->LVoirGBF1, barre->LVoirGBF2}) {
    EXPECT_FALSE(l->font().bold());
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white));
  }
  EXPECT_EQ(barre->idxJeuClBarre, 3);
  barre->prepareJeuCl(20);
  EXPECT_EQ(barre->idxJeuClBarre, 3);
}

// The bar's buttons show the four faces painted in the colour set: each state shows its own
// quarter of the glyph, the inside of the disabled, clicked and down faces takes the set's
// disabled, button and down colours, and each face's caption its text colour.
TEST_F(BarCommandsTest, TheButtonsShowTheFourFacesOfTheColourSet) {
  barre->registre.style = 0;
  barre->show();
  QToolButton* b = barre->SBVoirOscillo;
  auto* faces = dynamic_cast<TBoutonBarre*>(b);
  ASSERT_NE(faces, nullptr);
  const auto rgb = [](platform::TColor c) { return platform::ToQColor(c).rgb(); };
  // Pixels near a colour (the caption is drawn smoothed: its strokes' middles come close).
  const auto nbPixels = [](const QImage& image, QRgb couleur) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        n += std::abs(qRed(p) - qRed(couleur)) + std::abs(qGreen(p) - qGreen(couleur)) +
                 std::abs(qBlue(p) - qBlue(couleur)) <= 60;
      }
    return n;
  };
  // What the button shows on the screen in state k (0 up, 1 disabled, 2 clicked, 3 down).
  const auto ecran = [&](int k) {
    b->setEnabled(k != 1);
    b->setChecked(k == 3);
    b->setDown(k == 2);
    const QImage image = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    b->setDown(false);
    b->setEnabled(true);
    return image;
  };
  for (const int jeu : {0, 3, 9, 12}) {
    SCOPED_TRACE(jeu);
    barre->prepareJeuCl(jeu);
    barre->RePrepareCouleurs();
    TJeuCouleursBarre attendu;
    ASSERT_TRUE(prepareJeuCl(jeu, attendu));
    const int g = faces->Glyph.width() / 4;
    ASSERT_EQ(faces->NumGlyphs, 4);
    ASSERT_EQ(g, b->width() + 4);
    ASSERT_EQ(faces->Glyph.height(), b->height() + 4);
    const platform::TColor texte[4] = {attendu.JCLTexteActif, attendu.JCLTexteInactif, attendu.JCLTexteDown,
                                       attendu.JCLTexteDown};
    std::array<QImage, 4> vues;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      vues[static_cast<std::size_t>(k)] = ecran(k);
      const QImage& vue = vues[static_cast<std::size_t>(k)];
      // The face is centred: its outer two pixels are not seen.
      const QImage face =
          faces->Glyph.copy(k * g + 2, 2, b->width(), b->height()).convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(vue, face);
      EXPECT_GT(nbPixels(vue, rgb(texte[k])), 0) << "no caption in the face's text colour";
    }
    // Inside the bevel, left of the caption.
    const QPoint dedans(4, b->height() / 2);
    EXPECT_EQ(vues[1].pixel(dedans), rgb(attendu.JCLBoutonDesactive));
    EXPECT_EQ(vues[2].pixel(dedans), rgb(attendu.JCLFdBtn));
    EXPECT_EQ(vues[3].pixel(dedans), rgb(attendu.JCLBoutonDown));
  }
  // The other buttons are painted the same way, the tools included.
  for (QToolButton* autre : {barre->SBpleinEcran, barre->SBCacherOscillo, barre->SBVoirGBF1, barre->SBCacherGBF2,
                             barre->SBCentrales[0], barre->SBTMosaique, barre->SBTQuitter}) {
    SCOPED_TRACE(autre->objectName().toStdString());
    auto* a = dynamic_cast<TBoutonBarre*>(autre);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->NumGlyphs, 4);
    EXPECT_EQ(a->Glyph.size(), QSize(4 * (autre->width() + 4), autre->height() + 4));
    EXPECT_TRUE(autre->styleSheet().isEmpty());
  }
}

// The faces follow the bar's style: bevelled, glossy and framed glossy faces differ, and the
// same style paints the same faces again.
TEST_F(BarCommandsTest, TheButtonsFollowTheBarsStyle) {
  barre->prepareJeuCl(0);
  barre->RePrepareCouleurs();
  auto* b = dynamic_cast<TBoutonBarre*>(barre->SBVoirOscillo);
  ASSERT_NE(b, nullptr);
  std::array<QImage, 3> glyphes;
  for (int style = 0; style < 3; ++style) {
    barre->registre.style = style;
    barre->dessineTousSB();
    glyphes[static_cast<std::size_t>(style)] = b->Glyph.copy();
  }
  EXPECT_NE(glyphes[0], glyphes[1]);
  EXPECT_NE(glyphes[1], glyphes[2]);
  EXPECT_NE(glyphes[0], glyphes[2]);
  barre->registre.style = 0;
  barre->dessineTousSB();
  EXPECT_EQ(b->Glyph, glyphes[0]);
}

// Style 3 lays the captions over the lit faces that the scope window renders. Before the scope
// window exists (the bar is made first, and drawn again once the scope is shown) there are none:
// the bar paints its plain faces meanwhile, so that a pressed button shows pressed.
TEST_F(BarCommandsTest, WithoutLitFacesStyleThreeButtonsShowTheirStates) {
  barre->prepareJeuCl(0);
  barre->RePrepareCouleurs();
  auto* b = dynamic_cast<TBoutonBarre*>(barre->SBVoirOscillo);
  ASSERT_NE(b, nullptr);
  barre->registre.style = 0;
  barre->dessineTousSB();
  const QImage simples = b->Glyph.copy();
  barre->registre.style = 3;
  barre->dessineTousSB();
  EXPECT_EQ(b->Glyph, simples);
  EXPECT_NE(b->ImageDeFace(0), b->ImageDeFace(3)) << "up and down look alike";
  barre->registre.style = 0;
  barre->dessineTousSB();
}

TEST_F(BarCommandsTest, DraggingByTheCaptionMovesTheBarAndAClickDoesNot) {
  barre->show();
  barre->move(100, 50);
  QWidget* legende = barre->PanneauControle1;
  const auto souris = [&](QEvent::Type type, QPoint global, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
    QMouseEvent e(type, QPointF(legende->mapFromGlobal(global)), QPointF(global), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(legende, &e);
  };
  const QPoint depart = legende->mapToGlobal(QPoint(20, 10));
  // A click without a move.
  souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
  souris(QEvent::MouseButtonRelease, depart, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(barre->pos(), QPoint(100, 50));
  EXPECT_EQ(barre->modeSourisBarre, 0);
  // A drag.
  souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(barre->modeSourisBarre, 1);
  souris(QEvent::MouseMove, depart + QPoint(30, 12), Qt::NoButton, Qt::LeftButton);
  souris(QEvent::MouseMove, depart + QPoint(45, 20), Qt::NoButton, Qt::LeftButton);
  souris(QEvent::MouseButtonRelease, depart + QPoint(45, 20), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(barre->pos(), QPoint(145, 70));
  // Moves after the release do nothing.
  souris(QEvent::MouseMove, depart + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(barre->pos(), QPoint(145, 70));
}

TEST_F(BarCommandsTest, StayingOnTopRaisesTheBarWithoutRecreatingIt) {
  barre->show();
  const WId avant = barre->winId();
  EXPECT_TRUE(barre->Timer1.isActive());
  EXPECT_EQ(barre->Timer1.interval(), 1000);
  barre->RestaureDessus();
  EXPECT_TRUE(barre->isVisible());
  EXPECT_EQ(barre->winId(), avant);
  EXPECT_TRUE(barre->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(BarCommandsTest, SwitchLanguageRefreshesTheTextsUnlessTheFileIsMissing) {
  QStringList demandes;
  int resultat = 1;
  barre->chargeFichierLangue = [&](const QString& code) {
    demandes << code;
    if (resultat == 0) catalogue_detail::AffecteTexteUI(651, QStringLiteral("Quit"));
    return resultat;
  };
  Programme().CodeLangue = QStringLiteral("XYZ");
  barre->SwitchLanguage(3);
  EXPECT_EQ(demandes, (QStringList{"XYZ"}));
  EXPECT_EQ(barre->SBTQuitter->text(), TextesUI[651]);
  const QString avant = barre->SBTQuitter->text();
  resultat = 0;
  barre->SwitchLanguage(3);
  EXPECT_NE(avant, QStringLiteral("Quit"));
  EXPECT_EQ(barre->SBTQuitter->text(), QStringLiteral("Quit"));
  EXPECT_EQ(dialogues->BOui->text(), TextesUI[278]);
}

TEST_F(BarCommandsTest, TheUnitSharesItsMemoryForTheScopesModeAndImpedanceOutput) {
  auto* u = fabrique.Vivante(4);
  ASSERT_NE(u, nullptr);
  u->partagesRAM.clear();
  fenetres.modeGeneral = 4;
  barre->PartageRAMTorva();
  barre->renonce = true;
  barre->PartageRAMTorva();  // no unit chosen: nothing shared
  barre->renonce = false;
  EXPECT_EQ(u->partagesRAM, (std::vector<std::pair<int, int>>{{4, 0}}));
}

}  // namespace bar_tools_test
