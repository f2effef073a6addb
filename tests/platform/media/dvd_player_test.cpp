// The DVD block over a simulated navigator: its states, its commands, the volume it reads.
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/media/dvd_player_block.h"
#include "platform/media/video_window.h"
#include "tests/platform/media/video_graph_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

// A navigator that records what it is told and answers what the test says.
struct JournalNavigateur {
  // Holds the calls in arrival order, written as text with their arguments, so one comparison
  // checks both the calls and their sequence. SetVideoClippingWindow and SetVideoPosition add
  // nothing here; they only fill fenetre and position.
  std::vector<QString> appels;
  QString volume;
  QWidget* fenetre = nullptr;
  QRect position;
  // The two answers are read at the moment of the call, so a test can change them after the block
  // is built and before play().
  HRESULT reponseRun = S_OK;
  HRESULT reponsePlayForwards = S_OK;
};

// Keeps only a reference to the journal, which therefore has to outlive the navigator. The fixture
// owns the journal, so a test can still read it while the graph holds the navigator.
class NavigateurSimule final : public media::INavigateurDVD {
 public:
  explicit NavigateurSimule(JournalNavigateur& j) : j_(j) {}
  int RenderDvdVideoVolume(const QString& volume) override {
    j_.volume = volume;
    j_.appels.push_back(QStringLiteral("RenderDvdVideoVolume"));
    return 0;
  }
  void SetVideoClippingWindow(QWidget* f) override { j_.fenetre = f; }
  HRESULT SetVideoPosition(const QRect& r) override {
    j_.position = r;
    return S_OK;
  }
  HRESULT Run() override { return Note(QStringLiteral("Run"), j_.reponseRun); }
  HRESULT PlayForwards(double v) override {
    // A speed of 1.0 is written as "1", without decimals, which is the form the expected strings
    // use.
    return Note(QStringLiteral("PlayForwards %1").arg(v), j_.reponsePlayForwards);
  }
  HRESULT PlayTitle(int t) override { return Note(QStringLiteral("PlayTitle %1").arg(t), S_OK); }
  HRESULT PlayChapterInTitle(int t, int c) override {
    return Note(QStringLiteral("PlayChapterInTitle %1 %2").arg(t).arg(c), S_OK);
  }
  HRESULT Stop() override { return Note(QStringLiteral("Stop"), S_OK); }
  HRESULT Pause() override { return E_NOTIMPL; }
  int TitreCourant() override { return -1; }
  int ChapitreCourant() override { return -1; }
  int NombreTitres() override { return -1; }
  int EtatLecture() override { return 0; }
  HRESULT ShowMenu(int m, bool flush) override {
    // The bool is written as a number, so a call with flush set ends in "1".
    return Note(QStringLiteral("ShowMenu %1 %2").arg(m).arg(flush), S_OK);
  }

 private:
  HRESULT Note(const QString& s, HRESULT r) {
    j_.appels.push_back(s);
    return r;
  }
  JournalNavigateur& j_;
};

class LecteurDVD : public testing_support::GrapheVideo {
 protected:
  void SetUp() override {
    GrapheVideo::SetUp();
    Cree({});
    // The factory and the volume have to be in place before InitialiseLecteurDVD, because building
    // the block already creates the navigator and hands it the volume.
    media::InstalleFabriqueNavigateurDVD(
        [this] { return std::make_unique<NavigateurSimule>(journal); });
    media::SetVolumeDVD(QStringLiteral("/tmp/disque/VIDEO_TS"));
    surface = std::make_unique<QWidget>();
    surface->resize(400, 300);
    ASSERT_EQ(flux->InitialiseLecteurDVD(QStringLiteral("DVD"), surface.get(), nullptr), S_OK);
    ASSERT_NE(flux->LDVD, nullptr);
    // Building the block has logged RenderDvdVideoVolume. Clearing the list lets a test compare
    // against its own commands only, while volume, fenetre and position stay for the construction
    // test.
    journal.appels.clear();
  }
  void TearDown() override {
    // The graph goes first: journal and surface belong to this derived fixture and would otherwise
    // be destroyed before the inherited flux that refers to them.
    flux.reset();
    // The factory captured this, so it must not stay installed once the fixture is gone.
    media::InstalleFabriqueNavigateurDVD(nullptr);
    media::SetVolumeDVD(QString());
    GrapheVideo::TearDown();
  }
  TLecteurDVD& dvd() { return *flux->LDVD; }
  JournalNavigateur journal;
  std::unique_ptr<QWidget> surface;
};

TEST_F(LecteurDVD, LaConstructionLitLeVolumeConfigureDansLaFenetreDonnee) {
  EXPECT_EQ(journal.volume, QStringLiteral("/tmp/disque/VIDEO_TS"));
  EXPECT_EQ(dvd().volume, QStringLiteral("/tmp/disque/VIDEO_TS"));
  EXPECT_EQ(journal.fenetre, surface.get());
  EXPECT_EQ(journal.position, QRect(0, 0, 400, 300));  // no video window: the window given
  EXPECT_EQ(flux->pFiltres(0), flux->LDVD);
  EXPECT_EQ(dvd().m_eState, 0);
}

