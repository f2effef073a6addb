#include <gtest/gtest.h>

#include <cmath>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using testing_support::Carre;
using testing_support::Continu;
using testing_support::Sinus;
using testing_support::TBancAcquisition;
using testing_support::TCentraleScriptee;

constexpr double kQ = TCentraleScriptee::kVoltsParCode;

// Input 0 delivers sample j as j quanta, input 1 as -j quanta: exact values to compare.
void SourcesIndexees(TBancAcquisition& b) {
  const double dt = b.unite.dt0X;
  b.unite.tempsReel = false;
  b.unite.sources[0] = [dt](double t) { return std::round(t / dt) * kQ; };
  b.unite.sources[1] = [dt](double t) { return -std::round(t / dt) * kQ; };
}

TEST(TrameRapide, LecturesDeTroisMotsSurDeuxVoiesReportentUnMot) {
  TBancAcquisition b(2, 4);
  SourcesIndexees(b);
  b.unite.scripts[0] = {3, 3, 2};
  b.moteur.monocoupRapide();
  const auto t = static_cast<std::size_t>(b.DM1.trame);
  EXPECT_EQ(b.DM1.VM[0].tvA[t][0], 0.0f);
  EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[t][1], static_cast<float>(kQ));
  EXPECT_FLOAT_EQ(b.DM1.VM[1].tvA[t][2], static_cast<float>(-2 * kQ));
  EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[t][3], static_cast<float>(3 * kQ));
  EXPECT_FLOAT_EQ(b.DM1.VM[1].tvA[t][3], static_cast<float>(-3 * kQ));
  EXPECT_TRUE(b.moteur.trameComplete);
  EXPECT_EQ(b.DM1.nbPtsTrame1[t], 4);
}

TEST(TrameRapide, PremiereLectureDeTroisMotsConvertitUnPointEtGardeUnMot) {
  TBancAcquisition b(2, 4);
  SourcesIndexees(b);
  b.unite.scripts[0] = {3, -10};  // the frame ends after the first read
  b.moteur.monocoupRapide();
  EXPECT_EQ(b.moteur.r, 1);
  EXPECT_EQ(b.DM1.nbPtsTrame1[static_cast<std::size_t>(b.DM1.trame)], 1);
}

TEST(TrameRapide, LesCodesSuiventIdxTraittEtOrdreTraitt) {
  TBancAcquisition b(2, 4);
  SourcesIndexees(b);
  // Slot 0 is the second word of a group and reads input 1; slot 1 the first word, input 0.
  b.unite.idxTraitt = {1, 0};
  b.unite.OrdreTraitt = {1, 0};
  b.moteur.monocoupRapide();
  const auto t = static_cast<std::size_t>(b.DM1.trame);
  EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[t][2], static_cast<float>(-2 * kQ));
  EXPECT_FLOAT_EQ(b.DM1.VM[1].tvA[t][2], static_cast<float>(2 * kQ));
}

// Slot tables that the window has not prepared (index −1, or a slot outside the group of
// words): that channel is not read and stays empty, the others are read as usual and the
// frame ends.
TEST(TrameRapide, EmplacementNonPrepareNEstPasLu) {
  struct Cas {
    const char* nom;
    std::vector<int> idxTraitt;
  };
  for (const Cas& c : {Cas{"MoinsUn", {0, -1}}, Cas{"HorsDuGroupe", {0, 2}}, Cas{"TresNegatif", {0, -5}},
                       Cas{"LesDeux", {-1, -1}}}) {
    SCOPED_TRACE(c.nom);
    TBancAcquisition b(2, 6);
    b.unite.sources[0] = Continu(1.0);
    b.unite.sources[1] = Continu(-2.0);
    b.unite.idxTraitt = c.idxTraitt;
    b.moteur.monocoupRapide();
    const auto t = static_cast<std::size_t>(b.DM1.trame);
    EXPECT_TRUE(b.moteur.trameComplete);
    for (std::size_t k = 0; k < 6; ++k) {
      if (c.idxTraitt[0] == 0) {
        EXPECT_NEAR(b.DM1.VM[0].tvA[t][k], 1.0f, kQ) << k;
      }
      else EXPECT_EQ(b.DM1.VM[0].tvA[t][k], 0.0f) << k;
      EXPECT_EQ(b.DM1.VM[1].tvA[t][k], 0.0f) << k;
    }
  }
}

