// Acquisitions against the simulated board: the checks and commands of the preparation, the
// speed class and trigger type, the period grid, the start and the reading of the samples that
// the board streams.
#include "telmar/acquisition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "telmar/board_parameters.h"
#include "telmar/smart_sensors.h"
#include "telmar/telmar_board.h"
#include "telmar/wire_format.h"
#include "tests/support/case_printers.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::ModeleCarte;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

using telmar_testing::X;
// One position per channel slot, with X where nothing is acquired. The number of filled positions
// matters to the tests below: it divides the period in the speed class and multiplies the points
// in a frame.
const TOrdreVoie kDeuxEntrees{0, X, 2, X, X, X, X, X, X};
const TOrdreVoie kUneEntree{X, 1, X, X, X, X, X, X, X};
const TOrdreVoie kEntreeEtCapteur{0, X, X, X, 4, X, X, X, X};
const TOrdreVoie kAucune{X, X, X, X, X, X, X, X, X};

// --- Trigger type ----------------------------------------------------------------------------

struct CasSynchro {
  int source;
  int sens;
  int type;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// struct it prints.
void PrintTo(const CasSynchro& c, std::ostream* os) {
  testing_support::PrintFields(os, "source", c.source, "sens", c.sens, "type", c.type);
}

class CodeSynchroTest : public ::testing::TestWithParam<CasSynchro> {};

TEST_P(CodeSynchroTest, GivesTheBoardsTriggerType) {
  EXPECT_EQ(TAcquisition::DonneCodeSynchro(GetParam().source, GetParam().sens), GetParam().type);
}

// For an input or a sensor the type follows the direction: 2 for _MONTANT, 3 for _DESCENDANT, 4
// for _SEUIL. The external source gives 1 even with _DESCENDANT. An unknown direction (7) or a
// source outside the list (10, -3) falls back to 0 rather than to an error.
INSTANTIATE_TEST_SUITE_P(Sources, CodeSynchroTest,
                         ::testing::Values(CasSynchro{_SOURCE_AUCUNE, _MONTANT, 0},
                                           CasSynchro{_SOURCE_EXTERNE, _DESCENDANT, 1},
                                           CasSynchro{_SOURCE_EA1, _SEUIL, 4},
                                           CasSynchro{_SOURCE_EA4, _MONTANT, 2},
                                           CasSynchro{_SOURCE_CAPTEUR1, _DESCENDANT, 3},
                                           CasSynchro{_SOURCE_CAPTEUR4, _SEUIL, 4},
                                           CasSynchro{_SOURCE_EA2, 7, 0},
                                           CasSynchro{10, _MONTANT, 0}, CasSynchro{-3, _SEUIL, 0}));

// --- Speed class ----------------------------------------------------------------------------

struct CasType {
  // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
  // digits or underscores.
  const char* nom;
  TOrdreVoie liste;
  double te;
  bool permanent;
  TTypeAcquisition type;
};

void PrintTo(const CasType& c, std::ostream* os) { *os << c.nom; }

class TypeAcquisitionTest : public ::testing::TestWithParam<CasType> {};

TEST_P(TypeAcquisitionTest, DependsOnTheTimePerChannelAndTheSensors) {
  EXPECT_EQ(
      TAcquisition::DetermineTypeAcquisition(GetParam().liste, GetParam().te, GetParam().permanent),
      GetParam().type);
}

// The class depends on the period divided by the active channels. Two inputs at 15 µs leave 7.5 µs
// each and are TA_HightFast; at 20 µs they have 10 µs each and are already TA_Fast, so that limit
// belongs to the slower class. Two inputs at 1.99 ms have 0.995 ms each and stay TA_Fast, while
// one input at 1 ms is TA_Slow. A sensor in the list turns the 7.5 µs case into TA_Medium.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeAcquisitionTest,
    ::testing::Values(
        CasType{"TwoInputsShareTheFastPeriod", kDeuxEntrees, 1.5e-5, false, TA_HightFast},
        CasType{"OneInputAtTheSamePeriod", kUneEntree, 1.5e-5, false, TA_Fast},
        CasType{"OneInputAtTenMicrosecondsIsFast", kUneEntree, 1e-5, false, TA_Fast},
        CasType{"TwoInputsAtTwentyMicrosecondsAreFast", kDeuxEntrees, 2e-5, false, TA_Fast},
        CasType{"WithASensorTheSamePeriodIsMedium", kEntreeEtCapteur, 1.5e-5, false, TA_Medium},
        CasType{"SensorAtAMillisecondIsSlow", kEntreeEtCapteur, 0.001, false, TA_Slow},
        CasType{"InputAtAMillisecondIsSlow", kUneEntree, 0.001, false, TA_Slow},
        CasType{"TwoInputsJustBelowTwoMilliseconds", kDeuxEntrees, 0.00199, false, TA_Fast},
        CasType{"PermanentWinsOverAll", kEntreeEtCapteur, 1e-7, true, TA_Continue}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ChannelCounts, CountActiveAndSensorChannels) {
  // Five entries count as active: 3, 5, 7, 0 and 4; X and the negative -8 do not. Of these, 5, 7
  // and 4 are sensors. The value decides, not the position: 5 and 7 stand in the first four places
  // and still count, while 0 stands in the sixth and does not.
  const TOrdreVoie liste{3, X, 5, 7, -8, 0, X, 4, X};
  EXPECT_EQ(TAcquisition::DonneNombreNbVoieActive(liste), 5);
  EXPECT_EQ(TAcquisition::DonneNombreVoieCapteur(liste), 3);
  EXPECT_EQ(TAcquisition::DonneNombreNbVoieActive(kAucune), 0);
}

TEST(Limits, PointAndPeriodIntervals) {
  int minimum = 0, maximum = 0;
  TAcquisition::DonneIntervalleNbPoint(kUneEntree, minimum, maximum);
  EXPECT_EQ(minimum, 10);
  EXPECT_EQ(maximum, 4000);
  double teMin = 0.0, teMax = 0.0;
  TAcquisition::DonneIntervalleTe(kUneEntree, teMin, teMax);
  EXPECT_DOUBLE_EQ(teMin, 1e-7);
  EXPECT_DOUBLE_EQ(teMax, 86400.0);
}

// --- Board fixture ---------------------------------------------------------------------------

class AcquisitionTest : public TelmarLinkTest {
 protected:
  // A board whose inputs are calibrated (1 V slot of input 1: 1 mV per code from -2 V) and whose
  // link the first command has opened.
  std::shared_ptr<SimulatedTelmarBoard> connectedBoard(ModeleCarte modele = ModeleCarte::Telmar,
                                                       bool calibree = true) {
    // The parameter block must be on the board before a preparation, which reads it with the
    // question "0". Without calibration the board keeps the block it was plugged with.
    auto board = plugBoard(modele);
    if (calibree) {
      TInfoParametrage bloc;
      bloc.SetNumeroSerie("TM000001");
      // The same line goes into each slot of each input, so a test's expected code does not depend
      // on which slot the preparation uses: 2 V gives (2 + 2) / 0.001 = 4000.
      for (auto& entree : bloc.parametreEntreeCentrale) {
        for (auto& slot : entree) slot = {0.001f, -2.0f};
      }
      board->setParametres(bloc.EnOctets());
    }
    // Opening the link here keeps the identification's own traffic ahead of the mark that a test
    // takes afterwards. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    EXPECT_NE(TCarteTelmar::DonneIdentificationCarte(), "");
    return board;
  }

