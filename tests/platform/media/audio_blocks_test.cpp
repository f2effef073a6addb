// The microphone's formats and buffer length, and the grabber's hand-over and splitting.
#include <QCoreApplication>
#include <QThread>
#include <cstring>
#include <stdexcept>

#include "tests/platform/media/media_graph_fixture.h"

namespace {

using testing_support::GrapheMedia;
using testing_support::LivreTampon;
using testing_support::MicrophonesScriptes;

// Tests the microphone block's value lists, format and buffer length, then the way the audio
// grabber splits a buffer and hands it to a callback. The value lists are tested without a graph;
// the other tests create one with Cree. Those that pass sound link microphone and grabber with
// Chaine, start with LectureFlux, push a simulated buffer and let it be served. Two tests call
// UnpackFrameAUDIO directly instead, after filling in the wave format that the splitting depends
// on.
struct CasListe {
  const char* nom;
  int min, max, pas;
  std::vector<int> attendu;
};

class ListeDesValeurs : public testing::TestWithParam<CasListe> {};

TEST_P(ListeDesValeurs, VaDuMinimumAuMaximumParPas) {
  const CasListe& c = GetParam();
  EXPECT_EQ(TMicrophone::ListeDesValeurs(c.min, c.max, c.pas), c.attendu);
}

// The last entry may go past the maximum: from 1 to 10 in steps of 4 the list ends at 13, the
// first value to reach 10 or more. A step of zero gives the minimum alone, so 5 to 10 gives {5}.
INSTANTIATE_TEST_SUITE_P(
    Capacites, ListeDesValeurs,
    testing::Values(CasListe{"canaux", 1, 2, 1, {1, 2}}, CasListe{"largeurs", 8, 16, 8, {8, 16}},
                    CasListe{"frequences", 11025, 44100, 11025, {11025, 22050, 33075, 44100}},
                    CasListe{"pas_qui_ne_divise_pas", 1, 10, 4, {1, 5, 9, 13}},
                    CasListe{"pas_nul", 5, 10, 0, {5}}),
    [](const testing::TestParamInfo<CasListe>& info) { return std::string(info.param.nom); });

using BlocMicrophone = GrapheMedia;

TEST_F(BlocMicrophone, LesListesViennentDeLaPremiereCapacite) {
  Cree(MicrophonesScriptes(1));
  ASSERT_EQ(flux->ActiveMicrophone(0, 0), S_OK);
  const TMicrophone& m = *flux->MicrophonesActifs[0];
  EXPECT_EQ(m.nbCaps, 1);
  EXPECT_EQ(m.ListeNbCanaux, (std::vector<int>{1, 2}));
  EXPECT_EQ(m.ListeReso, (std::vector<int>{8, 16}));
  EXPECT_EQ(m.ListeFreq, (std::vector<int>{11025, 22050, 33075, 44100}));
}

TEST_F(BlocMicrophone, LeFormatSeChoisitParValeur) {
  Cree(MicrophonesScriptes(1));
  ASSERT_EQ(flux->ActiveMicrophone(0, 0), S_OK);
  TMicrophone& m = *flux->MicrophonesActifs[0];
  ASSERT_EQ(flux->SetParametresMicrophoneParVal(0, 2, 44100, 16), S_OK);
  EXPECT_EQ(m.idxNbCanaux, 1);
  EXPECT_EQ(m.idxReso, 1);
  // 44100 is the fourth entry of 11025, 22050, 33075, 44100, hence index 3.
  EXPECT_EQ(m.idxFreq, 3);
  EXPECT_EQ(m.FreqEchant, 44100);
  // A rate that is not offered takes the first entry.
  ASSERT_EQ(m.SetParametresParVal(0, 48000, 0), S_OK);
  EXPECT_EQ(m.idxFreq, 0);
  EXPECT_EQ(m.FreqEchant, 11025);
  // A zero leaves the setting as it was. If it were treated like the unlisted 48000, it would
  // select the first entries, 1 channel and 8 bits, instead of keeping 2 and 16.
  EXPECT_EQ(m.nbCanaux, 2);
  EXPECT_EQ(m.Reso, 16);
}

TEST_F(BlocMicrophone, UnTamponDeCinquanteMillisecondesFait8820Octets) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  const TMicrophone& m = *flux->MicrophonesActifs[0];
  EXPECT_DOUBLE_EQ(m.dureeTampon, 0.05);
  // 0.05 s at 44100 samples per second is 2205 samples, and each takes 2 channels x 2 bytes, so
  // 2205 x 4 = 8820 bytes.
  EXPECT_EQ(m.AllocatorProperties.cbBuffer, 8820);
  EXPECT_EQ(extracteur(0).pWFE.nChannels, 2);
  EXPECT_EQ(extracteur(0).pWFE.nSamplesPerSec, 44100u);
  EXPECT_EQ(extracteur(0).pWFE.wBitsPerSample, 16);
  EXPECT_EQ(extracteur(0).pWFE.nBlockAlign, 4);
}

