// On a real X display: the simulated camera shown in the video window through a renderer block,
// written as a screenshot into the build tree for a person to look at.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "platform/media/camera_block.h"
#include "platform/media/video_format.h"
#include "platform/media/video_renderer_blocks.h"
#include "platform/media/video_window.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/build_folders.h"

namespace {

class FenetreVideoX : public testing_support::GrapheVideo {};

TEST_F(FenetreVideoX, LaCameraSimuleeSAfficheDansLaFenetreVideo) {
  Cree({testing_support::CameraLibre(
      {testing_support::FormatSimule(media::FourCC('Y', 'U', 'Y', '2'), 320, 240)})});
  QWidget principale;
  principale.setWindowTitle(QStringLiteral("Vidéo simulée"));
  principale.resize(520, 360);
  principale.setStyleSheet(QStringLiteral("background: #404850"));
  ASSERT_EQ(flux->ActiveCamera(0, 0), S_OK);
  ASSERT_EQ(flux->InitialiseEVR(0, QStringLiteral("Rendu"), 320, 240, &principale, 0), S_OK);
  TEVR& rendu = *flux->EVRs[0];
  ASSERT_EQ(flux->ConnexionSortieCamera(TWebCam::kCategoriePreview, 0, &rendu), S_OK);
  rendu.Action(TRenduVideo::kActionMontre);
  principale.show();
  flux->SetPreviewCapture(0, true, false);
  ASSERT_EQ(flux->ActivationCameras(), S_OK);
  ASSERT_TRUE(rendu.Remise().Attend(10000));
  ASSERT_TRUE(rendu.Remise().Sert());
  flux->StopFlux();
  // The picture fitted into the window's area, kept at 4:3.
  ASSERT_EQ(rendu.DimensionneEcran(0, 0, 0, 520, 360), S_OK);
  EXPECT_EQ(rendu.ControleEcran->geometry(), QRect(20, 0, 480, 360));
  QApplication::processEvents();
  const QImage vue = principale.grab().toImage();
  ASSERT_EQ(vue.size(), QSize(520, 360));
  // The first colour bar (white) at the left of the picture, the frame's background outside it.
  const QRgb barre = vue.pixel(30, 100);
  EXPECT_GT(qGray(barre), 220);
  const QRgb jaune = vue.pixel(20 + 480 * 3 / 14, 100);
  EXPECT_GT(qRed(jaune), 200);
  EXPECT_LT(qBlue(jaune), 60);
  EXPECT_EQ(vue.pixel(10, 100), QColor(0x40, 0x48, 0x50).rgb());
  const QString dossier = testing_support::CheminConstruction("/screenshots");
  QDir().mkpath(dossier);
  EXPECT_TRUE(vue.save(dossier + QStringLiteral("/video_window_simulated_camera.png")));
}

}  // namespace
