// The screen capture on the real windows of the simulated QL7 (GDI drawing): the scope window's
// picture holds its screen at the screen's place, the screen alone holds both cursor read-outs
// where they lie, the generator windows give their own pictures and a freed one gives none;
// the copy of the finished screen counts only while the acquisition draws frames.
#include <QPainter>
#include <memory>

#include "generator/generator_window.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/window/read_out_panel.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "shell/screen_capture.h"
#include "tests/scope/window/instrument_windows_fixture.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {


QImage RGB32(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

using CaptureFenetres = testing_support::FenetresInstrumentTest<>;

TEST_F(CaptureFenetres, TheScopeWindowAndItsScreenWithBothReadOuts) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  ASSERT_NE(fenetres_->FenetresCapture(), nullptr);
  TFenetresCapture& c = *fenetres_->FenetresCapture();
  ASSERT_FALSE(c.EcranOpenGL());
  f.curseursVisibles = true;
  f.dessinNormalEcran(false);
  ASSERT_FALSE(f.FichePanneauX->isHidden());
  ASSERT_FALSE(f.FichePanneauY->isHidden());
  // The read-outs at their pictures' size, as the window's layout makes them, and apart from
  // each other, so that each shows in the picture.
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    p->resize(p->iPanneau->Picture.size());
    p->iPanneau->setGeometry(p->rect());
  }
  const int largeurY = f.FichePanneauY->width();
  ASSERT_LT(30 + f.FichePanneauX->width() + 30 + largeurY, f.iEcran->width());
  f.FichePanneauX->move(f.iEcran->pos() + QPoint(30, 40));
  f.FichePanneauY->move(f.iEcran->pos() + QPoint(f.iEcran->width() - largeurY - 30, 60));

  // The screen alone: the screen's picture, with each read-out as it paints itself where it is.
  const QImage ecran = RGB32(ImageCapture(c, capture::kEcranOscillo));
  ASSERT_EQ(ecran.size(), f.iEcran->Picture.size());
  for (TFichePanneau* p : {f.FichePanneauX, f.FichePanneauY}) {
    const QImage montre = ImageVisiblePanneau(p->iPanneau->Picture);
    ASSERT_FALSE(montre.isNull());
    const QRect place(p->pos() + p->iPanneau->pos() - f.iEcran->pos(), montre.size());
    // The read-out shows through where it is transparent, as on the display.
    QImage attendu = RGB32(f.iEcran->Picture).copy(place);
    QPainter(&attendu).drawImage(0, 0, montre);
    EXPECT_EQ(ecran.copy(place), attendu) << p->numPanneau << " at " << place.x() << "," << place.y() << " "
                                          << place.width() << "x" << place.height() << " in " << ecran.width() << "x"
                                          << ecran.height();
    // Not the screen's own pixels there.
    EXPECT_NE(ecran.copy(place), RGB32(f.iEcran->Picture).copy(place)) << p->numPanneau;
  }
  // Elsewhere the screen as drawn.
  const QRect ailleurs(f.iEcran->width() / 2 - 20, f.iEcran->height() - 60, 40, 40);
  EXPECT_EQ(ecran.copy(ailleurs), RGB32(f.iEcran->Picture).copy(ailleurs));

  // The whole window: its size, the screen at the screen's place in it.
  const QImage fenetre = RGB32(ImageCapture(c, capture::kFenetreOscillo));
  ASSERT_EQ(fenetre.size(), f.size());
  const QPoint origine = f.iEcran->mapTo(&f, QPoint(0, 0));
  EXPECT_EQ(c.OrigineEcran(), origine);
  EXPECT_EQ(fenetre.copy(QRect(origine, ecran.size())), ecran);
}

TEST_F(CaptureFenetres, TheGeneratorWindowsGiveTheirPicturesAndAFreedOneNone) {
  CreeLesFenetres();
  TFenetresCapture& c = *fenetres_->FenetresCapture();
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const QImage image = ImageCapture(c, n == 1 ? capture::kGBF1 : capture::kGBF2);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(RGB32(image), RGB32(fenetres_->GBF(n)->grab().toImage()));
  }
  // A unit with one output: the second window is not there, and its capture takes nothing.
  fenetres_->LibereGBF(2);
  EXPECT_TRUE(ImageCapture(c, capture::kGBF2).isNull());
  EXPECT_FALSE(ImageCapture(c, capture::kGBF1).isNull());
}

TEST_F(CaptureFenetres, TheFinishedScreensCopyCountsWhileTheAcquisitionDrawsFrames) {
  TFicheOscillo_QL7_001& f = CreeLesFenetres();
  TFenetresCapture& c = *fenetres_->FenetresCapture();
  ASSERT_NE(f.acquisitionX, nullptr);
  TMoteurAcquisition& m = f.acquisitionX->moteur;
  f.dessinNormalEcran(false);
  // A frame finished while acquiring: the copy counts.
  m.aec = true;
  f.captureEcran();
  EXPECT_TRUE(c.CaptureDispo());
  EXPECT_EQ(RGB32(c.bmCapEcran()), RGB32(f.iEcran->Picture));
  // The next frame starts (the loop clears its flag): the screen itself is read.
  m.captureDispo = false;
  EXPECT_FALSE(c.CaptureDispo());
  // Outside an acquisition the screen may have been drawn again since the copy.
  f.captureEcran();
  m.aec = false;
  EXPECT_FALSE(c.CaptureDispo());
  QPainter(&f.iEcran->Picture).fillRect(QRect(0, 0, 10, 10), Qt::magenta);
  EXPECT_EQ(RGB32(ImageCapture(c, capture::kEcranOscillo)).pixel(5, 5), QColor(Qt::magenta).rgb());
}

}  // namespace
