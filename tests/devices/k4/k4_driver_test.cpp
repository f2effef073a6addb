// The K4 driver's construction, presence check, calibration block and its coefficients, value
// conversions, captions and destruction, against the simulated K4 unit through the real D2XX
// library on the fake clock.
#include "devices/k4/k4_driver.h"

#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/devices/k4/k4_link_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using k4_testing::CheminD2XX;
using k4_testing::LiaisonK4Test;
using k4_testing::UniteScriptee;
using Bloc = std::array<std::uint8_t, 128>;

// A calibration block laid out by hand: input gains at 0, offsets at 16, output gain and
// offset at 32 and 36, serial number at 64.
Bloc FaitBloc(std::array<float, 3> gains, std::array<float, 3> offsets, float gainSortie,
              float offsetSortie, const std::string& serie) {
  // Starts at zero, so the bytes not laid out below are 0 and a serial number shorter than 16
  // characters is ended by a zero byte.
  Bloc b{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Copies the floats' raw bytes, four per input: the gain of input 2 is at byte 8 and its
    // offset at byte 24.
    std::memcpy(&b[4 * i], &gains[i], 4);
    std::memcpy(&b[16 + 4 * i], &offsets[i], 4);
  }
  std::memcpy(&b[32], &gainSortie, 4);
  std::memcpy(&b[36], &offsetSortie, 4);
  // Stops at 16 characters, the size of the serial field, so a longer text is cut at byte 79.
  for (std::size_t i = 0; i < serie.size() && i < 16; ++i) b[64 + i] = std::uint8_t(serie[i]);
  return b;
}

Bloc OctetsDe(const TCalibrageK4& c) {
  Bloc b{};
  // Takes the first 128 bytes of the structure as they lie in memory, so the comparisons with a
  // Bloc rely on its fields having the block's own layout.
  std::memcpy(b.data(), &c, b.size());
  return b;
}

// Holds one driver at a time through a plain pointer and releases it through free. Cree does not
// plug the unit in: a test that wants it present calls Branche first, because the constructor
// looks for it.
class K4DriverTest : public LiaisonK4Test {
 protected:
  void TearDown() override {
    // The driver goes before the base fixture takes its environment down. A test that has already
    // called Libere left the pointer null, so the driver is not freed twice.
    if (k4_ != nullptr) Libere(true);
    LiaisonK4Test::TearDown();
  }

