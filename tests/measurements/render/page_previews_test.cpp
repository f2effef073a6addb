// The whole-preview redraws: their passes, status line, flags and the waiting background, with
// a host that lays out and draws small coloured pages.
#include "measurements/render/page_previews.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "foundation/catalogue.h"
#include "foundation/colours.h"
#include "measurements/render/bitmap_resampling.h"
#include "measurements/render/drawing_presets.h"
#include "tests/support/fake_time.h"
#include "tests/support/page_previews_base.h"
#include "tests/support/qt_test_app.h"

namespace {

// The redraw tests run a whole preview against a fake host, then inspect the host's counters, the
// shared flags and the resulting pixels. The redraw calls back into the host to lay the page out,
// draw it into bmEI and, for a reduced page, shrink it into bmApercu0 and the graph image. The
// flags returned by DrapeauxApercu() live outside the fixture, so BancApercu resets them on entry
// and on exit. Some tests change the flags or the page in the middle of a pass, from the drawing
// hook or from a callback on the fake clock.
const QColor kCouleurPageApercu(200, 40, 40);

// A page of `largeur` × `hauteur` laid out into a graph image of 200 × 150 with the reduction
// the test chooses; the page is one colour.
class HoteApercuFactice : public testing_support::HoteApercusVide {
 public:
  QImage graphe{200, 150, QImage::Format_RGB888};
  TMiseEnPage& page;
  // Filled in by BancApercu once the previews exist, since they take the host in their own
  // constructor; it must be set before a page is drawn or reduced.
  TApercusPage* apercus = nullptr;
  float coRed = 1;
  int largeur = 120, hauteur = 90;
  QColor couleur = kCouleurPageApercu;
  QString messageVu;
  int mises = 0, reductions = 0, champs = 0;
  bool bloque = false;
  // Runs at the start of a page drawing, after the layout and before bmEI is created, so a test
  // can observe the flags there or throw.
  std::function<void()> pendantDessin;
  // One copy of bmApercu0 per reduction. QImage shares its pixels until one side is written, so a
  // later pass does not alter an earlier entry.
  std::vector<QImage> reduitesVues;
  TChampsImpression champsVus;
  int mode = 0, bodeTaille = 1000;

  explicit HoteApercuFactice(TMiseEnPage& p) : page(p) {}

  QImage& iGrapheE() override { return graphe; }
  void message(const QString& t) override { messageVu = t; }
  bool bloqueDessineApercuEnrOsc() const override { return bloque; }
  bool bloqueDessineApercuImpOsc() const override { return bloque; }
  int modeGeneral() const override { return mode; }
  int TBImpBodeTaille() const override { return bodeTaille; }
  // Writes the layout that the reduction and the assertions read back. The corners of rectDApercu
  // are inclusive, hence the -1: a 200 × 100 page with coRed 2 gives larDApEnr 100 and the
  // rectangle 10, 5, 109, 54. The casts truncate, so a width of 120 with coRed 1.002 becomes 119.
  void PrepareDessinBMEIEnrOsc() override {
    ++mises;
    page.coRedEnrOsc = coRed;
    page.larEnrOsc = largeur;
    page.hauEnrOsc = hauteur;
    page.larDApEnr = static_cast<int>(largeur / coRed);
    page.rectDApercu = {10, 5, 10 + page.larDApEnr - 1, 5 + static_cast<int>(hauteur / coRed) - 1};
  }
  // The print side forwards to the image side, so `mises` counts the layouts of both previews and
  // coRed acts on both.
  void PrepareDessinBMEIImpOsc() override { PrepareDessinBMEIEnrOsc(); }
  void champsImpression(const TChampsImpression& c) override { champsVus = c, ++champs; }
  void DessineBMEIEnrOsc(int) override {
    if (pendantDessin) pendantDessin();
    apercus->bitmaps.bmEI = QImage(largeur, hauteur, QImage::Format_RGB888);
    apercus->bitmaps.bmEI.fill(couleur);
  }
  void DessineBMEIImpOsc() override { DessineBMEIEnrOsc(0); }
  void PrepareApercuEnrOsc() override {
    ++reductions;
    const TRect& r = page.rectDApercu;
    // A QRect built from two points includes both of them, which matches the inclusive corners of
    // the layout and gives the size of the reduced page.
    reduitBitmapProgressif(apercus->bitmaps.bmEI, apercus->bitmaps.bmApercu0, graphe,
                           QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)), page.coRedEnrOsc);
    reduitesVues.push_back(apercus->bitmaps.bmApercu0);
  }
};

