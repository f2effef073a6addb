// The simulated Telmar board: the exact bytes of its replies to the board commands, and what it
// keeps of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "telmar/simulator/simulated_board.h"
#include "telmar/telmar_board.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

// Checks what the simulated board answers to its commands, byte for byte, and what it remembers
// afterwards. The fixture plugs a board, gives it known channel values, sensor list, sensor reply
// and version, then opens the link and passes it to TCarteTelmar; ask() relies on all of that.
// ask() adds the line feed that ends a question and returns what arrives, an empty string standing
// for silence. The tests then compare the reply, the board's own accessors, or both. The voltage
// tests select a calibre by question first, then convert volts directly on the board.
class SimulatedBoardCommandsTest : public TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    board = plugBoard();
    // The table of exchanges depends on these values: A03 gives channel 3's 0FFF and a21 gives
    // channel 6's 0042.
    board->setValeurVoie(3, 0x0FFF);
    board->setValeurVoie(6, 0x0042);
    board->setListeCapteurs(0x01020304);
    board->setReponseCapteur("AB");
    board->setVersion("V3");
    ASSERT_EQ(OuvreCentraleUSB(), 0);
    TCarteTelmar::RepriseCommunication(0);  // the board takes the link's handle
  }

  // Everything the board sends back within 50 ms.
  std::string ask(const std::string& question) {
    // The size limit is far above the longest reply here, 217 bytes, so unexpected extra bytes
    // would be returned and fail the comparison.
    return TCarteTelmar::ExecuteQuestionReponse(question + "\n", 4'096, 50);
  }

  std::shared_ptr<SimulatedTelmarBoard> board;
};

struct Echange {
  const char* nom;
  std::string question;
  std::string reponse;
};

void PrintTo(const Echange& c, std::ostream* os) { *os << c.nom; }

// WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test.
class SimulatedCommandReplyTest : public SimulatedBoardCommandsTest,
                                  public ::testing::WithParamInterface<Echange> {};

TEST_P(SimulatedCommandReplyTest, AnswersWithTheExactBytes) {
  EXPECT_EQ(ask(GetParam().question), GetParam().reponse);
}

using telmar_testing::kFin;

// Counts come back widened to eight digits: N03E8 gives 000003E8, and in V each two-digit 0F
// becomes 000F. The endings differ too: D and M stop at the colon, while the $, d and a commands
// end with a line feed and carriage return instead of kFin. A broken parameter gets silence, NONE
// or NO depending on the command; dS10FFF000 is refused since the digits after the output number
// no longer divide into groups of four.
const Echange kEchanges[] = {
    {"ChannelList", "V00020F0F0F0F", "V:00000002000F000F000F000F" + kFin},
    {"ChannelListShort", "V0002", ""},
    {"Points", "N03E8", "N:000003E8" + kFin},
    {"Pretrigger", "O0001", "O:00000001" + kFin},
    {"PointsNotHexadecimal", "N03G8", ""},
    {"Trigger", "E2017FF1", "E2017FF1:2017FF1" + kFin},
    {"TriggerWithoutParameter", "E", ""},
    {"Period", "P00000.0010000", "P:00000.0010000             " + kFin},
    {"Start", "D", "D:"},
    {"PermanentStart", "M", "M:"},
    {"Sensors", "J", "J:01020304" + kFin},
    {"Version", "W", "W:V3" + kFin},
    {"Calibre", "C14", "C:14OK" + kFin},
    {"CalibreWithoutCode", "C", "C:NONE" + kFin},
    {"CalibreUnknownCode", "C15", "C:NONE" + kFin},
    {"Led", "$l03", "$lOK\n\r"},
    {"LedBadColour", "$l04", "$lNO\n\r"},
    {"ResetOutputs", "dR3", "dROK\n\r"},
    {"ResetNoOutput", "dR0", "dRNO\n\r"},
    {"StartNoOutput", "dG0", "dGOK\n\r"},
    {"OutputPeriod", "dT10F", "dTOK\n\r"},
    {"OutputPeriodBeyondOneSecond", "dT110", "dTNO\n\r"},
    {"OutputSamples", "dF203E8", "dFOK\n\r"},
    {"OutputData", "dS10FFF0000", "dSOK\n\r"},
    {"OutputDataBrokenCode", "dS10FFF000", "dSNO\n\r"},
    {"SensorCommand", "50000001A0102", "5:AB" + kFin},
    {"DirectRead", "A03", "A:0FFF" + kFin},
    {"DirectReadWithMode", "A23", "A:0FFF" + kFin},
    {"DirectReadNoChannel", "A8", ""},
    {"I2CRead", "a21", "a0042\n\r"},
    {"I2CReadNoSensor", "a41", ""},
};

