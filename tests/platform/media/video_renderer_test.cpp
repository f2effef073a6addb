// The video renderers: placing and fitting the picture, applying the last placement again, the
// native size unknown before the first frame, and dragging the video window.
#include <QImage>
#include <QWidget>
#include <ostream>

#include "platform/media/video_renderer_blocks.h"
#include "platform/media/video_window.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

// One renderer of each kind, EVR and VMR9, under a common parent widget, so that the same
// placement rules can be checked on both.
class RenduVideo : public testing_support::GrapheVideo {
 protected:
  void SetUp() override {
    GrapheVideo::SetUp();
    Cree({});
    parent = std::make_unique<QWidget>();
    parent->resize(1200, 900);
    ASSERT_EQ(flux->InitialiseEVR(0, QStringLiteral("EVR0"), 320, 240, parent.get(), 0), S_OK);
    ASSERT_EQ(flux->InitialiseVMR(0, QStringLiteral("VMR0"), 320, 240, parent.get(), 1, 1), S_OK);
  }
  void TearDown() override {
    flux.reset();  // the blocks free their controls before the parent goes
    parent.reset();
    GrapheVideo::TearDown();
  }
  // Returns either renderer through their common base, which lets a test loop over both kinds with
  // the same code.
  TRenduVideo& Bloc(bool evr) {
    return evr ? static_cast<TRenduVideo&>(*flux->EVRs[0]) : static_cast<TRenduVideo&>(*flux->VMR9s[0]);
  }
  // Shows one picture of the given size. This is how a renderer learns the video's native size,
  // which fitting and centring depend on.
  static void Video(TRenduVideo& b, int l, int h) {
    QImage im(l, h, QImage::Format_RGB32);
    im.fill(Qt::red);
    b.MontreImage(im);
  }
  std::unique_ptr<QWidget> parent;
};

TEST_F(RenduVideo, LaCreationPlaceLeRenduEnfantCache) {
  TRenduVideo& evr = Bloc(true);
  ASSERT_NE(evr.ControleEcran, nullptr);
  EXPECT_NE(dynamic_cast<TFicheEcranVideo*>(evr.ControleEcran.data()), nullptr);
  EXPECT_EQ(evr.ControleEcran->parentWidget(), parent.get());
  // The parent is never shown in these tests, so isVisible would be false in every case.
  // isVisibleTo asks whether the control would appear if its parent did.
  EXPECT_FALSE(evr.ControleEcran->isVisibleTo(parent.get()));
  EXPECT_EQ(evr.rectRendu, QRect(0, 0, 320, 240));
  EXPECT_EQ(evr.ControleEcran->geometry(), QRect(0, 0, 320, 240));
  // The fraction is relative to the picture: (0, 0, 1, 1) shows all of it.
  EXPECT_EQ(evr.rectFraction, QRectF(0, 0, 1, 1));
  EXPECT_EQ(evr.Action(TRenduVideo::kActionMontre), S_OK);
  EXPECT_TRUE(evr.ControleEcran->isVisibleTo(parent.get()));
  flux->GetListeFiltres();
  EXPECT_TRUE(flux->SLListeFiltres.contains(QStringLiteral("EVR0")));
  EXPECT_TRUE(flux->SLListeFiltres.contains(QStringLiteral("VMR9_0")));
  // The mixing renderer's control is a plain panel with no placement yet.
  EXPECT_EQ(dynamic_cast<TFicheEcranVideo*>(Bloc(false).ControleEcran.data()), nullptr);
  EXPECT_TRUE(Bloc(false).rectRendu.isNull());
}

// One placement: the option (0 fits the video to the area, 1 keeps its native size), the area's
// two corners, the video's size, and the rectangles expected for the rendering and for the
// control.
struct CasAjustement {
  const char* nom;
  int option;
  int x1, y1, x2, y2;
  int videoL, videoH;
  QRect rendu;
  QRect controle;
};
void PrintTo(const CasAjustement& c, std::ostream* os) { *os << c.nom; }

class Ajustement : public RenduVideo, public testing::WithParamInterface<CasAjustement> {};

TEST_P(Ajustement, PlaceLaVideoDansLaZone) {
  const CasAjustement& c = GetParam();
  for (bool evr : {true, false}) {
    TRenduVideo& b = Bloc(evr);
    Video(b, c.videoL, c.videoH);
    ASSERT_EQ(b.DimensionneEcran(c.option, c.x1, c.y1, c.x2, c.y2), S_OK);
    EXPECT_EQ(b.rectRendu, c.rendu) << (evr ? "EVR" : "VMR9");
    // The block and its control each hold the rendering rectangle, and the two must agree.
    EXPECT_EQ(b.ControleEcran->RectRendu(), c.rendu);
    EXPECT_EQ(b.ControleEcran->geometry(), c.controle) << (evr ? "EVR" : "VMR9");
    EXPECT_EQ(b.dimRectVideo, QSize(c.videoL, c.videoH));
  }
}