// The order of the members matters: the host and the previews both take `page` by reference, and
// the previews also take the host, so each is built after what it refers to.
struct BancApercu {
  TMiseEnPage page;
  HoteApercuFactice hote{page};
  TApercusPage apercus{hote, page};
  BancApercu() {
    testing_support::qtApp();
    InitialiseTextesUI();
    DrapeauxApercu() = {};
    hote.apercus = &apercus;
  }
  ~BancApercu() { DrapeauxApercu() = {}; }
};

QColor CouleurApercu(const QImage& i, int x, int y) { return i.pixelColor(x, y); }

}  // namespace

// The two thresholds differ: a page at 1.0005 is reduced although its status line still reads as
// full size, while at 1.002 both agree that it is reduced.
TEST(ApercuImage, StatusLineAndReductionFollowTheTwoThresholds) {
  struct Cas {
    float coRed;
    bool reduit;        // the page goes through the reduction
    bool texteReduit;   // the status line speaks of a reduction
  };
  for (const Cas c : {Cas{1.0f, false, false}, Cas{1.0005f, true, false}, Cas{1.002f, true, true}, Cas{2.0f, true, true}}) {
    BancApercu b;
    b.hote.coRed = c.coRed;
    b.apercus.dessineApercuEnrGlobalOsc1();
    EXPECT_EQ(b.hote.reductions, c.reduit ? 1 : 0) << c.coRed;
    // The percentage comes from the truncated preview width, not from coRed: at 1.002 the width is
    // 119 of 120, so 99.17 gives 99 %, and at 2 it is 60 of 120, so 50 %.
    const QString attendu =
        c.texteReduit ? TextesUI[483] + QStringLiteral(" ") +
                            QString::number(std::lround(b.page.larDApEnr * 100.0 / b.page.larEnrOsc)) + QStringLiteral(" %")
                      : TextesUI[484];
    EXPECT_EQ(b.hote.messageVu, attendu) << c.coRed;
    EXPECT_EQ(b.apercus.passes, 1);
  }
}

TEST(ApercuImage, ReductionTextForHalfSize) {
  InitialiseTextesUI();
  // Fixes the exact spacing: the catalogue text ends with two spaces and the message adds a third
  // before the number.
  EXPECT_EQ(MessageApercuEnr(2.0f, 1000, 2000), QStringLiteral("Réduction à  ") + QStringLiteral(" 50 %"));
  EXPECT_EQ(MessageApercuEnr(2.0f, 1000, 2000), TextesUI[483] + QStringLiteral(" ") + QStringLiteral("50") + QStringLiteral(" %"));
  EXPECT_EQ(MessageApercuReduit(2.0f, 1000, 2000), QStringLiteral("Aperçu réduit à  50 %"));
  // The ratio passed in is still one half, yet the text says full size: coRed alone decides which
  // message is used.
  EXPECT_EQ(MessageApercuReduit(1.0005f, 1000, 2000), QStringLiteral("Taille réelle"));
  // Halves to even: 62.5 % gives 62.
  EXPECT_EQ(MessageApercuReduit(1.6f, 625, 1000), QStringLiteral("Aperçu réduit à  62 %"));
}

TEST(ApercuImage, FullSizePageIsShownItselfAtThePreviewCorner) {
  BancApercu b;
  b.hote.coRed = 1;
  b.apercus.dessineApercuEnrGlobalOsc1();
  const TRect& r = b.page.rectDApercu;
  EXPECT_EQ(CouleurApercu(b.hote.graphe, r.Left, r.Top), kCouleurPageApercu);
  // The far corner is included: with a page of 120 × 90 placed at 10, 5 it is the pixel 129, 94. A
  // page shifted or cut short by one pixel would fail here.
  EXPECT_EQ(CouleurApercu(b.hote.graphe, r.Left + b.hote.largeur - 1, r.Top + b.hote.hauteur - 1), kCouleurPageApercu);
  // Outside the page: the waiting background, never the page colour.
  EXPECT_NE(CouleurApercu(b.hote.graphe, r.Left - 1, r.Top), kCouleurPageApercu);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
}

