// Adjustment and calibration of a smart sensor over the simulated board: elements, formulas,
// the successive approximation with its settling waits, and the writing of the segments.
#include "telmar/sensor_calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "telmar/smart_sensors.h"
#include "telmar/telmar_board.h"
#include "telmar/wire_format.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar::simulator::CapteurSimule;
using telmar_testing::TelmarLinkTest;

// Drives the adjustment of a smart sensor on a simulated board and checks both what the library
// keeps and what the sensor received. Measurements go into a table, formulas combine that table
// with the working segment, and their value becomes either a segment entry or the target towards
// which the successive approximation moves a potentiometer. Elements set directly go to the
// connector's own user segment instead, and the final calibration draws on that one. The working
// segment belongs to no object and is shared by the calls, so the tests set the entries they rely
// on.
constexpr std::uint32_t kAdresse = 0x0A0B0C0D;

// A reading r of the sensor counts as 2 x (r - 2048).
std::uint16_t LecturePour(double mesure) { return static_cast<std::uint16_t>(2'048 + mesure / 2); }

class SensorCalibrationTest : public TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    carte = plugBoard();
    CapteurSimule c;
    c.reference = 41;
    c.adresse = kAdresse;
    carte->plugCapteur(0, c);
    // Connector 0 of the library gets the address of the plugged sensor; eight digits keep the
    // leading zero of 0x0A0B0C0D.
    TCapteur::InfoCapteurConnecte(0).adresseCapteur = Hexa(kAdresse, 8);
    time.clock.setPumpStepMs(0);
    // The link is open, as after the sensor's description.
    ASSERT_EQ(TCarteTelmar::DonneNumeroSerie(), "TM000001");
  }

  CapteurSimule& capteur() { return *carte->capteur(0); }

  // Measures into the table with the sensor reading `mesure`.
  void mesureDans(int indice, double mesure) {
    // Halves are cut off, so an odd value does not come back exactly: 200 is read as 2148 and
    // counts as 200, while 301 is read as 2198 and counts as 300.
    capteur().mesure = LecturePour(mesure);
    TEtalonnageCapteur::ExecuteAcquitionDeParametrage(0, indice);
  }

  std::shared_ptr<telmar_testing::SimulatedTelmarBoard> carte;
};

// --- Formulas ------------------------------------------------------------------------------------

struct CasFormule {
  const char* nom;
  const char* formule;
  double ech0;
  double ech1;
  // Empty when the formula must yield no value, which differs from the 0.0 of an unknown formula.
  std::optional<double> attendu;
};

class SensorFormulaTest : public SensorCalibrationTest,
                          public ::testing::WithParamInterface<CasFormule> {};

// ECH0 and ECH1 stand for table entries 0 and 1, A0 and A1 for the gains and B1 for offset 1 of
// the working segment.
TEST_P(SensorFormulaTest, GivesItsValueFromTheTableAndTheWorkingSegment) {
  mesureDans(0, GetParam().ech0);
  mesureDans(1, GetParam().ech1);
  TSegmentUtilisateur& segment = TEtalonnageCapteur::SegmentDeTravail();
  segment.amplification[0] = 2.0f;
  segment.amplification[1] = 4.2f;
  segment.offset[1] = -8.4f;
  const std::optional<double> valeur = TEtalonnageCapteur::EvalueFormule(GetParam().formule);
  ASSERT_EQ(valeur.has_value(), GetParam().attendu.has_value());
  if (valeur) {
    // The tolerance is relative, one millionth, because float gains such as 4.2f are not exact in
    // double; an expected 0 leaves no tolerance at all.
    EXPECT_NEAR(*valeur, *GetParam().attendu, std::fabs(*GetParam().attendu) * 1e-6);
  }
}