TEST(TrameRapide, FiltreTroisStockeLeDecalageDuCapteur) {
  TBancAcquisition b(2, 8);
  b.unite.sources[0] = Continu(3.0);
  b.moteur.filtre[0] = 3;
  b.unite.VoiesX[0].cap.a[0] = 2.0;
  b.unite.VoiesX[0].cap.b[0] = 0.5;
  b.moteur.monocoupRapide();
  const auto& tv = b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)];
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(tv[static_cast<std::size_t>(k)], 0.5f) << k;
}

TEST(TrameRapide, InversionAvantLaLoiDuCapteur) {
  TBancAcquisition b(1, 4);
  b.unite.sources[0] = Continu(256 * kQ);
  b.moteur.inversion[0] = -1;
  b.unite.VoiesX[0].cap.a[0] = 2.0;
  b.unite.VoiesX[0].cap.b[0] = 1.0;
  b.moteur.monocoupRapide();
  // 2 × (-1.25 V) + 1, not -(2 × 1.25 + 1).
  EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)][2], -1.5f);
}

struct CasSeuil {
  const char* nom;
  double fraction;  // dtPretrig / dt0X
};
class InterpolationSeuil : public ::testing::TestWithParam<CasSeuil> {};

TEST_P(InterpolationSeuil, DeplaceLesPointsDeLaFractionDePeriode) {
  const double f = GetParam().fraction;
  TBancAcquisition b(1, 10);
  SourcesIndexees(b);
  b.unite.modeDecl = 1;
  b.unite.dtPretrigScript = f * b.unite.dt0X;
  b.moteur.monocoupRapide();
  const auto& tv = b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)];
  // Plain form: point k holds sample k. Threshold form: sample k-1 moved towards sample k by f,
  // stored one point earlier, i.e. point k holds (k + f) quanta.
  for (int k = 0; k < 8; ++k)
    EXPECT_NEAR(tv[static_cast<std::size_t>(k)], (k + f) * kQ, 1e-6) << k;
  // The last point is written too (with the last sample), and takes part in the extremes.
  EXPECT_NEAR(tv[9], 9 * kQ, 1e-6);
  EXPECT_NEAR(b.DM1.VM[0].max, 9 * kQ, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, InterpolationSeuil,
                         ::testing::Values(CasSeuil{"ZeroPointsBruts", 0.0},
                                           CasSeuil{"DemiPointsMilieux", 0.5},
                                           CasSeuil{"UnPointDecaleDUnPoint", 1.0}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(TrameRapide, LeTamponNeBasculeQuALaPremiereLectureAvecDonnees) {
  TBancAcquisition b(1, 4);
  SourcesIndexees(b);
  b.moteur.TypeDecl = 1;
  b.moteur.monocoupRapide();
  const int trameMontree = b.DM1.trame;
  const std::vector<float> avant = b.DM1.VM[0].tvA[static_cast<std::size_t>(trameMontree)];
  const float maxAvant = b.DM1.VM[0].max;
  // No trigger: the frame times out, nothing is read.
  b.unite.scripts[1] = std::vector<int>(1000, 0);
  b.moteur.monocoupRapide();
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::PasDeDeclenchement);
  EXPECT_EQ(b.DM1.trame, trameMontree);
  EXPECT_EQ(b.DM1.VM[0].tvA[static_cast<std::size_t>(trameMontree)], avant);
  EXPECT_EQ(b.DM1.VM[0].max, maxAvant);
}

TEST(TrameRapide, LaLEDPasseDeAttenteADeclenche) {
  TBancAcquisition b(1, 4);
  b.moteur.TypeDecl = 1;
  b.unite.modeDecl = 1;
  b.unite.lecturesAttente = 2;
  b.moteur.monocoupRapide();
  EXPECT_EQ(b.hote.leds, (std::vector<int>{2, 1}));
  b.moteur.SortieNormaleMonocoup();
  EXPECT_EQ(b.hote.leds, (std::vector<int>{2, 1, 0}));
}

TEST(TrameRapide, TrameAutomatiqueNonDeclencheeAllumeJaune) {
  TBancAcquisition b(1, 4);
  b.moteur.TypeDecl = 3;
  b.moteur.trame0SynchroAuto = true;
  b.unite.modeDecl = 0;
  b.moteur.monocoupRapide();
  EXPECT_EQ(b.hote.leds, (std::vector<int>{2, 3}));
}

TEST(TrameRapide, PompeApresChaqueLectureAvecDonneesEtAutourDesLecturesVides) {
  TBancAcquisition b(1, 8);
  b.unite.scripts[0] = {0, 4, 0, 4};
  b.moteur.monocoupRapide();
  // 2 reads with data pump once each; 1 empty read that does not end the frame pumps once.
  EXPECT_EQ(b.horloge.fake.pumpCalls(), 4);
  EXPECT_EQ(b.horloge.fake.sleepCalls(), 2);
}

TEST(TrameRapide, UnCompteAuDelaDuTamponEstUneErreurDeLUnite) {
  TBancAcquisition b(1, 400);
  b.unite.scripts[0] = {300};
  b.moteur.monocoupRapide();
  EXPECT_FALSE(b.moteur.TransfertEstCommence);
  EXPECT_EQ(b.unite.Compte("arreteAcq"), 1u);
}

TEST(TrameRapide, LesEcrituresRestentDansLesPointsAffiches) {
  // The unit acquires 12 points while only 6 are shown (aliasing correction).
  TBancAcquisition b(2, 12);
  SourcesIndexees(b);
  b.DM1.nbPtsDo = {6, 6};
  for (auto& vm : b.DM1.VM) PrepareTrames(vm, 6, 6);
  b.moteur.monocoupRapide();
  const auto t = static_cast<std::size_t>(b.DM1.trame);
  EXPECT_EQ(b.DM1.VM[0].tvA[t].size(), 7u);
  EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[t][5], static_cast<float>(5 * kQ));
  EXPECT_EQ(b.DM1.VM[0].tvA[t][6], 0.0f);
  EXPECT_EQ(b.DM1.nbPtsTrame1[t], 6);
}