TEST_F(BlocMicrophone, UnTamponDeDeuxSecondesEstLimiteAUneDemiSeconde) {
  Cree(MicrophonesScriptes(1));
  ASSERT_EQ(flux->ActiveMicrophone(0, 0), S_OK);
  ASSERT_EQ(flux->SetDureeTamponMicrophone(0, 2.0), S_OK);
  // The setter returns S_OK although it shortens the length, so a caller has to read dureeTampon
  // to learn the value in force.
  EXPECT_DOUBLE_EQ(flux->MicrophonesActifs[0]->dureeTampon, 0.5);
  EXPECT_EQ(flux->SetDureeTamponMicrophone(1, 0.1), S_FALSE);
}

using ExtracteurAudio = GrapheMedia;

TEST_F(ExtracteurAudio, UnTamponStereoSeSepareEnDeuxCanaux) {
  Cree({});
  ASSERT_EQ(flux->InitialiseExtracteurAUDIO(0, QStringLiteral("e"), nullptr, nullptr), S_OK);
  TExtracteurAudio& e = extracteur(0);
  // No microphone is linked here to supply the format, so it must be filled in before
  // UnpackFrameAUDIO divides the bytes into channels and samples.
  e.pWFE.nChannels = 2;
  e.pWFE.wBitsPerSample = 16;
  e.pWFE.nSamplesPerSec = 44100;
  std::vector<std::int16_t> entrelaces(4410);
  // Even positions hold k and odd ones -k, so swapped channels would show in the sign. Sample 10
  // of each channel comes from positions 20 and 21, which gives 20 and -21.
  for (int k = 0; k < 4410; ++k) entrelaces[k] = static_cast<std::int16_t>(k % 2 == 0 ? k : -k);
  e.UnpackFrameAUDIO(8820, reinterpret_cast<const std::uint8_t*>(entrelaces.data()));
  EXPECT_EQ(e.DEA.nbEch, 2205);
  ASSERT_EQ(e.DEA.D16b.size(), 2u);
  EXPECT_EQ(e.DEA.D16b[0].size(), 2205u);
  EXPECT_EQ(e.DEA.D16b[0][10], 20);
  EXPECT_EQ(e.DEA.D16b[1][10], -21);
  EXPECT_DOUBLE_EQ(e.DEA.DureeTamponDA, 0.05);
}

TEST_F(ExtracteurAudio, UnTamponMonoDonneUneSeuleLigne) {
  Cree({});
  ASSERT_EQ(flux->InitialiseExtracteurAUDIO(0, QStringLiteral("e"), nullptr, nullptr), S_OK);
  TExtracteurAudio& e = extracteur(0);
  e.pWFE.nChannels = 1;
  e.pWFE.wBitsPerSample = 16;
  e.pWFE.nSamplesPerSec = 44100;
  std::vector<std::int16_t> mono(2205, 7);
  e.UnpackFrameAUDIO(4410, reinterpret_cast<const std::uint8_t*>(mono.data()));
  // One channel of 2 bytes: 4410 / 2 = 2205 samples, the same count as the stereo case from half
  // the bytes.
  EXPECT_EQ(e.DEA.nbEch, 2205);
  ASSERT_EQ(e.DEA.D16b.size(), 1u);
  EXPECT_EQ(e.DEA.D16b[0][2204], 7);
}

TEST_F(ExtracteurAudio, LeTamponPasseAuFilDeLInterfaceParLaBoucleDEvenements) {
  int appels = 0;
  bool surLeFilPrincipal = false;
  TDonneesAudio recu;
  Cree(MicrophonesScriptes(1));
  Chaine(0, [&](const TTypeMedia& mt, const TWaveFormatEx&, const TDonneesAudio& dea) {
    ++appels;
    surLeFilPrincipal = QThread::currentThread() == QCoreApplication::instance()->thread();
    EXPECT_TRUE(mt.EstAudioPCM());
    recu = dea;
  });
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(media::PousseTamponSimule(media::IdMicrophoneSimule(0), 2205));
  // The wait comes before the events are sent: without it the loop could find nothing posted yet,
  // and appels would still be 0.
  ASSERT_TRUE(extracteur(0).AttendTampon(10000));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(appels, 1);
  EXPECT_TRUE(surLeFilPrincipal);
  EXPECT_FALSE(extracteur(0).fBusy);
  EXPECT_EQ(extracteur(0).FrameCnt, 1);
  ASSERT_EQ(recu.D16b.size(), 2u);
  EXPECT_EQ(recu.nbEch, 2205);
  EXPECT_EQ(recu.NomExtracteur, QStringLiteral("Extracteur Audio0"));
  EXPECT_EQ(recu.numeroVoiePourOSCILLO, (std::vector<int>{0, 1}));
  const media::MicrophoneSimule m = media::MicrophonesSimules()[0];
  for (int k : {0, 1, 100, 2204}) {
    // The simulated microphone puts the same sample on both channels, so this checks positions and
    // values; the separation itself is checked by the signs in the stereo test above.
    EXPECT_EQ(recu.D16b[0][k], media::EchantillonSimule(m, k)) << k;
    EXPECT_EQ(recu.D16b[1][k], media::EchantillonSimule(m, k)) << k;
  }
}

