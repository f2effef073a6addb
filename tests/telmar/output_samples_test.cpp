// The samples of a generator output: their codes and how they are sent to the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "telmar/acquisition.h"
#include "telmar/board_parameters.h"
#include "telmar/telmar_board.h"
#include "tests/support/case_printers.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

// Checks how voltages for a generator output become twelve-bit codes and how these reach the
// simulated board as text questions. The parameterised cases call the conversion alone. The
// fixture's tests run whole transfers and compare the questions recorded after set-up with the
// expected ones, in order. The codes depend on the library's shared parameter block, whose gain
// and offset are set by the test, left empty or read from the board.
struct CasCode {
  double volts;
  TCoefficients coefficients;
  int code;
};

void PrintTo(const CasCode& c, std::ostream* os) {
  testing_support::PrintFields(os, "volts", c.volts, "coefficients", c.coefficients,
                               "code", c.code);
}

class CodeSortieTest : public ::testing::TestWithParam<CasCode> {};

TEST_P(CodeSortieTest, SpreadsTenVoltsEachWayOverTwelveBits) {
  EXPECT_EQ(TAcquisition::CodeEchantillonSortie(GetParam().volts, GetParam().coefficients),
            GetParam().code);
}

// The code is (volts x first coefficient + second + 10) / 20 x 4095, rounded: 1 V with {0.5, 0.25}
// becomes 0.75 V, then 10.75 / 20 x 4095 = 2201.06. 12 V would give 4504.5 and is held at 4095.
// The limit has to come before the conversion to an integer, since 1e300 fits no int.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeSortieTest,
    ::testing::Values(CasCode{0.0, {1.0f, 0.0f}, 2048},  // 2047.5, halves to even
                      CasCode{10.0, {1.0f, 0.0f}, 4095}, CasCode{-10.0, {1.0f, 0.0f}, 0},
                      CasCode{12.0, {1.0f, 0.0f}, 4095}, CasCode{-12.0, {1.0f, 0.0f}, 0},
                      CasCode{1.0, {1.0f, 0.0f}, 2252},   // 2252.25
                      CasCode{1.0, {0.5f, 0.25f}, 2201},  // 2201.06
                      CasCode{1e300, {1.0f, 0.0f}, 4095}));

class OutputSamplesTest : public TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    board = plugBoard();
    // Identifying the board here puts its questions before the mark, so sent() returns only those
    // of the transfer.
    ASSERT_NE(TCarteTelmar::DonneIdentificationCarte(), "");
    mark = board->questions().size();
  }

  std::vector<std::string> sent() const {
    return {board->questions().begin() + static_cast<std::ptrdiff_t>(mark),
            board->questions().end()};
  }

  static std::string Repete(const std::string& texte, int fois) {
    std::string r;
    for (int i = 0; i < fois; ++i) r += texte;
    return r;
  }

  std::shared_ptr<SimulatedTelmarBoard> board;
  std::size_t mark = 0;
};

// 250 is 00FA in the count, after the output number, and splits into 100, 100 and 50 samples of
// four hex digits each. Samples 0, 100 and 249 differ from the rest, so a chunk cut one sample off
// shows up.
TEST_F(OutputSamplesTest, SendsTheCountThenChunksOfAHundredCodes) {
  InfoParametrageCarte().parametreSortieCentrale[0] = {1.0f, 0.0f};
  std::vector<double> volts(250, 0.0);
  volts[0] = 10.0;
  volts[100] = -10.0;
  volts[249] = 1.0;
  EXPECT_EQ(TAcquisition::TransfereEchantillonSortie(16, &volts), "dSOK\n\r");
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "dF100FA",
                        "dS1" + std::string("0FFF") + Repete("0800", 99),
                        "dS1" + std::string("0000") + Repete("0800", 99),
                        "dS1" + Repete("0800", 49) + "08CC",
                    }));
}

TEST_F(OutputSamplesTest, SecondOutputUsesItsOwnCoefficients) {
  InfoParametrageCarte().parametreSortieCentrale[0] = {1.0f, 0.0f};
  InfoParametrageCarte().parametreSortieCentrale[1] = {0.5f, 0.25f};
  const std::vector<double> volts{1.0, 1.0};
  EXPECT_EQ(TAcquisition::TransfereEchantillonSortie(17, &volts), "dSOK\n\r");
  EXPECT_EQ(sent(), (std::vector<std::string>{"dF20002",
                                              "dS20899"
                                              "0899"}));
}

TEST_F(OutputSamplesTest, EmptyListSendsOnlyTheCount) {
  InfoParametrageCarte().parametreSortieCentrale[0] = {1.0f, 0.0f};
  const std::vector<double> volts;
  EXPECT_EQ(TAcquisition::TransfereEchantillonSortie(16, &volts), "dFOK\n\r");
  EXPECT_EQ(sent(), std::vector<std::string>{"dF10000"});
}

TEST_F(OutputSamplesTest, OtherOutputsOrNoListSendNothing) {
  const std::vector<double> volts{1.0};
  // The neighbours 15 and 18 pin both ends of the accepted range, 16 to 17.
  for (int sortie : {0, 1, 2, 15, 18, 33, -16}) {
    EXPECT_EQ(TAcquisition::TransfereEchantillonSortie(sortie, &volts), "") << sortie;
  }
  EXPECT_EQ(TAcquisition::TransfereEchantillonSortie(16, nullptr), "");
  EXPECT_TRUE(sent().empty());
}

// The block is asked for with "0" after the count and before the first chunk, and its coefficients
// already apply to the first sample: 08CC is 2252, 1 V at gain 1.
TEST_F(OutputSamplesTest, UncalibratedOutputReadsTheBlockOncePerTransfer) {
  // The library's copy is empty; the board's block calibrates output 1.
  TInfoParametrage surCarte;
  surCarte.SetNumeroSerie("TM000001");
  surCarte.parametreSortieCentrale[0] = {1.0f, 0.0f};
  board->setParametres(surCarte.EnOctets());
  const std::vector<double> volts(3, 1.0);
  TAcquisition::TransfereEchantillonSortie(16, &volts);
  EXPECT_EQ(sent(), (std::vector<std::string>{"dF10003", "0", "dS1" + Repete("08CC", 3)}));
}

TEST_F(OutputSamplesTest, BoardWithoutOutputCalibrationIsAskedOnlyOnce) {
  // Gain 0 on the board as well: the block is read once, not once per sample.
  const std::vector<double> volts(150, 0.0);
  TAcquisition::TransfereEchantillonSortie(16, &volts);
  const auto questions = sent();
  EXPECT_EQ(std::count(questions.begin(), questions.end(), "0"), 1);
  // The count, the block, then chunks of 100 and 50 samples. The check must end the test on
  // failure, because questions[2] is read next.
  ASSERT_EQ(questions.size(), 4u);
  // Without a gain every sample sits at the middle of the range.
  EXPECT_EQ(questions[2], "dS1" + Repete("0800", 100));
}

}  // namespace