// For large, a 640 by 480 video in 1000 by 500 is limited by height: 500 * 640 / 480 rounds to
// 667, and (1000 - 667) / 2 truncates to 166. For natif_centre the area is 800 by 600, so the
// control goes to 10 + 160 / 2 = 90 and 20 + 120 / 2 = 80. For natif_plus_grand the area is 301 by
// 201, and (301 - 640) / 2 = -169.5 truncates towards zero to -169.
INSTANTIATE_TEST_SUITE_P(
    Cas, Ajustement,
    testing::Values(
        CasAjustement{"large", 0, 0, 0, 1000, 500, 640, 480, QRect(0, 0, 667, 500), QRect(166, 0, 667, 500)},
        CasAjustement{"carre", 0, 0, 0, 800, 800, 640, 480, QRect(0, 0, 800, 600), QRect(0, 100, 800, 600)},
        // The fitted control is not shifted by the area's origin.
        CasAjustement{"decale", 0, 50, 40, 1050, 540, 640, 480, QRect(0, 0, 667, 500), QRect(166, 0, 667, 500)},
        CasAjustement{"natif_centre", 1, 10, 20, 810, 620, 640, 480, QRect(0, 0, 640, 480), QRect(90, 80, 640, 480)},
        // A video larger than the area: negative offsets, half the excess truncated.
        CasAjustement{"natif_plus_grand", 1, 10, 20, 311, 221, 640, 480, QRect(0, 0, 640, 480),
                      QRect(10 - 169, 20 - 139, 640, 480)}),
    [](const testing::TestParamInfo<CasAjustement>& i) { return std::string(i.param.nom); });

TEST_F(RenduVideo, AvantLaPremiereImageRienNeSeDivisePasZero) {
  for (bool evr : {true, false}) {
    TRenduVideo& b = Bloc(evr);
    const QRect avant = b.ControleEcran->geometry();
    const QRect renduAvant = b.rectRendu;
    // Without a first frame the native size is unknown and there is no ratio to compute. The calls
    // must return a failure code, which is negative, and leave the earlier placement alone.
    EXPECT_LT(b.DimensionneEcran(0, 0, 0, 1000, 500), 0);
    EXPECT_LT(b.DimensionneEcran(1, 0, 0, 1000, 500), 0);
    EXPECT_LT(b.PositionneSufaceRendu(10, 20), 0);
    EXPECT_EQ(b.ControleEcran->geometry(), avant);
    EXPECT_EQ(b.rectRendu, renduAvant);
  }
  // Through the graph, an existing renderer with no picture yet gives E_FAIL, while an index with
  // no renderer gives S_FALSE, which is not a failure code.
  EXPECT_EQ(flux->DimensionneEcranEVR(0, 0, 0, 0, 1000, 500), E_FAIL);
  EXPECT_EQ(flux->DimensionneEcranEVR(1, 0, 0, 0, 1000, 500), S_FALSE);  // no such renderer
}

TEST_F(RenduVideo, UneAutreOptionNeChangeRien) {
  TRenduVideo& b = Bloc(true);
  Video(b, 640, 480);
  const QRect avant = b.ControleEcran->geometry();
  // Only options 0 and 1 place the picture. Another value is answered with S_FALSE even though the
  // native size is known.
  EXPECT_EQ(b.DimensionneEcran(2, 0, 0, 1000, 500), S_FALSE);
  EXPECT_EQ(b.ControleEcran->geometry(), avant);
}

TEST_F(RenduVideo, LAction11ReprendLaTailleNative) {
  for (bool evr : {true, false}) {
    TRenduVideo& b = Bloc(evr);
    Video(b, 200, 100);
    ASSERT_EQ(b.PositionneSufaceRendu(10, 20), S_OK);
    EXPECT_TRUE(b.dimensionOriginale);
    b.ControleEcran->setGeometry(0, 0, 50, 50);
    // The control's placement is spoilt on purpose, so the action has to restore it from what the
    // block remembers.
    b.ControleEcran->SetRectRendu(QRect());
    Video(b, 300, 150);  // the stream's size changed meanwhile
    ASSERT_EQ(b.Action(TRenduVideo::kActionMAJDimensionnement), S_OK);
    // The remembered position (10, 20) is kept, but the size is that of the latest picture, not
    // the 200 by 100 known when the placement was made.
    EXPECT_EQ(b.rectRendu, QRect(10, 20, 300, 150));
    EXPECT_EQ(b.ControleEcran->RectRendu(), QRect(10, 20, 300, 150));
    EXPECT_EQ(b.ControleEcran->size(), QSize(300, 150));
  }
}