TEST_F(ExtracteurAudio, UnTamponVideNEstPasPasse) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(media::PousseTamponSimule(media::IdMicrophoneSimule(0), 0));
  // The full buffer after the empty one shows what the empty one left behind: FrameCnt is 1 and
  // not 2, and fSkipCnt stays 0, so an empty buffer counts neither as served nor as dropped.
  ASSERT_TRUE(LivreTampon(extracteur(0), 0, 2205));
  EXPECT_EQ(extracteur(0).FrameCnt, 1);
  EXPECT_EQ(extracteur(0).DEA.nbEch, 2205);
  EXPECT_EQ(extracteur(0).fSkipCnt, 0);
}

TEST_F(ExtracteurAudio, UnTamponArriveEnCoursDeServiceEstAbandonneEtCompte) {
  std::vector<long double> debuts;
  std::vector<bool> rompues;
  Cree(MicrophonesScriptes(1));
  Chaine(0, [&](const TTypeMedia&, const TWaveFormatEx&, const TDonneesAudio& dea) {
    debuts.push_back(dea.tDebut);
    rompues.push_back(dea.suiteRompue);
    // While the first buffer is served, a second one arrives.
    if (debuts.size() == 1) {
      ASSERT_TRUE(media::PousseTamponSimule(media::IdMicrophoneSimule(0), 2205));
      // Waiting inside the callback keeps the first buffer in service until the second has been
      // rejected, so the drop does not depend on timing.
      ASSERT_TRUE(extracteur(0).AttendRejets(1, 10000));
    }
  });
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(LivreTampon(extracteur(0), 0));
  EXPECT_EQ(extracteur(0).fSkipCnt, 1);
  EXPECT_EQ(extracteur(0).FrameCnt, 1);
  ASSERT_TRUE(LivreTampon(extracteur(0), 0));
  EXPECT_EQ(extracteur(0).FrameCnt, 2);
  ASSERT_EQ(debuts.size(), 2u);
  // The buffer served after the dropped one says that its samples do not follow on.
  EXPECT_EQ(rompues, (std::vector<bool>{false, true}));
}

TEST_F(ExtracteurAudio, UneProcedureEnErreurLaisseLeBlocPret) {
  int appels = 0;
  Cree(MicrophonesScriptes(1));
  Chaine(0, [&](const TTypeMedia&, const TWaveFormatEx&, const TDonneesAudio&) {
    if (++appels == 1) throw std::runtime_error("procédure en échec");
  });
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(LivreTampon(extracteur(0), 0));
  // The exception must not leave the grabber busy, or the next buffer would be dropped and counted
  // instead of reaching the procedure.
  EXPECT_FALSE(extracteur(0).fBusy);
  ASSERT_TRUE(LivreTampon(extracteur(0), 0));
  EXPECT_EQ(appels, 2);
  EXPECT_EQ(extracteur(0).fSkipCnt, 0);
}

TEST_F(ExtracteurAudio, UnTamponPlusLongQuUneSecondeEstPasseEntier) {
  Cree(MicrophonesScriptes(1));
  Chaine(0);
  ASSERT_EQ(flux->LectureFlux(), S_OK);
  ASSERT_TRUE(LivreTampon(extracteur(0), 0, 2 * 44100));
  // Two seconds are 88200 samples per channel, at 4 bytes for the pair 352800 bytes. The last
  // index is therefore 88199, read below to show that the end was not cut.
  EXPECT_EQ(extracteur(0).DEABrut.TailleDonnees, 2 * 44100 * 4);
  EXPECT_EQ(extracteur(0).DEA.nbEch, 2 * 44100);
  const media::MicrophoneSimule m = media::MicrophonesSimules()[0];
  EXPECT_EQ(extracteur(0).DEA.D16b[1][88199], media::EchantillonSimule(m, 88199));
}

}  // namespace
