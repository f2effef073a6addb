// The control bar's capture of the OpenGL screen in the real program on the simulated QL7, as a
// user takes it: the running sweep and the running XY figure captured to BMP files, the whole
// scope window and the screen alone. The captured screen is the one the display shows, up to
// its edges; the XY figure is in the capture and on the screen again once the capture is done.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "platform/settings_store.h"
#include "tests/app/capture_on_screen.h"
#include "tests/support/program_session.h"
#include "tests/support/program_under_test.h"
#include "tests/support/qt_test_app.h"

namespace {

namespace tsc = testing_support;

constexpr int kAttenteCaptureGLMs = 90000;  // the sanitizer build starts slowly on a loaded machine

struct TCaptureGL {
  QImage bmp;
  QRect fenetre, ecran;  // the scope window and its OpenGL screen on the display
};

// The bar's capture of `appareil` to a BMP file of the session's folder.
TCaptureGL CaptureEnBMP(tsc::TSessionProgramme& session, const char* appareil, const QString& nom) {
  TCaptureGL c;
  const QString fichier = session.Chemin(nom);
  testing_support::PageDeCapture(session, "RGCaptureEcranDestination[1]", kAttenteCaptureGLMs, appareil);
  testing_support::NommeLeFichier(session, fichier, kAttenteCaptureGLMs);
  const auto fini = testing_support::AttendsFichierCapture(session, fichier, kAttenteCaptureGLMs);
  if (!fini.has_value()) return c;
  c.bmp = QImage(fichier).convertToFormat(QImage::Format_RGB32);
  if (const tsc::TWidgetProgramme* f = fini->Visible(QStringLiteral("FicheOscillo_QL7_001"))) c.fenetre = f->rect;
  if (const tsc::TWidgetProgramme* e = fini->Visible(QStringLiteral("conteneurGLEcran"))) c.ecran = e->rect;
  c.bmp.save(testing_support::DossierSortiesTests() + QLatin1Char('/') + QString(nom).replace(QStringLiteral(".bmp"), QStringLiteral(".png")));
  return c;
}

// The pixels of the edge bands of a screen's picture (`bord` pixels deep on each side) that
// differ between two pictures of the same size; all of them when the sizes differ.
int BordsDifferents(const QImage& a, const QImage& b, int bord) {
  if (a.size() != b.size() || a.isNull()) return a.width() * a.height() + 1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const bool bande = x < bord || y < bord || x >= a.width() - bord || y >= a.height() - bord;
      if (bande) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    }
  return n;
}

// The XY figure's bright pixels on a picture of the screen: away from the centring lines that
// cross at the middle and from the edges (the frame's bevel is bright too).
int PixelsDeLaFigure(const QImage& e) {
  int n = 0;
  const int cx = e.width() / 2, cy = e.height() / 2;
  for (int y = e.height() / 8; y < e.height() * 7 / 8; ++y)
    for (int x = e.width() / 8; x < e.width() * 7 / 8; ++x) {
      if (std::abs(x - cx) <= 4 || std::abs(y - cy) <= 4) continue;
      const QRgb p = e.pixel(x, y);
      n += qRed(p) + qGreen(p) + qBlue(p) >= 450;
    }
  return n;
}

