// The machine's DVD navigator on a real DVD-Video folder authored in the fixture: two seconds of
// the engine's test pattern encoded as DVD MPEG-2, authored by dvdauthor into a disc with a title
// menu and two titles, the first in two chapters. Every chapter and the menu end on a still
// picture that lasts until the next command, so the navigator (which reads ahead of what is
// shown) stays where a command sent it. Tests keep the disc paused (the navigator jumps before
// its commands return) and run it only briefly.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "platform/media/audio_renderer_block.h"
#include "platform/media/dvd_engine_navigator.h"
#include "platform/media/dvd_player_block.h"
#include "platform/media/video_window.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/qt_printers.h"

namespace {

// Encodes the clip (the engine's command-line tool) and authors the disc into dossier (dvdauthor);
// the VIDEO_TS folder, or empty with the reason in pourquoi.
QString AuteurDisque(const QString& dossier, QString& pourquoi) {
  // The encoder runs in a child process of its own (its library keeps its buffers to the end).
  const QString clip = dossier + QStringLiteral("/clip.mpg");
  QProcess encodeur;
  encodeur.setProcessChannelMode(QProcess::MergedChannels);
  encodeur.start(QStringLiteral("gst-launch-1.0"),
                 {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=50"),
                  QStringLiteral("pattern=smpte"), QStringLiteral("!"),
                  QStringLiteral("video/x-raw,format=I420,width=352,height=288,framerate=25/1"),
                  QStringLiteral("!"), QStringLiteral("mpeg2enc"), QStringLiteral("format=8"),
                  QStringLiteral("!"), QStringLiteral("mplex"), QStringLiteral("format=dvd-nav"),
                  QStringLiteral("!"), QStringLiteral("filesink"),
                  QStringLiteral("location=%1").arg(clip)});
  if (!encodeur.waitForFinished(60000) || encodeur.exitCode() != 0 || !QFile::exists(clip)) {
    pourquoi = QStringLiteral("encoder: %1").arg(QString::fromLocal8Bit(encodeur.readAll()));
    return {};
  }
  QFile xml(dossier + QStringLiteral("/disque.xml"));
  if (!xml.open(QIODevice::WriteOnly)) return {};
  xml.write(QStringLiteral(
                "<dvdauthor dest=\"%1/disque\">\n"
                " <vmgm><menus><video format=\"pal\"/>\n"
                "  <pgc entry=\"title\"><vob file=\"%2\" pause=\"inf\"/></pgc>\n"
                " </menus></vmgm>\n"
                " <titleset><titles><video format=\"pal\"/>\n"
                "  <pgc><vob file=\"%2\" chapters=\"0\" pause=\"inf\"/>\n"
                "       <vob file=\"%2\" chapters=\"0\" pause=\"inf\"/></pgc>\n"
                "  <pgc><vob file=\"%2\" chapters=\"0\" pause=\"inf\"/></pgc>\n"
                " </titles></titleset>\n"
                "</dvdauthor>\n")
                .arg(dossier, clip)
                .toUtf8());
  xml.close();
  QProcess dvdauthor;
  dvdauthor.setProcessChannelMode(QProcess::MergedChannels);
  dvdauthor.start(QStringLiteral("dvdauthor"), {QStringLiteral("-x"), xml.fileName()});
  if (!dvdauthor.waitForFinished(60000) || dvdauthor.exitCode() != 0) {
    pourquoi = QStringLiteral("dvdauthor: %1").arg(QString::fromLocal8Bit(dvdauthor.readAll()));
    return {};
  }
  const QString videoTs = dossier + QStringLiteral("/disque/VIDEO_TS");
  if (!QFile::exists(videoTs + QStringLiteral("/VIDEO_TS.IFO"))) {
    pourquoi = QStringLiteral("no VIDEO_TS.IFO");
    return {};
  }
  return videoTs;
}

class NavigateurDVDReel : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing_support::qtApp();
    dossier_ = new QTemporaryDir;
    volume_ = new QString(AuteurDisque(dossier_->path(), *(pourquoi_ = new QString)));
  }
  static void TearDownTestSuite() {
    delete dossier_;
    delete volume_;
    delete pourquoi_;
    dossier_ = nullptr;
    volume_ = nullptr;
    pourquoi_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(media::NavigateurDVDMoteur::Disponible()) << "the engine has no DVD elements";
    ASSERT_FALSE(volume_->isEmpty()) << "the test disc was not authored: "
                                     << pourquoi_->toStdString();
    TAudioRenderer::SetSortieAudioMuette(true);
    fenetre.resize(400, 300);
  }
  void TearDown() override { TAudioRenderer::SetSortieAudioMuette(false); }

  // Serves the pictures handed over so far (the engine's own streaming delivers them).
  static void SertUneImage(media::NavigateurDVDMoteur& n) {
    ASSERT_TRUE(n.Remise().Attend(5000)) << "no picture from the disc";
    n.Remise().Sert();
  }

  static QTemporaryDir* dossier_;
  static QString* volume_;
  static QString* pourquoi_;
  QWidget fenetre;
};

