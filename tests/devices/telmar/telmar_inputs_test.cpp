// Inputs, calibres and calibration of the Telmar driver.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "tests/devices/telmar/telmar_driver_fixture.h"
#include "tests/support/qt_printers.h"

namespace telmar_driver_testing {
namespace {

// Follows an input from its calibration to the voltage handed out. EvalueCalibre is first tested
// alone on two computed readings; then RecupereCalibration applies such measurements to the
// simulated board and fills the gains, offsets and forbidden flags that Ux, ConversionEntree and
// setCal rely on. A test that changes the board's parameters does so before that call, since a
// serial number already measured is not measured again. The remaining tests cover calibre choice,
// LEDs, trigger input, captions and processing order, mostly on a driver that has just been built,
// where only V1 is active.
struct CasCalibre {
  const char* nom;
  double facteurGain;
  bool interdit;
};

class TelmarCalibreMesure : public ::testing::TestWithParam<CasCalibre> {};

TEST_P(TelmarCalibreMesure, AcceptsUpTo30PercentFromNominal) {
  const double c = 10.0;
  const double d = 2.0 * c / 4096.0;
  // The voltage a board would report for a code when its gain is off by the factor but its offset
  // is nominal.
  const auto u = [&](int code) { return static_cast<float>(GetParam().facteurGain * d * code - c); };
  const TCalibreMesure m = EvalueCalibre(u(500), u(3500), c);
  EXPECT_EQ(m.interdit, GetParam().interdit);
  // An accepted gain is the measured slope times 3000 / 3001, though the two codes lie 3000 apart;
  // a refused one is replaced by the nominal gain. For 1.25 on ±10 V: 1.25 × 4.8828 mV × 3000 /
  // 3001 gives about 6.1015 mV per code.
  const double attendu = GetParam().interdit ? d : GetParam().facteurGain * d * 3000.0 / 3001.0;
  EXPECT_NEAR(m.gain, attendu, 1e-6 * d);
  EXPECT_NEAR(m.offset, -c, 0.01);
}

// 1.25 lies inside the 30 % band, 1.35 and 0.65 just outside on either side, and 0 stands for
// readings that do not change with the code. The names become part of the test names, where
// googletest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gains, TelmarCalibreMesure,
                         ::testing::Values(CasCalibre{"nominal", 1.0, false},
                                           CasCalibre{"plus25pc", 1.25, false},
                                           CasCalibre{"plus35pc", 1.35, true},
                                           CasCalibre{"moins35pc", 0.65, true},
                                           CasCalibre{"nul", 0.0, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(TelmarCalibreMesureOffset, OffsetFarFromNominalIsReplacedAndForbidden) {
  const double c = 15.0;
  const double d = 2.0 * c / 4096.0;
  // The gain is nominal and the offset is -15 + 6 = -9 V, so only the offset can cause the
  // refusal.
  const auto u = [&](int code) { return static_cast<float>(d * code - c + 6.0); };
  const TCalibreMesure m = EvalueCalibre(u(500), u(3500), c);
  EXPECT_TRUE(m.interdit);
  EXPECT_FLOAT_EQ(m.offset, -15.0f);
}

using TelmarEntrees = TelmarDriverTest;

TEST_F(TelmarEntrees, ConversionOfAReadGivesUxBitForBit) {
  brancheCarte();
  // Input 1 gets a gain 20 % high on ±15 V, but its expected values below come from the sensor law
  // alone, so this must not show in them.
  carte->setParametres(ParametresCarte("TM000001", 1, 2, 1.2));
  TTORVATELMAR& u = construit();
  u.RecupereCalibration();
  // Input 0 a voltage input on each calibre (and one out of the list, taken as the nearest),
  // input 1 a sensor with its own law in single precision, input 2 neither, input nbEAU none.
  u.VoiesX[1].cap.a1Capteur = 0.0123456789f;
  u.VoiesX[1].cap.b1Capteur = -3.3333333f;
  // Mirrors the clamping expected of the driver: -2 is read as index 0 and 5 as index 3.
  const auto calibre = [](int idx) { return static_cast<std::size_t>(std::min(std::max(idx, 0), 3)); };
  for (int idx : {-2, 0, 1, 2, 3, 5}) {
    u.VoiesDesCanaux[0] = 0;
    u.VoiesDesCanaux[1] = 1;
    u.VoiesDesCanaux[2] = 2;
    u.VoiesX[0].idxCalibreUt = idx;
    // Input 2 and the two numbers outside the inputs, 4 and -1, must all convert to exactly 0.
    for (int voie : {0, 1, 2, u.nbEAU, -1}) {
      const TConversionEntree conversion = u.ConversionEntree(voie);
      for (int code : {0, 1, 2047, 2048, 4095}) {
        SCOPED_TRACE(testing::Message() << idx << " " << voie << " " << code);
        double attendu = 0.0;
        if (voie == 0) {
          attendu = code * u.a1[0][calibre(idx)] + u.b1[0][calibre(idx)];
        } else if (voie == 1) {
          // Computed in float and widened only afterwards; doing the sum in double would give
          // other low bits and fail the comparison below.
          const float v = static_cast<float>(code) * u.VoiesX[1].cap.a1Capteur + u.VoiesX[1].cap.b1Capteur;
          attendu = v;
        }
        // Comparing bits leaves no tolerance and even tells -0.0 from 0.0, so the prepared
        // conversion and Ux can replace one another.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(conversion(code)), std::bit_cast<std::uint64_t>(attendu));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(u.Ux(voie, code)), std::bit_cast<std::uint64_t>(attendu));
      }
    }
  }
}

TEST_F(TelmarEntrees, CalibrationMeasuresTheBoardAndKeepsInputsThatWereOff) {
  brancheCarte();
  // ±1 V of V3 (slot 0 of the board) is off by 35 %.
  carte->setParametres(ParametresCarte("TM000001", 2, 0, 1.35));
  TTORVATELMAR& u = construit();
  u.RecupereCalibration();
  EXPECT_TRUE(u.calibrageFait);
  EXPECT_TRUE(u.VoiesX[0].active);
  // The inputs that were off before the calibration must be off again after it, LEDs included.
  for (int v = 1; v < 4; ++v) {
    EXPECT_FALSE(u.VoiesX[static_cast<std::size_t>(v)].active) << v;
    EXPECT_EQ(carte->led(v), LED_BLEU) << v;
  }
  // Slot 0 of the board is index 3 in the driver, as the two orders are reversed. The flag belongs
  // to one calibre of one input: ±10 V of V3 and ±1 V of V1 stay allowed.
  EXPECT_TRUE(u.calibrageTELMAR.Interdit[2][3]);
  EXPECT_FALSE(u.calibrageTELMAR.Interdit[2][2]);
  EXPECT_FALSE(u.calibrageTELMAR.Interdit[0][3]);
  // The refused calibre works with the nominal gain, 2 V over 4096 codes, not with the measured
  // one.
  EXPECT_NEAR(u.a1[2][3], 2.0 / 4096.0, 1e-9);
  EXPECT_NEAR(u.a1[1][0], 60.0 / 4096.0 * 3000.0 / 3001.0, 1e-6);
  EXPECT_FLOAT_EQ(u.calibrageTELMAR.Ampli_SA[1], 204.8f);
  // Calibre ±30 V: code 2048 is near 0 V, code 4095 near +30 V.
  EXPECT_NEAR(u.Ux(0, 2048), 0.0, 0.05);
  // The 3000 / 3001 factor makes this about 29.97 V rather than 30 V, which the tolerance allows
  // for.
  EXPECT_NEAR(u.Ux(0, 4095), 30.0, 0.05);
  // A forbidden calibre is never selected: ±1 V of V3 gives ±10 V.
  u.setCal(2, 3, false);
  EXPECT_EQ(u.VoiesX[2].idxCalibreUt, 2);
  EXPECT_FLOAT_EQ(u.VoiesX[2].calibreR, 10.0f);
}

TEST_F(TelmarEntrees, SameSerialNumberIsNotMeasuredAgain) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.RecupereCalibration();
  // A mark set by hand: this board is nominal, so a second measurement would clear it. Its
  // survival shows that nothing was measured.
  u.calibrageTELMAR.Interdit[1][1] = true;
  u.RecupereCalibration();
  EXPECT_TRUE(u.calibrageTELMAR.Interdit[1][1]);
}

TEST_F(TelmarEntrees, WithoutBoardTheNominalCalibrationIsInstalled) {
  TTORVATELMAR& u = construit();
  u.RecupereCalibration();
  EXPECT_FALSE(u.calibrageFait);
  EXPECT_TRUE(u.numeroSerie.isEmpty());
  // ±15 V spans 30 V over 4096 codes; the 3000 / 3001 factor is absent because nothing was
  // measured.
  EXPECT_FLOAT_EQ(u.calibrageTELMAR.Ampli_EA[3][1], 30.0f / 4096.0f);
  EXPECT_FLOAT_EQ(u.calibrageTELMAR.Offset_EA[3][1], -15.0f);
  EXPECT_DOUBLE_EQ(u.b1[0][0], -30.0);
}

TEST_F(TelmarEntrees, ForbiddenCalibreFallsBackLargerFirst) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  auto& interdit = u.calibrageTELMAR.Interdit[1];
  // Index 3 is asked; 3 and 2 are forbidden, so the search towards larger calibres stops at 1, ±15
  // V.
  interdit = {false, false, true, true};
  u.setCal(1, 3, false);
  EXPECT_EQ(u.VoiesX[1].idxCalibreUt, 1);
  // Index 1 is asked; 1 and the only larger one, 0, are forbidden, so the search turns to smaller
  // calibres, skips 2 and ends at 3.
  interdit = {true, true, true, false};
  u.setCal(1, 1, false);
  EXPECT_EQ(u.VoiesX[1].idxCalibreUt, 3);
  EXPECT_EQ(carte->codeCalibre(1), 1);  // range digit of ±1 V
}

TEST_F(TelmarEntrees, CalibreIndexStaysWithinTheShownInputsCalibres) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.setCal(0, 9, false);
  EXPECT_EQ(u.VoiesX[0].idxCalibreUt, 3);
  EXPECT_FLOAT_EQ(u.VoiesX[0].calibreR, 1.0f);
  u.setCal(0, -2, false);
  EXPECT_EQ(u.VoiesX[0].idxCalibreUt, 0);
  EXPECT_EQ(carte->codeCalibre(0), 4);  // range digit of ±30 V
  // A channel that shows its sensor keeps to the sensor entries.
  u.setVoieCanal(1, 1, false);
  u.setCal(1, 2, false);
  // Indexes 0 to 3 are the voltage calibres and the sensor entries begin at 4, so the 2 asked for
  // is raised to 4.
  EXPECT_EQ(u.VoiesX[1].idxCalibreUt, 4);
  EXPECT_EQ(u.VoiesX[1].idxCalibreCap, 4);
}

TEST_F(TelmarEntrees, LedsFollowTheInputs) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.activeVoieA(3, false);
  EXPECT_EQ(carte->led(3), LED_ROUGE);
  // Two, because V1 is active from construction.
  EXPECT_EQ(u.nbVoiesActivesX, 2);
  u.desactiveVoieA(3, false);
  EXPECT_EQ(carte->led(3), LED_BLEU);
  EXPECT_EQ(u.nbVoiesActivesX, 1);
}