TEST_F(LecteurDVD, UnBlocNeufRefuseDeJouer) {
  EXPECT_EQ(dvd().play(), E_FAIL);
  // In state 0 the refusal comes from the block itself, before the navigator is asked anything.
  EXPECT_TRUE(journal.appels.empty());
  EXPECT_EQ(dvd().m_eState, 0);
}

TEST_F(LecteurDVD, ApresSetState2IlTourneEtPasseA4) {
  dvd().setState(2);
  EXPECT_EQ(dvd().play(), S_OK);
  EXPECT_EQ(journal.appels, (std::vector<QString>{QStringLiteral("Run")}));
  EXPECT_EQ(dvd().m_eState, 4);
  // Playing already: nothing more is asked.
  dvd().play();
  EXPECT_EQ(journal.appels.size(), 1u);
}

TEST_F(LecteurDVD, LEtat5RepartEnAvantPuisTourne) {
  dvd().setState(5);
  EXPECT_EQ(dvd().play(), S_OK);
  // The order counts: the speed is set back to 1 before the graph runs.
  EXPECT_EQ(journal.appels,
            (std::vector<QString>{QStringLiteral("PlayForwards 1"), QStringLiteral("Run")}));
  EXPECT_EQ(dvd().m_eState, 4);
}

TEST_F(LecteurDVD, LEtat7NeFaitQueRepartirEnAvant) {
  dvd().setState(7);
  // A positive HRESULT is a success other than S_OK. It is returned unchanged, and the state still
  // moves to 4.
  journal.reponsePlayForwards = 3;
  EXPECT_EQ(dvd().play(), 3);
  EXPECT_EQ(journal.appels, (std::vector<QString>{QStringLiteral("PlayForwards 1")}));
  EXPECT_EQ(dvd().m_eState, 4);
}

TEST_F(LecteurDVD, UnEchecLaisseLEtatCommeIlEtait) {
  dvd().setState(3);
  journal.reponseRun = E_FAIL;
  EXPECT_EQ(dvd().play(), E_FAIL);
  // The state moves to 4 only once the navigator has succeeded, so a failed play() can be tried
  // again from 3 or 7.
  EXPECT_EQ(dvd().m_eState, 3);
  dvd().setState(7);
  journal.reponsePlayForwards = E_FAIL;
  EXPECT_EQ(dvd().play(), E_FAIL);
  EXPECT_EQ(dvd().m_eState, 7);
}

TEST_F(LecteurDVD, LesCommandesArriventAuNavigateur) {
  EXPECT_EQ(dvd().JoueTitre(3), S_OK);
  EXPECT_EQ(dvd().JoueChapitreDansTitre(2, 5), S_OK);
  EXPECT_EQ(dvd().AfficheMenu(), S_OK);
  EXPECT_EQ(dvd().StopLecture(), S_OK);
  // AfficheMenu takes no argument; the block itself supplies menu 2 and a true flush.
  EXPECT_EQ(journal.appels,
            (std::vector<QString>{QStringLiteral("PlayTitle 3"), QStringLiteral("PlayChapterInTitle 2 5"),
                                  QStringLiteral("ShowMenu 2 1"), QStringLiteral("Stop")}));
}

TEST_F(LecteurDVD, LaFenetreVideoDonneLaTailleDuRendu) {
  TFicheEcranVideo fenetre;
  fenetre.resize(720, 576);
  // The window is a local, so the pointer is cleared again below before it goes out of scope.
  // While set, it wins over the 400 x 300 surface passed to the block.
  FicheEcranVideo = &fenetre;
  ASSERT_EQ(flux->InitialiseLecteurDVD(QStringLiteral("DVD2"), surface.get(), nullptr), S_OK);
  FicheEcranVideo = nullptr;
  EXPECT_EQ(journal.position, QRect(0, 0, 720, 576));
}

TEST(VolumeDVD, VientDeLaConfiguration) {
  media::SetVolumeDVD(QString());
  qputenv("PELMORAX_DVD_VOLUME", "/media/lecteur/VIDEO_TS");
  EXPECT_EQ(media::VolumeDVD(), QStringLiteral("/media/lecteur/VIDEO_TS"));
  // The same call now gives the built-in path, so the variable is read at the time of the call and
  // not kept from the first one.
  qunsetenv("PELMORAX_DVD_VOLUME");
  EXPECT_EQ(media::VolumeDVD(), QStringLiteral("/media/cdrom/VIDEO_TS"));
}

TEST(NavigateurDVDSysteme, SansDisqueRefuseChaqueCommande) {
  auto n = media::NavigateurDVDSysteme();
  EXPECT_EQ(n->RenderDvdVideoVolume(QStringLiteral("/x")), VFW_E_DVD_RENDERFAIL);
  EXPECT_EQ(n->Run(), VFW_E_DVD_GRAPHNOTREADY);
  EXPECT_EQ(n->PlayTitle(1), VFW_E_DVD_GRAPHNOTREADY);
}

}  // namespace