TEST(TrameRapide, CorrectionDuFiltreUnIndexeeParIndexStocke) {
  // With leading points (nbPtsPC), the filter track is read at the stored index: a DC input
  // through filter 1 then comes out as a flat line at the input plus the frame's final DC
  // component, whatever the filter did during the frame.
  TBancAcquisition b(1, 20);
  b.unite.sources[0] = Continu(2.0);
  b.moteur.filtre[0] = 1;
  b.moteur.rc1[0] = 0.002f;
  b.moteur.nbPtsPC = 5;
  b.DM1.nbPtsDo = {15, 15};
  for (auto& vm : b.DM1.VM) PrepareTrames(vm, 15, 15);
  b.moteur.monocoupRapide();
  const auto& tv = b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)];
  const double attendu = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(2.0)) + b.moteur.dernCC[0];
  EXPECT_LT(b.moteur.dernCC[0], -0.5f);  // the filter removed a good part of the level
  for (int k = 0; k < 15; ++k) EXPECT_NEAR(tv[static_cast<std::size_t>(k)], attendu, 1e-4) << k;
}

TEST(TrameRapide, EtatDuFiltrePorteDUneTrameALAutre) {
  TBancAcquisition b(1, 50);
  b.unite.tempsReel = false;
  b.unite.sources[0] = Continu(1.0);
  b.moteur.filtre[0] = 2;
  b.moteur.rc1[0] = 0.00031830987f;
  b.moteur.monocoupRapide();
  const float dern = b.moteur.dernCC[0];
  EXPECT_LT(dern, -0.9f);
  b.moteur.monocoupRapide();
  // The second frame starts from the input plus the DC component carried over.
  const float u = static_cast<float>(TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(1.0)));
  const float us0 = u + dern;
  const float attendu = us0 - us0 * static_cast<float>(b.DM1.dtDo) / b.moteur.rc1[0];
  EXPECT_FLOAT_EQ(b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)][0], attendu);
}


