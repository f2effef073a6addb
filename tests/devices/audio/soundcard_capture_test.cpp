// The sound card's capture: buffers into the rings, resampling onto the sweep's grid, pacing,
// the software trigger with its pretrigger, interruptions and batches of several microphones.
#include <cmath>
#include <numbers>

#include "tests/devices/audio/soundcard_fixture.h"

namespace {

using testing_support::MicrophonesScriptes;
using testing_support::UniteCarteSon;

using CaptureCarteSon = UniteCarteSon;

// A signal that is not a straight line, so that interpolation errors show.
int Motif(std::int64_t k) { return static_cast<int>((k * k * 37) % 20000) - 10000; }

// The value of point k on a grid of period dt by linear interpolation between the neighbouring
// capture samples of f, plus 32768.
std::int64_t PointInterpole(const std::function<int(std::int64_t)>& f, std::int64_t k, long double dt) {
  const long double te = 1.0L / 44100;
  const long double t = k * dt;
  const auto j = static_cast<std::int64_t>(t / te);
  const long double y0 = f(j);
  const long double y1 = f(j + 1);
  return std::llrint((t - j * te) / te * (y1 - y0)) + static_cast<std::int64_t>(y0) + 32768;
}

TEST_F(CaptureCarteSon, LesPointsSontInterpolesEntreLesEchantillonsVoisins) {
  Cree(MicrophonesScriptes(1));
  unite->setDurees(0.01, 101, false);  // dt0X = 100 µs = 4.41 capture samples
  unite->activeVoieA(1, false);
  unite->idxCanauxAUDIOUtilises = {1, 0, 2, 3};
  unite->declencheAcq();
  const auto oppose = [](std::int64_t k) { return -Motif(k); };
  Donne(0, 0, 2205, Motif, oppose);
  ASSERT_EQ(unite->idxAcq, 2205);
  ASSERT_EQ(unite->nbPointsCalcules, 500);  // every point whose right neighbour came
  const long double dt = unite->dt0X;
  for (std::int64_t k : {0, 1, 2, 7, 100, 499}) {
    EXPECT_EQ(unite->DonneesTrameExp[0][k], PointInterpole(oppose, k, dt)) << k;  // channel 1
    EXPECT_EQ(unite->DonneesTrameExp[1][k], PointInterpole(Motif, k, dt)) << k;   // channel 0
  }
  EXPECT_EQ(unite->idxAcq2, 499);
  EXPECT_EQ(unite->jPrec, 2200);
}

TEST_F(CaptureCarteSon, EnCourseLibreDeuxEntreesDonnent256MotsAuRythmeDuBalayage) {
  Cree(MicrophonesScriptes(1));
  unite->setDurees(0.1, 1001, false);
  unite->activeVoieA(1, false);
  unite->declencheAcq();
  DonneLots(1, [](std::int64_t k) { return static_cast<int>(k); });
  TFifoQL7 fifo{};
  // 128 points of 100 µs: not before (128 + 0 + 1) × 100 µs = 12.9 ms.
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  temps.clock.advanceMs(12);
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  temps.clock.advanceMs(1);
  ASSERT_EQ(unite->LireFifo(&fifo), 256);
  // Point after point, the two inputs within a point: input 0 then input 1, same signal.
  EXPECT_EQ(fifo[0], fifo[1]);
  EXPECT_EQ(fifo[2], static_cast<std::uint16_t>(PointInterpole(
                         [](std::int64_t k) { return static_cast<int>(k); }, 1, unite->dt0X)));
  EXPECT_EQ(unite->idxExp, 128);
  EXPECT_EQ(unite->LireFifo(&fifo), 0);  // the next block waits for 25.7 ms
  temps.clock.advanceMs(13);
  EXPECT_EQ(unite->LireFifo(&fifo), 256);
}

TEST_F(CaptureCarteSon, UnBalayageDeCentMillisecondesParPointAvance) {
  Cree(MicrophonesScriptes(1));
  unite->setDurees(50, 501, false);  // one point every 100 ms: 4410 capture samples
  ASSERT_DOUBLE_EQ(unite->dt0X, 0.1);
  unite->declencheAcq();
  const auto sinus = [](std::int64_t k) {
    return static_cast<int>(std::lround(16000 * std::sin(2 * std::numbers::pi * 0.7 * k / 44100.0)));
  };
  DonneLots(520, sinus);  // 26 s of stream
  EXPECT_EQ(unite->nbPointsCalcules, 260);
  TFifoQL7 fifo{};
  temps.clock.advanceMs(25699);  // 257 points of 100 ms: 25.7 s
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  temps.clock.advanceMs(2);
  ASSERT_EQ(unite->LireFifo(&fifo), 256);
  for (int k = 0; k < 256; ++k)
    ASSERT_NEAR(fifo[k], sinus(std::int64_t{k} * 4410) + 32768, 1) << k;
}

struct CasSeuil {
  const char* nom;
  int sens;       // 0 rising, 1 falling
  double avant;   // value of the points before the step
  double apres;   // value from point 100 on
  bool franchi;
};

class SeuilLogiciel : public UniteCarteSon, public testing::WithParamInterface<CasSeuil> {};

TEST_P(SeuilLogiciel, LeFranchissementSuitLeSens) {
  const CasSeuil& c = GetParam();
  Cree(MicrophonesScriptes(1));
  unite->setModeDeclenchement(1, false);
  unite->setDurees(1e-5, 1001, false);  // one point per capture sample
  unite->setSensDeclSeuil(c.sens, false);
  unite->setSeuilDecl(0.5f);
  unite->declencheAcq();
  unite->attenteDeclenchement = true;
  const int avant = Echantillon(c.avant);
  const int apres = Echantillon(c.apres);
  DonneLots(1, [&](std::int64_t k) { return k < 100 ? avant : apres; });
  TFifoQL7 fifo{};
  for (int i = 0; i < 3; ++i) unite->LireFifo(&fifo);
  EXPECT_EQ(unite->seuilDepasse, c.franchi);
  if (c.franchi) {
    EXPECT_EQ(unite->idxAcq2Seuil, 101);
    EXPECT_EQ(unite->idxExp, 101 - unite->nbPtsPretrig + 1);
    EXPECT_FALSE(unite->attenteDeclenchement);
  } else {
    EXPECT_TRUE(unite->attenteDeclenchement);
    EXPECT_EQ(unite->idxAcq2TestSeuil, unite->idxAcq2 - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SeuilLogiciel,
    testing::Values(CasSeuil{"montant_qui_atteint_le_seuil", 0, 0.4, 0.5, true},
                    CasSeuil{"montant_parti_du_seuil", 0, 0.5, 0.6, false},
                    CasSeuil{"descendant_qui_atteint_le_seuil", 1, 0.6, 0.5, true},
                    CasSeuil{"descendant_parti_du_seuil", 1, 0.5, 0.4, false},
                    CasSeuil{"montant_sur_une_descente", 0, 0.6, 0.4, false}),
    [](const testing::TestParamInfo<CasSeuil>& info) { return std::string(info.param.nom); });

// The pause between two FIFO polls that the start gives the loops: the time of one FIFO block
// at the sweep's pace, 1 to 10 ms, never 0 (the loops count their time-outs in these pauses).
struct CasPause {
  const char* nom;
  double duree;
  std::int64_t nbPts;
  int nbPtsFifo;
  int entrees;
  int pauseMs;
};

class PauseEntreLectures : public UniteCarteSon, public testing::WithParamInterface<CasPause> {};

TEST_P(PauseEntreLectures, DureeDUnBlocDeFifo) {
  const CasPause& c = GetParam();
  Cree(MicrophonesScriptes(1));
  unite->setDurees(c.duree, c.nbPts, false);
  if (c.entrees == 2) unite->activeVoieA(1, false);
  ASSERT_EQ(unite->nbVoiesActivesX, c.entrees);
  unite->NbPtsFifo = c.nbPtsFifo;
  unite->tSleepFifo = -7;
  unite->declencheAcq();
  EXPECT_EQ(unite->tSleepFifo, c.pauseMs);
  unite->arreteAcq();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PauseEntreLectures,
    testing::Values(
        // 256 points of one capture sample: 5.8 ms.
        CasPause{"un_echantillon_par_point", 0.05, 2206, 256, 1, 5},
        // 64 points of 100 µs: 6.4 ms.
        CasPause{"bloc_de_64_points", 0.1, 1001, 64, 1, 6},
        // 128 points of 100 µs on each of two inputs: 12.8 ms, held at 10.
        CasPause{"deux_entrees_plafonnees", 0.1, 1001, 256, 2, 10},
        // 6 points of 100 µs: 0.6 ms, raised to 1, so that waits are counted.
        CasPause{"petit_bloc_jamais_nul", 0.01, 101, 6, 1, 1},
        // A slow sweep of 20 s with blocks of 6 points of 2.9 ms: 10 ms.
        CasPause{"balayage_lent", 20, 6983, 6, 1, 10}),
    [](const testing::TestParamInfo<CasPause>& info) { return std::string(info.param.nom); });

TEST_F(CaptureCarteSon, LesPointsDuPretrigSortentDAbord) {
  Cree(MicrophonesScriptes(1));
  unite->setModeDeclenchement(1, false);
  unite->setDurees(0.05, 501, false);  // 100 µs
  unite->setPretrig(1, false);          // 25 %
  unite->setSeuilDecl(0.0f);
  const int pretrig = unite->nbPtsPretrig;
  ASSERT_EQ(pretrig, 125 + 3);
  unite->declencheAcq();
  unite->attenteDeclenchement = true;
  // -0.5 until 30 ms, then +0.5.
  DonneLots(2, [](std::int64_t k) { return k < 1323 ? -16384 : 16384; });
  TFifoQL7 fifo{};
  int n = 0;
  for (int i = 0; i < 100 && n == 0; ++i) {
    n = unite->LireFifo(&fifo);
    temps.clock.advanceMs(1);
  }
  ASSERT_EQ(n, 256);
  EXPECT_EQ(unite->idxAcq2Seuil, 301);  // the first point at or above 0 is 30 ms
  // The points before the trigger come first: the first point at or above the threshold is at
  // pretrig - 2, the one after it (idxAcq2Seuil) at pretrig - 1.
  for (int k = 0; k < 256; ++k) {
    const double u = unite->Ux(0, fifo[k] >> 4);
    if (k < pretrig - 2)
      EXPECT_LT(u, 0.0) << k;
    else
      EXPECT_GE(u, 0.0) << k;
  }
  EXPECT_EQ(unite->idxExp, 301 - pretrig + 1 + 256);
  EXPECT_FALSE(unite->recupPretrigEnCours);  // every pretrigger point is out
}

TEST_F(CaptureCarteSon, LeModeEchelonNeRendRien) {
  Cree(MicrophonesScriptes(1));
  unite->setModeDeclenchement(2, false);
  unite->declencheAcq();
  unite->attenteDeclenchement = true;
  DonneLots(2, Motif);
  temps.clock.advanceMs(1000);
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
}

TEST_F(CaptureCarteSon, UnTamponCourtInterromptLeFluxJusquAuProchainDepart) {
  Cree(MicrophonesScriptes(1));
  unite->declencheAcq();
  DonneLots(1, Motif);
  Donne(0, 2205, 2204, Motif);
  TFifoQL7 fifo{};
  temps.clock.advanceMs(1000);
  EXPECT_EQ(unite->LireFifo(&fifo), TCentrale::kFifoFluxInterrompu);
  Donne(0, 4409, 2205, Motif);
  EXPECT_EQ(unite->LireFifo(&fifo), TCentrale::kFifoFluxInterrompu);
  EXPECT_EQ(unite->nbSousTramesNonTraitees, 1);
  unite->arreteAcq();
  unite->declencheAcq();
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  EXPECT_FALSE(unite->interruptionFlux);
}

TEST_F(CaptureCarteSon, LesLotsDeDeuxMicrophonesSAlignentSurLePremier) {
  Cree(MicrophonesScriptes(2));
  ASSERT_EQ(unite->DonneesTrameAUDIO.size(), 4u);
  const auto gauche = [](std::int64_t k) { return static_cast<int>(k % 1000); };
  const auto droite = [](std::int64_t k) { return -static_cast<int>(k % 1000); };
  unite->declencheAcq();
  Donne(0, 0, 2205, gauche);  // a batch begins...
  unite->arreteAcq();
  unite->declencheAcq();      // ...and a new start falls in its middle
  Donne(1, 0, 2205, droite);  // the end of that batch: counted, not used
  EXPECT_EQ(unite->idxAcq, 0);
  EXPECT_FALSE(unite->attenteTrameAudio);
  Donne(0, 2205, 2205, gauche);
  EXPECT_TRUE(unite->AcqTrameAudioEnCours);
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), 0);  // a batch is being gathered
  Donne(1, 2205, 2205, droite);
  EXPECT_FALSE(unite->AcqTrameAudioEnCours);
  EXPECT_EQ(unite->idxAcq, 2205);
  EXPECT_EQ(unite->numTrameAudio, 0);
  for (int k : {0, 17, 2204}) {
    EXPECT_EQ(unite->DonneesTrameAUDIO[0][k], gauche(2205 + k));
    EXPECT_EQ(unite->DonneesTrameAUDIO[2][k], droite(2205 + k));
  }
}

TEST_F(CaptureCarteSon, UnTamponDAvantLeDepartEstCompteSansEtreUtilise) {
  Cree(MicrophonesScriptes(1));
  unite->declencheAcq();
  unite->position_S_DebutFluxAcq = 1000;  // the stream reached 1000 s at the start
  DonneLots(1, Motif);
  EXPECT_EQ(unite->nbSousTramesNonTraitees, 1);
  EXPECT_EQ(unite->idxAcq, 0);
}

TEST_F(CaptureCarteSon, HorsAcquisitionLesTamponsSontIgnores) {
  Cree(MicrophonesScriptes(1));
  DonneLots(1, Motif);
  EXPECT_EQ(unite->idxAcq, 0);
  EXPECT_EQ(unite->numTrameAudio, -1);
  unite->declencheAcq();
  unite->arreteAcq();
  DonneLots(1, Motif);
  EXPECT_EQ(unite->idxAcq, 0);
}

TEST_F(CaptureCarteSon, SeuleLUniteActiveQuiPossedeLeGrapheRecoitLesTampons) {
  Cree(MicrophonesScriptes(1));
  unite->declencheAcq();
  // Another unit is active (a unit change under way): the buffer does not touch either unit.
  TCentrale autre(0);
  autre.acqPeriodiqueEnCours = true;
  champCentrale = &autre;
  DonneLots(1, Motif);
  EXPECT_EQ(unite->idxAcq, 0);
  // Another sound-card graph's buffers do not reach this unit either.
  champCentrale = unite;
  TFlux etranger(nullptr, QStringLiteral("autre"));
  TDonneesAudio dea;
  dea.nbEch = 2205;
  dea.numeroVoiePourOSCILLO = {0, 1};
  dea.D16b.assign(2, std::vector<std::int16_t>(2205, 5));
  TWaveFormatEx wfe;
  wfe.nChannels = 2;
  TPmAUDIO::RappelEchantillonsAudio(&etranger, TTypeMedia{}, wfe, dea);
  EXPECT_EQ(unite->idxAcq, 0);
  DonneLots(1, Motif);
  EXPECT_EQ(unite->idxAcq, 2205);
}

// A buffer lost (the program too busy to take it) before any point of the frame was handed out:
// the frame starts again at the buffer after the gap, so that its points never join samples
// from both sides of it.
TEST_F(CaptureCarteSon, UnTamponPerduAvantLesPremiersPointsFaitRepartirLaTrame) {
  Cree(MicrophonesScriptes(1));
  unite->setDurees(0.1, 1001, false);  // 100 µs
  unite->activeVoieA(1, false);
  unite->declencheAcq();
  temps.clock.advanceMs(50);
  Donne(0, 0, 2205, Motif);
  ASSERT_EQ(unite->idxAcq, 2205);
  Donne(0, 4410, 2205, Motif);  // samples 2205 .. 4409 lost
  EXPECT_EQ(unite->idxAcq, 2205);
  EXPECT_EQ(unite->DonneesTrameAUDIO[0][0], Motif(4410));
  EXPECT_EQ(unite->DonneesTrameAUDIO[0][2204], Motif(4410 + 2204));
  // Paced from the new start: 128 points of 100 µs, not before 12.9 ms.
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  temps.clock.advanceMs(13);
  ASSERT_EQ(unite->LireFifo(&fifo), 256);
  const long double dt = unite->dt0X;
  for (int k : {0, 1, 127}) {
    const auto apresLaPerte = [](std::int64_t j) { return Motif(4410 + j); };
    EXPECT_EQ(fifo[2 * k], PointInterpole(apresLaPerte, k, dt) & 0xFFFF) << k;
  }
}

// A buffer lost once points of the frame were handed out: the points computed before the gap
// still come out, and the rest of the frame is refused (a unit error, which ends the frame short
// of whole), until the next start.
TEST_F(CaptureCarteSon, UnTamponPerduEnCoursDeTrameLaCoupeJusquAuProchainDepart) {
  Cree(MicrophonesScriptes(1));
  unite->setDurees(0.1, 1001, false);
  unite->activeVoieA(1, false);
  unite->declencheAcq();
  DonneLots(1, Motif);
  TFifoQL7 fifo{};
  temps.clock.advanceMs(13);
  ASSERT_EQ(unite->LireFifo(&fifo), 256);
  Donne(0, 4410, 2205, Motif);  // samples 2205 .. 4409 lost
  EXPECT_EQ(unite->idxAcq, 2205);
  temps.clock.advanceMs(100);
  // Points 0 .. 499 were computed before the gap: the blocks up to point 383 come out.
  for (int debut : {128, 256}) {
    ASSERT_EQ(unite->LireFifo(&fifo), 256) << debut;
    EXPECT_EQ(fifo[0], PointInterpole(Motif, debut, unite->dt0X) & 0xFFFF) << debut;
    EXPECT_EQ(fifo[254], PointInterpole(Motif, debut + 127, unite->dt0X) & 0xFFFF) << debut;
  }
  const int n = unite->LireFifo(&fifo);
  EXPECT_LE(n, -10) << "the frame goes on over the gap";
  EXPECT_NE(n, TCentrale::kFifoFluxInterrompu);
  EXPECT_NE(n, TCentrale::kFifoPasDeDeclenchement);
  Donne(0, 6615, 2205, Motif);
  EXPECT_LE(unite->LireFifo(&fifo), -10);
  unite->arreteAcq();
  unite->declencheAcq();
  Donne(0, 8820, 2205, Motif);
  temps.clock.advanceMs(13);
  EXPECT_EQ(unite->LireFifo(&fifo), 256);
}

TEST_F(CaptureCarteSon, UnTamponTropLongPourLAnneauInterromptLeFlux) {
  Cree(MicrophonesScriptes(1));
  unite->declencheAcq();
  Donne(0, 0, unite->TailleTamponAcq, Motif);
  EXPECT_TRUE(unite->interruptionFlux);
  EXPECT_EQ(unite->nbSousTramesNonTraitees, 1);
  EXPECT_EQ(unite->idxAcq, 0);
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), TCentrale::kFifoFluxInterrompu);
}