TEST(ApercuImage, ReducedPageIsCopiedIntoThePreviewRectangle) {
  BancApercu b;
  b.hote.coRed = 2;
  b.hote.largeur = 200, b.hote.hauteur = 100;
  b.apercus.dessineApercuEnrGlobalOsc1();
  const TRect& r = b.page.rectDApercu;
  // The point 60, 30 lies in the middle of the 100 × 50 reduced page, away from the edges.
  EXPECT_EQ(CouleurApercu(b.hote.graphe, r.Left + 50, r.Top + 25), kCouleurPageApercu);
  EXPECT_EQ(b.apercus.bitmaps.bmApercu0.size(), QSize(100, 50));
}

// An abandon raised beforehand stops the redraw before the layout, and the call consumes the flag
// so that the next redraw is not stopped by it.
TEST(ApercuImage, AbandonBeforeTheCallRunsNoPassAndIsCleared) {
  BancApercu b;
  DrapeauxApercu().abandonApercu = true;
  b.apercus.dessineApercuEnrGlobalOsc1();
  EXPECT_EQ(b.apercus.passes, 0);
  EXPECT_EQ(b.hote.mises, 0);
  EXPECT_FALSE(DrapeauxApercu().abandonApercu);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
}

// The image preview forgets a request made while it is blocked; the print preview, tested further
// down, leaves the request standing.
TEST(ApercuImage, BlockedRedrawDrawsNothingAndDropsTheRequest) {
  BancApercu b;
  b.hote.bloque = true;
  DrapeauxApercu().redessinerApercu = true;
  b.apercus.dessineApercuEnrGlobalOsc1();
  EXPECT_EQ(b.hote.mises, 0);
  EXPECT_FALSE(DrapeauxApercu().redessinerApercu);
}

TEST(ApercuImage, RequestDuringTheReductionStopsItAfterItsRowAndStartsOverWithTheNewLayout) {
  BancApercu b;
  testing_support::FakeTimeGuard temps;
  b.hote.coRed = 2;
  b.hote.largeur = 200, b.hote.hauteur = 100;
  // While the first reduction lets events through, the options change: a newer page colour and
  // size, and a redraw request.
  const QColor nouvelle(20, 160, 60);
  bool demande = false;
  // The reduction lets events through on the thread that drew the page: the user interface's.
  std::vector<QThread*> fils;
  b.hote.pendantDessin = [&] { fils.push_back(QThread::currentThread()); };
  // Queued before the redraw starts, with no delay, so it fires the first time the reduction lets
  // events through. By then the first pass has laid out and drawn the old page, and only a second
  // pass can pick up the new colour and width.
  temps.clock.after(0, [&] {
    fils.push_back(QThread::currentThread());
    demande = true;
    b.hote.couleur = nouvelle;
    b.hote.largeur = 160;
    DrapeauxApercu().redessinerApercu = true;
  });
  b.apercus.dessineApercuEnrGlobalOsc1();
  ASSERT_TRUE(demande);
  EXPECT_EQ(b.apercus.passes, 2);
  // Both reductions are recorded, the interrupted one included, because the host stores its bitmap
  // after the reduction returns, whether or not it finished.
  ASSERT_EQ(b.hote.reduitesVues.size(), 2u);
  // The first reduction computed its row 0 only: the next row is still black.
  const QImage& premiere = b.hote.reduitesVues[0];
  EXPECT_EQ(premiere.pixelColor(0, 0), kCouleurPageApercu);
  EXPECT_EQ(premiere.pixelColor(0, 1), QColor(Qt::black));
  // The second pass laid the new page out and shows it.
  EXPECT_EQ(b.apercus.bitmaps.bmApercu0.width(), 80);
  EXPECT_EQ(CouleurApercu(b.hote.graphe, b.page.rectDApercu.Left + 5, b.page.rectDApercu.Top + 5), nouvelle);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
  EXPECT_FALSE(DrapeauxApercu().redessinerApercu);
  // Two page drawings and the request between them, all on the application's thread.
  ASSERT_EQ(fils.size(), 3u);
  for (QThread* f : fils) EXPECT_EQ(f, QCoreApplication::instance()->thread());
}