  // The questions received since the mark.
  static std::vector<std::string> questionsSince(const SimulatedTelmarBoard& board,
                                                 std::size_t mark) {
    // mark is the number of questions at an earlier moment, so it can't exceed the present size.
    // The result is a copy, which later commands don't change.
    return {board.questions().begin() + static_cast<std::ptrdiff_t>(mark), board.questions().end()};
  }

  // Built with the same FormatePeriode and decimal separator as the product, so these comparisons
  // check which period is sent, not how it is written.
  static std::string periode(double te) {
    return "P" + FormatePeriode(te, SeparateurDecimalLocal());
  }
};

// --- Preparation -----------------------------------------------------------------------------

TEST_F(AcquisitionTest, PreparationSendsEveryCommandInOrder) {
  auto board = connectedBoard();
  const std::size_t mark = board->questions().size();
  double te = 2e-5;
  int points = 1000;
  // Starts with old text to show that a successful preparation clears it.
  std::string message = "ancien";
  EXPECT_EQ(TAcquisition::PrepareAcquisition(kUneEntree, te, points, 4, 1, 2.0, 50, false, message),
            0);
  EXPECT_EQ(message, "");
  // 2 V at 1 mV per code from -2 V: code 4000 (FA0) on channel 1.
  EXPECT_EQ(questionsSince(*board, mark),
            (std::vector<std::string>{"0", "V010F0F0F0F0F", "N03E8", periode(2e-5), "E401FA01",
                                      "O01F5"}));
  EXPECT_EQ(TAcquisition::TypeAcquisitionPrepare(), TA_Fast);
  // Shows that the block read from the board reached the shared parameters, from which the trigger
  // level is converted.
  EXPECT_FLOAT_EQ(InfoParametrageCarte().parametreEntreeCentrale[1][0].gain, 0.001f);
}

TEST_F(AcquisitionTest, DefaultsWhenBothPeriodAndPointsAreMinusOne) {
  auto board = connectedBoard();
  // The defaults, 1 ms and 1000 points, are the same with or without a sensor. They are written
  // back through the references, so the caller learns what was really sent.
  for (const TOrdreVoie& liste : {kUneEntree, kEntreeEtCapteur}) {
    const std::size_t mark = board->questions().size();
    double te = -1.0;
    int points = -1;
    std::string message;
    EXPECT_EQ(TAcquisition::PrepareAcquisition(liste, te, points, 0, 0, 0.0, 0, false, message), 0);
    EXPECT_DOUBLE_EQ(te, 0.001);
    EXPECT_EQ(points, 1000);
    const auto questions = questionsSince(*board, mark);
    // An assertion, because the indexed reads below need these entries; a shorter list would be
    // read past its end.
    ASSERT_EQ(questions.size(), 6u);
    EXPECT_EQ(questions[2], "N03E8");
    EXPECT_EQ(questions[3], periode(0.001));
  }
}

struct CasRefus {
  const char* nom;
  TOrdreVoie liste;
  double te;
  int points;
  int resultat;
  // The values the caller must find in its own variables after the refusal: the nearest limit for
  // the one at fault, the other unchanged.
  double teCorrige;
  int pointsCorriges;
  std::string message;
};

void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

// AcquisitionTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class PreparationRefuseeTest : public AcquisitionTest,
                               public ::testing::WithParamInterface<CasRefus> {};

// The block is read before the checks, so even a refused preparation asks "0". What must not
// happen is a channel, point or period command going out with a value that was refused.
TEST_P(PreparationRefuseeTest, CorrectsTheValueAndSendsNothing) {
  auto board = connectedBoard();
  const std::size_t mark = board->questions().size();
  double te = GetParam().te;
  int points = GetParam().points;
  std::string message;
  EXPECT_EQ(
      TAcquisition::PrepareAcquisition(GetParam().liste, te, points, 4, 0, 1.0, 10, false, message),
      GetParam().resultat);
  EXPECT_EQ(message, GetParam().message);
  EXPECT_DOUBLE_EQ(te, GetParam().teCorrige);
  EXPECT_EQ(points, GetParam().pointsCorriges);
  // Only the parameter block was read.
  EXPECT_EQ(questionsSince(*board, mark), std::vector<std::string>{"0"});
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cases also fix the order of the checks. An empty channel list is refused before the defaults
// apply, since both -1 stay as they were. A -1 for the points alone is no request for defaults but
// a count below 10. NaN compares false with everything, so a plain "below the minimum" test would
// let it through; it must come back as 1e-7.
INSTANTIATE_TEST_SUITE_P(
    Checks, PreparationRefuseeTest,
    ::testing::Values(CasRefus{"NoActiveChannel", kAucune, 0.001, 100, -2, 0.001, 100,
                               "Aucune voie active"},
                      CasRefus{"NoActiveChannelEvenWithDefaults", kAucune, -1.0, -1, -2, -1.0, -1,
                               "Aucune voie active"},
                      CasRefus{"TooManyPoints", kUneEntree, 0.001, 5000, -3, 0.001, 4000,
                               "Nombre de points hors intervalle [10;4000]."},
                      CasRefus{"TooFewPoints", kUneEntree, 0.001, 5, -3, 0.001, 10,
                               "Nombre de points hors intervalle [10;4000]."},
                      CasRefus{"OnlyThePointCountIsMinusOne", kUneEntree, 0.001, -1, -3, 0.001, 10,
                               "Nombre de points hors intervalle [10;4000]."},
                      CasRefus{"TooFast", kUneEntree, 5e-8, 100, -3, 1e-7, 100,
                               "Acquisition trop rapide. Te minimum de 100 ns."},
                      CasRefus{"PeriodNotANumber", kUneEntree, kNaN, 100, -3, 1e-7, 100,
                               "Acquisition trop rapide. Te minimum de 100 ns."},
                      CasRefus{"TooSlow", kUneEntree, 86400.5, 100, -3, 86400.0, 100,
                               "Acquisition trop lente. Te maximum de 1440 min."}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(AcquisitionTest, PeriodsAtTheLimitsAreAccepted) {
  auto board = connectedBoard();
  // Both ends belong to the interval: neither is refused nor moved.
  for (double limite : {1e-7, 86400.0}) {
    double te = limite;
    int points = 10;
    std::string message;
    EXPECT_EQ(
        TAcquisition::PrepareAcquisition(kUneEntree, te, points, 0, 0, 0.0, 0, false, message), 0);
    EXPECT_DOUBLE_EQ(te, limite);
  }
}

TEST_F(AcquisitionTest, UncalibratedTriggerInputStopsBeforeTheTriggerCommand) {
  auto board = connectedBoard(ModeleCarte::Telmar, /*calibree=*/false);
  const std::size_t mark = board->questions().size();
  double te = 0.001;
  int points = 100;
  std::string message;
  // The type is 2, so a level is needed, and 1 V can't be converted without a calibration. The
  // commands sent before the trigger stay sent; PreparationComplete tells that the sequence
  // stopped midway.
  EXPECT_EQ(TAcquisition::PrepareAcquisition(kUneEntree, te, points, 2, 1, 1.0, 20, false, message),
            -4);
  EXPECT_EQ(message, "Problème de calibration de la centrale.");
  // The level has no code: no trigger command (it would carry -2 as eight hexadecimal digits),
  // no pretrigger, and the preparation cannot be started.
  const auto questions = questionsSince(*board, mark);
  EXPECT_EQ(questions, (std::vector<std::string>{"0", "V010F0F0F0F0F", "N0064", "P00000.0010000"}));
  EXPECT_FALSE(TAcquisition::PreparationComplete());
}

TEST_F(AcquisitionTest, UncalibratedInputWithoutTriggerLevelStillSendsEverything) {
  auto board = connectedBoard(ModeleCarte::Telmar, /*calibree=*/false);
  const std::size_t mark = board->questions().size();
  double te = 0.001;
  int points = 100;
  std::string message;
  // The same -4 as in the test above, but with trigger type 0 the level is not needed and the
  // sequence runs to its end. The return value alone therefore doesn't tell whether a start is
  // possible: PreparationComplete does.
  EXPECT_EQ(TAcquisition::PrepareAcquisition(kUneEntree, te, points, 0, 0, 1.0, 20, false, message),
            -4);
  const auto questions = questionsSince(*board, mark);
  ASSERT_GE(questions.size(), 2u);
  EXPECT_EQ(questions[questions.size() - 2], "E0000000");
  EXPECT_EQ(questions.back(), "O0000");
  EXPECT_TRUE(TAcquisition::PreparationComplete());
}

TEST_F(AcquisitionTest, SensorTriggerChannelUsesTheSensorConversion) {
  auto board = connectedBoard();
  // A sensor whose user segment gives 0.01 per code in mode 0.
  TInfoCapteurConnecte& capteur = TCapteur::InfoCapteurConnecte(1);
  capteur.modeUtilisation = 0;
  capteur.segmentUtilisateur.amplification[0] = 0.01f;
  capteur.segmentUtilisateur.offset[0] = 0.0f;
  double te = 0.01;
  int points = 100;
  std::string message;
  EXPECT_EQ(
      TAcquisition::PrepareAcquisition(kEntreeEtCapteur, te, points, 3, 5, 12.5, 0, false, message),
      0);
  // 12.5 / 0.01 = 1250 = 4E2.
  EXPECT_EQ(board->questions()[board->questions().size() - 2], "E3014E25");
}

// --- Period grid ------------------------------------------------------------------------------

struct CasPeriode {
  double demande;
  double attendue;
};

void PrintTo(const CasPeriode& c, std::ostream* os) {
  testing_support::PrintFields(os, "demande", c.demande, "attendue", c.attendue);
}

class CalibreTeTest : public AcquisitionTest, public ::testing::WithParamInterface<CasPeriode> {};

// Truncation, never rounding up: 7.89e-5 gives 7.8e-5. From 1 µs on, two significant digits are
// kept; below that the step is 1e-7, so 3.47e-7 gives 3e-7. A request under the minimum, such as
// 5e-8, is raised to 1e-7. The tolerance is relative, as the periods span twelve orders of
// magnitude.
TEST_P(CalibreTeTest, TruncatesOntoTheBoardsGrid) {
  auto board = connectedBoard();
  EXPECT_NEAR(TAcquisition::CalibreTe(GetParam().demande, kUneEntree), GetParam().attendue,
              GetParam().attendue * 1e-12);
  // The overload that takes two integers must land on the same grid as the one that takes a
  // channel list.
  EXPECT_NEAR(TAcquisition::CalibreTe(GetParam().demande, 2, 1), GetParam().attendue,
              GetParam().attendue * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, CalibreTeTest,
    ::testing::Values(CasPeriode{0.0123, 0.012}, CasPeriode{2.37, 2.3}, CasPeriode{5e-8, 1e-7},
                      CasPeriode{1e-7, 1e-7}, CasPeriode{3.47e-7, 3e-7},
                      CasPeriode{4.56e-6, 4.5e-6}, CasPeriode{7.89e-5, 7.8e-5},
                      CasPeriode{0.000567, 0.00056}, CasPeriode{0.00678, 0.0067},
                      CasPeriode{0.5555, 0.55}, CasPeriode{86400.0, 86400.0},
                      // Requests already on the grid keep their value even where the quotient
                      // falls just below an integer in binary.
                      CasPeriode{0.29, 0.29}, CasPeriode{1.2, 1.2}, CasPeriode{0.043, 0.043},
                      CasPeriode{0.0012, 0.0012}));

TEST_F(AcquisitionTest, CalibrationSendsTheRequestOnARecognisedBoard) {
  auto board = connectedBoard(ModeleCarte::TelmarVardo);
  const std::size_t mark = board->questions().size();
  EXPECT_DOUBLE_EQ(TAcquisition::CalibreTe(0.0123, kUneEntree), 0.012);
  // The period goes out as requested, 0.0123, although the value returned is the truncated 0.012.
  EXPECT_EQ(questionsSince(*board, mark), std::vector<std::string>{periode(0.0123)});
  // At or below the shortest period nothing is sent.
  EXPECT_DOUBLE_EQ(TAcquisition::CalibreTe(1e-7, kUneEntree), 1e-7);
  EXPECT_DOUBLE_EQ(TAcquisition::CalibreTe(kNaN, kUneEntree), 1e-7);
  // One question in all: neither the shortest period nor NaN reached the board.
  EXPECT_EQ(board->questions().size(), mark + 1);
}

TEST_F(AcquisitionTest, UnrecognisedBoardAlwaysGivesTenMicroseconds) {
  // No unit opened: no description, no known model.
  for (double demande : {5e-8, 1e-5, 0.0123, 2.37}) {
    EXPECT_DOUBLE_EQ(TAcquisition::CalibreTe(demande, kUneEntree), 1e-5) << demande;
  }
}

// --- Start and samples ------------------------------------------------------------------------

std::uint16_t Signal(int voie, int point) {
  return static_cast<std::uint16_t>(voie * 1000 + point);
}

TEST_F(AcquisitionTest, StartSendsDAndTheFrameIsReadInterleaved) {
  auto board = connectedBoard();
  board->setSignal(Signal);
  double te = 0.001;
  int points = 10;
  std::string message;
  ASSERT_EQ(
      TAcquisition::PrepareAcquisition(kDeuxEntrees, te, points, 0, 0, 0.0, 0, false, message), 0);
  message = "ancien";
  EXPECT_EQ(TAcquisition::DemarreAcquisition(message), 0);
  EXPECT_EQ(message, "");
  EXPECT_EQ(board->questions().back(), "D");
  // Two channels of 10 points make 20 samples: a request for 100 is cut to 20, and one for 7 stays
  // 7. Counts are in samples, not in points or bytes.
  EXPECT_EQ(TAcquisition::DonneNombreDonneeDisponible(100), 20);
  EXPECT_EQ(TAcquisition::DonneNombreDonneeDisponible(7), 7);

  // One element more than the samples requested, because the reading ends the array with a 0. The
  // -1 filling makes that written 0 visible.
  std::vector<std::int32_t> valeurs(21, -1);
  ASSERT_EQ(TAcquisition::LitDonneeNumerique(20, valeurs.data()), 20);
  for (int p = 0; p < 10; ++p) {
    // Samples go point by point, in the order of the channel list: index 6 is channel 0 at point
    // 3, and index 7 is channel 2 at the same point, 2003.
    EXPECT_EQ(valeurs[2 * p], Signal(0, p));
    EXPECT_EQ(valeurs[2 * p + 1], Signal(2, p));
  }
  EXPECT_EQ(valeurs[20], 0);
  EXPECT_FALSE(board->acquisitionEnCours());
  EXPECT_EQ(TAcquisition::LitDonneeNumerique(20, valeurs.data()), 0);
}

TEST_F(AcquisitionTest, PermanentAcquisitionStartsWithMAndStreamsUntilTheStop) {
  auto board = connectedBoard();
  board->setSignal(Signal);
  double te = 0.01;
  int points = 10;
  std::string message;
  ASSERT_EQ(TAcquisition::PrepareAcquisition(kUneEntree, te, points, 0, 0, 0.0, 0, true, message),
            0);
  EXPECT_EQ(TAcquisition::TypeAcquisitionPrepare(), TA_Continue);
  TAcquisition::DemarreAcquisition(message);
  EXPECT_EQ(board->questions().back(), "M");
  std::vector<std::int32_t> valeurs(11);
  for (int trame = 0; trame < 3; ++trame) {
    ASSERT_EQ(TAcquisition::LitDonneeNumerique(10, valeurs.data()), 10);
    // The point number runs on from one frame to the next: the third frame starts at 1020. In
    // permanent mode the 10 points don't end the acquisition; the stop command does.
    EXPECT_EQ(valeurs[0], Signal(1, 10 * trame));
    EXPECT_EQ(valeurs[9], Signal(1, 10 * trame + 9));
  }
  EXPECT_EQ(TCarteTelmar::StoppeAcquisition(), "%");
  EXPECT_FALSE(board->acquisitionEnCours());
  EXPECT_EQ(TAcquisition::LitDonneeNumerique(10, valeurs.data()), 0);
}

TEST_F(AcquisitionTest, PacedStreamIsReadAsItArrives) {
  auto board = connectedBoard();
  board->setSignal([](int, int point) { return static_cast<std::uint16_t>(0xF000 | point); });
  // Four samples leave every 10 ms of the simulated clock, which moves only when the test advances
  // it. Nothing can be read at first, then 4; the next 20 ms would allow 8, but only 6 of the 10
  // are left.
  board->setStreamPace(4, 10);
  double te = 0.001;
  int points = 10;
  std::string message;
  ASSERT_EQ(TAcquisition::PrepareAcquisition(kUneEntree, te, points, 0, 0, 0.0, 0, false, message),
            0);
  TAcquisition::DemarreAcquisition(message);
  std::vector<std::int32_t> valeurs(11);
  EXPECT_EQ(TAcquisition::LitDonneeNumerique(10, valeurs.data()), 0);
  time.clock.advanceMs(10);
  ASSERT_EQ(TAcquisition::LitDonneeNumerique(10, valeurs.data()), 4);
  // Only the 12 low bits travel.
  EXPECT_EQ(valeurs[0], 0);
  EXPECT_EQ(valeurs[3], 3);
  time.clock.advanceMs(20);
  ASSERT_EQ(TAcquisition::LitDonneeNumerique(10, valeurs.data()), 6);
  EXPECT_EQ(valeurs[5], 9);
  EXPECT_EQ(valeurs[6], 0);
}

TEST_F(AcquisitionTest, StopDropsTheSamplesThatHaveNotLeft) {
  auto board = connectedBoard();
  board->setStreamPace(2, 10);
  double te = 0.001;
  int points = 100;
  std::string message;
  ASSERT_EQ(TAcquisition::PrepareAcquisition(kUneEntree, te, points, 0, 0, 0.0, 0, false, message),
            0);
  TAcquisition::DemarreAcquisition(message);
  time.clock.advanceMs(10);
  std::vector<std::int32_t> valeurs(101);
  ASSERT_EQ(TAcquisition::LitDonneeNumerique(100, valeurs.data()), 2);
  EXPECT_TRUE(board->acquisitionEnCours());
  EXPECT_EQ(TCarteTelmar::StoppeAcquisition(), "%");
  EXPECT_FALSE(board->acquisitionEnCours());
  // At 2 samples per 10 ms, one second would release 200, more than the 98 left. Reading 0
  // therefore shows that the stop dropped them, not that they are late.
  time.clock.advanceMs(1000);
  EXPECT_EQ(TAcquisition::LitDonneeNumerique(100, valeurs.data()), 0);
}

struct CasLectureTrame {
  // May contain zero bytes, so the cases build it with an explicit length; a plain literal would
  // end at the first \x00.
  std::string octets;  // waiting on the link
  int demandes;
  int lues;
  std::vector<std::int32_t> valeurs;  // then the terminating 0
};

void PrintTo(const CasLectureTrame& c, std::ostream* os) {
  testing_support::PrintFields(os, "octets", c.octets, "demandes", c.demandes, "lues", c.lues,
                               "valeurs", c.valeurs);
}

class LectureTest : public AcquisitionTest, public ::testing::WithParamInterface<CasLectureTrame> {};

TEST_P(LectureTest, ReadsWholeSamplesHighByteFirst) {
  auto board = connectedBoard();
  board->sendUnasked(GetParam().octets);
  // -7 is no possible 12-bit sample, so an element that still holds it was not written. The extra
  // element is for the terminating 0.
  std::vector<std::int32_t> tableau(static_cast<std::size_t>(GetParam().demandes) + 1, -7);
  ASSERT_EQ(TAcquisition::LitDonneeNumerique(GetParam().demandes, tableau.data()), GetParam().lues);
  for (int i = 0; i < GetParam().lues; ++i) EXPECT_EQ(tableau[i], GetParam().valeurs[i]) << i;
  EXPECT_EQ(tableau[GetParam().lues], 0);
  // Nothing beyond the terminator is written.
  if (GetParam().lues + 1 < static_cast<int>(tableau.size())) {
    EXPECT_EQ(tableau[GetParam().lues + 1], -7);
  }
}

// Two bytes make a sample: 0F FF is 4095 and 01 02 is 258. A lone last byte is no sample, so seven
// bytes give three values and one byte gives none. With six bytes and a request for two, the third
// pair is left unread.
INSTANTIATE_TEST_SUITE_P(
    Cases, LectureTest,
    ::testing::Values(
        CasLectureTrame{std::string("\x0F\xFF\x01\x02\x00\x07\x0A", 7), 10, 3, {4095, 258, 7}},
        CasLectureTrame{"", 5, 0, {}}, CasLectureTrame{std::string("\x08", 1), 5, 0, {}},
        CasLectureTrame{std::string("\x01\x00\x02\x00\x03\x00", 6), 2, 2, {256, 512}},
        CasLectureTrame{std::string("\x0F\xFF", 2), 1, 1, {4095}}));

TEST_F(AcquisitionTest, NoArrayOrNegativeCountReadsNothing) {
  auto board = connectedBoard();
  board->sendUnasked(std::string("\x01\x02", 2));
  EXPECT_EQ(TAcquisition::LitDonneeNumerique(1, nullptr), 0);
  std::int32_t valeur = 5;
  EXPECT_EQ(TAcquisition::LitDonneeNumerique(-1, &valeur), 0);
  // A refused reading doesn't even write the terminating 0.
  EXPECT_EQ(valeur, 5);
  EXPECT_EQ(TAcquisition::DonneNombreDonneeDisponible(-3), 0);
  // The two bytes are still waiting after both refused readings, so one sample remains available.
  EXPECT_EQ(TAcquisition::DonneNombreDonneeDisponible(1), 1);
}

}  // namespace
