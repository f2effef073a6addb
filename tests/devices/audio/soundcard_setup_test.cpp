// The sound-card unit's creation, its inputs over the microphones of the system, its value scale,
// timing solver and trigger settings.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "tests/devices/audio/soundcard_fixture.h"
#include "tests/support/qt_printers.h"

namespace {

using testing_support::MicrophonesScriptes;
using testing_support::UniteCarteSon;

using CreationCarteSon = UniteCarteSon;

// Builds a sound-card unit over scripted microphones in each test, then reads its public state
// after creation, after a setting call or after the microphones change. The fixture's Cree must
// come first, since it creates the unit and makes it the active one; tests then start from the
// creation's sweep of 0.1 s over 1001 points with input 0 on. Parameterised suites cover the
// tables of input counts, durations, value codes and trigger positions. The hot-plug tests depend
// on call order: a sensor poll reports the change, and a separate call takes it over.
TEST_F(CreationCarteSon, UneUniteAudioPresenteAvecSonGrapheEnMarche) {
  Cree(MicrophonesScriptes(1));
  EXPECT_EQ(unite->typeCentrale, 5);
  EXPECT_EQ(unite->nomCentrale, QStringLiteral("AUDIO"));
  EXPECT_EQ(unite->numeroSerie, QStringLiteral("PmAUDIO"));
  EXPECT_TRUE(unite->Presente());
  EXPECT_TRUE(unite->CentralePresente);
  EXPECT_EQ(unite->presentePendantAcq(), 1);
  EXPECT_EQ(unite->pFLUXAudio->GetEtatFlux(), TFlux::State_Running);
  // 2205 samples at 44100 per second make buffers of 50 ms.
  EXPECT_EQ(unite->NbEch_TAMPON_FLUX, 2205);
  EXPECT_EQ(unite->TailleTamponAcq, 8313);
  // 1001 points count both ends of the sweep: 1000 intervals of 100 µs give 0.1 s.
  EXPECT_DOUBLE_EQ(unite->dt0X, 1e-4);
  EXPECT_EQ(unite->nbPts0X, 1001);
  EXPECT_TRUE(unite->VoiesX[0].active);
  EXPECT_EQ(unite->nbVoiesActivesX, 1);
  EXPECT_EQ(unite->SensibsNorm.size(), 7u);
  EXPECT_EQ(unite->sSensibsNorm[1], QStringLiteral("500 mV"));
  EXPECT_EQ(unite->GBCanauxCaption[3], QStringLiteral("Canal 3"));
  EXPECT_EQ(unite->twCals_, std::vector<QString>{QStringLiteral(" +10.0 ")});
  EXPECT_EQ(unite->cGainX, (std::array<int, 4>{1, 8, 64, 512}));
  EXPECT_EQ(unite->VoiesX[2].cap.sGrandeur.texte(), QStringLiteral("u[2M]"));
}

// Expected counts for a number of stereo microphones: nbEAU grows by two with each one, while
// nbCanauxUt stops at 4.
struct CasMicros {
  int micros;
  int nbEAU;
  int nbCanauxUt;
};

class EntreesDesMicrophones : public UniteCarteSon, public testing::WithParamInterface<CasMicros> {};

// Inputs are laid out microphone by microphone, left then right, so channel c of microphone m sits
// at 2 * m + c. The name list, the channel records and the data rings must all have one entry per
// input.
TEST_P(EntreesDesMicrophones, ChaqueCanalDeMicrophoneEstUneEntree) {
  Cree(MicrophonesScriptes(GetParam().micros));
  EXPECT_EQ(unite->nbEAU, GetParam().nbEAU);
  EXPECT_EQ(unite->nbCanaux_, GetParam().nbEAU);
  EXPECT_EQ(unite->nbCanauxUt, GetParam().nbCanauxUt);
  ASSERT_EQ(unite->sEntrees.size(), static_cast<std::size_t>(GetParam().nbEAU));
  ASSERT_EQ(unite->LVoiesDeMicro.size(), static_cast<std::size_t>(GetParam().nbEAU));
  EXPECT_EQ(unite->DonneesTrameAUDIO.size(), static_cast<std::size_t>(GetParam().nbEAU));
  for (int m = 0; m < GetParam().micros; ++m) {
    const QString nom = QStringLiteral("Simulated microphone %1").arg(m);
    EXPECT_EQ(unite->sEntrees[2 * m], nom + QStringLiteral("=====Gauche"));
    EXPECT_EQ(unite->sEntrees[2 * m + 1], nom + QStringLiteral("=====Droit"));
    for (int c = 0; c < 2; ++c) {
      const TVoieDeMicro& v = unite->LVoiesDeMicro[2 * m + c];
      EXPECT_EQ(v.Nom, nom);
      EXPECT_EQ(v.CanalDeMicro, c);
      // The records must follow the order of the graph's active microphones, or an input would
      // carry another microphone's identifier.
      EXPECT_EQ(v.idMicro, unite->pFLUXAudio->MicrophonesActifs[m]->idBF);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Micros, EntreesDesMicrophones,
                         testing::Values(CasMicros{1, 2, 2}, CasMicros{3, 6, 4}),
                         [](const testing::TestParamInfo<CasMicros>& info) {
                           return std::to_string(info.param.micros) + "_micros";
                         });

// Nine microphones are offered and eight are kept. The inputs follow the kept ones, 8 × 2 = 16,
// not the 18 channels offered.
TEST_F(CreationCarteSon, AuDelaDeHuitMicrophonesLeGrapheEstPlein) {
  Cree(MicrophonesScriptes(9));
  EXPECT_EQ(unite->pFLUXAudio->nbMicrophonesActifs, 8);
  EXPECT_EQ(unite->pFLUXAudio->nbFiltres, 24);
  EXPECT_EQ(unite->nbEAU, 16);
  EXPECT_EQ(unite->nbCanauxUt, 4);
  EXPECT_EQ(unite->sEntrees.size(), 16u);
}

// Without a graph the unit object still exists, and its calls must cope with the null pFLUXAudio.
// Starting, reading and stopping stay harmless: the read gives 0 words, not a negative error code.
TEST_F(CreationCarteSon, SansMicrophoneLUniteNAPasDeGraphe) {
  Cree({});
  EXPECT_EQ(unite->gg, nullptr);
  EXPECT_EQ(unite->pFLUXAudio, nullptr);
  EXPECT_FALSE(unite->Presente());
  EXPECT_FALSE(unite->CentralePresente);
  EXPECT_EQ(unite->presentePendantAcq(), -1);
  EXPECT_FALSE(unite->detectionCapteursBAse(true));
  unite->declencheAcq();
  TFifoQL7 fifo{};
  EXPECT_EQ(unite->LireFifo(&fifo), 0);
  unite->arreteAcq();
}

TEST_F(CreationCarteSon, UnChangementDeMicrophonesSeDetecteEtReconstruitLeGraphe) {
  Cree(MicrophonesScriptes(1));
  EXPECT_FALSE(unite->detectionCapteursBAse(true));
  // Raised by hand, so that finding it false after the poll shows that it was cleared.
  unite->interruptionFlux = true;
  media::ConfigureMicrophonesSimules(MicrophonesScriptes(3));
  EXPECT_TRUE(unite->detectionCapteursBAse(true));
  EXPECT_FALSE(unite->interruptionFlux);
  // The previous list, with its single microphone, is kept beside the new one.
  EXPECT_EQ(unite->AncSLListeMicrophonesDispo.size(), 1);
  EXPECT_EQ(unite->nbEAU, 2);  // the graph is rebuilt only on request
  std::vector<TBoutonCapteur> b1, b2;
  std::vector<std::vector<float>> s;
  std::vector<std::vector<QString>> ss;
  unite->MAJChangementCapteur(b1, b2, s, ss);
  EXPECT_EQ(unite->nbEAU, 6);
  EXPECT_EQ(unite->pFLUXAudio->GetEtatFlux(), TFlux::State_Running);
}

// Every microphone unplugged: the unit loses its graph and says it is absent. A microphone
// plugged in again brings the graph back (looked for at most once a second), and the next sensor
// poll reports the change so that the window takes the new inputs.
TEST_F(CreationCarteSon, ToutDebrancherPuisRebrancherRameneLeGrapheEtLesEntrees) {
  Cree(MicrophonesScriptes(1));
  std::vector<TBoutonCapteur> b1, b2;
  std::vector<std::vector<float>> s;
  std::vector<std::vector<QString>> ss;
  media::ConfigureMicrophonesSimules({});
  ASSERT_TRUE(unite->detectionCapteursBAse(true));
  unite->MAJChangementCapteur(b1, b2, s, ss);
  EXPECT_EQ(unite->pFLUXAudio, nullptr);
  EXPECT_FALSE(unite->Presente());
  // The empty list has been taken over by now, so finding it empty again is no change.
  EXPECT_FALSE(unite->detectionCapteursBAse(true));

  media::ConfigureMicrophonesSimules(MicrophonesScriptes(2));
  // The first wait of 400 ms stays within the second; the next 700 ms bring the total to 1100 ms
  // and allow a new search.
  temps.clock.sleepMs(400);
  EXPECT_FALSE(unite->Presente()) << "looked again within the second";
  temps.clock.sleepMs(700);
  // This call does more than answer: it rebuilds the graph, so the 4 inputs are there before the
  // poll and before MAJChangementCapteur.
  ASSERT_TRUE(unite->Presente());
  ASSERT_NE(unite->pFLUXAudio, nullptr);
  EXPECT_EQ(unite->pFLUXAudio->GetEtatFlux(), TFlux::State_Running);
  EXPECT_EQ(unite->nbEAU, 4);
  // Reported once to the poll, then the list is compared as usual.
  EXPECT_TRUE(unite->detectionCapteursBAse(true));
  unite->MAJChangementCapteur(b1, b2, s, ss);
  EXPECT_EQ(unite->nbEAU, 4);
  EXPECT_FALSE(unite->detectionCapteursBAse(true));
}

// The window gives no FIFO block while no channel is on; a channel switched on then is laid out
// without one, never divided by it.
TEST_F(CreationCarteSon, UneVoieAllumeeSansBlocDeLaFenetreSeDisposeSansLui) {
  Cree(MicrophonesScriptes(1));
  unite->setDurees(0.01, 441, false);
  unite->NbPtsFifo = 0;
  // Set directly on the channel, so that the layout happens in the prepareTousPRX call below, with
  // a block size of 0.
  unite->VoiesX[0].active = true;
  unite->prepareTousPRX(false);
  EXPECT_EQ(unite->nbVoiesActivesX, 1);
  // With no block to round up to, the count stays exactly that of the sweep.
  EXPECT_EQ(unite->nbPtsR, unite->nbPts0X);
}

// The duration, point count and trigger mode asked for, then what the solver settles on. The
// displayed and acquired point counts are separate because they can differ.
struct CasDurees {
  const char* nom;
  double duree;
  std::int64_t nbPts;
  int modeDecl;
  double dureeAttendue;
  double dtAttendu;
  std::int64_t nbPtsAffAttendu;
  std::int64_t nbPts0XAttendu;
};

class SolveurDeDurees : public UniteCarteSon, public testing::WithParamInterface<CasDurees> {};

TEST_P(SolveurDeDurees, DonneLesDureesAttendues) {
  const CasDurees& c = GetParam();
  Cree(MicrophonesScriptes(1));
  // The mode goes in before the durations, because the acquired count depends on it: the same 0.1
  // s gives 1001 points in mode 0 and 1002 in mode 1.
  unite->setModeDeclenchement(c.modeDecl, false);
  unite->setDurees(c.duree, c.nbPts, false);
  EXPECT_NEAR(unite->dureeTotale0X, c.dureeAttendue, 1e-12);
  EXPECT_NEAR(unite->dt0X, c.dtAttendu, 1e-15);
  EXPECT_EQ(unite->nbPtsAffX, c.nbPtsAffAttendu);
  EXPECT_EQ(unite->nbPts0X, c.nbPts0XAttendu);
  EXPECT_EQ(unite->nbPts0XMax, 50001);
}

// Asking for 10 µs over 1000 intervals would need 10 ns per point, but a point cannot be shorter
// than one capture sample, 1/44100 s. The step is held there and 22 intervals, so 23 points,
// remain. Asking for 100 s over 11 points is cut to 50 s: the 11 points stay and the step becomes
// 5 s.
INSTANTIATE_TEST_SUITE_P(
    Durees, SolveurDeDurees,
    testing::Values(
        CasDurees{"dix_microsecondes", 1e-5, 1001, 0, 22.0 / 44100, 1.0 / 44100, 23, 23},
        CasDurees{"un_dixieme", 0.1, 1001, 0, 0.1, 1e-4, 1001, 1001},
        CasDurees{"un_dixieme_au_seuil", 0.1, 1001, 1, 0.1, 1e-4, 1001, 1002},
        CasDurees{"cent_secondes", 100, 11, 0, 50, 5, 11, 11},
        // Fewer than 11 points: nothing changes (the creation's 0.1 s over 1001 points stay).
        CasDurees{"cinq_points", 100, 5, 0, 0.1, 1e-4, 1001, 1001}),
    [](const testing::TestParamInfo<CasDurees>& info) { return std::string(info.param.nom); });

struct CasUx {
  int code;
  double volts;
};

class EchelleDesValeurs : public UniteCarteSon, public testing::WithParamInterface<CasUx> {};

TEST_P(EchelleDesValeurs, UnCodeDonneSaValeur) {
  Cree(MicrophonesScriptes(1));
  EXPECT_NEAR(unite->Ux(0, GetParam().code), GetParam().volts, 1e-5);
}

// The scale is (code - 2048) / 2048: 4095 gives 2047 / 2048 = 0.99951. Code 5000 would give about
// 1.44 and is held at 1.
INSTANTIATE_TEST_SUITE_P(Codes, EchelleDesValeurs,
                         testing::Values(CasUx{0, -1.0}, CasUx{2048, 0.0}, CasUx{4095, 0.99951},
                                         CasUx{5000, 1.0}),
                         [](const testing::TestParamInfo<CasUx>& info) {
                           return "code_" + std::to_string(info.param.code);
                         });

// ConversionEntree returns a callable for one channel, which must agree with Ux for each code.
// Comparing bit patterns rather than values also catches a last-digit rounding difference or a
// negative zero.
TEST_F(CreationCarteSon, LaConversionDUneLectureDonneUxAuBitPres) {
  Cree(MicrophonesScriptes(1));
  // A gain and an offset of their own, so that the full scale is passed on both sides.
  unite->a1[0].assign(unite->a1[0].size(), 1.0 / 1777.0);
  // With these values code 0 gives -1.12, held at -1, and code 4095 gives about 1.18, held at 1,
  // while 2048 stays inside at about 0.03.
  unite->b1[0].assign(unite->b1[0].size(), -1.1234567);
  // One valid channel and an index just outside each end of the list; the outside ones must read
  // 0.0 for any code.
  for (int voie : {0, -1, static_cast<int>(unite->VoiesX.size())}) {
    const TConversionEntree conversion = unite->ConversionEntree(voie);
    int bornees = 0;
    for (int code : {0, 1, 100, 2048, 3000, 4095, 5000}) {
      SCOPED_TRACE(testing::Message() << voie << " " << code);
      double attendu = 0.0;
      if (voie == 0) {
        // A negative range index falls back to the first calibration entry.
        const auto c = static_cast<std::size_t>(std::max(0, unite->VoiesX[0].idxCalibreEA));
        attendu = std::min(std::max(code * unite->a1[0][c] + unite->b1[0][c], -1.0), 1.0);
        bornees += std::abs(attendu) == 1.0 ? 1 : 0;
      }
      EXPECT_EQ(std::bit_cast<std::uint64_t>(conversion(code)), std::bit_cast<std::uint64_t>(attendu));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(unite->Ux(voie, code)), std::bit_cast<std::uint64_t>(attendu));
    }
    // Makes sure the limits were really reached, so the comparison is not confined to codes inside
    // the scale.
    if (voie == 0) EXPECT_GE(bornees, 2);
  }
}

// The reverse of Ux: a voltage becomes a code from 0 to 4095, with 0 V at 2048. Values beyond full
// scale stop at the end codes instead of wrapping.
TEST_F(CreationCarteSon, LesValeursHorsEchelleSontLimitees) {
  Cree(MicrophonesScriptes(1));
  EXPECT_EQ(unite->ValUx(0, 2.0f), 4095);
  EXPECT_EQ(unite->ValUx(0, -2.0f), 0);
  EXPECT_EQ(unite->ValUx(0, 0.0f), 2048);
}

TEST_F(CreationCarteSon, LesIntitulesDoublentLesParentheses) {
  Cree(MicrophonesScriptes(1));
  unite->sEntrees[0] = QStringLiteral("Micro (USB)=====Gauche");
  EXPECT_EQ(unite->getIntituleVoie(0), QStringLiteral("Micro ((USB))=====Gauche"));
  // One microphone gives only inputs 0 and 1, so index 2 has no name and falls back to the same
  // text as -1.
  EXPECT_EQ(unite->getIntituleVoie(2), QStringLiteral("s1"));
  EXPECT_EQ(unite->getIntituleVoie(-1), QStringLiteral("s1"));
  EXPECT_EQ(unite->getIntituleVoieSimplifie(3), QStringLiteral("Y[3]"));
  EXPECT_EQ(unite->getIntituleVoieSimplifie(4), QString());
}

// The limit is symmetric, 0.9 on either side for a full scale of 1; a value inside it passes
// unchanged.
TEST_F(CreationCarteSon, LeSeuilEstLimiteANeufDixiemesDuCalibre) {
  Cree(MicrophonesScriptes(1));
  unite->setSeuilDecl(1.5f);
  EXPECT_FLOAT_EQ(unite->USeuilDecl, 0.9f);
  unite->setSeuilDecl(-2.0f);
  EXPECT_FLOAT_EQ(unite->USeuilDecl, -0.9f);
  unite->setSeuilDecl(0.3f);
  EXPECT_FLOAT_EQ(unite->USeuilDecl, 0.3f);
}

TEST_F(CreationCarteSon, LeTauxDePretrigSeClasse) {
  Cree(MicrophonesScriptes(1));
  // A rate close to 25 % is filed under index 1 but keeps its own value, 25.1. At 30 % no listed
  // rate is near enough and the index becomes -1.
  unite->setPretrig(25.1f, false);
  EXPECT_EQ(unite->idxPretrig, 1);
  EXPECT_FLOAT_EQ(unite->tauxPretrig, 25.1f);
  unite->setPretrig(30.0f, false);
  EXPECT_EQ(unite->idxPretrig, -1);
  // An integer argument is an index into the rates, not a percentage: 2 selects 50 %, which is 500
  // of the 1000 intervals.
  unite->setPretrig(2, false);
  EXPECT_FLOAT_EQ(unite->tauxPretrig, 50.0f);
  EXPECT_EQ(unite->idxAcq2Pretrig, 500);
}

struct CasDTPretrig {
  const char* nom;
  float uPre, uPost, seuil;
  double fractionAttendue;  // of dt0X
};

class PositionDuDeclenchement : public UniteCarteSon,
                                public testing::WithParamInterface<CasDTPretrig> {};

// The two values around the crossing are written straight into the unit in place of an
// acquisition. getDTPretrig then places the threshold between them by linear interpolation, as a
// part of one point's period.
TEST_P(PositionDuDeclenchement, SeTrouveEntreLesDeuxPoints) {
  const CasDTPretrig& c = GetParam();
  Cree(MicrophonesScriptes(1));
  unite->setModeDeclenchement(1, false);
  unite->uPre = c.uPre;
  unite->uPost = c.uPost;
  unite->setSeuilDecl(c.seuil);
  unite->getDTPretrig();
  EXPECT_NEAR(unite->dtPretrig, c.fractionAttendue * unite->dt0X, 1e-9);  // single-precision values
}

// Halfway is (0.5 - 0.4) / (0.6 - 0.4) = 0.5. A threshold of 0.8 would give 2 and is held at 1;
// 0.2 would give -1 and is held at 0. Equal points leave no slope to divide by and give 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, PositionDuDeclenchement,
    testing::Values(CasDTPretrig{"a_mi_chemin", 0.4f, 0.6f, 0.5f, 0.5},
                    CasDTPretrig{"deux_points_egaux", 0.5f, 0.5f, 0.5f, 0.0},
                    CasDTPretrig{"au_dela_du_second", 0.4f, 0.6f, 0.8f, 1.0},
                    CasDTPretrig{"avant_le_premier", 0.4f, 0.6f, 0.2f, 0.0}),
    [](const testing::TestParamInfo<CasDTPretrig>& info) { return std::string(info.param.nom); });

TEST_F(CreationCarteSon, EnCourseLibreLaPositionDuDeclenchementEstNulle) {
  Cree(MicrophonesScriptes(1));
  // A non-zero start value, so that the 0 found afterwards must come from the call.
  unite->dtPretrig = 1.0;
  unite->getDTPretrig();
  EXPECT_EQ(unite->dtPretrig, 0.0);
}

TEST_F(CreationCarteSon, LaPreparationCompteLesEntreesEtArrondiAuBlocDeFifo) {
  Cree(MicrophonesScriptes(1));
  unite->activeVoieA(2, false);
  EXPECT_EQ(unite->nbVoiesActivesX, 2);
  // Active channels are packed at the front in rising order, and the free places hold -1.
  EXPECT_EQ(unite->VoiesActivesX, (std::vector<int>{0, 2, -1, -1}));
  EXPECT_EQ(unite->nbValTVx, 2048);  // 2 × 1001 rounded up to 256 words
  // 2048 words over two inputs are 1024 points, and nbPtsR is one more.
  EXPECT_EQ(unite->nbPtsR, 1025);
  std::vector<int> ordre;
  unite->PrepareIdxTraitPm({}, ordre);
  // These are positions among the active channels, not channel numbers, which are 0 and 2 here.
  EXPECT_EQ(ordre, (std::vector<int>{0, 1}));
  EXPECT_EQ(unite->sOrdreTraitt, QStringLiteral("01"));
  // In differential mode input 1 is measured against input 3, so its title names both; input 0
  // keeps its title against M.
  unite->setModeDiff(1, true, false);
  unite->prepareIntitulesVoies();
  EXPECT_EQ(unite->IntitulesVoies[0], QStringLiteral("u[EA0-M]"));
  EXPECT_EQ(unite->IntitulesVoies[1], QStringLiteral("u[EA1-EA3]"));
}

TEST_F(CreationCarteSon, LesParametresTemporelsSeComparentAuMemoire) {
  Cree(MicrophonesScriptes(1));
  // Nothing has been stored yet, so even untouched settings must compare as different.
  EXPECT_FALSE(unite->memesParametresTemporels());
  unite->memoriseParametresTemporels();
  EXPECT_EQ(unite->acqPerPrec.RTndt, 100000);  // 100 µs in nanoseconds
  EXPECT_TRUE(unite->memesParametresTemporels());
  // The same 1001 points over twice the time double the step to 200 µs, which is enough to differ.
  unite->setDurees(0.2, 1001, false);
  EXPECT_FALSE(unite->memesParametresTemporels());
}

}  // namespace
