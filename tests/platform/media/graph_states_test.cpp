// Running, pausing, stopping and seeking a graph, and its position.
#include <gst/gst.h>

#include <QCoreApplication>

#include "tests/platform/media/media_graph_fixture.h"

namespace {

using testing_support::GrapheMedia;
using testing_support::LivreTampon;
using testing_support::MicrophonesScriptes;

using EtatsDuGraphe = GrapheMedia;

// Waits without a time limit for any pending state change to finish, so the value compared is the
// state the engine reached, not one it is still moving towards.
GstState EtatMoteur(GstElement* pipeline) {
  GstState etat = GST_STATE_VOID_PENDING;
  gst_element_get_state(pipeline, &etat, nullptr, GST_CLOCK_TIME_NONE);
  return etat;
}

TEST_F(EtatsDuGraphe, LecturePauseEtArretSuiventLeMoteur) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  // Building the chain opens nothing: the graph's own state stays at MOVIE_NOTOPENED until
  // LectureFlux is called.
  EXPECT_EQ(flux->etat, TEtat::MOVIE_NOTOPENED);
  EXPECT_EQ(flux->LectureFlux(), S_OK);
  EXPECT_EQ(flux->GetEtatFlux(), TFlux::State_Running);
  EXPECT_EQ(EtatMoteur(flux->Pipeline()), GST_STATE_PLAYING);
  EXPECT_EQ(flux->PauseFlux(), S_OK);
  EXPECT_EQ(flux->etat, TEtat::MOVIE_PAUSED);
  EXPECT_EQ(flux->GetEtatFlux(), TFlux::State_Paused);
  EXPECT_EQ(flux->StopFlux(), S_OK);
  EXPECT_EQ(flux->GetEtatFlux(), TFlux::State_Stopped);
  EXPECT_EQ(flux->etat, TEtat::MOVIE_STOPPED);
}

TEST_F(EtatsDuGraphe, ArreterDeuxFoisNeTouchePasAuMoteurLaSecondeFois) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_EQ(flux->StopFlux(), S_OK);
  // Someone else moves the engine; a second stop answers S_FALSE and leaves it where it is.
  gst_element_set_state(flux->Pipeline(), GST_STATE_PAUSED);
  // The graph is already stopped, so S_FALSE reports that nothing was done. The engine staying
  // paused proves that the second call did not touch it.
  EXPECT_EQ(flux->StopFlux(), S_FALSE);
  EXPECT_EQ(EtatMoteur(flux->Pipeline()), GST_STATE_PAUSED);
}

TEST_F(EtatsDuGraphe, LaPositionSuitLesTamponsServis) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(LivreTampon(extracteur(0), 0));
  ASSERT_TRUE(LivreTampon(extracteur(0), 0));
  flux->GetPositionCourante();
  // Chaine sets buffers of 0.05 s, so two served buffers put both the stream and the grabber's
  // last extract at 2 * 0.05 = 0.1 s.
  EXPECT_NEAR(static_cast<double>(flux->Position_S), 0.1, 1e-9);
  EXPECT_NEAR(static_cast<double>(extracteur(0).DEA.tDebut), 0.1, 1e-9);
  // A stopped stream starts again from its beginning.
  flux->StopFlux();
  flux->GetPositionCourante();
  EXPECT_EQ(flux->Position_S, 0);
}

TEST_F(EtatsDuGraphe, UnSautPlaceLeFluxALaPositionDemandee) {
  media::MicrophoneSimule libre;
  libre.rythme = media::RythmeSimule::Libre;
  Cree({libre});
  Chaine(0);
  ASSERT_EQ(flux->PauseFluxAuDebut(), S_OK);
  ASSERT_TRUE(flux->SeekToPosition(2.0L, true));
  flux->GetPositionCourante();
  EXPECT_NEAR(static_cast<double>(flux->Position_S), 2.0, 1e-9);
  EXPECT_EQ(flux->GetEtatFlux(), TFlux::State_Paused);
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(extracteur(0).AttendTampon(10000));
  ASSERT_TRUE(extracteur(0).ServeTamponEnAttente());
  // The buffers now come from two seconds on: 2205 samples per channel, 8820 bytes.
  EXPECT_GE(extracteur(0).DEA.tDebut, 2.05L - 1e-9L);
  // One buffer holds 0.05 s at 44100 Hz, which is 2205 samples. With two channels of 16 bits that
  // makes 2205 * 2 * 2 = 8820 bytes.
  EXPECT_EQ(extracteur(0).DEABrut.TailleDonnees, 8820);
  EXPECT_EQ(extracteur(0).DEA.nbEch, 2205);
  flux->StopFlux();
}

TEST_F(EtatsDuGraphe, UnTamponEnAttenteNEmpechePasDArreterLeGraphe) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  // The first buffer is left waiting in the grabber, and the second, pushed meanwhile, is counted
  // as rejected. StopFlux is then called on the very thread that would have served the first one,
  // so a stop that waited for that delivery would never return.
  ASSERT_TRUE(media::PousseTamponSimule(media::IdMicrophoneSimule(0), 2205));
  ASSERT_TRUE(extracteur(0).AttendTampon(10000));
  ASSERT_TRUE(media::PousseTamponSimule(media::IdMicrophoneSimule(0), 2205));
  ASSERT_TRUE(extracteur(0).AttendRejets(1, 10000));
  EXPECT_EQ(flux->StopFlux(), S_OK);
  EXPECT_EQ(flux->GetEtatFlux(), TFlux::State_Stopped);
}

}  // namespace
