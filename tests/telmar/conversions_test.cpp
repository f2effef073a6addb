// Conversions between raw codes and physical values: inputs with the calibre last selected,
// sensors with their use mode, user segment and identifier.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "telmar/acquisition.h"
#include "telmar/board_parameters.h"
#include "telmar/smart_sensors.h"
#include "telmar/telmar_board.h"
#include "tests/support/case_printers.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::SimulatedTelmarBoard;
using telmar_testing::TelmarLinkTest;

// Input v, slot k: gain (k + 1) / 1000 and offset -k, so that each slot gives other volts.
TInfoParametrage BlocEtage() {
  TInfoParametrage bloc;
  bloc.SetNumeroSerie("TM000001");
  for (auto& entree : bloc.parametreEntreeCentrale) {
    for (int k = 0; k < TInfoParametrage::kNombreSlots; ++k) {
      // Slot 3, for example, gets gain 0.004 and offset -3. All four inputs share the same values.
      entree[k] = {static_cast<float>(k + 1) / 1000.0f, static_cast<float>(-k)};
    }
  }
  return bloc;
}

// Reading input 0 is enough for every input, since BlocEtage fills them alike. The float
// coefficients are widened to double before the arithmetic, so the expected value carries the same
// float rounding as the stored gain. Code 1000 in slot 1 gives about 1000 x 0.002 - 1 = 1 V.
double Volts(int code, int slot) {
  const TCoefficients c = BlocEtage().parametreEntreeCentrale[0][slot];
  return code * static_cast<double>(c.gain) + static_cast<double>(c.offset);
}

class ConversionsTest : public TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    board = plugBoard();
    // The identification runs before the block is filled in, so nothing it does to the library's
    // copy can undo the test values. A failure here ends the set-up, and GoogleTest then skips the
    // test body.
    ASSERT_NE(TCarteTelmar::DonneIdentificationCarte(), "");
    // BlocEtage has a serial number, which matters: with an empty one, a sensor conversion first
    // reads the block from the board and replaces these values.
    InfoParametrageCarte() = BlocEtage();
  }
  std::shared_ptr<SimulatedTelmarBoard> board;
};

// Two slots are kept for each calibre because the two directions part ways outside 1, 10, 15 and
// 30: calibre 5 uses slot 3 from code to volts and slot 0 from volts to code.
struct CasCalibre {
  int calibre;
  int slotVersVolts;
  int slotVersCode;
};

void PrintTo(const CasCalibre& c, std::ostream* os) {
  testing_support::PrintFields(os, "calibre", c.calibre, "slotVersVolts", c.slotVersVolts,
                               "slotVersCode", c.slotVersCode);
}

class CalibreSlotTest : public ConversionsTest, public ::testing::WithParamInterface<CasCalibre> {};

TEST_P(CalibreSlotTest, PicksTheSlotOfTheCalibreLastSelected) {
  TCarteTelmar::SelectionneCalibre(2, GetParam().calibre);
  EXPECT_EQ(TAcquisition::SlotCodeVersVolts(GetParam().calibre), GetParam().slotVersVolts);
  EXPECT_EQ(TAcquisition::SlotVoltsVersCode(GetParam().calibre), GetParam().slotVersCode);
  // The conversion takes only a code and a channel, so its result depends on the calibre that the
  // earlier SelectionneCalibre call left on input 2.
  EXPECT_DOUBLE_EQ(TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(1000, 2),
                   Volts(1000, GetParam().slotVersVolts));
  // The level that the code-side slot gives for code 1500 comes back as 1500.
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(
                Volts(1500, GetParam().slotVersCode), 2),
            1500);
}

INSTANTIATE_TEST_SUITE_P(Calibres, CalibreSlotTest,
                         ::testing::Values(CasCalibre{1, 0, 0}, CasCalibre{10, 1, 1},
                                           CasCalibre{15, 2, 2}, CasCalibre{30, 3, 3},
                                           // Calibre 0: codes with the 30 V slot, levels with
                                           // the 1 V slot.
                                           CasCalibre{0, 3, 0}, CasCalibre{5, 3, 0}));

TEST_F(ConversionsTest, InputCodesAreLimitedToTwelveBits) {
  TCarteTelmar::SelectionneCalibre(0, 1);
  EXPECT_DOUBLE_EQ(TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(5000, 0),
                   Volts(4095, 0));
  EXPECT_DOUBLE_EQ(TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(-3, 0), Volts(0, 0));
  // With gain 0.001 and offset 0, 100 V would be code 100000, which is brought down to 4095; -100
  // V is brought up to 0.
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(100.0, 0), 4095);
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(-100.0, 0), 0);
  // For a value that is not a number, only the range of the result is fixed, not which code comes
  // out.
  const int nan = TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(
      std::numeric_limits<double>::quiet_NaN(), 0);
  EXPECT_GE(nan, 0);
  EXPECT_LE(nan, 4095);
}

TEST_F(ConversionsTest, VoltsToCodeRoundsHalvesToEven) {
  // No calibre is selected here, so levels go through slot 0. A gain of 0.5 is exact in binary and
  // makes 1.25 V exactly 2.5 codes; rounding halves upwards would give 3 instead of 2.
  InfoParametrageCarte().parametreEntreeCentrale[3][0] = {0.5f, 0.0f};
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(1.25, 3), 2);  // 2.5
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(1.75, 3), 4);  // 3.5
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(1.3, 3), 3);   // 2.6
}