// Formulas are recognised as whole texts: "3 " with its trailing blank gives 0, as "4" does. Equal
// measurements turn the divisor into 0.000001, hence 20.9 / 0.000001 = 20900000. 20/42 is a real
// division: times 4.2 it gives 2, where an integer one would give 0.
INSTANTIATE_TEST_SUITE_P(
    Formules, SensorFormulaTest,
    ::testing::Values(
        CasFormule{"Three", "3", 0, 0, 3.0}, CasFormule{"FiveHundredNine", "509", 0, 0, 509.0},
        CasFormule{"MidScale", "2048", 0, 0, 2'048.0}, CasFormule{"Quarter", "512", 0, 0, 512.0},
        CasFormule{"MinusA0TimesEch0", "-A0*ECH0", 200, 0, -400.0},
        CasFormule{"MinusA1TimesEch0", "-A1*ECH0", 200, 0, -4.2f * 200},
        CasFormule{"Oxygen", "20.9/(ECH1-ECH0)", 200, 400, 20.9 / 200},
        CasFormule{"OxygenWithAComma", "20,9/(ECH1-ECH0)", 200, 400, 20.9 / 200},
        CasFormule{"OxygenWithoutDifference", "20.9/(ECH1-ECH0)", 300, 300, 20'900'000.0},
        // A negative difference keeps its sign: the guard is for a difference near zero only.
        CasFormule{"OxygenWithANegativeDifference", "20.9/(ECH1-ECH0)", 400, 200, -20.9 / 200},
        CasFormule{"ShareOfA1", "(20/42)*A1", 0, 0, 20.0 / 42 * 4.2f},
        CasFormule{"ShareOfB1", "(20/42)*B1", 0, 0, 20.0 / 42 * -8.4f},
        CasFormule{"CarbonDioxide", "2.50223/ECH0", 200, 0, 2.50223 / 200},
        // A zero measurement gives no value: nothing of it may reach the sensor.
        CasFormule{"CarbonDioxideWithoutMeasurement", "2.50223/ECH0", 0, 0, std::nullopt},
        CasFormule{"UnknownFormula", "4", 0, 0, 0.0},
        CasFormule{"AlmostAFormula", "3 ", 0, 0, 0.0}),
    [](const ::testing::TestParamInfo<CasFormule>& info) { return info.param.nom; });

// --- Successive approximation --------------------------------------------------------------------

struct CasSAR {
  const char* nom;
  // Decides what a measure above the target does to the bit under trial: 0 keeps it and the
  // closing step goes down by one, 1 moves on to the next lower bit alone and the closing step
  // goes up by one.
  int sens;
  int typeSAR;
  std::vector<int> potentiometres;  // values sent to potentiometer 1, in order
  int resultat;
};

class SensorSarTest : public SensorCalibrationTest, public ::testing::WithParamInterface<CasSAR> {};

// The measure is the same at every setting, so the last two settings tie. With sens 0, 128 is
// kept, 64 added to make 192, and so on to 255, then 254 is tried. _PLUS_PRES stays on the later
// of the two, while _INFERIEURE finds neither below the target and sends 255 again as a tenth
// setting.
TEST_P(SensorSarTest, TriesEveryBitThenOneStepWithItsWaits) {
  // The measure stays far above the target "3".
  capteur().mesure = LecturePour(3'000);
  // After the n-th setting: the milliseconds of the settling steps (the reads of the link wait
  // on the same clock, in shorter steps).
  std::map<std::size_t, std::int64_t> attentes;
  // The number of settings received so far is the key, so each wait is booked on the setting it
  // follows.
  time.clock.onSleep([&](std::int64_t ms) {
    if (ms == TEtalonnageCapteur::kPasAttenteMs) attentes[capteur().potentiometres.size()] += ms;
  });

  const int resultat = TEtalonnageCapteur::ExecuteParametrageSAR(
      0, _POTENTIOMETRE_1, GetParam().sens, 600, "3", GetParam().typeSAR);
  std::vector<int> envoyes;
  for (const auto& [index, valeur] : capteur().potentiometres) {
    EXPECT_EQ(index, 1);
    envoyes.push_back(valeur);
  }
  EXPECT_EQ(envoyes, GetParam().potentiometres);
  EXPECT_EQ(resultat, GetParam().resultat);
  // T for the first bit, T/2 for the second, T/3 for the others and for the step.
  const std::map<std::size_t, std::int64_t> attendues{
      {1, 600}, {2, 300}, {3, 200}, {4, 200}, {5, 200}, {6, 200}, {7, 200}, {8, 200}, {9, 200}};
  // There is no entry 10: sending 255 back is not followed by a settling wait. The waits add up to
  // 600 + 300 + 7 x 200 = 2300 ms, which the 23 pump calls below split into steps of 100 ms.
  EXPECT_EQ(attentes, attendues);
  // The application ran during every wait step.
  EXPECT_EQ(time.clock.pumpCalls(), 23);
  // The returned value keeps the full range of 0 to 255, but the working segment stops at 63: 254
  // is stored as 63, 2 as 2.
  EXPECT_EQ(TEtalonnageCapteur::SegmentDeTravail().potentiometre[1],
            std::clamp(GetParam().resultat, 0, 63));
}

INSTANTIATE_TEST_SUITE_P(
    Traces, SensorSarTest,
    ::testing::Values(
        CasSAR{"KeepsEveryBitThenTriesBelow",
               0,
               _PLUS_PRES,
               {128, 192, 224, 240, 248, 252, 254, 255, 254},
               254},
        CasSAR{"StaysAtTheBestBelowTheTarget",
               0,
               _INFERIEURE,
               {128, 192, 224, 240, 248, 252, 254, 255, 254, 255},
               255},
        CasSAR{
            "TakesEveryBitBackThenTriesAbove", 1, _PLUS_PRES, {128, 64, 32, 16, 8, 4, 2, 1, 2}, 2},
        CasSAR{"KeepsTheStepAboveTheTarget", 1, _SUPERIEUR, {128, 64, 32, 16, 8, 4, 2, 1, 2}, 2}),
    [](const ::testing::TestParamInfo<CasSAR>& info) { return info.param.nom; });

// A zero in the table leaves 2.50223/ECH0 without a value. The target is evaluated before any
// setting goes out, so -1 comes back with the potentiometers untouched.
TEST_F(SensorCalibrationTest, RefusesAnAdjustmentWithoutAFiniteTarget) {
  mesureDans(0, 0);
  EXPECT_EQ(TEtalonnageCapteur::ExecuteParametrageSAR(0, _POTENTIOMETRE_0, 0, 600, "2.50223/ECH0",
                                                      _PLUS_PRES),
            -1);
  EXPECT_TRUE(capteur().potentiometres.empty());
}

TEST_F(SensorCalibrationTest, AnUnansweringSensorStillRunsEveryStep) {
  capteur().repond = false;
  // This is what a reading of -1 would count: 2 x (-1 - 2048) = -4098. The approximation below
  // does not stop on it and still sends its eight bits and the closing step.
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::MesureCapteur(0), -4'098.0);
  TEtalonnageCapteur::ExecuteParametrageSAR(0, _POTENTIOMETRE_0, 0, 0, "3", _PLUS_PRES);
  // The serial number, the measurement above, then nine settings each followed by 50 readings.
  EXPECT_EQ(carte->questions().size(), 1u + 50u + 9u * (1 + 50));
}

// --- Elements ------------------------------------------------------------------------------------

TEST_F(SensorCalibrationTest, APotentiometerKeepsTheValueTheSensorGot) {
  TEtalonnageCapteur::AffecteValeurElement(0, _POTENTIOMETRE_3, 300);
  ASSERT_EQ(capteur().potentiometres.size(), 1u);
  // 300 is limited to 255, and potentiometer 3 reaches the sensor as number 1. Further down,
  // potentiometer 2 arrives as number 0 and -4.6 as 0.
  EXPECT_EQ(capteur().potentiometres[0], std::make_pair(1, 255));
  double valeur = 0;
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::LectureValeurElement(0, _POTENTIOMETRE_3, valeur), 255.0);
  EXPECT_DOUBLE_EQ(valeur, 255.0);
  TEtalonnageCapteur::AffecteValeurElement(0, _POTENTIOMETRE_2, -4.6);
  EXPECT_EQ(capteur().potentiometres[1], std::make_pair(0, 0));
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(0).segmentUtilisateur.potentiometre[2], 0);
}