QTemporaryDir* NavigateurDVDReel::dossier_ = nullptr;
QString* NavigateurDVDReel::volume_ = nullptr;
QString* NavigateurDVDReel::pourquoi_ = nullptr;

TEST_F(NavigateurDVDReel, OuvreLeDisqueSurSonMenuEtMontreSaPremiereImage) {
  media::NavigateurDVDMoteur n;
  n.SetVideoClippingWindow(&fenetre);
  ASSERT_EQ(n.RenderDvdVideoVolume(*volume_), S_OK) << n.MessageErreur().toStdString();
  EXPECT_EQ(n.NombreTitres(), 2);
  EXPECT_EQ(n.EtatLecture(), 1);  // paused on its first picture
  EXPECT_EQ(n.TitreCourant(), 0);  // the disc starts on its title menu
  EXPECT_EQ(n.ImagesMontrees(), 1);  // its still picture, shown while paused
  ASSERT_NE(n.Surface(), nullptr);
  EXPECT_EQ(n.Surface()->parentWidget(), &fenetre);
  EXPECT_EQ(n.Surface()->Image().size(), QSize(352, 288));
  // The disc's picture (the colour bars) fills the window: grey on the left, red towards the
  // right.
  const QImage vue = fenetre.grab().toImage();
  QDir().mkpath(testing_support::CheminConstruction("/screenshots"));
  vue.save(testing_support::CheminConstruction("/screenshots/dvd_menu_picture.png"));
  const QColor gris = vue.pixelColor(20, 150);
  EXPECT_GT(gris.red(), 150);
  EXPECT_NEAR(gris.red(), gris.blue(), 30);
  EXPECT_NEAR(gris.green(), gris.blue(), 30);
  const QColor rouge = vue.pixelColor(314, 100);
  EXPECT_GT(rouge.red(), 150);
  EXPECT_LT(rouge.green(), 80);
  EXPECT_LT(rouge.blue(), 80);
  EXPECT_EQ(n.SetVideoPosition(QRect(10, 20, 176, 144)), S_OK);
  EXPECT_EQ(n.Surface()->RectRendu(), QRect(10, 20, 176, 144));
}

TEST_F(NavigateurDVDReel, TitresChapitresEtMenu) {
  media::NavigateurDVDMoteur n;
  ASSERT_EQ(n.RenderDvdVideoVolume(*volume_), S_OK) << n.MessageErreur().toStdString();
  EXPECT_EQ(n.PlayTitle(2), S_OK);
  EXPECT_EQ(n.TitreCourant(), 2);
  EXPECT_EQ(n.ChapitreCourant(), 1);
  EXPECT_EQ(n.PlayTitle(1), S_OK);
  EXPECT_EQ(n.TitreCourant(), 1);
  EXPECT_EQ(n.ChapitreCourant(), 1);
  EXPECT_EQ(n.PlayChapterInTitle(1, 2), S_OK);
  EXPECT_EQ(n.TitreCourant(), 1);
  EXPECT_EQ(n.ChapitreCourant(), 2);
  EXPECT_EQ(n.PlayChapterInTitle(2, 1), S_OK);
  EXPECT_EQ(n.TitreCourant(), 2);
  // A title or a chapter the disc does not have is refused; the navigator stays where it is.
  EXPECT_EQ(n.PlayTitle(3), E_INVALIDARG);
  EXPECT_EQ(n.PlayChapterInTitle(2, 5), E_INVALIDARG);
  EXPECT_EQ(n.TitreCourant(), 2);
  const HRESULT menu = n.ShowMenu(2, true);
  EXPECT_EQ(menu, S_OK) << std::hex << menu;
  EXPECT_EQ(n.TitreCourant(), 0);
  EXPECT_EQ(n.ShowMenu(9, true), E_INVALIDARG);
}