// Set at the same moment as the redraw request of the previous test, but the loop ends after one
// pass instead of starting a second.
TEST(ApercuImage, AbandonDuringTheReductionEndsTheLoop) {
  BancApercu b;
  testing_support::FakeTimeGuard temps;
  b.hote.coRed = 2;
  b.hote.largeur = 200, b.hote.hauteur = 100;
  temps.clock.after(0, [] { DrapeauxApercu().abandonApercu = true; });
  b.apercus.dessineApercuEnrGlobalOsc1();
  EXPECT_EQ(b.apercus.passes, 1);
  EXPECT_FALSE(DrapeauxApercu().abandonApercu);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
}

// Both entry points reach the same hook, because the host's print drawing forwards to its image
// drawing. The hook checks that apercuEnCours is raised during the drawing, which gives the later
// check that it is lowered its meaning.
TEST(ApercuImage, FlagsAreClearedWhenADrawingThrows) {
  for (const bool impression : {false, true}) {
    BancApercu b;
    b.hote.pendantDessin = [] {
      EXPECT_TRUE(DrapeauxApercu().apercuEnCours);
      throw std::runtime_error("drawing failed");
    };
    EXPECT_THROW(impression ? b.apercus.dessineApercuImpGlobalOsc1() : b.apercus.dessineApercuEnrGlobalOsc1(),
                 std::runtime_error);
    EXPECT_FALSE(DrapeauxApercu().apercuEnCours) << impression;
    EXPECT_FALSE(DrapeauxApercu().abandonApercu) << impression;
  }
}

// Unlike the image preview, the blocked print preview ends with redessinerApercu raised, although
// the test does not raise it itself, so the redraw can still take place later. The abandon flag is
// cleared all the same.
TEST(ApercuImpression, BlockedRedrawKeepsTheRequest) {
  BancApercu b;
  b.hote.bloque = true;
  DrapeauxApercu().abandonApercu = true;
  b.apercus.dessineApercuImpGlobalOsc1();
  EXPECT_EQ(b.hote.mises, 0);
  EXPECT_TRUE(DrapeauxApercu().redessinerApercu);
  EXPECT_FALSE(DrapeauxApercu().abandonApercu);
  EXPECT_FALSE(DrapeauxApercu().apercuEnCours);
}

// The print preview recomposed after a legend moved: the reduced page on a blank sheet, whatever
// the work bitmap held before, and nothing of it outside the sheet's rectangle.
TEST(ApercuImpression, LegendRefreshShowsOnlyTheSheetOnABlankBackground) {
  BancApercu b;
  b.page.rectDApercu = {10, 5, 70, 85};  // a 60 x 80 sheet
  b.apercus.bitmaps.bmApercu0 = QImage(40, 30, QImage::Format_RGB888);
  b.apercus.bitmaps.bmApercu0.fill(Qt::blue);
  // Stale pixels in the work bitmap (graph-sized) and a known graph image around the sheet.
  b.apercus.bitmaps.bmApercuInterX = QImage(b.hote.graphe.size(), QImage::Format_RGB888);
  b.apercus.bitmaps.bmApercuInterX.fill(Qt::red);
  b.hote.graphe.fill(Qt::green);
  // Called on its own, without a layout or a drawing before it, so the test has to supply the
  // rectangle, the reduced page and the work bitmap.
  b.apercus.MAJIGrapheEImpOsc(-1);
  const QImage& g = b.hote.graphe;
  struct Cas {
    QPoint p;
    QColor attendue;
    const char* ou;
  };
  // The reduced page covers 40 × 30 from the sheet's corner at 10, 5. An offset of 5, 5 falls
  // inside it; an offset of 50, 70 is past it but still on the sheet. Red at any of these points
  // would mean that stale work pixels came through.
  for (const Cas& c : {Cas{{10 + 5, 5 + 5}, Qt::blue, "the reduced page"},
                       Cas{{10 + 50, 5 + 70}, Qt::white, "the sheet beyond the page"},
                       Cas{{75, 20}, Qt::green, "right of the sheet"},
                       Cas{{20, 90}, Qt::green, "below the sheet"}}) {
    SCOPED_TRACE(c.ou);
    EXPECT_EQ(CouleurApercu(g, c.p.x(), c.p.y()), c.attendue);
  }
}