  TTORVAK4& Cree(const QString& chemin = CheminD2XX(), int logiUti = 0) {
    // Replaces the pointer without freeing a previous driver, so call Libere before creating a
    // second one in the same test.
    k4_ = new TTORVAK4(chemin, logiUti);
    return *k4_;
  }
  void Libere(bool libererDLL) {
    k4_->free(libererDLL);
    // Cleared at once, so that neither the test nor TearDown uses the driver after free.
    k4_ = nullptr;
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
  TTORVAK4* k4_ = nullptr;
};

// ---- Construction ----------------------------------------------------------------------------

TEST_F(K4DriverTest, APresentUnitIsDetectedCalibratedAndIdentified) {
  // Gains and offsets are exact in binary, so the float and double copies can be compared with
  // plain equality.
  unite->setBlocCalibrage(
      FaitBloc({0.5f, 0.25f, 2.0f}, {-1.0f, -3.0f, 4.0f}, 409.5f, 2047.0f, "K4-SERIE-42"));
  Branche(unite);
  TTORVAK4& k4 = Cree();

  EXPECT_TRUE(k4.CentraleInstallee);
  EXPECT_TRUE(k4.CentralePresente);
  EXPECT_TRUE(k4.K4TrouveeAuMoinsUneFois);
  EXPECT_EQ(k4.numeroSerie, "K4-SERIE-42");
  EXPECT_EQ(OctetsDe(k4.CalibrageK4), unite->blocCalibrage());
  // The presence check reads the block, the constructor reads it again, then identifies.
  const std::vector<std::string> attendu = {"0", "0", "I", "2"};
  ASSERT_GE(unite->commandes().size(), attendu.size());
  // Only the first four commands are compared, since the constructor goes on to send the
  // acquisition texts.
  EXPECT_EQ(std::vector<std::string>(unite->commandes().begin(), unite->commandes().begin() + 4),
            attendu);

  const std::array<double, 3> gains = {0.5, 0.25, 2.0};
  const std::array<double, 3> offsets = {-1.0, -3.0, 4.0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(k4.a1[i][0], gains[i]);
    EXPECT_EQ(k4.b1[i][0], offsets[i]);
    // Entries 1 and 2 of ca and cb serve quantities 0 and 1. Without a sensor both take the
    // input's gain and offset.
    EXPECT_EQ(k4.VoiesX[i].ca[1], gains[i]);
    EXPECT_EQ(k4.VoiesX[i].ca[2], gains[i]);
    EXPECT_EQ(k4.VoiesX[i].cb[1], offsets[i]);
    EXPECT_EQ(k4.VoiesX[i].cb[2], offsets[i]);
  }
  // The output's coefficients come from bytes 32 and 36 of the block, apart from those of the
  // inputs.
  EXPECT_EQ(k4.a1S[0], 409.5);
  EXPECT_EQ(k4.b1S[0], 2047.0);
}

TEST_F(K4DriverTest, ConstructionSetsTheUnitsDefaults) {
  Branche(unite);
  TTORVAK4& k4 = Cree();

  EXPECT_EQ(k4.typeCentrale, 2);
  EXPECT_EQ(k4.nomCentrale, "TORVA K4");
  EXPECT_EQ(k4.VersionPmMax, 1);
  EXPECT_EQ(k4.FNomDLL, CheminD2XX());
  EXPECT_EQ(k4.ResoCAN, 4096);
  EXPECT_EQ(k4.ResoCNA, 4096);
  EXPECT_EQ(k4.CoNbSensibs, 20.0f);
  EXPECT_EQ(k4.TeCAN, 1e-5);
  EXPECT_EQ(k4.TeCNA, 1e-5);
  EXPECT_EQ(k4.coFreqC, 0.025);
  EXPECT_EQ(k4.NbPtsFifo, 256);
  EXPECT_EQ(k4.nbEAU, 3);
  EXPECT_EQ(k4.nbCanaux_, 3);
  EXPECT_EQ(k4.nbCalEA, 1);
  EXPECT_EQ(k4.nbCalEAME, 4);
  EXPECT_EQ(k4.calibresEAStandard, (std::vector<float>{25, 10, 5, 1}));
  EXPECT_EQ(k4.ChxModeDiff, 2);
  EXPECT_EQ(k4.a1.size(), 3u);
  EXPECT_EQ(k4.a1[2].size(), 1u);
  EXPECT_EQ(k4.VoiesX.size(), 3u);
  EXPECT_EQ(k4.IntitulesVoiesCapteurs.size(), 3u);
  EXPECT_EQ(k4.VoiesRDesCanaux, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(k4.SensibsNorm, (std::vector<float>{25, 10, 5, 1, 0.2f}));
  EXPECT_EQ(k4.sSensibsNorm.back(), "200 mV");
  // Each of the scope's four channels is offered the unit's sensitivities.
  ASSERT_EQ(k4.SensibsUt.size(), 4u);
  ASSERT_EQ(k4.sSensibsUt.size(), 4u);
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(k4.SensibsUt[c], k4.SensibsNorm) << c;
    EXPECT_EQ(k4.sSensibsUt[c], k4.sSensibsNorm) << c;
  }
  // The trigger level is written in the trigger input's unit.
  EXPECT_EQ(k4.unitevSeuil, k4.VoiesX[0].cap.sUnite.texte());
  EXPECT_EQ(k4.unitevSeuil, "V");
  // Unused places hold -1; with the default software only the 25 V calibre is offered.
  EXPECT_EQ(k4.calibresDispo, (std::array<int, 8>{25, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(k4.nbSA, 1);
  EXPECT_EQ(k4.maxUSA, 5.0f);
  EXPECT_EQ(k4.taRAMAcqMax, 50001);
  EXPECT_EQ(k4.taRAMEmiMax, 212143);
  // The two outputs share the emission memory: output 2 gets 100 points and output 1 the rest,
  // 212143 - 100 = 212043.
  EXPECT_EQ(k4.taRAMEmiMaxSA[1], 212043);
  EXPECT_EQ(k4.taRAMEmiMaxSA[2], 100);
  EXPECT_EQ(k4.nbPtsMaxBalXY, 20000);
  // Choosing the trigger source sent every text once, for the settings of that moment (input 0,
  // a 0.1 s period that the fast mode cannot time, 1001 points, no trigger); the texts that the
  // later settings changed are marked again, the A text is never sent and O always resent.
  const std::vector<std::string> envoyes = {"V0F0F0F0F0F", "P0000", "N03F3", "E0000000", "O0000"};
  // The first four commands are the identification checked in the previous test, so the
  // acquisition texts start at index 4.
  ASSERT_GE(unite->commandes().size(), 4 + envoyes.size());
  EXPECT_EQ(
      std::vector<std::string>(unite->commandes().begin() + 4, unite->commandes().begin() + 4 + 5),
      envoyes);
  EXPECT_FALSE(k4.ccP_TempsEchMod);
  EXPECT_FALSE(k4.ccV_VoiesAAcqMod);
  EXPECT_TRUE(k4.ccA_VoieMod);
  EXPECT_TRUE(k4.ccN_NbPointsMod);
  // 0x6F is 111, ten more than the 101 points solved below. The text already sent, N03F3, is 1011,
  // ten more than the 1001 points of that moment.
  EXPECT_EQ(k4.ccN_NbPoints, "N006F");
  EXPECT_FALSE(k4.ccE_SynchroMod);
  EXPECT_TRUE(k4.ccO_PretrigMod);
  EXPECT_EQ(k4.carDecl, QLatin1Char('G'));
  EXPECT_FALSE(k4.avecCapteurs);
  // The 0.1 s sweep of 1001 points asked at construction, solved for one active input: a
  // stream of one value per millisecond.
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(k4.modeAcq, 1);
  EXPECT_EQ(k4.dt0X, 0.001);
  // 0.1 s at 1 ms makes 100 intervals, hence 101 points. The number asked for, 1001, is kept apart
  // in nbPtsAffX.
  EXPECT_EQ(k4.nbPts0X, 101);
  EXPECT_EQ(k4.nbPtsAffX, 1001);
  // 101 values rounded up to one FIFO block of 256, plus one.
  EXPECT_EQ(k4.nbPtsR, 257);
  // Half of the converter's 4096 codes, the middle of its range.
  EXPECT_EQ(k4.VNESeuilDecl, 2048);
  EXPECT_EQ(k4.tAttenteMaxDecl, 0.5f);
  EXPECT_EQ(k4.capteurs0, (std::array<int, 4>{-10000, -10000, -10000, -10000}));
  EXPECT_NE(k4.uPer[1], nullptr);
  EXPECT_NE(k4.uSalve[1], nullptr);
  EXPECT_NE(k4.uImp[1], nullptr);
  EXPECT_NE(k4.uPorteuse[1], nullptr);
  EXPECT_NE(k4.UBodeZ, nullptr);
  // Only output 1 has its signal settings created; index 2 stays null, so check before using it.
  EXPECT_EQ(k4.uPer[2], nullptr);
  EXPECT_EQ(k4.uContinue[1], 2.5f);
  EXPECT_EQ(k4.idxDureeTotaleMaxME, 29);
  EXPECT_EQ(k4.idxNbPointsMaxME, 10);
  EXPECT_EQ(k4.GBCanauxCaption, (std::vector<QString>{"EA 1", "EA 2", "EA 3"}));
  EXPECT_EQ(k4.sCalibres.front(), "-25/+25 V");
  EXPECT_EQ(k4.sEntrees, (std::vector<QString>{"EA1", "EA2", "EA3"}));
  EXPECT_EQ(k4.dureeMin, 1e-6);
  EXPECT_EQ(k4.nbPtsMax01, 32768);
  EXPECT_EQ(k4.nbPtsMin01, 11);
  EXPECT_EQ(k4.ITeHINT.count(QStringLiteral("\n\r")), 5);
  EXPECT_TRUE(
      k4.ITeHINT.startsWith(QStringLiteral("Intervalle de temps entre deux points de "
                                           "mesures : \n\rvous ne pouvez pas")));
  EXPECT_TRUE(k4.ITeHINT.endsWith(QString::fromUtf8("10 µs X le nombre de voies activées.")));
}

TEST_F(K4DriverTest, EveryInputHasTheDefaultVoltageRecord) {
  Branche(unite);
  TTORVAK4& k4 = Cree();
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const TVoie& voie = k4.VoiesX[static_cast<std::size_t>(v)];
    EXPECT_FALSE(voie.bloqueeParCapteur);
    EXPECT_EQ(voie.cap.CodeCapteur, 0);
    EXPECT_EQ(voie.cap.a, (std::array<double, 2>{1, 1}));
    EXPECT_EQ(voie.cap.b, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(voie.cap.sTypeGrandeur.texte(), "Tension");
    EXPECT_EQ(voie.cap.sSymboleGrandeur.texte(), "u");
    // Inputs count from 0 in the arrays but from 1 in the names, so input 0 is u[1].
    EXPECT_EQ(voie.cap.sGrandeur.texte(), QStringLiteral("u[%1]").arg(v + 1));
    EXPECT_EQ(voie.cap.sUnite.texte(), "V");
    EXPECT_EQ(voie.cap.ValMinCapteur, -25.0f);
    EXPECT_EQ(voie.cap.ValMaxCapteur, 25.0f);
    // The 50 V span divided by 4000.
    EXPECT_EQ(voie.cap.ResolutionsCapteur[0], 0.0125f);
    EXPECT_EQ(voie.cap.ValMaxUt, 25.0f);
    EXPECT_EQ(voie.cap.GrAEtalonner_, -1);
    EXPECT_TRUE(voie.cap.etalonne);
    EXPECT_EQ(voie.cap.parProp, 1.0f);
    EXPECT_EQ(voie.cap.ns.texte(), "00000000");
    EXPECT_EQ(voie.nbGUCapX, 1);
    EXPECT_EQ(voie.sensConv, 1);
    ASSERT_NE(voie.grCap[3], nullptr);
    // With no sensor the function hands back its second argument and ignores the first, here 7.
    EXPECT_EQ(voie.grCap[3](7.0f, 1.5f), 1.5f);
    ASSERT_NE(voie.FcUUp, nullptr);
    // The voltage conversion is the identity as well, and keeps the sign of both values.
    EXPECT_EQ(voie.FcUUp({2.0, -3.0}), (TDoubletReels{2.0, -3.0}));
  }
}

struct CasCalibresLogiciel {
  int logiUti;
  std::vector<QString> attendus;
};

// GoogleTest finds this overload by the type of its argument and shows the fields in a failure
// message instead of raw bytes.
void PrintTo(const CasCalibresLogiciel& c, std::ostream* os) {
  testing_support::PrintFields(os, "logiUti", c.logiUti, "attendus", c.attendus);
}

class K4CalibresTest : public K4DriverTest, public ::testing::WithParamInterface<CasCalibresLogiciel> {};

TEST_P(K4CalibresTest, CalibreTextsFollowTheCreatingSoftware) {
  // No unit is plugged in: the texts depend on the software number alone.
  TTORVAK4& k4 = Cree(CheminD2XX(), GetParam().logiUti);
  EXPECT_EQ(k4.twCals_, GetParam().attendus);
}

// Software 0 offers one calibre, software 1 four and software 2 none. The spaces around the
// numbers are part of the texts.
INSTANTIATE_TEST_SUITE_P(Logiciels, K4CalibresTest,
                         ::testing::Values(CasCalibresLogiciel{0, {" +10.0 "}},
                                           CasCalibresLogiciel{
                                               1, {" +10.0 ", " +5.00 ", " +1.00 ", " +0.200 "}},
                                           CasCalibresLogiciel{2, {}}));

// ---- Absent units ----------------------------------------------------------------------------

struct CasAbsence {
  const char* nom;
  bool bibliothequeValide;
  bool unitePresente;  // plugged, but silent when false
  bool branchee;
  // Expected CentraleInstallee, which tells whether the library was loaded, not whether a unit
  // answers.
  bool installee;
};

void PrintTo(const CasAbsence& c, std::ostream* os) { *os << c.nom; }

class K4AbsenceTest : public K4DriverTest, public ::testing::WithParamInterface<CasAbsence> {};

TEST_P(K4AbsenceTest, AnAbsentUnitIsNotPresentAndHasNoCalibration) {
  const CasAbsence& cas = GetParam();
  if (cas.branchee) {
    // Silenced before being plugged in, so the constructor never gets an answer from it.
    unite->setMuette(!cas.unitePresente);
    Branche(unite);
  }
  const std::int64_t debut = Maintenant();
  TTORVAK4& k4 =
      Cree(cas.bibliothequeValide ? CheminD2XX() : QStringLiteral("/nonexistent/libftd2xx-k4.so"));
  // Every wait of the construction ends.
  EXPECT_LT(Maintenant() - debut, 60'000);
  EXPECT_EQ(k4.CentraleInstallee, cas.installee);
  EXPECT_FALSE(k4.CentralePresente);
  EXPECT_FALSE(k4.K4TrouveeAuMoinsUneFois);
  EXPECT_EQ(OctetsDe(k4.CalibrageK4), Bloc{});
  EXPECT_EQ(k4.numeroSerie, "K4Absente");
  // With a zero calibration block every input reads 0 V.
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(k4.a1[static_cast<std::size_t>(v)][0], 0.0);
    // Gain and offset are both zero, so the code has no influence: 0 × 4095 + 0 is still 0.
    for (int code : {0, 1, 2048, 4095}) EXPECT_EQ(k4.Ux(v, code), 0.0);
  }
  EXPECT_FALSE(k4.Presente());
}

// The first case has a unit plugged in but no library to reach it, and is the only one not
// installed. In the other two the library loads, and the unit is either unplugged or silent.
INSTANTIATE_TEST_SUITE_P(Cas, K4AbsenceTest,
                         ::testing::Values(CasAbsence{"BibliothequeIntrouvable", false, true, true,
                                                      false},
                                           CasAbsence{"UniteDebranchee", true, true, false, true},
                                           CasAbsence{"UniteMuette", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Presence --------------------------------------------------------------------------------

TEST_F(K4DriverTest, PresenceFollowsTheUnitAndRereadsTheCalibration) {
  Branche(unite);
  TTORVAK4& k4 = Cree();
  ASSERT_TRUE(k4.CentralePresente);

  // Unplugged, the link cannot even be opened. This differs from the silent unit at the end of the
  // test, which opens but does not answer.
  unites->unplug(*unite);
  EXPECT_FALSE(k4.Presente());
  // A failed opening leaves the presence as it was.
  EXPECT_TRUE(k4.CentralePresente);

  const Bloc nouveau = FaitBloc({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, "NOUVEAU");
  unite->setBlocCalibrage(nouveau);
  Branche(unite);
  EXPECT_TRUE(k4.Presente());
  EXPECT_EQ(OctetsDe(k4.CalibrageK4), nouveau);
  EXPECT_EQ(k4.numeroSerie, "NOUVEAU");
  // The coefficients change only with MAJCalibrage.
  EXPECT_EQ(k4.a1[0][0], 50.0 / 4096.0);
  // Presente refreshed the block and the serial number only. Until this call conversions keep the
  // former gain, 50 / 4096 V per code.
  k4.MAJCalibrage();
  EXPECT_EQ(k4.a1[0][0], 1.0);
  EXPECT_EQ(k4.VoiesX[0].cb[1], 0.0f);

  unite->setMuette(true);
  const std::int64_t debut = Maintenant();
  EXPECT_FALSE(k4.Presente());
  // Here the link opened and the unit stayed silent, so the presence is withdrawn, unlike after
  // the failed opening above.
  EXPECT_FALSE(k4.CentralePresente);
  // The wait must be real, at least 200 ms, yet end within a second.
  EXPECT_GE(Maintenant() - debut, 200);
  EXPECT_LT(Maintenant() - debut, 1000);
  // Once set, this flag survives the loss of the unit.
  EXPECT_TRUE(k4.K4TrouveeAuMoinsUneFois);
}

TEST_F(K4DriverTest, ResetSendsIAndMarksEveryTextForResending) {
  Branche(unite);
  TTORVAK4& k4 = Cree();
  // All six marks are cleared first, so each one found set afterwards comes from Reset.
  k4.ccP_TempsEchMod = k4.ccV_VoiesAAcqMod = k4.ccA_VoieMod = false;
  k4.ccN_NbPointsMod = k4.ccE_SynchroMod = k4.ccO_PretrigMod = false;
  k4.Reset();
  EXPECT_EQ(unite->commandes().back(), "I");
  EXPECT_TRUE(k4.ccP_TempsEchMod && k4.ccV_VoiesAAcqMod && k4.ccA_VoieMod && k4.ccN_NbPointsMod &&
              k4.ccE_SynchroMod && k4.ccO_PretrigMod);
}

// ---- Calibration block -----------------------------------------------------------------------

struct CasBloc {
  const char* nom;
  std::string apresEcho;  // what the unit sends after echoing "0"
  // True when the driver must adopt the block, false when it must keep the one it had.
  bool pris;
};

void PrintTo(const CasBloc& c, std::ostream* os) { *os << c.nom; }

// Built from iterators, because the block contains zero bytes that would end a C string.
std::string Texte(const Bloc& b) { return std::string(b.begin(), b.end()); }

const Bloc kBlocScripte = FaitBloc({0.5f, 0.5f, 0.5f}, {1.0f, 2.0f, 3.0f}, 2.0f, 5.0f, "SCRIPT");

class K4BlocTest : public K4DriverTest, public ::testing::WithParamInterface<CasBloc> {};

// A unit that echoes ESC and "0", then sends what the case says.
TEST_P(K4BlocTest, OnlyAWholeWellFramedBlockIsTaken) {
  Branche(unite);
  TTORVAK4& k4 = Cree();
  // The block read from the simulated unit, which every refused answer must leave in place, byte
  // for byte.
  const Bloc avant = OctetsDe(k4.CalibrageK4);
  // The first unit must leave before the scripted one is plugged in, so that the driver's next
  // opening reaches the latter.
  unites->unplug(*unite);

  auto scriptee = std::make_shared<UniteScriptee>();
  // A command is two bytes here, ESC then the letter or digit, and the reply follows the first
  // whole command.
  scriptee->longueurCommande = 2;
  scriptee->reponse = {{1, GetParam().apresEcho}};
  Branche(scriptee);
  // True in every case: presence rests on the echo, and a badly framed block does not make the
  // unit absent.
  EXPECT_TRUE(k4.Presente());
  // Exactly one request was sent; a refused block is not asked for again.
  EXPECT_EQ(scriptee->recu, std::string("\x1b") + "0");
  if (GetParam().pris) {
    EXPECT_EQ(OctetsDe(k4.CalibrageK4), kBlocScripte);
    EXPECT_EQ(k4.numeroSerie, "SCRIPT");
  } else {
    // A refused block is dropped whole. Neither its bytes nor its serial number replace the former
    // ones, even in part.
    EXPECT_EQ(OctetsDe(k4.CalibrageK4), avant);
    EXPECT_EQ(k4.numeroSerie, "K4000017");
  }
}

// The frame is ":", 128 bytes, then "@\n\r". Noise before the colon is skipped, but afterwards
// each position counts. In OctetEnTrop the x stands where "@" is due; in OctetPerdu only 127 bytes
// come, so "@" is taken as the last of the block and "\n" is found in its place.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4BlocTest,
    ::testing::Values(CasBloc{"Complet", ":" + Texte(kBlocScripte) + "@\n\r", true},
                      CasBloc{"BruitAvantLeDebut", "xy:" + Texte(kBlocScripte) + "@\n\r", true},
                      CasBloc{"Tronque", ":" + Texte(kBlocScripte).substr(0, 50), false},
                      CasBloc{"SansFin", ":" + Texte(kBlocScripte), false},
                      CasBloc{"SansArobase", ":" + Texte(kBlocScripte) + "\n\r", false},
                      CasBloc{"SansCR", ":" + Texte(kBlocScripte) + "@\n", false},
                      CasBloc{"SansDebut", Texte(kBlocScripte) + "@\n\r", false},
                      CasBloc{"OctetEnTrop", ":" + Texte(kBlocScripte) + "x@\n\r", false},
                      CasBloc{"OctetPerdu", ":" + Texte(kBlocScripte).substr(1) + "@\n\r", false}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasSerie {
  const char* nom;
  std::vector<std::uint8_t> octets;  // the 16 serial bytes
  QString attendu;
};

void PrintTo(const CasSerie& c, std::ostream* os) { *os << c.nom; }

// Needs neither a unit nor the library, since the serial text is computed from the block alone.
class K4SerieTest : public ::testing::TestWithParam<CasSerie> {};

TEST_P(K4SerieTest, SerialTextStopsAtTheFirstZeroByte) {
  TCalibrageK4 bloc{};
  // Fewer than 16 bytes leave zeros behind them, as the structure starts cleared. A case must not
  // give more than 16, or the copy would overrun the field.
  std::memcpy(bloc.NumeroSerie, GetParam().octets.data(), GetParam().octets.size());
  EXPECT_EQ(NumeroSerieCalibrage(bloc), GetParam().attendu);
}

// SeizeSansZero has no zero byte at all, so reading must stop at the end of the field. Court
// ignores the X and Y after the zero. In Windows1252 the byte 0xE9 is é and 0x80 is €.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4SerieTest,
    ::testing::Values(CasSerie{"SeizeSansZero",
                               {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                                'N', 'O', 'P'},
                               "ABCDEFGHIJKLMNOP"},
                      CasSerie{"Court", {'K', '4', '0', '1', 0, 'X', 'Y'}, "K401"},
                      CasSerie{"Vide", {0, 'A', 'B'}, ""},
                      CasSerie{"Windows1252", {'N', 0xE9, 0x80}, QString::fromUtf8("Né€")}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Value conversions -----------------------------------------------------------------------

// Gains and offsets chosen so that every expected value is exact by hand.
class K4ConversionTest : public K4DriverTest {
 protected:
  void SetUp() override {
    K4DriverTest::SetUp();
    // Input 0 has half a volt per code, input 1 has 50 / 4096 V over the -25 V offset, and input 2
    // has a zero gain, which cannot be inverted and so tests ValUx.
    unite->setBlocCalibrage(
        FaitBloc({0.5f, 0.01220703125f, 0.0f}, {-1.0f, -25.0f, 2.0f}, 409.6f, 2048.0f, "C"));
    Branche(unite);
    Cree();
    // A fatal failure in SetUp skips the test body, so no conversion is checked against a block
    // that was never read.
    ASSERT_TRUE(k4_->CentralePresente);
  }
};

struct CasUx {
  int voie;
  int code;
  int id;
  double attendu;
};

TEST_F(K4ConversionTest, UxIsGainTimesCodePlusOffset) {
  // For example 3 × 0.5 - 1 = 0.5 and 2048 × 50 / 4096 - 25 = 0. Input 2 gives its offset whatever
  // the code. Inputs 3 and -1, and quantity 2, do not exist and give 0.
  const std::vector<CasUx> cas = {
      {0, 0, 0, -1.0},
      {0, 3, 0, 0.5},
      {0, 4095, 1, 2046.5},
      {1, 2048, 0, 0.0},
      {1, 4095, 0, 24.98779296875},
      {1, 0, 1, -25.0},
      {2, 1234, 0, 2.0},
      {3, 100, 0, 0.0},
      {-1, 100, 0, 0.0},
      {0, 100, 2, 0.0},
  };
  for (const CasUx& c : cas) {
    SCOPED_TRACE(testing::Message() << c.voie << " " << c.code << " " << c.id);
    EXPECT_EQ(k4_->Ux(c.voie, c.code, c.id), c.attendu);
    if (c.id == 0) {
      // The call without a quantity must mean quantity 0.
      EXPECT_EQ(k4_->Ux(c.voie, c.code), c.attendu);
    }
  }
}

TEST_F(K4ConversionTest, ConversionOfAReadGivesUxBitForBit) {
  // Quantity 0 and 1 of each input: code × gain + offset worked out in extended precision;
  // any other quantity, or an input the unit does not have, reads 0 V.
  for (int voie = -1; voie <= 3; ++voie) {
    for (int id = 0; id <= 2; ++id) {
      // Also guards the access to VoiesX below, which would be out of range for inputs -1 and 3.
      const bool decrite = voie >= 0 && voie < static_cast<int>(k4_->VoiesX.size()) && id <= 1;
      // Obtained once and then applied to many codes, as for a whole read; it must agree with Ux,
      // which is given the input and quantity on each call.
      const TConversionEntree conversion = k4_->ConversionEntree(voie, id);
      for (int code : {0, 1, 3, 1234, 2047, 2048, 4095}) {
        SCOPED_TRACE(testing::Message() << voie << " " << id << " " << code);
        double attendu = 0.0;
        if (decrite) {
          const TVoie& v = k4_->VoiesX[static_cast<std::size_t>(voie)];
          // Product and sum are made in long double and rounded to double once at the end.
          // Rounding the product first could change the last bit.
          attendu = static_cast<double>(static_cast<long double>(code) * static_cast<long double>(v.ca[id + 1]) +
                                        static_cast<long double>(v.cb[id + 1]));
        }
        // Comparing bits is stricter than ==, which takes -0.0 and 0.0 as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(conversion(code)), std::bit_cast<std::uint64_t>(attendu));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(k4_->Ux(voie, code, id)), std::bit_cast<std::uint64_t>(attendu));
        if (id == 0) {
          EXPECT_EQ(std::bit_cast<std::uint64_t>(k4_->ConversionEntree(voie)(code)),
                    std::bit_cast<std::uint64_t>(attendu));
        }
      }
    }
  }
}

struct CasValUx {
  int voie;
  float volts;
  int attendu;
};

TEST_F(K4ConversionTest, ValUxRoundsHalvesToEvenAndLimitsTheCode) {
  const float pas = 0.01220703125f;  // 50 / 4096 V per code on input 1
  // The code is (volts - offset) / gain, rounded and then held within 0 to 4095. On input 0, (0.5
  // + 1) / 0.5 = 3, and 2100 V gives 4202, held at 4095. With a zero gain the division is
  // impossible: a voltage above the offset gives 4095, any other gives 0.
  const std::vector<CasValUx> cas = {
      {1, 0.0f, 2048},
      {1, -25.0f + 2.5f * pas, 2},  // 2.5 codes: halves to even
      {1, -25.0f + 3.5f * pas, 4},
      {1, 30.0f, 4095},  // above the range
      {1, -30.0f, 0},    // below the range
      {0, 0.5f, 3},
      {0, 2100.0f, 4095},
      {0, -1.25f, 0},   // -0.5 code
      {2, 5.0f, 4095},  // zero gain, above the offset
      {2, -5.0f, 0},    // zero gain, below
      {2, 2.0f, 0},     // zero gain, at the offset
      {3, 1.0f, 0},     // no such input
  };
  for (const CasValUx& c : cas) {
    SCOPED_TRACE(testing::Message() << c.voie << " " << c.volts);
    EXPECT_EQ(k4_->ValUx(c.voie, c.volts), c.attendu);
    // Quantity 1 has the same coefficients as quantity 0, so the same code is expected.
    EXPECT_EQ(k4_->ValUx(c.voie, c.volts, 1), c.attendu);
  }
  // 0 V would be code 2048 on this input; 0 shows that the unknown quantity is turned away.
  EXPECT_EQ(k4_->ValUx(1, 0.0f, 2), 0);
}

// ---- Captions --------------------------------------------------------------------------------

TEST_F(K4DriverTest, CaptionsOfTheChannels) {
  TTORVAK4& k4 = Cree();
  const std::vector<QString> intitules = {"",        "EA1",     "EA2",     "EA3",     "I",
                                          "Capt. 1", "Capt. 2", "Capt. 3", "Capt. 4", ""};
  // Starts one below the first channel and ends one above the last, where the caption is empty;
  // hence the shift by one in the table.
  for (int v = -1; v <= 8; ++v) {
    const QString& attendu = intitules[static_cast<std::size_t>(v + 1)];
    EXPECT_EQ(k4.getIntituleVoie(v), attendu) << v;
    // The inputs' names are short already: the scope's shorter captions are the same.
    EXPECT_EQ(k4.getIntituleVoieSimplifie(v), attendu) << v;
    EXPECT_EQ(k4.getIntituleVoieTresSimplifie(v), attendu) << v;
  }
  // Scope channel i shows input i, numbered as it is named: "EA1" is channel 1.
  EXPECT_EQ(k4.idxCanauxAUDIOUtilises, (std::array<int, 4>{0, 1, 2, 3}));
  for (int v = 0; v < 3; ++v) {
    // Channels count from 0 but are displayed from 1, so idxAffVoies must give the number that
    // appears in the caption.
    EXPECT_EQ(k4.getIntituleVoie(k4.idxCanauxAUDIOUtilises[static_cast<std::size_t>(v)]),
              QStringLiteral("EA%1").arg(k4.idxAffVoies(v)));
  }
  EXPECT_EQ(k4.getCapVM(1), "u[2]");
  EXPECT_EQ(k4.getCapEA(0), "EA1");
  EXPECT_EQ(k4.getCapEA(2), "EA3");
  // Symbol and index are given separately here: input 2 is "u" with "3", where getCapVM joins them
  // as in "u[2]" for input 1.
  EXPECT_EQ(k4.GetCapU(2), "u");
  EXPECT_EQ(k4.GetCapUInd(2), "3");
  EXPECT_EQ(k4.Capteur(1), 0);
  EXPECT_TRUE(k4.SelectionModeDiffPossible(0));
}

// ---- Destruction -----------------------------------------------------------------------------

class K4LiberationTest : public K4DriverTest, public ::testing::WithParamInterface<bool> {};

TEST_P(K4LiberationTest, FreeClosesTheLinkAndUnloadsTheLibraryEitherWay) {
  Branche(unite);
  Cree();
  // Checked first, since a link that never opened would make the expectations after the release
  // meaningless.
  ASSERT_TRUE(k4::liaisonK4().liaisonOuverte());
  Libere(GetParam());
  // The link is reached through liaisonK4(), not through the driver, so its state can still be
  // read once the driver is gone.
  EXPECT_FALSE(k4::liaisonK4().liaisonOuverte());
  EXPECT_FALSE(k4::liaisonK4().bibliothequeLiee());
}

// Runs the test with false and true: the argument must make no difference to the link or the
// library.
INSTANTIATE_TEST_SUITE_P(LibererDLL, K4LiberationTest, ::testing::Bool());

}  // namespace