// The reference, the address and the I2C type each cost one write of the board's record, hence
// three writes; the gain and the offset cost none. Values are fitted first: 52.4 becomes 52 and
// the type 7 becomes 1. A double holds any 32-bit address exactly.
TEST_F(SensorCalibrationTest, SetsAndReadsTheOtherElements) {
  TEtalonnageCapteur::AffecteValeurElement(0, _AMPLIFICATION_2, 1.25);
  TEtalonnageCapteur::AffecteValeurElement(0, _OFFSET_3, -0.5);
  TEtalonnageCapteur::AffecteValeurElement(0, _REFERENCE, 52.4);
  TEtalonnageCapteur::AffecteValeurElement(0, _ADRESSE, 0x12345678);
  TEtalonnageCapteur::AffecteValeurElement(0, _CAPTEUR_I2C, 7);
  double v = 0;
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::LectureValeurElement(0, _AMPLIFICATION_2, v), 1.25);
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::LectureValeurElement(0, _OFFSET_3, v), -0.5);
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::LectureValeurElement(0, _CAPTEUR_I2C, v), 1.0);
  // The reference and the address are not read back.
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::LectureValeurElement(0, _REFERENCE, v), 0.0);
  EXPECT_DOUBLE_EQ(TEtalonnageCapteur::LectureValeurElement(0, _ADRESSE, v), 0.0);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(0).adresseCapteur, "12345678");
  EXPECT_EQ(carte->enregistrement(0).reference, 52);
  EXPECT_EQ(carte->enregistrement(0).adresse, "12345678");
  EXPECT_EQ(carte->enregistrement(0).typeI2C, 1);
  EXPECT_EQ(carte->enregistrement(0).ecritures, 3);
}