TEST(ApercuImpression, FieldsOfTheSheetAndTheBodeSize) {
  BancApercu b;
  b.hote.mode = 3;
  b.hote.bodeTaille = 750;
  b.hote.coRed = 2;
  b.apercus.dessineApercuImpGlobalOsc1();
  EXPECT_EQ(b.hote.champs, 1);
  // Mode 3 shows the Bode size, in thousandths, as a percentage (750 gives 75%) and leaves the
  // scale field empty; mode 0, below, does the reverse.
  EXPECT_EQ(b.hote.champsVus.EditTailleImpBode, QStringLiteral("75%"));
  EXPECT_TRUE(b.hote.champsVus.EditEchImp.isEmpty());

  TMiseEnPage p;
  // Pixels per millimetre: 570 / 5.7 is 100 mm, shown as 10 cm, and 1140 / 5.7 gives 20 cm.
  p.a = 5.7f;
  p.hauImpOscBmEI = 570;  // 10 cm
  p.larImpOscBmEI = 1140;
  // Each margin is the sum of its two parts in millimetres, shown in centimetres: 12 + 3 gives 1.5
  // and 20 + 5 gives 2.5.
  p.x1PosI = 12, p.mGauImm = 3;
  p.y1PosI = 20, p.mSupImm = 5;
  p.echImmPD = 10;
  const TChampsImpression c = ChampsImpression(p, 0, 750, 0.2f);
  const QString sep = QString(SeparateurDecimal);
  EXPECT_EQ(c.EditImpHauteur, QStringLiteral("10"));
  EXPECT_EQ(c.EditImpLargeur, QStringLiteral("20"));
  EXPECT_EQ(c.EditImpMargeGau, QStringLiteral("1") + sep + QStringLiteral("5"));
  EXPECT_EQ(c.EditImpMargeSup, QStringLiteral("2") + sep + QStringLiteral("5"));
  EXPECT_EQ(c.EditEchImp, QStringLiteral("10 mm/div"));
  EXPECT_EQ(c.EditEpCourbes, QStringLiteral("0") + sep + QStringLiteral("2 mm"));
  EXPECT_TRUE(c.EditTailleImpBode.isEmpty());
}

TEST(ApercuAttente, TintFollowsTheSineAndAZeroWidthIsGuarded) {
  for (const int W : {600, 201}) {
    for (const int x : {0, 1, 37, 150, W}) {
      // The divisor shrinks from W/2 at the left edge to W/6 at x = W, so it stays above zero for
      // these columns. For W = 600 and x = 150 it is 250, and the tint is (sin(1.2π) + 1) × 15,
      // about 6.18. The odd width 201 would expose an integer division.
      const double d = W / 2.0 - x / 3.0;
      const double attendu = (std::sin(2 * std::numbers::pi / d * x) + 1) * 15;
      EXPECT_NEAR(TeinteAttente(x, W), attendu, 1e-9) << W << " " << x;
    }
  }
  // A graph image of no width reaches the divisor with 0: the tint stays a number.
  EXPECT_TRUE(std::isfinite(TeinteAttente(0, 0)));
  // At x = 0 the sine is zero, which leaves the middle of the 0 to 30 range.
  EXPECT_EQ(TeinteAttente(0, 0), 15);
  QImage vide(0, 0, QImage::Format_RGB888);
  // There is no pixel to check here; the call only has to return on an image without columns or
  // rows.
  PeintAttente(vide);
  QImage etroite(1, 4, QImage::Format_RGB888);
  PeintAttente(etroite);
  EXPECT_EQ(etroite.pixelColor(0, 2),
            platform::ToQColor(EclaircitCouleur(kCouleurFondRelative, static_cast<float>(TeinteAttente(0, 1)))));
}