INSTANTIATE_TEST_SUITE_P(Questions, SimulatedCommandReplyTest, ::testing::ValuesIn(kEchanges),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(SimulatedBoardCommandsTest, ParameterBlockIsSentRawAndStoredFromHexadecimal) {
  std::string bloc(208, '\0');
  // Bytes from FF down to 30, all different, so that a dropped or shifted one would show.
  for (int i = 0; i < 208; ++i) bloc[i] = static_cast<char>(255 - i);
  board->setParametres(bloc);
  EXPECT_EQ(ask("0"), "0:" + bloc + kFin);

  std::string nouveau(208, 'a');
  nouveau[207] = '\xFE';
  // 00D0 is the block length, 208; each byte then follows as two digits, here 207 times 61 and a
  // last FE.
  std::string question = "Y00D0";
  for (int i = 0; i < 207; ++i) question += "61";
  question += "FE";
  EXPECT_EQ(ask(question), "Y00D0:" + nouveau + kFin);
  EXPECT_EQ(board->parametres(), nouveau);
  EXPECT_EQ(board->blockWrites(), 1);

  board->corruptBlockWrites(1);
  const std::string echo = ask(question);
  // 6 characters of Y00D0:, 208 bytes of block and 3 of terminator. The corrupted byte is the
  // block's first, so it sits at index 6, where 61 has become 9E.
  ASSERT_EQ(echo.size(), 217u);
  EXPECT_EQ(echo[6], static_cast<char>(~'a'));
  EXPECT_EQ(board->parametres()[0], static_cast<char>(~'a'));

  // A block of the wrong length is not stored.
  EXPECT_EQ(ask("Y00D0" + std::string(414, '0')), "");
  // The corrupted write counts; the block of 207 bytes does not.
  EXPECT_EQ(board->blockWrites(), 2);
}

TEST_F(SimulatedBoardCommandsTest, DefaultBlockCarriesTheSerialNumber) {
  EXPECT_EQ(board->parametres().size(), 208u);
  EXPECT_EQ(board->parametres().substr(0, 16), "TM000001" + std::string(8, '\0'));
  EXPECT_EQ(board->parametres().substr(16, 10), "2026-01-15");
}

TEST_F(SimulatedBoardCommandsTest, KeepsCalibresLedsAndStarts) {
  ask("C24");
  ask("C2");  // no code: unchanged
  ask("$l32");
  ask("D");
  ask("M");
  EXPECT_EQ(board->codeCalibre(2), 4);
  EXPECT_EQ(board->led(3), 2);
  EXPECT_EQ(board->acquisitionsDemarrees(), 2);
}

TEST_F(SimulatedBoardCommandsTest, KeepsTheSamplingPeriodOfTheLastP) {
  EXPECT_EQ(board->periodeEchantillonnage(), 0.0);
  ask("P00000,0001000");  // the library writes the locale's separator
  EXPECT_DOUBLE_EQ(board->periodeEchantillonnage(), 1e-4);
  ask("P00002.5000000");
  EXPECT_DOUBLE_EQ(board->periodeEchantillonnage(), 2.5);
  ask("Pabc");  // not a period: the last one stays
  EXPECT_DOUBLE_EQ(board->periodeEchantillonnage(), 2.5);
}

struct CasCodeTension {
  const char* nom;
  const char* calibre;  // the "C" question, empty for none
  int voie;
  double volts;
  double pleineEchelle;  // the calibre's half range, 0 for the middle code
};

void PrintTo(const CasCodeTension& c, std::ostream* os) { *os << c.nom; }

class SimulatedBoardVoltageTest : public SimulatedBoardCommandsTest,
                                  public ::testing::WithParamInterface<CasCodeTension> {};

// Nominal coefficients: volts = 2 × range / 4096 × code − range.
TEST_P(SimulatedBoardVoltageTest, GivesTheCodeOfTheSelectedCalibre) {
  const CasCodeTension& c = GetParam();
  board->setCalibrationNominale();
  if (c.calibre[0] != '\0') ask(c.calibre);
  // For -3 V on the 10 V calibre: (-3 + 10) × 4096 / 20 = 1433.6, rounded to 1434. With 5 V on the
  // 1 V calibre the formula gives 12288, held at 4095. The zero half range must be caught first,
  // as it would divide by zero.
  const double attendu =
      c.pleineEchelle == 0.0
          ? 2048.0
          : std::clamp(std::round((c.volts + c.pleineEchelle) * 4096.0 / (2.0 * c.pleineEchelle)),
                       0.0, 4095.0);
  EXPECT_EQ(board->codeTension(c.voie, c.volts), static_cast<std::uint16_t>(attendu));
}

INSTANTIATE_TEST_SUITE_P(
    Calibres, SimulatedBoardVoltageTest,
    ::testing::Values(CasCodeTension{"OneVolt", "C01", 0, 0.25, 1.0},
                      CasCodeTension{"TenVolts", "C12", 1, -3.0, 10.0},
                      CasCodeTension{"FifteenVolts", "C23", 2, 7.5, 15.0},
                      CasCodeTension{"ThirtyVolts", "C34", 3, 12.0, 30.0},
                      CasCodeTension{"NeverSelectedIsThirtyVolts", "", 0, 4.0, 30.0},
                      CasCodeTension{"AboveTheRangeIsTheLastCode", "C01", 0, 5.0, 1.0},
                      CasCodeTension{"BelowTheRangeIsTheFirstCode", "C01", 0, -5.0, 1.0},
                      CasCodeTension{"NotAnInputIsTheMiddle", "", 5, 1.0, 0.0}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