TEST_F(NavigateurDVDReel, TourneSeMetEnPauseEtSArrete) {
  media::NavigateurDVDMoteur n;
  n.SetVideoClippingWindow(&fenetre);
  ASSERT_EQ(n.RenderDvdVideoVolume(*volume_), S_OK) << n.MessageErreur().toStdString();
  ASSERT_EQ(n.PlayTitle(1), S_OK);
  EXPECT_EQ(n.Run(), S_OK);
  EXPECT_EQ(n.EtatLecture(), 2);
  SertUneImage(n);
  EXPECT_EQ(n.Pause(), S_OK);
  EXPECT_EQ(n.EtatLecture(), 1);
  EXPECT_EQ(n.PlayForwards(2.0), E_NOTIMPL);
  EXPECT_EQ(n.PlayForwards(1.0), S_OK);
  EXPECT_EQ(n.EtatLecture(), 2);
  EXPECT_EQ(n.Stop(), S_OK);
  EXPECT_EQ(n.EtatLecture(), 0);
  EXPECT_EQ(n.TitreCourant(), -1);
  // After a stop the next command opens the disc again.
  EXPECT_EQ(n.PlayTitle(2), S_OK);
  EXPECT_EQ(n.TitreCourant(), 2);
  EXPECT_GE(n.ImagesMontrees(), 1);
}

TEST_F(NavigateurDVDReel, LeBlocDVDJoueLeDisqueDuVolumeConfigure) {
  qputenv("PELMORAX_DVD_VOLUME", volume_->toLocal8Bit());
  TLecteurDVD dvd(nullptr, QStringLiteral("DVD"), 1, &fenetre, nullptr);
  qunsetenv("PELMORAX_DVD_VOLUME");
  EXPECT_EQ(dvd.EtatConstruc, S_OK);
  auto* n = dynamic_cast<media::NavigateurDVDMoteur*>(dvd.Navigateur());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(dvd.play(), E_FAIL);  // a fresh block refuses
  EXPECT_EQ(dvd.JoueChapitreDansTitre(1, 2), S_OK);
  EXPECT_EQ(n->ChapitreCourant(), 2);
  dvd.setState(2);
  EXPECT_EQ(dvd.play(), S_OK);
  EXPECT_EQ(dvd.m_eState, 4);
  EXPECT_EQ(n->EtatLecture(), 2);
  EXPECT_EQ(dvd.AfficheMenu(), S_OK);
  EXPECT_EQ(n->TitreCourant(), 0);
  EXPECT_EQ(dvd.JoueTitre(2), S_OK);
  EXPECT_EQ(n->TitreCourant(), 2);
  EXPECT_EQ(dvd.StopLecture(), S_OK);
  EXPECT_EQ(n->EtatLecture(), 0);
}

// No disc: the volume cannot be rendered, the engine says why, every command is refused.
TEST(NavigateurDVDSansDisque, LeRenduEchoueEtChaqueCommandeEstRefusee) {
  testing_support::qtApp();
  ASSERT_TRUE(media::NavigateurDVDMoteur::Disponible());
  QTemporaryDir vide;
  media::NavigateurDVDMoteur n;
  EXPECT_EQ(n.RenderDvdVideoVolume(vide.path() + QStringLiteral("/VIDEO_TS")),
            VFW_E_DVD_RENDERFAIL);
  EXPECT_FALSE(n.MessageErreur().isEmpty());
  EXPECT_EQ(n.Run(), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n.PlayForwards(1.0), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n.PlayTitle(1), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n.PlayChapterInTitle(1, 2), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n.ShowMenu(2, true), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n.Stop(), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n.TitreCourant(), -1);
  EXPECT_EQ(n.NombreTitres(), -1);
  EXPECT_EQ(n.EtatLecture(), 0);
}

}  // namespace