struct CasCalibreAdapte {
  const char* nom;
  float vmax;
  int index;
};

// TEST_P needs the parameter interface, and the driver fixture is already a Test, so the interface
// is added beside it instead of using TestWithParam.
class TelmarCalibreAdapte : public TelmarDriverTest,
                            public ::testing::WithParamInterface<CasCalibreAdapte> {};

TEST_P(TelmarCalibreAdapte, SelectsTheSmallestCalibreThatHoldsTheValue) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.prepareCalibreAdapte(0, GetParam().vmax);
  EXPECT_EQ(u.VoiesX[0].idxCalibreUt, GetParam().index);
}

// The switch comes slightly below full scale: 0.99 V still fits ±1 V, while 0.995 V already takes
// ±10 V. 31 V exceeds every calibre and gets the largest.
INSTANTIATE_TEST_SUITE_P(Valeurs, TelmarCalibreAdapte,
                         ::testing::Values(CasCalibreAdapte{"v0_99", 0.99f, 3},
                                           CasCalibreAdapte{"v0_995", 0.995f, 2},
                                           CasCalibreAdapte{"v12", 12.0f, 1},
                                           CasCalibreAdapte{"v31", 31.0f, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(TelmarEntrees, TriggerInputFallsBackOnTheFirstActiveInput) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.activeVoieA(2, false);
  EXPECT_EQ(u.setVoieSynchro(2, false), 2);
  // The rank among the active inputs, not the input number: with inputs 0 and 2 active, input 2
  // has rank 1.
  EXPECT_EQ(u.voieSynchroVA, 1);
  EXPECT_EQ(u.setVoieSynchro(3, false), 0);
  EXPECT_EQ(u.voieSynchroVA, 0);
  u.desactiveVoieA(0, false);
  u.desactiveVoieA(2, false);
  // With no input active there is nothing to fall back on, and the answer is 0.
  EXPECT_EQ(u.setVoieSynchro(1, false), 0);
}

TEST_F(TelmarEntrees, Captions) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  EXPECT_EQ(u.getIntituleVoie(1), QStringLiteral("V[2]"));
  EXPECT_EQ(u.getIntituleVoieTresSimplifie(3), QStringLiteral("V4"));
  EXPECT_EQ(u.getCapVM(0), QStringLiteral("u[1]"));
  EXPECT_EQ(u.GetCapUInd(2), QStringLiteral("3"));
  EXPECT_FALSE(u.SelectionModeDiffPossible(0));
}

TEST_F(TelmarEntrees, ProcessingOrderPutsInputsBeforeSensors) {
  brancheCarte();
  TTORVATELMAR& u = construit();
  u.activeVoieA(1, false);
  u.activeVoieA(2, false);
  u.setVoieCanal(0, 1, false);  // V1 shows its sensor connector
  // Filled with 7, a value the result never holds, so that an entry left unwritten would show.
  std::vector<int> ordre(4, 7);
  u.PrepareIdxTraitPm({0, 1, 2, -1}, ordre);
  // Digits in order: inputs 1, 2, then the sensor of 0: "120".
  EXPECT_EQ(ordre, (std::vector<int>{2, 0, 1, -1}));
  EXPECT_EQ(u.OrdreTraitt[2], 2);
  u.PrepareIdxTraitME();
  EXPECT_EQ(u.idxTraitME, (std::vector<int>{2, 0, 1, -1}));
  std::vector<int> vide(4, 7);
  // A list that starts with -1 counts as empty: the 0 behind it is ignored and every entry is set
  // to -1, including those beyond the length of the list.
  u.PrepareIdxTraitPm({-1, 0}, vide);
  EXPECT_EQ(vide, std::vector<int>(4, -1));
}

}  // namespace
}  // namespace telmar_driver_testing