TEST_F(RenduVideo, LAction11ReprendLeRectangleExplicite) {
  for (bool evr : {true, false}) {
    TRenduVideo& b = Bloc(evr);
    // An explicit rectangle needs no native size, so this works although no picture has been
    // shown.
    ASSERT_EQ(b.PositionneCompoEtSufaceRendu(5, 5, 320, 240, 0, 0, 330, 250), S_OK);
    EXPECT_FALSE(b.dimensionOriginale);
    ASSERT_EQ(b.DimensionneRendu(0.25f, 0.0f, 1.0f, 0.5f), S_OK);
    b.ControleEcran->setGeometry(40, 30, 400, 300);  // moved by its user
    b.ControleEcran->SetRectRendu(QRect());
    b.ControleEcran->SetRectFraction(QRectF(0, 0, 1, 1));
    ASSERT_EQ(b.Action(TRenduVideo::kActionMAJDimensionnement), S_OK);
    const QRect r = b.ControleEcran->RectRendu();
    // The right and bottom edges are computed as 5 + 320 = 325 and 5 + 240 = 245, because
    // QRect::right() and bottom() return one less for historical reasons.
    EXPECT_EQ(std::vector<int>({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}),
              std::vector<int>({5, 5, 325, 245}));
    // With an explicit rectangle the action restores the rendering rectangle and the fraction
    // only, and the control stays where its user put it.
    EXPECT_EQ(b.ControleEcran->geometry(), QRect(40, 30, 400, 300));
    // DimensionneRendu takes two corners, not a corner and a size, hence the rectangle built from
    // two points.
    EXPECT_EQ(b.ControleEcran->RectFraction(), QRectF(QPointF(0.25, 0.0), QPointF(1.0, 0.5)));
  }
}

TEST_F(RenduVideo, LesActionsCommunesMarquentLeBloc) {
  TRenduVideo& b = Bloc(true);
  b.AvalReConnecte = true;
  EXPECT_EQ(b.Action(TBlocFiltre::kActionAvalDeconnecte), S_OK);
  EXPECT_FALSE(b.AvalReConnecte);
  EXPECT_EQ(b.Action(TBlocFiltre::kActionFiltresARePreparer), S_OK);
  EXPECT_FALSE(b.FiltresPrets);
  // An unknown action is accepted with S_OK, unlike an unknown placement option, which gives
  // S_FALSE.
  EXPECT_EQ(b.Action(42), S_OK);
}

TEST(FicheEcranVideo, SeTraineAuBoutonGaucheSeulement) {
  testing_support::qtApp();
  QWidget parent;
  parent.resize(800, 600);
  // The parent widget owns the window and deletes it at the end of the test.
  auto* f = new TFicheEcranVideo(&parent);
  f->setGeometry(100, 50, 320, 240);
  // A move without a press moves nothing.
  f->FormMouseMove(30, 30);
  EXPECT_EQ(f->pos(), QPoint(100, 50));
  // The right button starts no drag.
  f->FormMouseDown(Qt::RightButton, 10, 10);
  EXPECT_EQ(f->modeSouris, 0);
  f->FormMouseMove(40, 40);
  EXPECT_EQ(f->pos(), QPoint(100, 50));
  // The left button drags: the grabbed point stays under the mouse.
  f->FormMouseDown(Qt::LeftButton, 10, 10);
  EXPECT_EQ(f->modeSouris, 1);
  f->FormMouseMove(25, 18);
  // The window moves by the distance from the grabbed point: 25 - 10 = 15 and 18 - 10 = 8, so
  // (100, 50) becomes (115, 58).
  EXPECT_EQ(f->pos(), QPoint(115, 58));
  EXPECT_EQ(f->size(), QSize(320, 240));
  f->FormMouseMove(5, 10);  // the mouse, in the moved window's coordinates
  // The window has moved under the mouse, so the same grabbed point (10, 10) still serves as
  // reference: 5 - 10 = -5 and 10 - 10 = 0 give (110, 58).
  EXPECT_EQ(f->pos(), QPoint(110, 58));
  f->FormMouseUp();
  EXPECT_EQ(f->modeSouris, 0);
  f->FormMouseMove(50, 50);
  EXPECT_EQ(f->pos(), QPoint(110, 58));
}

TEST(FicheEcranVideo, UneFenetreAuPremierPlanNeSeTrainePas) {
  testing_support::qtApp();
  TFicheEcranVideo f;
  f.setWindowFlag(Qt::WindowStaysOnTopHint);
  // The stay-on-top flag alone must prevent the drag, since the left button would otherwise start
  // one.
  f.FormMouseDown(Qt::LeftButton, 10, 10);
  EXPECT_EQ(f.modeSouris, 0);
}

}  // namespace