TEST_F(ConversionsTest, OtherChannelsAndUncalibratedInputs) {
  // The refusal differs by direction: 0.0 for volts, which is also a possible measurement, and -1
  // for a code, which no valid input can give.
  for (int voie : {-1, 4, 7, 16}) {
    EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(100, voie), 0.0) << voie;
    EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(1.0, voie), -1) << voie;
  }
  // No calibre selected: levels through the 1 V slot, codes through the 30 V slot.
  InfoParametrageCarte().parametreEntreeCentrale[1][SLOT_CALIBRE_1V] = {0.0f, 1.0f};
  InfoParametrageCarte().parametreEntreeCentrale[1][SLOT_CALIBRE_30V] = {0.0f, 1.0f};
  // A gain of zero cannot be divided by, and -2 tells this apart from the -1 of a wrong channel.
  // The other direction still works: 100 x 0 + 1 = 1.
  EXPECT_EQ(TAcquisition::ConvertiDonneeEntreeAnalogiqueEnNumerique(1.0, 1), -2);
  // Code to volts uses the block as it stands.
  EXPECT_DOUBLE_EQ(TAcquisition::ConvertiDonneeEntreeNumeriqueEnAnalogique(100, 1), 1.0);
}

// --- Sensors ----------------------------------------------------------------------------------

class SensorConversionsTest : public ConversionsTest {
 protected:
  // A sensor on connector s in use mode 1: 0.5 per code from -10.
  static TInfoCapteurConnecte& Capteur(int s, int identifiant, bool i2c) {
    // The reference leads into the library's own table, so a test can go on changing the entry
    // after this call. Connector s is converted as channel s + 4.
    TInfoCapteurConnecte& c = TCapteur::InfoCapteurConnecte(s);
    c.InfoCapteur.i_IdentifiantCapteur = identifiant;
    c.segmentUsine.Config_I2C = i2c ? 3 : 0;
    c.modeUtilisation = 1;
    c.segmentUtilisateur.amplification[1] = 0.5f;
    c.segmentUtilisateur.offset[1] = -10.0f;
    return c;
  }
};

TEST_F(SensorConversionsTest, I2CSensorCodeGoesThroughTheUserSegment) {
  Capteur(1, 900, true);
  // 1000 x 0.5 - 10 = 490, and back (490 + 10) / 0.5 = 1000. The input coefficients of the block
  // play no part for an I2C sensor.
  EXPECT_DOUBLE_EQ(TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(1000, 5), 490.0);
  EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(490.0, 5), 1000);
}

TEST_F(SensorConversionsTest, AnalogSensorCodeGoesThroughItsInputFirst) {
  // Connector 2 is read as channel 6, and its voltage uses the sensor slot of input 2, whatever
  // calibre slots that input has.
  Capteur(2, 900, false);
  InfoParametrageCarte().parametreEntreeCentrale[2][SLOT_CAPTEUR_ANALOGIQUE] = {0.002f, 0.1f};
  // 1000 x 0.002 + 0.1 = 2.1 V, on 4095 / 5 V: 1719.9, rounded 1720; 1720 x 0.5 - 10 = 850.
  EXPECT_NEAR(TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(1000, 6), 850.0, 1e-9);
}

TEST_F(SensorConversionsTest, IdentifierFormatsTheValueAndItsInverse) {
  TInfoCapteurConnecte& c = Capteur(0, 851, true);  // the pH meter: 14 over 4095
  // Gain 1 and offset 0 make the user segment neutral, so only the formula tied to the identifier
  // acts on the code.
  c.segmentUtilisateur.amplification[1] = 1.0f;
  c.segmentUtilisateur.offset[1] = 0.0f;
  EXPECT_NEAR(TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(4095, 4), 14.0, 1e-12);
  // pH 7 is 2047.5, rounded to the even 2048.
  EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(7.0, 4), 2048);
}

TEST_F(SensorConversionsTest, SensorCodesAreLimitedAndOtherChannelsRefused) {
  Capteur(3, 900, true);
  // (1000000 + 10) / 0.5 is far beyond twelve bits, so the upper limit applies.
  EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(1e6, 7), 4095);
  EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(-1e6, 7), 0);
  for (int voie : {0, 3, 8, -1}) {
    EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(10, voie), 0.0) << voie;
    EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(1.0, voie), -1) << voie;
  }
}

TEST_F(SensorConversionsTest, ModeWithoutAmplificationCannotBeInverted) {
  TInfoCapteurConnecte& c = Capteur(1, 900, true);
  c.segmentUtilisateur.amplification[1] = 0.0f;
  EXPECT_EQ(TAcquisition::ConvertiDonneeCapteurAnalogiqueEnNumerique(5.0, 5), -2);
}

TEST_F(SensorConversionsTest, EmptySerialNumberReadsTheBlockFirst) {
  Capteur(1, 900, true);
  TInfoParametrage surCarte = BlocEtage();
  surCarte.SetNumeroSerie("TM777");
  board->setParametres(surCarte.EnOctets());
  // The count is taken after the set-up exchanges, so the comparison sees only questions sent by
  // the conversion itself.
  const std::size_t questions = board->questions().size();
  TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(10, 5);
  EXPECT_EQ(board->questions().size(), questions);  // the copy has a serial number

  InfoParametrageCarte().SetNumeroSerie("");
  // The value stays 490 although the block is replaced, because an I2C sensor uses only its user
  // segment. The reading of the block shows in the question sent and in the new serial number.
  EXPECT_DOUBLE_EQ(TAcquisition::ConvertiDonneeCapteurNumeriqueEnAnalogique(1000, 5), 490.0);
  EXPECT_EQ(board->questions().back(), "0");
  EXPECT_EQ(InfoParametrageCarte().TexteNumeroSerie(), "TM777");
}

}  // namespace
