// The K4 driver's complementary operations (eight channels, series, interleaved sensors, NV
// timing, eight-channel texts, direct value reading, calibres of the creating software 1),
// against the simulated K4 unit through the real D2XX library on the fake clock.
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"

namespace {

using k4_testing::UniteK4Test;
using k4_testing::UniteScriptee;

// Drives the K4 driver through its public methods and checks two sides at once: the fields the
// driver computes and the text commands the simulated unit receives. Most state flows from the
// active channel list: it fixes the series, the shortest period and the interleaved mode, which in
// turn shape the timing and the texts sent before an acquisition. A test therefore creates the
// driver, chooses channels, then sets durations, and only then prepares texts. Value reading and
// the end code use a scripted unit instead, so that a test decides exactly which bytes arrive.
class K4ComplTest : public UniteK4Test {
 protected:
  TTORVAK4& Cree(int logiUti = 0) { return CreeSur(unite, logiUti); }

  // Shared with the link, so a test can still change the unit or read its received commands while
  // the driver is using it.
  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// ---- Eight channels and series -----------------------------------------------------------------

TEST_F(K4ComplTest, EightChannelOperationsSizeTheArraysForEightChannels) {
  TTORVAK4& k4 = Cree();
  // Creation leaves the three voltage inputs only. The first eight-channel call grows the array: 0
  // to 2 are the inputs, 3 the current input, 4 to 7 the sensor connectors.
  ASSERT_EQ(k4.VoiesX.size(), 3u);
  k4.activeVoieACompl(5, false);
  ASSERT_EQ(k4.VoiesX.size(), 8u);
  // Active channels are packed at the front and the rest is -1. Channel 0 is there because
  // creation activates it.
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{0, 5, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(k4.nbVoiesActivesX, 2);
  EXPECT_TRUE(k4.avecCapteurs);
  EXPECT_DOUBLE_EQ(k4.tSkipAcq, 2e-4);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  // Channel 6 was not activated, so this shows that growing the array fills the new records, not
  // just the one asked for.
  EXPECT_EQ(k4.VoiesX[6].cap.ResolutionsCapteur[0], 0.005f);  // a connector's default record
  EXPECT_EQ(k4.VoiesX[3].cap.CodeCapteur, 69);                // the current input's
  EXPECT_EQ(unite->commandes().back(), "L000000000");

  // Switching the input off keeps the sensor channel in the acquisition, and the texts follow.
  k4.desactiveVoieACompl(0, false);
  EXPECT_EQ(k4.VoiesActivesX, (std::vector<int>{5, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(k4.nbVoiesActivesX, 1);
  EXPECT_TRUE(k4.avecCapteurs);
  // The text made here has the sensor's 2 (channel 5, second connector) in the second character of
  // the first slot; prepareVAAQCOMPL puts sensors in the first.
  EXPECT_EQ(k4.ccV_VoiesAAcq, "V020F0F0F0F");
  EXPECT_EQ(k4.nbSeriesActives, 1);

  // The last active channel may be removed too: the list is then empty, with no series and no
  // sensor flag.
  k4.desactiveVoieACompl(5, false);
  EXPECT_EQ(k4.nbVoiesActivesX, 0);
  EXPECT_EQ(k4.nbSeriesActives, 0);
  EXPECT_FALSE(k4.avecCapteurs);

  k4.activeVoieACompl(8, false);  // not a channel
  EXPECT_EQ(k4.nbVoiesActivesX, 0);
  EXPECT_EQ(k4.VoiesX.size(), 8u);
}

struct CasSeries {
  const char* nom;
  // Quantity 0 or 1 shows that one alone, 2 shows both, and 3 is unknown and shows none.
  std::vector<std::pair<int, int>> voiesEtGu;  // channel, quantity shown
  // Each pair is the channel's position in the active list, not its number, then the quantity.
  std::vector<std::array<int, 2>> series;
  // Running total of the series that come before each active channel. In TroisVoies channel 1
  // gives one series and channel 4 two, so the totals are 0, 1 and 3.
  std::vector<int> avant;  // idxVoiesActivesVMX of the active channels
};

class K4SeriesTest : public K4ComplTest, public ::testing::WithParamInterface<CasSeries> {};

TEST_P(K4SeriesTest, EachActiveChannelGivesTheSeriesOfItsQuantities) {
  const CasSeries& cas = GetParam();
  TTORVAK4& k4 = Cree();
  // Removes the channel active since creation so that positions start at the case's first channel.
  // The call also grows VoiesX to eight, without which at(4) below would throw.
  k4.desactiveVoieACompl(0, false);
  // Quantities are all set before any activation, because activating a channel is what recomputes
  // the series.
  for (const auto& [voie, gu] : cas.voiesEtGu) k4.VoiesX.at(static_cast<std::size_t>(voie)).gUt = gu;
  for (const auto& [voie, gu] : cas.voiesEtGu) k4.activeVoieACompl(static_cast<std::uint8_t>(voie), false);
  // Stops the test on a wrong count, so the loops below compare only series that exist.
  ASSERT_EQ(k4.nbSeriesActives, static_cast<int>(cas.series.size()));
  for (std::size_t s = 0; s < cas.series.size(); ++s) {
    EXPECT_EQ(k4.idxGrActives[s][0], cas.series[s][0]) << s;
    EXPECT_EQ(k4.idxGrActives[s][1], cas.series[s][1]) << s;
  }
  for (std::size_t i = 0; i < cas.avant.size(); ++i) EXPECT_EQ(k4.idxVoiesActivesVMX[i], cas.avant[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, K4SeriesTest,
    ::testing::Values(CasSeries{"UneMesure", {{0, 0}}, {{0, 0}}, {0}},
                      CasSeries{"CapteurADeuxGrandeurs", {{0, 0}, {4, 2}}, {{0, 0}, {1, 0}, {1, 1}}, {0, 1}},
                      CasSeries{"TroisVoies",
                                {{1, 1}, {4, 2}, {6, 1}},
                                {{0, 1}, {1, 0}, {1, 1}, {2, 1}},
                                {0, 1, 3}},
                      CasSeries{"GrandeurInconnue", {{2, 3}, {7, 0}}, {{1, 0}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(K4ComplTest, AConductimetrySensorSwitchesTheInterleavedModeOn) {
  // Connector 1 is channel 5. The eight-character serial number given here comes back in the L
  // text once interleaving is on.
  unite->setCapteur(1, 33, "A1B2C3D4");
  TTORVAK4& k4 = Cree();
  k4.activeVoieACompl(5, false);
  // The sensor has not been read yet, so its code is unknown and activating the channel cannot
  // switch the mode on.
  EXPECT_FALSE(k4.entrelacementTCM_K4);
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  ASSERT_EQ(k4.VoiesX[5].cap.CodeCapteur, 33);
  // Activating a channel that is already active evaluates the interleave again, now with code 33
  // in its record.
  k4.activeVoieACompl(5, false);
  EXPECT_TRUE(k4.entrelacementTCM_K4);
  EXPECT_EQ(unite->commandes().back(), "L1A1B2C3D4");

  // Interleaved, the period is 1 ms per channel: 0.01 s on two channels gives 6 points.
  k4.setDureesCOMPL(0.01, 1000, false);
  // The 1000 points asked would need about 10 µs each, below the 2 ms that two channels take, so
  // the count gives way: 0.01 / 0.002 is 5 intervals, hence 6 points, and the duration is kept.
  EXPECT_EQ(k4.modeAcq, 1);
  EXPECT_DOUBLE_EQ(k4.dt0X, 0.002);
  EXPECT_EQ(k4.nbPts0X, 6);
  EXPECT_DOUBLE_EQ(k4.dureeTotale0X, 0.01);
  EXPECT_DOUBLE_EQ(k4.dureeTotaleR, 0.01);

  // The sensor's channel off: no interleave.
  k4.desactiveVoieACompl(5, false);
  EXPECT_FALSE(k4.entrelacementTCM_K4);
  EXPECT_EQ(unite->commandes().back(), "L000000000");
}

TEST_F(K4ComplTest, TheQuantityChoiceEndsWithTheSeriesAndTheInterleaveText) {
  TTORVAK4& k4 = Cree();
  // Counting from here proves that the choice sends exactly one command, the L text.
  const std::size_t avant = unite->commandes().size();
  k4.activeVoieA(0, 2, false);
  EXPECT_EQ(k4.nbSeriesActives, 2);
  ASSERT_EQ(unite->commandes().size(), avant + 1);
  EXPECT_EQ(unite->commandes().back(), "L000000000");
}

// ---- Timing ------------------------------------------------------------------------------------

struct CasDureesCompl {
  const char* nom;
  // Duration in seconds and number of points as asked; the four fields after them are what the
  // driver must settle on.
  double duree;
  std::int64_t points;
  int mode;
  double dt;
  std::int64_t nbPts;
  double dureeTotale;
};

class K4DureesComplTest : public K4ComplTest,
                          public ::testing::WithParamInterface<CasDureesCompl> {};

// One input (the one active after creation): base step 10 µs.
TEST_P(K4DureesComplTest, TheSweepOfTheEightChannelHost) {
  const CasDureesCompl& cas = GetParam();
  TTORVAK4& k4 = Cree();
  // The shortest period grows with the number of channels, so the expected values hold for one
  // active channel only.
  ASSERT_EQ(k4.nbVoiesActivesX, 1);
  // Raised by hand to show that a new sweep withdraws the readiness.
  k4.CentralePretePourAcq = true;
  k4.setDureesCOMPL(cas.duree, cas.points, false);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  EXPECT_EQ(k4.modeAcq, cas.mode);
  EXPECT_NEAR(k4.dt0X, cas.dt, 1e-12 * cas.dt);
  EXPECT_EQ(k4.nbPts0X, cas.nbPts);
  EXPECT_NEAR(k4.dureeTotale0X, cas.dureeTotale, 1e-9 * cas.dureeTotale);
  // The buffer must hold two elements for each point of the solved sweep, not of the sweep asked
  // for.
  EXPECT_GE(static_cast<std::int64_t>(k4.RAMAcq.size()), 2 * cas.nbPts);
}

// The period is the duration over points minus one. UneSeconde gives 1/999 s, just over 1 ms,
// hence mode 1; Rapide gives 100 µs, hence mode 0. PlusCourte is raised to 0.1 ms and 5 points, so
// 1e-4 / 4 = 25 µs. PlusLongue is cut to 36000 s, and MemoireDeLUnite to 32768 points.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4DureesComplTest,
    ::testing::Values(CasDureesCompl{"UneSecondeMillePoints", 1.0, 1000, 1, 1.0 / 999, 1000, 1.0},
                      CasDureesCompl{"Rapide", 0.1, 1001, 0, 1e-4, 1001, 0.1},
                      CasDureesCompl{"PlusCourte", 0.00001, 3, 0, 2.5e-5, 5, 1e-4},
                      CasDureesCompl{"PlusLongue", 50000.0, 100, 1, 36000.0 / 99, 100, 36000.0},
                      CasDureesCompl{"MemoireDeLUnite", 1.0, 100000, 0, 1.0 / 32767, 32768, 1.0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(K4ComplTest, SweepsThatCannotBeSolvedChangeNothing) {
  TTORVAK4& k4 = Cree();
  const double dt = k4.dt0X;
  const std::int64_t n = k4.nbPts0X;
  // Two points, no duration, and a duration that is not a number; each is refused by both the real
  // and the prepared setting.
  for (const auto& [duree, points] : std::vector<std::pair<double, std::int64_t>>{
           {1.0, 2}, {0.0, 1000}, {std::numeric_limits<double>::quiet_NaN(), 1000}}) {
    k4.setDureesCOMPL(duree, points, false);
    k4.setDureesNV(duree, points);
  }
  k4.setDureesNV(1.0, 9);  // NV needs 10 points
  EXPECT_EQ(k4.dt0X, dt);
  EXPECT_EQ(k4.nbPts0X, n);
  // Still the value from creation, since no NV request above was accepted.
  EXPECT_EQ(k4.NVNbPts, 0);
  k4.desactiveVoieACompl(0, false);
  k4.setDureesCOMPL(1.0, 1000, false);  // no channel active
  EXPECT_EQ(k4.nbPts0X, n);
}

TEST_F(K4ComplTest, PreparedTimingValuesStayApart) {
  TTORVAK4& k4 = Cree();
  const std::int64_t n = k4.nbPts0X;
  // Set before the durations because setDureesNV derives the pretrigger from it: index 2 is 50 %,
  // so 0.5 s of the 1 s sweep.
  k4.NVIdxPretrig = 2;
  k4.setDureesNV(1.0, 1000);
  EXPECT_EQ(k4.NVModeAcq, 1);
  EXPECT_DOUBLE_EQ(k4.NVdt, 1.0 / 999);
  EXPECT_EQ(k4.NVNbPts, 1000);
  EXPECT_DOUBLE_EQ(k4.NVDureeTotale, 1.0);
  EXPECT_DOUBLE_EQ(k4.dt0X, 1.0 / 999);  // the period is taken
  EXPECT_EQ(k4.nbPts0X, n);               // the sweep is not
  EXPECT_FLOAT_EQ(k4.NVTauxPretrig, 50.0f);
  EXPECT_FLOAT_EQ(k4.NVTPretrig, 0.5f);

  k4.setModeDeclenchementNV(2);
  EXPECT_EQ(k4.NVModeDecl, 2);
  // Index 1 is 25 %, and the time is worked out again from the prepared duration of 1 s, not from
  // the real sweep.
  k4.setPretrigNV(1);
  EXPECT_FLOAT_EQ(k4.NVTPretrig, 0.25f);

  k4.setDurees(0.2, 201, false);
  // Copies the real settings over the prepared ones, which drops the 1 s sweep, trigger mode 2 and
  // pretrigger index 1 chosen above.
  k4.MAJ_NV();
  EXPECT_EQ(k4.NVModeAcq, k4.modeAcq);
  EXPECT_DOUBLE_EQ(k4.NVDureeTotale, k4.dureeTotale0X);
  EXPECT_EQ(k4.NVNbPts, k4.nbPts0X);
  EXPECT_DOUBLE_EQ(k4.NVdt, k4.dt0X);
  EXPECT_EQ(k4.NVModeDecl, k4.modeDecl);
  EXPECT_EQ(k4.NVIdxPretrig, k4.idxPretrig);
  k4.NVNbPts = 500;
  // Without arguments the prepared fields are themselves the request. The step is 0.2 / 499, about
  // 0.4 ms, too short for mode 1.
  k4.setDureesNV();  // 0.2 s, 500 points
  EXPECT_EQ(k4.NVNbPts, 500);
  EXPECT_DOUBLE_EQ(k4.NVdt, 0.2 / 499);
  EXPECT_EQ(k4.NVModeAcq, 0);
}

// ---- Eight-channel texts -------------------------------------------------------------------------

TEST_F(K4ComplTest, TheEightChannelVTextPutsSensorsInTheFirstCharacterOfASlot) {
  TTORVAK4& k4 = Cree();
  for (std::uint8_t v : {2, 5, 7}) k4.activeVoieACompl(v, false);
  // Cleared so that the mark checked below can only come from this preparation.
  k4.ccV_VoiesAAcqMod = false;
  k4.prepareVAAQCOMPL();
  // With channels 0, 2, 5 and 7 active, the first slot pairs sensor 5 (2) with input 0 (0), and
  // the second pairs sensor 7 (8) with input 2 (4). The other slots stay 0F.
  EXPECT_EQ(k4.ccV_VoiesAAcq, "V20840F0F0F");
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);  // changed: it is sent again
}

TEST_F(K4ComplTest, TheEightChannelTextsOfAThresholdSweep) {
  TTORVAK4& k4 = Cree();
  k4.setDureesCOMPL(0.1, 1001, false);
  ASSERT_EQ(k4.modeAcq, 0);
  // Trigger mode and pretrigger rate are written straight to the fields, so nothing is sent before
  // the preparation reads them.
  k4.modeDecl = 1;
  k4.tauxPretrig = 25.0f;
  k4.prepareTousPRXCOMPL(false);
  EXPECT_EQ(k4.ccP_TempsEch, "PF830");
  EXPECT_EQ(k4.carDecl, QChar(QLatin1Char('F')));
  EXPECT_EQ(k4.ccN_NbPoints, "N" + QString::number(k4.nbPtsR, 16).toUpper().rightJustified(4, '0'));
  EXPECT_EQ(k4.ccE_Synchro, "E2028000");
  EXPECT_EQ(k4.nbPtsPretrig, 250);  // Trunc(0.25 × 1001)
  // 250 in four hexadecimal digits is 00FA.
  EXPECT_EQ(k4.ccO_Pretrig, "O00FA");
  EXPECT_TRUE(k4.ccE_SynchroMod && k4.ccO_PretrigMod && k4.ccP_TempsEchMod);

  // Sent and acknowledged, then the eight-channel preparation ends with the interleave text.
  const std::size_t avant = unite->commandes().size();
  EXPECT_TRUE(k4.prepareInterfacePourAcqCOMPL());
  EXPECT_TRUE(k4.CentralePretePourAcq);
  // Keeps only the commands sent by this preparation. The order checked is from the end: trigger,
  // pretrigger, then the L text last.
  const std::vector<std::string> envoyes(unite->commandes().begin() + static_cast<std::ptrdiff_t>(avant),
                                         unite->commandes().end());
  ASSERT_GE(envoyes.size(), 3u);
  EXPECT_EQ(envoyes[envoyes.size() - 3], "E2028000");
  EXPECT_EQ(envoyes[envoyes.size() - 2], "O00FA");
  EXPECT_EQ(envoyes.back(), "L000000000");
}

TEST_F(K4ComplTest, FastSweepWithSensorsStartsWithQ) {
  TTORVAK4& k4 = Cree();
  k4.activeVoieACompl(4, false);
  // Mode and period are set directly, without the sweep solver, so the P text depends on these two
  // values and on the two active channels.
  k4.modeAcq = 0;
  k4.dt0X = 0.002;  // 1 ms per channel
  k4.prepareTousPRXCOMPL(false);
  EXPECT_EQ(k4.ccP_TempsEch, "P002D");  // (1000 - 100) / 20 = 45
  EXPECT_EQ(k4.carDecl, QChar(QLatin1Char('Q')));
  EXPECT_EQ(k4.ccO_Pretrig, "O0000");
}

TEST_F(K4ComplTest, AnAbsentUnitIsNotPreparedForTheEightChannelHost) {
  TTORVAK4& k4 = Cree();
  unite->setMuette(true);
  // Raised by hand so that the failed preparation is seen to clear it.
  k4.CentralePretePourAcq = true;
  const std::int64_t debut = Maintenant();
  EXPECT_FALSE(k4.prepareInterfacePourAcqCOMPL());
  EXPECT_FALSE(k4.CentralePretePourAcq);
  EXPECT_LE(Maintenant() - debut, 300);
}

// ---- Direct value reading ------------------------------------------------------------------------

class K4LectureValeurTest : public UniteK4Test {
 protected:
  TTORVAK4& Cree() {
    scriptee->echoManquant = -2;
    return CreeSur(scriptee);
  }
  // A scripted unit sends just the bytes queued by the test, which allows half values and
  // incomplete endings.
  std::shared_ptr<UniteScriptee> scriptee = std::make_shared<UniteScriptee>();
};

TEST_F(K4LectureValeurTest, AValueIsLowByteThenHighByte) {
  TTORVAK4& k4 = Cree();
  k4.CentralePresente = true;
  scriptee->envoie(std::string("\x34\x0f\xff\x07", 4));
  // 0x34 arrives first and 0x0F second, giving 0x0F34. Exactly two bytes are consumed, so the next
  // call gets the second value.
  EXPECT_EQ(k4.litValeur(), 0x0F34);
  int v = 0;
  EXPECT_TRUE(k4.litValeurTimeOut(10, v));
  EXPECT_EQ(v, 0x07FF);
  EXPECT_TRUE(k4.CentralePresente);
}

TEST_F(K4LectureValeurTest, WithoutTheLimitSetTheFirstByteIsAwaitedFor2000Polls) {
  TTORVAK4& k4 = Cree();
  k4.CentralePresente = true;
  ASSERT_EQ(k4.tcLimite, 0u);
  const std::int64_t debut = Maintenant();
  EXPECT_EQ(k4.litValeur(), -1);
  EXPECT_EQ(Maintenant() - debut, 2000);  // one millisecond per empty poll
  // Silence before a first byte only means that there is no value yet; it does not mark the unit
  // absent.
  EXPECT_TRUE(k4.CentralePresente);
  // Starts at 5 to show that a failed read resets the output to 0.
  int v = 5;
  EXPECT_FALSE(k4.litValeurTimeOut(50, v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(k4.CentralePresente);
}

TEST_F(K4LectureValeurTest, AMissingSecondByteIsBoundedAndMarksTheUnitAbsent) {
  TTORVAK4& k4 = Cree();
  // The first pass goes through litValeur, the second through litValeurTimeOut; both must treat
  // half a value alike.
  for (int essai = 0; essai < 2; ++essai) {
    // Raised again on each pass, since the first one ends with the unit marked absent.
    k4.CentralePresente = true;
    scriptee->envoie("\x34");
    const std::int64_t debut = Maintenant();
    int v = 0;
    const bool lue = essai == 0 ? k4.litValeur() >= 0 : k4.litValeurTimeOut(10, v);
    EXPECT_FALSE(lue);
    EXPECT_FALSE(k4.CentralePresente);
    EXPECT_LE(Maintenant() - debut, static_cast<std::int64_t>(k4::kAttenteCaractereMaxMs) + 10);
  }
}

TEST_F(K4LectureValeurTest, ARoundOfValues) {
  TTORVAK4& k4 = Cree();
  // The explicit length is needed: the high bytes are zero, and a plain literal would end after
  // the first byte.
  scriptee->envoie(std::string("\x01\x00\x02\x00\x03\x00", 6));
  TTORVAK4::TtvTamponK4 tampon;
  EXPECT_EQ(k4.LireTamponTourK4TimeOut(3, 0.0f, tampon), 3);
  EXPECT_EQ(tampon, (std::vector<int>{1, 2, 3}));
  scriptee->envoie(std::string("\x01\x00", 2));
  // One value out of two gives -1, not a partial count.
  EXPECT_EQ(k4.LireTamponTourK4TimeOut(2, 0.0f, tampon), -1);
}

struct CasFin {
  const char* nom;
  std::string octets;
  int code;
  bool presente;
};

class K4FinAcquisitionTest : public K4LectureValeurTest,
                             public ::testing::WithParamInterface<CasFin> {};

TEST_P(K4FinAcquisitionTest, TheEndCodeAndItsBoundedWaits) {
  TTORVAK4& k4 = Cree();
  k4.CentralePresente = true;
  // Neither 0 nor 1, so the code checked below must have been written by FinAcquisition.
  k4.codeFinAcq = -1;
  scriptee->envoie(GetParam().octets);
  const std::int64_t debut = Maintenant();
  k4.FinAcquisition();
  EXPECT_EQ(k4.codeFinAcq, GetParam().code);
  EXPECT_EQ(k4.CentralePresente, GetParam().presente);
  // At most three characters are awaited, each for no longer than the character limit.
  EXPECT_LE(Maintenant() - debut, 3 * static_cast<std::int64_t>(k4::kAttenteCaractereMaxMs));
}

// Only a whole "@\n\r" gives 0. Another first character gives 1 but leaves the unit present, while
// an ending cut short gives 1 and marks it absent, even when it began with "@".
INSTANTIATE_TEST_SUITE_P(Cas, K4FinAcquisitionTest,
                         ::testing::Values(CasFin{"Arobase", "@\n\r", 0, true},
                                           CasFin{"AutreCaractere", "#\n\r", 1, true},
                                           CasFin{"SansRetourChariot", "@\n", 1, false},
                                           CasFin{"Rien", "", 1, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Calibres of the creating software 1 ---------------------------------------------------------

TEST_F(K4ComplTest, CalibresOfTheCreatingSoftware1) {
  // Connector 0 is channel 4. The sensor must be read by litCapteurs before its calibres can be
  // chosen.
  unite->setCapteur(0, 42);
  TTORVAK4& k4 = Cree(1);
  k4.activeVoieACompl(4, false);
  std::array<int, 4> codes{};
  k4.litCapteurs(codes);
  ASSERT_EQ(k4.VoiesX[4].cap.CodeCapteur, 42);
  EXPECT_FLOAT_EQ(k4.VoiesX[4].cap.ValMaxUt, k4.VoiesX[4].cap.calCAPMax[0]);

  k4.setCal(0, 2, false);
  EXPECT_EQ(k4.VoiesX[0].idxCalibreEA, 2);
  // An input's index is held between 0 and 3: 7 becomes 3, and -1 below becomes 0.
  k4.setCal(1, 7, false);
  EXPECT_EQ(k4.VoiesX[1].idxCalibreEA, 3);
  k4.setCal(2, -1, false);
  EXPECT_EQ(k4.VoiesX[2].idxCalibreEA, 0);

  k4.setCal(3, 1, false);  // 0.02 A
  const TCapteur& courant = k4.VoiesX[3].cap;
  EXPECT_EQ(k4.VoiesX[3].idxCalibreEA, 1);
  // The span of 0.04 A divided by 4000.
  EXPECT_FLOAT_EQ(courant.ResolutionsCapteur[0], 1e-5f);
  EXPECT_FLOAT_EQ(courant.ValMinUt, -0.02f);
  EXPECT_FLOAT_EQ(courant.ValMaxUt, 0.02f);

  k4.setCal(4, 2, false);  // -10 .. 30 °C
  EXPECT_EQ(k4.VoiesX[4].idxCalibreEA, 2);
  EXPECT_FLOAT_EQ(k4.VoiesX[4].cap.ValMinUt, -10.0f);
  EXPECT_FLOAT_EQ(k4.VoiesX[4].cap.ValMaxUt, 30.0f);
  // Without a sensor the index falls back to 0 instead of keeping the valid-looking 2.
  k4.setCal(5, 2, false);  // no sensor on the connector
  EXPECT_EQ(k4.VoiesX[5].idxCalibreEA, 0);

  // The threshold stays within the range chosen (±1 V).
  k4.setCal(0, 3, false);
  k4.voieSynchro = 0;
  k4.setSeuilDecl(5.0f);
  // 5 V is beyond the range, so the level is held at 95 % of 1 V.
  EXPECT_FLOAT_EQ(k4.VSeuilDeclNom, 0.95f);
}

}  // namespace