// In the threshold form the last point holds the last sample itself; with filter 1 it gets that
// sample's DC offset back like every other point, not the 0 of an unwritten track.
TEST(TrameRapide, DernierPointDuSeuilCorrigeParLeFiltreUn) {
  TBancAcquisition b(1, 20);
  b.unite.sources[0] = Continu(2.0);
  b.unite.modeDecl = 1;
  b.moteur.filtre[0] = 1;
  b.moteur.rc1[0] = 0.002f;
  b.moteur.monocoupRapide();
  const auto& tv = b.DM1.VM[0].tvA[static_cast<std::size_t>(b.DM1.trame)];
  const double entree = TCentraleScriptee::VoltsDe(TCentraleScriptee::CodeDe(2.0));
  ASSERT_LT(b.moteur.dernCC[0], -0.5f);
  EXPECT_NEAR(tv[19], entree + b.moteur.dernCC[0], 1e-4);
  EXPECT_EQ(b.DM1.nbPtsTrame1[static_cast<std::size_t>(b.DM1.trame)], 20);
}


// A sine on input 0 and a square on input 1, read 7 words at a time so that a group of the two
// channels is split across every other read: every point is the source's value at its instant
// (within a code step), and the extremes are the signal's.
TEST(TrameRapide, SinusEtCarreLusParBlocsDeSeptMots) {
  TBancAcquisition b(2, 200, 1e-4);
  b.unite.tempsReel = false;
  const auto sinus = Sinus(3.0, 250.0);
  const auto carre = Carre(1.5, 500.0);
  b.unite.sources[0] = sinus;
  b.unite.sources[1] = carre;
  b.unite.scripts[0] = std::vector<int>(57, 7);  // 399 words, the last one comes alone
  b.moteur.monocoupRapide();
  const auto t = static_cast<std::size_t>(b.DM1.trame);
  ASSERT_TRUE(b.moteur.trameComplete);
  EXPECT_EQ(b.unite.lectureCourante, 58);
  for (std::size_t k = 0; k < 200; ++k) {
    const double instant = static_cast<double>(k) * 1e-4;
    EXPECT_NEAR(b.DM1.VM[0].tvA[t][k], sinus(instant), kQ) << k;
    EXPECT_NEAR(b.DM1.VM[1].tvA[t][k], carre(instant), kQ) << k;
  }
  EXPECT_NEAR(b.DM1.VM[0].max, 3.0, kQ);
  EXPECT_NEAR(b.DM1.VM[0].min, -3.0, kQ);
  EXPECT_NEAR(b.DM1.VM[1].max, 1.5, kQ);
  EXPECT_NEAR(b.DM1.VM[1].min, -1.5, kQ);
}

// What one LireFifo result does to the frame: the stream and trigger codes post their exit
// code, a unit error ends the frame without one; each stops the unit, and a frame that had not
// begun leaves the previous one as it was.
struct CasResultat {
  const char* nom;
  int resultat;
  TCodeSortie code;
  bool sortie;
};
class ResultatLireFifo : public ::testing::TestWithParam<CasResultat> {};

TEST_P(ResultatLireFifo, FinitLaTrame) {
  const CasResultat& c = GetParam();
  TBancAcquisition b(1, 4);
  SourcesIndexees(b);
  b.moteur.monocoupRapide();
  const int montree = b.DM1.trame;
  const std::vector<float> avant = b.DM1.VM[0].tvA[static_cast<std::size_t>(montree)];
  b.unite.scripts[1] = {0, c.resultat, 4, 4};
  b.moteur.monocoupRapide();
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, c.code);
  EXPECT_EQ(b.moteur.protocole.sortieBoucleX, c.sortie);
  EXPECT_EQ(b.unite.lectureCourante, 2) << "no read after the result";
  EXPECT_EQ(b.unite.Compte("arreteAcq"), 2u);
  EXPECT_EQ(b.DM1.trame, montree);
  EXPECT_EQ(b.DM1.VM[0].tvA[static_cast<std::size_t>(montree)], avant);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultatLireFifo,
                         ::testing::Values(CasResultat{"FluxAudioInterrompu", -50, TCodeSortie::FluxAudioInterrompu, false},
                                           CasResultat{"PasDeDeclenchement", -51, TCodeSortie::PasDEchantillons, true},
                                           CasResultat{"ErreurMoinsDix", -10, TCodeSortie::Aucun, false},
                                           CasResultat{"ErreurMoinsCent", -100, TCodeSortie::Aucun, false},
                                           CasResultat{"CompteTropGrand", 300, TCodeSortie::Aucun, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