// The program reads the points of a frame later than the stream brings its samples (a busy
// window draws slowly): the frame handed out is the one sampled, whatever comes in the meantime.
// Three channels of 1 kHz at one point per capture sample: the resampled ring's 8313 points are
// 188.5 periods, so a point of a later turn of the ring would show a half period out.
struct CasRetard {
  const char* nom;
  int lotsEnRetard;  // batches that arrive between the trigger and the rest of the reads
  bool pointsPerdus;  // samples of points after the frame were overwritten before use
};

void PrintTo(const CasRetard& c, std::ostream* os) { *os << c.nom; }

class LecturesEnRetard : public UniteCarteSon, public testing::WithParamInterface<CasRetard> {};

TEST_P(LecturesEnRetard, LesPointsLusSontCeuxDeLaTrame) {
  const CasRetard& c = GetParam();
  Cree(MicrophonesScriptes(2));
  unite->setModeDeclenchement(1, false);
  unite->setDurees(0.02, 883, false);  // one point per capture sample
  ASSERT_NEAR(unite->dt0X, 1.0 / 44100, 1e-12);
  unite->activeVoieA(1, false);
  unite->activeVoieA(2, false);
  ASSERT_EQ(unite->nbVoiesActivesX, 3);
  unite->setSeuilDecl(0.0f);
  const auto sinus = [](std::int64_t k) {
    return static_cast<int>(std::lround(0.8 * 32767 * std::sin(2 * std::numbers::pi * 1000.0 * k / 44100.0)));
  };
  std::int64_t lots = 0;
  const auto donneLot = [&] {
    Donne(0, lots * 2205, 2205, sinus);
    Donne(1, lots * 2205, 2205, sinus);
    ++lots;
  };
  unite->declencheAcq();
  unite->attenteDeclenchement = true;
  donneLot();
  TFifoQL7 fifo{};
  int n = 0;
  for (int i = 0; i < 100 && n == 0; ++i) {
    n = unite->LireFifo(&fifo);
    temps.clock.advanceMs(1);
  }
  ASSERT_EQ(n, 255);  // 85 points of three words
  const std::int64_t debut = unite->idxAcq2Seuil - unite->nbPtsPretrig + 1;
  for (int l = 0; l < c.lotsEnRetard; ++l) donneLot();
  temps.clock.advanceMs(1000);
  std::int64_t point = 0;
  int refus = 0;
  while (point * 3 < n + 3 * unite->nbPts0X && refus == 0) {
    for (int w = 0; w < n; ++w) {
      const std::int64_t k = debut + point + w / 3;
      ASSERT_EQ(fifo[w], PointInterpole(sinus, k, unite->dt0X) & 0xFFFF) << "point " << k - debut;
    }
    point += n / 3;
    n = unite->LireFifo(&fifo);
    if (n <= 0) refus = n;
  }
  EXPECT_EQ(refus, 0) << "the frame was cut at point " << point;
  EXPECT_GE(point, unite->nbPts0X);
  EXPECT_EQ(unite->premierPointPerdu >= 0, c.pointsPerdus) << unite->premierPointPerdu;
  if (c.pointsPerdus) EXPECT_GE(unite->premierPointPerdu, debut + unite->nbPts0X);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LecturesEnRetard,
    testing::Values(CasRetard{"un_lot", 1, false},
                    // The reads come after the ring of points would have turned.
                    CasRetard{"quatre_lots", 4, false},
                    // The raw ring turns too, over samples of points that wait: those points
                    // are lost, but they come after the frame.
                    CasRetard{"dix_lots", 10, true}),
    [](const testing::TestParamInfo<CasRetard>& info) { return std::string(info.param.nom); });

}  // namespace