// 512 ends as 63, the upper limit of a potentiometer in the working segment. The formula without a
// value leaves the gain at 3, and no settling wait runs despite the 100 passed.
TEST_F(SensorCalibrationTest, AFormulaChangesTheWorkingSegmentOnly) {
  mesureDans(0, 0);
  TEtalonnageCapteur::SegmentDeTravail().amplification[0] = 3.0f;
  TEtalonnageCapteur::ModifieParametreSegment(0, _POTENTIOMETRE_4, "512", 100);
  TEtalonnageCapteur::ModifieParametreSegment(0, _OFFSET_1, "509", 100);
  TEtalonnageCapteur::ModifieParametreSegment(0, _AMPLIFICATION_0, "2.50223/ECH0", 100);
  const TSegmentUtilisateur& segment = TEtalonnageCapteur::SegmentDeTravail();
  EXPECT_EQ(segment.potentiometre[4], 63);
  EXPECT_FLOAT_EQ(segment.offset[1], 509.0f);
  EXPECT_FLOAT_EQ(segment.amplification[0], 3.0f);
  EXPECT_EQ(time.clock.pumpCalls(), 0);
  EXPECT_TRUE(capteur().potentiometres.empty());
}

TEST_F(SensorCalibrationTest, LoadsTheUserSegmentOfTheSensor) {
  TSegmentUtilisateur segment;
  segment.amplification[1] = 0.75f;
  segment.potentiometre[5] = 17;
  const std::string texte = TCapteur::FormateSegmentUtilisateur(segment);
  // Each of the 64 bytes takes two hex digits of the text, so byte k starts at position 2k.
  for (std::size_t k = 0; k < 64; ++k) {
    capteur().segmentUtilisateur[k] =
        static_cast<std::uint8_t>(*LitHexa(std::string_view(texte).substr(2 * k, 2)));
  }
  TEtalonnageCapteur::InitialiseParametrage(0);
  EXPECT_FLOAT_EQ(TEtalonnageCapteur::SegmentDeTravail().amplification[1], 0.75f);
  EXPECT_EQ(TEtalonnageCapteur::SegmentDeTravail().potentiometre[5], 17);
}

// --- Writing the calibration ---------------------------------------------------------------------

std::string TexteSegment(const CapteurSimule::Segment& segment) {
  std::string texte;
  for (std::uint8_t octet : segment) texte += Hexa(octet, 2);
  return texte;
}

// bEtalonne does not prove that a segment reached the sensor, since mode 0 sets it as well.
TEST_F(SensorCalibrationTest, ModeZeroWritesNothingButMarksTheSensor) {
  TEtalonnageCapteur::Etalonne(0, 0);
  EXPECT_EQ(capteur().ecrituresSegment, 0);
  EXPECT_TRUE(TCapteur::InfoCapteurConnecte(0).bEtalonne);
}

// 300 is written as 255 and not as 63, because the segment comes from the connector, which keeps
// the value sent to the sensor, and not from the working segment.
TEST_F(SensorCalibrationTest, ModeOneWritesTheUserSegment) {
  TEtalonnageCapteur::AffecteValeurElement(0, _POTENTIOMETRE_3, 300);
  TEtalonnageCapteur::AffecteValeurElement(0, _AMPLIFICATION_1, 2.5);
  TEtalonnageCapteur::Etalonne(0, 1);
  EXPECT_EQ(capteur().ecrituresSegment, 1);
  const TSegmentUtilisateur ecrit =
      TCapteur::AnalyseSegmentUtilisateur(TexteSegment(capteur().segmentUtilisateur));
  EXPECT_EQ(ecrit.potentiometre[3], 255);
  EXPECT_FLOAT_EQ(ecrit.amplification[1], 2.5f);
  EXPECT_TRUE(TCapteur::InfoCapteurConnecte(0).bEtalonne);
}

// The potentiometer and the offset are taken over from the user settings, while the serial number
// already in the factory segment stays. The user segment in the sensor is left alone: its 64 zero
// bytes print as 128 digits.
TEST_F(SensorCalibrationTest, ModeTwoWritesTheFactorySegmentWithTheUserSettings) {
  TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(0);
  connecteur.segmentUsine.NumeroSerie = 0x00C0FFEE;
  TEtalonnageCapteur::AffecteValeurElement(0, _POTENTIOMETRE_0, 40);
  TEtalonnageCapteur::AffecteValeurElement(0, _OFFSET_2, -1.5);
  TEtalonnageCapteur::Etalonne(0, 2);
  EXPECT_EQ(capteur().ecrituresSegment, 1);
  const TSegmentUsine ecrit = TCapteur::AnalyseSegmentUsine(TexteSegment(capteur().segmentUsine));
  EXPECT_EQ(ecrit.NumeroSerie, 0x00C0FFEEu);
  EXPECT_EQ(ecrit.potentiometre[0], 40);
  EXPECT_FLOAT_EQ(ecrit.offset[2], -1.5f);
  EXPECT_EQ(TexteSegment(capteur().segmentUtilisateur), std::string(128, '0'));
}

}  // namespace