// The OpenGL screen of the running sweep, then of the running XY figure, captured by the bar's
// button to BMP files: the captured screen is the one on the display up to its edges (the strips
// beside the OpenGL view are what the display shows there, not the host window's background);
// the screen alone is the view as shown; the XY screen's capture likewise, with the figure in it
// and on the screen again after it.
TEST(ProgramOpenGLCapture, TheSweepAndTheXYFigureAreCapturedAsTheDisplayShowsThem) {
  testing_support::qtApp();
  testing_support::TOptionsSession options;
  options.reglages = [](platform::SettingsStore& r) { testing_support::ChoixDEcran(r, true); };
  tsc::TSessionProgramme session(options);
  session.Demarre();
  session.ChoisitLUniteAuDemarrage(QStringLiteral("SIMULATION QL7"), kAttenteCaptureGLMs);
  ASSERT_TRUE(session.AttendsFace(QStringLiteral("SBModePermanent"), tsc::TFace::Bas, kAttenteCaptureGLMs));
  const auto inv = session.AttendsInventaire(
      [](const tsc::TInventaire& i) { return i.Visible(QStringLiteral("conteneurGLEcran")) != nullptr; },
      kAttenteCaptureGLMs);
  ASSERT_TRUE(inv.has_value()) << session.Erreurs().toStdString();
  const QRect ecran = inv->Visible(QStringLiteral("conteneurGLEcran"))->rect;
  session.CliqueEtAttendsFace(QStringLiteral("SBVoiesActives[2]"), tsc::TFace::Bas, kAttenteCaptureGLMs);
  // The edge bands compared: deeper than the view's margins on every side.
  constexpr int kBord = 30;

  // The running sweep, the whole scope window.
  {
    const TCaptureGL c = CaptureEnBMP(session, "RGCaptureEcranAppareilX[0]", QStringLiteral("gl-capture-sweep-window.bmp"));
    ASSERT_FALSE(c.bmp.isNull()) << "the capture file was not written";
    ASSERT_EQ(c.ecran, ecran);
    EXPECT_EQ(c.bmp.size(), c.fenetre.size());
    const QImage capture = c.bmp.copy(ecran.translated(-c.fenetre.topLeft()));
    int ecart = 0;
    testing_support::AttendsEnTempsReel(
        [&] { return (ecart = BordsDifferents(capture, session.Zone(ecran).convertToFormat(QImage::Format_RGB32), kBord)) == 0; },
        kAttenteCaptureGLMs, 200);
    session.Capture(QStringLiteral("gl_capture_sweep_window_display.png"));
    EXPECT_EQ(ecart, 0) << "the captured screen's edges differ from the display's in " << ecart << " pixels";
  }
  // The screen alone: the view, as the display shows it where the view is (in the middle of
  // its host).
  {
    const TCaptureGL c = CaptureEnBMP(session, "RGCaptureEcranAppareilX[1]", QStringLiteral("gl-capture-sweep-screen.bmp"));
    ASSERT_FALSE(c.bmp.isNull()) << "the capture file was not written";
    ASSERT_LE(c.bmp.width(), ecran.width());
    ASSERT_LE(c.bmp.height(), ecran.height());
    EXPECT_GE(c.bmp.width(), ecran.width() * 9 / 10);
    EXPECT_GE(c.bmp.height(), ecran.height() * 9 / 10);
    const QRect vue(ecran.topLeft() + QPoint((ecran.width() - c.bmp.width()) / 2, (ecran.height() - c.bmp.height()) / 2),
                    c.bmp.size());
    int ecart = 0;
    testing_support::AttendsEnTempsReel(
        [&] { return (ecart = BordsDifferents(c.bmp, session.Zone(vue).convertToFormat(QImage::Format_RGB32), 6)) == 0; },
        kAttenteCaptureGLMs, 200);
    EXPECT_EQ(ecart, 0) << "the captured view's edges differ from the display's in " << ecart << " pixels";
  }

  // XY: the figure of the running XY mode captured with the scope window; it is in the capture,
  // and on the screen again once the capture is done.
  // The XY frames run free (automatic trigger), whatever the signal on the trigger channel.
  session.CliqueEtAttendsFace(QStringLiteral("SBSynchroAuto"), tsc::TFace::Bas, kAttenteCaptureGLMs);
  session.CliqueEtAttendsFace(QStringLiteral("SBXY"), tsc::TFace::Bas, kAttenteCaptureGLMs);
  // The figure of EA0 (output 1's sine) against EA2 (the simulator's) on the screen.
  const bool figureAvant = testing_support::AttendsEnTempsReel(
      [&] { return PixelsDeLaFigure(session.Zone(ecran).convertToFormat(QImage::Format_RGB32)) > 100; },
      kAttenteCaptureGLMs, 200);
  session.Capture(QStringLiteral("gl_capture_xy_before.png"));
  ASSERT_TRUE(figureAvant) << "no XY figure on the screen";
  {
    const TCaptureGL c = CaptureEnBMP(session, "RGCaptureEcranAppareilX[0]", QStringLiteral("gl-capture-xy-window.bmp"));
    ASSERT_FALSE(c.bmp.isNull()) << "the capture file was not written";
    const QImage capture = c.bmp.copy(ecran.translated(-c.fenetre.topLeft()));
    EXPECT_GT(PixelsDeLaFigure(capture), 100) << "no XY figure in the capture";
    EXPECT_TRUE(testing_support::AttendsEnTempsReel(
        [&] { return PixelsDeLaFigure(session.Zone(ecran).convertToFormat(QImage::Format_RGB32)) > 100; },
        kAttenteCaptureGLMs, 200))
        << "the XY figure is not back on the screen after the capture";
    session.Capture(QStringLiteral("gl_capture_xy_after.png"));
    int ecart = 0;
    testing_support::AttendsEnTempsReel(
        [&] { return (ecart = BordsDifferents(capture, session.Zone(ecran).convertToFormat(QImage::Format_RGB32), kBord)) == 0; },
        kAttenteCaptureGLMs, 200);
    EXPECT_EQ(ecart, 0) << "the captured XY screen's edges differ from the display's in " << ecart << " pixels";
  }
  EXPECT_EQ(session.Termine(kAttenteCaptureGLMs), 0) << session.Erreurs().toStdString();
}

}  // namespace
