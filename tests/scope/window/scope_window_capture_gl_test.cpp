// The screen capture of the scope window drawn by OpenGL, on the real windows of the simulated
// QL7: the captured window holds its OpenGL screen as the display shows it, up to the host's
// edges (beside the view the display shows the OpenGL clear colour, not the host's background).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_instrument_windows.h"
#include "scope/window/scope_window.h"
#include "shell/screen_capture.h"
#include "tests/scope/window/instrument_windows_fixture.h"
#include "tests/support/build_folders.h"

namespace scope_window_capture_gl_test {

class CaptureEcranGL : public testing_support::FenetresInstrumentTest<> {
 protected:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    FenetresInstrumentTest::SetUp();
  }
};

// The pixels of a zone of two pictures that differ.
int Differents(const QImage& a, const QImage& b, const QRect& zone) {
  int n = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x)
      n += !a.valid(x, y) || !b.valid(x, y) || (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

TEST_F(CaptureEcranGL, TheCapturedWindowShowsTheOpenGLScreenAsTheDisplayDoesUpToItsEdges) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  f.barre().registre.modeGL = true;
  f.DimensionnementGeneral(true);
  f.show();
  f.raise();
  QApplication::processEvents();
  ASSERT_TRUE(PrepareOpenGLFenetre(f)) << "no OpenGL screen";
  MontreEcranGL(f);
  TFenetresCapture& c = *fenetres_->FenetresCapture();
  ASSERT_TRUE(c.EcranOpenGL());
  ASSERT_FALSE(c.CaptureDispo());
  // The view lies inside its host with margins (the host keeps the screen's place, the view its
  // proportions).
  const QSize hote = f.ficheEcran->size();
  const QPoint vue = c.PositionVueEcran();
  const QImage vueSeule = c.VueDansBMP().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(vueSeule.isNull());
  ASSERT_GT(vue.x(), 0);
  ASSERT_GT(vue.y(), 0);
  ASSERT_LT(vue.x() + vueSeule.width(), hote.width());

  // The display's picture of the host, once the frame shown is on it.
  QImage affiche;
  const QPoint global = f.ficheEcran->mapToGlobal(QPoint(0, 0));
  // The X server shows the frame when it has taken it, later on a loaded machine: the display is
  // read again until it shows the view, for a while.
  QElapsedTimer attente;
  attente.start();
  while (attente.elapsed() < 20000) {
    MontreEcranGL(f);
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    affiche = QGuiApplication::primaryScreen()
                  ->grabWindow(0, global.x(), global.y(), hote.width(), hote.height())
                  .toImage()
                  .convertToFormat(QImage::Format_RGB32);
    if (Differents(affiche.copy(QRect(vue, vueSeule.size())), vueSeule, vueSeule.rect()) == 0) break;
  }
  ASSERT_EQ(affiche.size(), hote);
  ASSERT_EQ(Differents(affiche.copy(QRect(vue, vueSeule.size())), vueSeule, vueSeule.rect()), 0)
      << "the display does not show the view";

  const QImage capture = ImageCapture(c, capture::kFenetreOscillo).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(capture.size(), f.size());
  const QImage ecran = capture.copy(QRect(c.OrigineEcran(), hote));
  const QString dossier = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossier);
  affiche.save(dossier + QStringLiteral("/scope_window_capture_gl_display.png"));
  ecran.save(dossier + QStringLiteral("/scope_window_capture_gl_captured.png"));
  // The strips beside the view, above and below it, and the view itself.
  struct Bande {
    const char* nom;
    QRect zone;
  };
  const QRect v(vue, vueSeule.size());
  for (const Bande& b : {Bande{"left", QRect(0, 0, v.left(), hote.height())},
                         Bande{"right", QRect(v.right() + 1, 0, hote.width() - v.right() - 1, hote.height())},
                         Bande{"top", QRect(0, 0, hote.width(), v.top())},
                         Bande{"bottom", QRect(0, v.bottom() + 1, hote.width(), hote.height() - v.bottom() - 1)},
                         Bande{"view", v}}) {
    SCOPED_TRACE(b.nom);
    ASSERT_FALSE(b.zone.isEmpty());
    EXPECT_EQ(Differents(ecran, affiche, b.zone), 0)
        << "the captured screen differs from the display at " << b.zone.x() << "," << b.zone.y() << " "
        << b.zone.width() << "x" << b.zone.height();
  }
}

}  // namespace scope_window_capture_gl_test
