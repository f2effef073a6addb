// The smart sensors over the simulated board: address scan, segments, mode and potentiometers,
// measurements, the board's connector records, the sensor list and the connectors' descriptions.
#include "telmar/smart_sensors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "telmar/telmar_board.h"
#include "tests/support/case_printers.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar::simulator::CapteurSimule;
using telmar_testing::SimulatedTelmarBoard;
using Ecritures = std::vector<std::pair<int, int>>;

using telmar_testing::kFin;

// Runs TCapteur's sensor functions against a simulated board and checks both sides: the questions
// the board received and the record kept for each of the four connectors. Tests plug sensors built
// by SondeO2, or set a raw reply by hand, then call TCapteur. A reply to a sensor command is made
// of rows of eight digits, two per connector, so a connector's answer lies in its own column.
// InitialiseInformationCapteur combines the other calls: scan, segment reading, mode and
// potentiometers. EcritReel stores a float in a segment low byte first, as TCapteur reads it.
void EcritReel(CapteurSimule::Segment& segment, std::size_t position, float valeur) {
  const auto bits = std::bit_cast<std::uint32_t>(valeur);
  for (std::size_t k = 0; k < 4; ++k) segment[position + k] = (bits >> (8 * k)) & 0xFF;
}

// A dissolved-oxygen probe (reference 41) whose user segment has potentiometers 0x40 to 0x47, the
// gains 1 to 4 and the offsets -1 to -4, and whose factory segment says I2C type `typeI2C` and
// initial mode 1.
CapteurSimule SondeO2(std::uint32_t adresse, std::uint8_t typeI2C = 0) {
  CapteurSimule capteur;
  capteur.reference = 41;
  capteur.adresse = adresse;
  // The potentiometers start at byte 4, after the timer and dummy2 of two bytes each.
  for (std::size_t k = 0; k < 8; ++k) capteur.segmentUtilisateur[4 + k] = 0x40 + k;
  for (std::size_t m = 0; m < 4; ++m) {
    // Gain m starts at byte 12 + 4m and offset m at 29 + 4m; byte 28 between the two arrays is the
    // programming flag. For mode 2 that is byte 20 for the gain 3 and byte 37 for the offset -3.
    EcritReel(capteur.segmentUtilisateur, 12 + 4 * m, 1.0f + m);
    EcritReel(capteur.segmentUtilisateur, 29 + 4 * m, -1.0f - m);
  }
  capteur.segmentUsine = {0x01, 0x00, 0x00, 0x00, typeI2C, 0x02};
  capteur.segmentUsine[35] = 1;
  return capteur;
}

// Upper case and high half first, as TCapteur gives a segment's text, so that the two can be
// compared directly.
std::string EnHexa(const CapteurSimule::Segment& segment) {
  static const char* kChiffres = "0123456789ABCDEF";
  std::string texte;
  for (auto octet : segment) {
    texte += kChiffres[octet >> 4];
    texte += kChiffres[octet & 0xF];
  }
  return texte;
}

class SmartSensorsTest : public telmar_testing::TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    board = plugBoard();
    // The board keeps its questions from here on, so tests that expect none compare the count
    // before and after the calls.
    ASSERT_NE(TCarteTelmar::DonneIdentificationCarte(), "");  // opens the link
  }

  int questionsStartingWith(const std::string& debut) const {
    return static_cast<int>(
        std::count_if(board->questions().begin(), board->questions().end(),
                      [&](const std::string& q) { return q.starts_with(debut); }));
  }
  // Segment reads sent to an address.
  int segmentReads(const std::string& adresse) const {
    // Matches both segment numbers, so one full reading of a sensor counts as 2.
    return questionsStartingWith("5" + adresse + "0402");
  }
  std::string lastQuestion() const { return board->questions().back(); }

  std::shared_ptr<SimulatedTelmarBoard> board;
};

// --- Address scan
// ----------------------------------------------------------------------------------

TEST_F(SmartSensorsTest, ScanTakesTheConnectorsFieldsOfRowsFiveToTwo) {
  // Connector 1's fields in rows 2 to 5 are 78, 56, 34 and 12.
  board->setReponseCapteur(
      "0101FFFF"
      "AA78B1CC"
      "AA56B2CC"
      "AA34B3CC"
      "AA12B4CC"
      "00000000");
  // Row 2 holds the lowest byte, so the rows are taken from 5 back to 2. Connector 2's column is
  // B1, B2, B3, B4 and gives B4B3B2B1.
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(1), "12345678");
  // A question is 5, the address, a two-digit function, the number of characters that follow in
  // two hexadecimal digits, then those characters. Here the address FFFFFFFF reaches sensors whose
  // own address is not known yet, with function 01 and nothing after it.
  EXPECT_EQ(lastQuestion(), "5FFFFFFFF0100");
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(1).adresseCapteur, "12345678");
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(2), "B4B3B2B1");
}

TEST_F(SmartSensorsTest, ScanFindsEachPluggedSensor) {
  board->plugCapteur(0, SondeO2(0x0000001A));
  board->plugCapteur(2, SondeO2(0xA1B2C3D4));
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(0), "0000001A");
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(2), "A1B2C3D4");
  // Nothing is plugged in connector 3, so the scan yields the unknown address although other
  // sensors answered.
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(3), "FFFFFFFF");
}

TEST_F(SmartSensorsTest, ScanWithoutAWholeReplyGivesTheUnknownAddress) {
  // An older address is put in first to show that a failed scan replaces it.
  TCapteur::InfoCapteurConnecte(0).adresseCapteur = "0000001A";
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(0), "FFFFFFFF");  // no sensor answers: no rows
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(0).adresseCapteur, "FFFFFFFF");
  // Valid digits, but five rows where the accepted reply above has six.
  board->setReponseCapteur(std::string(40, '1'));
  EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(0), "FFFFFFFF");
}

// --- Segments ------------------------------------------------------------------------------------

TEST_F(SmartSensorsTest, ReadsASegmentFromTheConnectorsFields) {
  const CapteurSimule sonde = SondeO2(0x00C0FFEE);
  board->plugCapteur(1, sonde);
  board->plugCapteur(3, SondeO2(0x00000077));
  // Segment 01 is the user segment and 00 the factory segment.
  EXPECT_EQ(TCapteur::DonneSegmentCapteur(1, "00C0FFEE", "01"), EnHexa(sonde.segmentUtilisateur));
  EXPECT_EQ(lastQuestion(), "500C0FFEE040201");
  EXPECT_EQ(TCapteur::DonneSegmentCapteur(1, "00C0FFEE", "00"), EnHexa(sonde.segmentUsine));
  // Nobody at that address.
  EXPECT_EQ(TCapteur::DonneSegmentCapteur(1, "00BADBAD", "00"), "");
}

TEST_F(SmartSensorsTest, SilentSensorGivesNoSegment) {
  CapteurSimule sonde = SondeO2(0x00C0FFEE);
  sonde.repond = false;
  board->plugCapteur(1, sonde);
  EXPECT_EQ(TCapteur::DonneSegmentCapteur(1, "00C0FFEE", "01"), "");
}

TEST_F(SmartSensorsTest, WritesWholeSegmentsOnly) {
  board->plugCapteur(2, SondeO2(0x00C0FFEE));
  TSegmentUtilisateur s;
  s.potentiometre = {9, 8, 7, 6, 5, 4, 3, 2};
  const std::string texte = TCapteur::FormateSegmentUtilisateur(s);
  // The acknowledgement repeats the function, 03, in the column of connector 2 and leaves FF in
  // the others.
  EXPECT_EQ(TCapteur::EcritSegmentCapteur(2, "00C0FFEE", "01", texte), "FFFF03FF");
  // 82 is hexadecimal for 130 characters: the 2 of the segment number and the 128 of the text.
  EXPECT_EQ(lastQuestion(), "500C0FFEE038201" + texte);
  EXPECT_EQ(EnHexa(board->capteur(2)->segmentUtilisateur), texte);

  const std::size_t questions = board->questions().size();
  EXPECT_EQ(TCapteur::EcritSegmentCapteur(2, "00C0FFEE", "01", texte.substr(0, 127)), "");
  // The right length but a bad digit; like the short text, it is refused before a question is
  // sent, which the unchanged count shows.
  EXPECT_EQ(TCapteur::EcritSegmentCapteur(2, "00C0FFEE", "01", texte.substr(0, 126) + "Z0"), "");
  EXPECT_EQ(board->questions().size(), questions);
  EXPECT_EQ(board->capteur(2)->ecrituresSegment, 1);
}

// --- Acknowledged commands -----------------------------------------------------------------------

struct CasAcquittement {
  const char* reponse;  // the value of the board's reply
  bool accepte;         // for connector 2
};

void PrintTo(const CasAcquittement& c, std::ostream* os) {
  testing_support::PrintFields(os, "reponse", c.reponse, "accepte", c.accepte);
}

class AcquittementTest : public SmartSensorsTest,
                         public ::testing::WithParamInterface<CasAcquittement> {};

TEST_P(AcquittementTest, PotentiometerWantsOneRowWithTheConnectorsFunction) {
  std::string reponse = GetParam().reponse;
  board->setReponseCapteur(reponse);
  // Characters 4 and 5 are connector 2's column. Both commands get the same reply, so a good
  // acknowledgement of function 05 must be refused by the mode command, and one of function 11 by
  // the potentiometer command.
  const bool potentiometre = reponse.find("05") == 4;
  const std::string resultat = TCapteur::AffectePotentiometreCapteur(2, "00C0FFEE", "00", "7F");
  EXPECT_EQ(lastQuestion(), "500C0FFEE0504007F");
  EXPECT_EQ(resultat, GetParam().accepte && potentiometre ? reponse : "");
  // On success this returns just the function, 11, where the potentiometer command returns the
  // whole reply.
  const std::string mode = TCapteur::SelectionneModeCapteur(2, "00C0FFEE", 3);
  EXPECT_EQ(lastQuestion(), "500C0FFEE11013");
  EXPECT_EQ(mode, GetParam().accepte && !potentiometre ? "11" : "");
}

// The refused replies are, in order: another connector's column, two rows, seven digits and
// nothing.
INSTANTIATE_TEST_SUITE_P(Replies, AcquittementTest,
                         ::testing::Values(CasAcquittement{"FFFF05FF", true},
                                           CasAcquittement{"FFFF11FF", true},
                                           CasAcquittement{"05FFFFFF", false},
                                           CasAcquittement{"FFFF05FFFFFF05FF", false},
                                           CasAcquittement{"FFFF11F", false},
                                           CasAcquittement{"", false}));

TEST_F(SmartSensorsTest, TimerSendsItsLowByteAsPotentiometerOne) {
  board->plugCapteur(0, SondeO2(0x0000001A));
  // Of the timer 12AB only AB travels, after the potentiometer number 01.
  EXPECT_EQ(TCapteur::AffecteTimerCapteur(0, "0000001A", "12AB"), "05FFFFFF");
  EXPECT_EQ(lastQuestion(), "50000001A050401AB");
  EXPECT_EQ(board->capteur(0)->potentiometres, (Ecritures{{1, 0xAB}}));
  EXPECT_EQ(TCapteur::AffecteTimerCapteur(0, "0000001A", "AB"), "");
}

// --- Measurements --------------------------------------------------------------------------------

TEST_F(SmartSensorsTest, MeasurementIsRowTwoTimes256PlusRowThree) {
  CapteurSimule sonde = SondeO2(0x0000001A);
  sonde.mesure = 0x0ABC;
  board->plugCapteur(3, sonde);
  // 0A in row 2 and BC in row 3: 10 × 256 + 188 = 2748.
  EXPECT_EQ(TCapteur::FaitAcquisitionCapteur(3, "0000001A"), 0x0ABC);
  EXPECT_EQ(lastQuestion(), "50000001A0900");
  board->capteur(3)->repond = false;
  // A failure is -1 because 0 is a possible measurement.
  EXPECT_EQ(TCapteur::FaitAcquisitionCapteur(3, "0000001A"), -1);
}

struct CasMesure {
  const char* reponse;
  int mesure;  // connector 0
};

void PrintTo(const CasMesure& c, std::ostream* os) {
  testing_support::PrintFields(os, "reponse", c.reponse, "mesure", c.mesure);
}

class MesureTest : public SmartSensorsTest, public ::testing::WithParamInterface<CasMesure> {};

TEST_P(MesureTest, DecodesConnectorZero) {
  board->setReponseCapteur(GetParam().reponse);
  EXPECT_EQ(TCapteur::FaitAcquisitionCapteur(0, "0000001A"), GetParam().mesure);
}

// All four rows are needed: the 24-digit case has readable values in rows 2 and 3 and still gives
// -1. In the first case 0F and FF make 0FFF; the third fails on ZZ, which is not hexadecimal.
INSTANTIATE_TEST_SUITE_P(Replies, MesureTest,
                         ::testing::Values(CasMesure{"09FFFFFF0FFFFFFFFFFFFFFF00FFFFFF", 0x0FFF},
                                           CasMesure{"09FFFFFF00FFFFFF00FFFFFF00FFFFFF", 0},
                                           CasMesure{"09FFFFFFZZFFFFFF01FFFFFF00FFFFFF", -1},
                                           CasMesure{"09FFFFFF0AFFFFFFBCFFFFFF", -1},
                                           CasMesure{"", -1}));

// --- The board's connector records ---------------------------------------------------------------

TEST_F(SmartSensorsTest, ReferenceWriteStoresItWhenTheBoardAcknowledges) {
  // The reference write sends the connector's whole record, so its address and I2C type are taken
  // from here and must be set first.
  TCapteur::InfoCapteurConnecte(1).adresseCapteur = "0A0B0C0D";
  TCapteur::InfoCapteurConnecte(1).segmentUsine.Config_I2C = 5;
  EXPECT_EQ(TCapteur::AffecteReferenceCapteur(1, 0x29), 0x29);
  // After eW13 come the reference 29, the address and the type 05; the zeros fill the record to
  // 128 digits.
  EXPECT_EQ(lastQuestion(), "eW13290A0B0C0D05" + std::string(116, '0'));
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(1).InfoCapteur.i_ReferenceCapteur, 0x29);
  EXPECT_EQ(board->enregistrement(1).reference, 0x29);
  EXPECT_EQ(board->enregistrement(1).adresse, "0A0B0C0D");
  EXPECT_EQ(board->enregistrement(1).typeI2C, 5);
  EXPECT_EQ(TCarteTelmar::DonneListeCapteur(), "00290000");
}

TEST_F(SmartSensorsTest, UnacknowledgedRecordWritesChangeNothing) {
  TCapteur::InfoCapteurConnecte(2).InfoCapteur.i_ReferenceCapteur = 41;
  TCapteur::InfoCapteurConnecte(2).adresseCapteur = "0A0B0C0D";
  board->replaceReplies(3, "eDATA LOST\n\r\0\0\0");
  EXPECT_EQ(TCapteur::AffecteReferenceCapteur(2, 52), -1);
  EXPECT_EQ(TCapteur::AffecteTypeCapteurI2C(2, 3), -1);
  TCapteur::AffecteAdresseCapteur(2, "11223344");
  // All three writes did reach the board, so the fields below are unchanged for want of an
  // acknowledgement, not because the values were refused.
  EXPECT_EQ(questionsStartingWith("eW2"), 3);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(2).InfoCapteur.i_ReferenceCapteur, 41);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(2).segmentUsine.Config_I2C, 0);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(2).adresseCapteur, "0A0B0C0D");
  // A silent board too.
  board->ignoreQuestions(1);
  EXPECT_EQ(TCapteur::AffecteReferenceCapteur(2, 52), -1);
}

TEST_F(SmartSensorsTest, AddressAndTypeWritesKeepTheOtherFields) {
  TCapteur::InfoCapteurConnecte(0).InfoCapteur.i_ReferenceCapteur = 77;
  TCapteur::AffecteAdresseCapteur(0, "DEADBEEF");
  // 77 is written as 4D; the type, not set yet, goes out as 00.
  EXPECT_EQ(lastQuestion(), "eW034DDEADBEEF00" + std::string(116, '0'));
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(0).adresseCapteur, "DEADBEEF");
  EXPECT_EQ(TCapteur::AffecteTypeCapteurI2C(0, 0x21), 0x21);
  EXPECT_EQ(lastQuestion(), "eW034DDEADBEEF21" + std::string(116, '0'));
  EXPECT_TRUE(TCapteur::TesteTypeCapteurI2CConnecte(0));
}

TEST_F(SmartSensorsTest, RecordWritesKeepTheirLayoutWithoutAKnownSensor) {
  // At load the connector has no address and its reference is 0; "no sensor" is -1.
  EXPECT_EQ(TCapteur::AffecteTypeCapteurI2C(3, 1), 1);
  // An empty address is written as FFFFFFFF, which keeps the type at its place in the record.
  EXPECT_EQ(lastQuestion(), "eW3300FFFFFFFF01" + std::string(116, '0'));
  TCapteur::InfoCapteurConnecte(3).InfoCapteur.i_ReferenceCapteur = -1;
  TCapteur::AffecteAdresseCapteur(3, "0000001A");
  // The reference -1 takes two digits as FF, and the type 01 is the one stored by the first write.
  EXPECT_EQ(lastQuestion(), "eW33FF0000001A01" + std::string(116, '0'));
}

TEST_F(SmartSensorsTest, RecordWritesRefuseValuesThatDoNotFitTheirField) {
  const std::size_t questions = board->questions().size();
  // 256 needs three digits where the field has two, and so does 300 for the type. -1 is refused as
  // a new reference, although a stored -1 is sent as FF.
  EXPECT_EQ(TCapteur::AffecteReferenceCapteur(0, 256), -1);
  EXPECT_EQ(TCapteur::AffecteReferenceCapteur(0, -1), -1);
  EXPECT_EQ(TCapteur::AffecteTypeCapteurI2C(0, 300), -1);
  TCapteur::AffecteAdresseCapteur(0, "1234567");
  TCapteur::AffecteAdresseCapteur(0, "1234567G");
  EXPECT_EQ(TCapteur::AffecteReferenceCapteur(4, 41), -1);
  EXPECT_EQ(board->questions().size(), questions);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(0).adresseCapteur, "");
}

// --- Sensor list
// -----------------------------------------------------------------------------------

TEST_F(SmartSensorsTest, SensorListGivesEveryConnectorsReference) {
  // The highest byte belongs to connector 0: 29, 00, 3A and 4D go to connectors 0 to 3.
  board->setListeCapteurs(0x29003A4D);
  EXPECT_EQ(TCapteur::MetAJourListeReferenceCapteur(), "29003A4D");
  const int attendues[] = {0x29, 0, 0x3A, 0x4D};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TCapteur::InfoCapteurConnecte(i).InfoCapteur.i_ReferenceCapteur, attendues[i]);
  }
  board->setListeCapteurs(0x00005200);
  EXPECT_EQ(TCapteur::MetAJourReferenceCapteur(2), 0x52);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(2).InfoCapteur.i_ReferenceCapteur, 0x52);
  // The board's list now has 00 for connector 0, yet its record keeps 29: a single-connector
  // update leaves the others alone.
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(0).InfoCapteur.i_ReferenceCapteur, 0x29);
}

TEST_F(SmartSensorsTest, SilentBoardMeansNoSensorAnywhere) {
  board->setListeCapteurs(0x29003A4D);
  TCapteur::MetAJourListeReferenceCapteur();
  board->ignoreQuestions(100);
  EXPECT_EQ(TCapteur::MetAJourListeReferenceCapteur(), "");
  for (int i = 0; i < 4; ++i) {
    // A silent board gives -1, while a listed 00, as for connector 1 above, gives 0.
    EXPECT_EQ(TCapteur::InfoCapteurConnecte(i).InfoCapteur.i_ReferenceCapteur, -1);
  }
  EXPECT_EQ(TCapteur::MetAJourReferenceCapteur(3), -1);
}

// --- Modes of identifiers
// --------------------------------------------------------------------------

struct CasMode {
  int identifiant;
  // Chooses the potentiometer pair, gain and offset; it can differ from the mode sent to the
  // sensor.
  int modeUtilisation;
  int modeSelectionne;
};

void PrintTo(const CasMode& c, std::ostream* os) {
  testing_support::PrintFields(os, "identifiant", c.identifiant,
                               "modeUtilisation", c.modeUtilisation,
                               "modeSelectionne", c.modeSelectionne);
}

class ModeIdentifiantTest : public SmartSensorsTest,
                            public ::testing::WithParamInterface<CasMode> {};

TEST_P(ModeIdentifiantTest, SelectsTheModeAndSetsTheModesPotentiometers) {
  const CasMode& cas = GetParam();
  EXPECT_EQ(TCapteur::ModeUtilisationIdentifiant(cas.identifiant), cas.modeUtilisation);
  EXPECT_EQ(TCapteur::ModeSelectionneIdentifiant(cas.identifiant), cas.modeSelectionne);

  board->plugCapteur(3, SondeO2(0x00C0FFEE));
  TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(3);
  connecteur.adresseCapteur = "00C0FFEE";
  // Pair m holds 0x10 × (m + 1) and the next value, so the numbers the board receives tell which
  // pair was used. Identifier 1332 uses mode 2 and must send 0x30 and 0x31.
  connecteur.segmentUtilisateur.potentiometre = {0x10, 0x11, 0x20, 0x21, 0x30, 0x31, 0x40, 0x41};
  EXPECT_EQ(TCapteur::AffecteIdentifiantCapteur(3, cas.identifiant), 0);
  EXPECT_EQ(connecteur.modeUtilisation, cas.modeUtilisation);
  EXPECT_EQ(board->capteur(3)->mode, cas.modeSelectionne);
  const int base = 0x10 * (cas.modeUtilisation + 1);
  EXPECT_EQ(board->capteur(3)->potentiometres, (Ecritures{{0, base}, {1, base + 1}}));
}

// Cases sit on both sides of each limit: 1023 and 1024, 1279 and 1280, 1536 and 1537. 1332 and
// 1363 lie in the range of mode 2 but put the sensor in mode 1.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, ModeIdentifiantTest,
    ::testing::Values(CasMode{809, 0, 0}, CasMode{824, 0, 0}, CasMode{1065, 1, 1},
                      CasMode{1076, 1, 1}, CasMode{1080, 1, 1}, CasMode{1332, 2, 1},
                      CasMode{1363, 2, 1}, CasMode{845, 0, 0}, CasMode{1023, 0, 0},
                      CasMode{1024, 1, 1}, CasMode{1279, 1, 1}, CasMode{1280, 2, 2},
                      CasMode{1536, 2, 2}, CasMode{1537, 3, 3}, CasMode{1613, 3, 3},
                      // Every identifier but -1 puts the sensor in a mode, negative ones too.
                      CasMode{0, 0, 0}, CasMode{-5, 0, 0}, CasMode{-1'000'000, 0, 0}));

TEST_F(SmartSensorsTest, Identifier1332UsesTheThirdPairAndGainWithTheSensorInModeOne) {
  board->plugCapteur(1, SondeO2(0x00C0FFEE));
  TCapteur::InitialiseInformationCapteur(1, 1332);
  const TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(1);
  EXPECT_EQ(board->capteur(1)->mode, 1);
  // SondeO2 has 0x40 to 0x47, so the third pair is 0x44 and 0x45.
  EXPECT_EQ(board->capteur(1)->potentiometres, (Ecritures{{0, 0x44}, {1, 0x45}}));
  EXPECT_EQ(TCapteur::DonneParametreAmplification(connecteur.modeUtilisation,
                                                  connecteur.segmentUtilisateur),
            3.0f);
  EXPECT_EQ(
      TCapteur::DonneParametreOffset(connecteur.modeUtilisation, connecteur.segmentUtilisateur),
      -3.0f);
}

TEST_F(SmartSensorsTest, NoSensorIdentifierDoesNothing) {
  const std::size_t questions = board->questions().size();
  EXPECT_EQ(TCapteur::AffecteIdentifiantCapteur(0, -1), -1);
  EXPECT_EQ(TCapteur::AffecteIdentifiantCapteur(4, 1065), -1);
  EXPECT_EQ(board->questions().size(), questions);
}

// --- Connector descriptions
// ------------------------------------------------------------------------

TEST_F(SmartSensorsTest, DescribingAConnectorReadsTheSensorOnceAndPutsItInItsMode) {
  board->plugCapteur(2, SondeO2(0x00C0FFEE, 7));
  TCapteur::InitialiseInformationCapteur(2, 1065);

  TInfoCapteur info{};
  EXPECT_EQ(TCapteur::DonneInfoCapteurConnecte(2, info), 1065);
  EXPECT_EQ(std::u16string(info.str_Description), u"Sonde O2 dissous");
  EXPECT_EQ(info.valeurMaximale, 20.0);
  const TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(2);
  EXPECT_EQ(connecteur.adresseCapteur, "00C0FFEE");
  EXPECT_EQ(connecteur.segmentUsine.NumeroSerie, 1u);
  EXPECT_EQ(connecteur.segmentUtilisateur.amplification[1], 2.0f);
  EXPECT_EQ(TCapteur::DonneModeInitialCapteurConnecte(2), 1);
  EXPECT_TRUE(TCapteur::TesteTypeCapteurI2CConnecte(2));
  // One read for the factory segment and one for the user segment.
  EXPECT_EQ(segmentReads("00C0FFEE"), 2);
  EXPECT_EQ(board->capteur(2)->mode, 1);

  // Another mode of the same sensor: its segments are not read again.
  TCapteur::InitialiseInformationCapteur(2, 809);
  EXPECT_EQ(TCapteur::DonneInfoCapteurConnecte(2, info), 809);
  EXPECT_EQ(std::u16string(info.str_Description), u"Sonde O2 (%)");
  EXPECT_EQ(segmentReads("00C0FFEE"), 2);
  EXPECT_EQ(board->capteur(2)->mode, 0);
  // The second value of the first pair: the change of mode sent the potentiometers again without a
  // new segment reading.
  EXPECT_EQ(board->capteur(2)->potentiometres.back(), (std::pair<int, int>{1, 0x41}));
}

TEST_F(SmartSensorsTest, UnknownIdentifierKeepsTheTextsAndResetsTheRange) {
  board->plugCapteur(0, SondeO2(0x0000001A));
  TCapteur::InitialiseInformationCapteur(0, 1065);
  // 2000 has no description, but it lies above 1536 and so still puts the sensor in mode 3. The
  // identifier and texts of 1065 stay, with the range back to 0 to 4095.
  TCapteur::InitialiseInformationCapteur(0, 2'000);
  TInfoCapteur info{};
  EXPECT_EQ(TCapteur::DonneInfoCapteurConnecte(0, info), 1065);
  EXPECT_EQ(std::u16string(info.str_Description), u"Sonde O2 dissous");
  EXPECT_EQ(info.valeurMinimale, 0.0);
  EXPECT_EQ(info.valeurMaximale, 4'095.0);
  EXPECT_EQ(segmentReads("0000001A"), 2);
  EXPECT_EQ(board->capteur(0)->mode, 3);
}

TEST_F(SmartSensorsTest, AnotherSensorOfTheSameModelIsReadAgain) {
  board->plugCapteur(1, SondeO2(0x0000001A));
  TCapteur::InitialiseInformationCapteur(1, 1065);
  CapteurSimule autre = SondeO2(0x0000002B);
  // Byte 12 + 4 × 1. The value differs from SondeO2's 2.0, so a segment kept from the first sensor
  // would be noticed.
  EcritReel(autre.segmentUtilisateur, 16, 9.5f);  // gain of mode 1
  board->plugCapteur(1, autre);
  TCapteur::InitialiseInformationCapteur(1, 1065);
  // The identifier is the same both times; the address found by the scan is what tells this sensor
  // from the previous one.
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(1).adresseCapteur, "0000002B");
  EXPECT_EQ(segmentReads("0000002B"), 2);
  EXPECT_EQ(TCapteur::InfoCapteurConnecte(1).segmentUtilisateur.amplification[1], 9.5f);
}

TEST_F(SmartSensorsTest, EmptyConnectorGetsTheDefaultDescriptionAndUnprogrammedSegments) {
  board->plugCapteur(0, SondeO2(0x0000001A));  // another connector's sensor answers the scan
  TCapteur::InitialiseInformationCapteur(3, -1);
  TInfoCapteur info{};
  EXPECT_EQ(TCapteur::DonneInfoCapteurConnecte(3, info), -1);
  EXPECT_EQ(info.i_ReferenceCapteur, -1);
  EXPECT_EQ(std::u16string(info.str_Description), u"");
  const TInfoCapteurConnecte& connecteur = TCapteur::InfoCapteurConnecte(3);
  EXPECT_EQ(connecteur.adresseCapteur, "FFFFFFFF");
  EXPECT_EQ(connecteur.segmentUsine.NumeroSerie, 0xFFFFFFFFu);
  EXPECT_EQ(connecteur.segmentUtilisateur.amplification[0], -1.0f);
  // With no address found, no question goes out to read a segment or select a mode. FFFFFFFF is
  // the address used for scanning, which plugged sensors answer.
  EXPECT_EQ(segmentReads("FFFFFFFF"), 0);
  EXPECT_EQ(questionsStartingWith("5FFFFFFFF11"), 0);
}

TEST_F(SmartSensorsTest, ConnectorsAtLoadHoldEmptyTexts) {
  TInfoCapteur info{};
  // The identifier at load is 0, not the -1 of a connector described as empty.
  EXPECT_EQ(TCapteur::DonneInfoCapteurConnecte(1, info), 0);
  // Building a std::u16string from a null pointer is undefined, so the test must stop here.
  ASSERT_NE(info.str_Description, nullptr);
  EXPECT_EQ(std::u16string(info.str_Description), u"");
  EXPECT_EQ(std::u16string(info.str_Reference), u"");
}

TEST_F(SmartSensorsTest, OtherIndicesAreRefusedWithoutAQuestion) {
  const std::size_t questions = board->questions().size();
  TInfoCapteur info{};
  // A marker that must still be there at the end: a refused call leaves the caller's structure
  // alone.
  info.i_IdentifiantCapteur = 77;
  for (int indice : {-1, 4, 7}) {
    EXPECT_EQ(TCapteur::DonneInfoCapteurConnecte(indice, info), -1);
    EXPECT_EQ(TCapteur::DonneModeInitialCapteurConnecte(indice), -1);
    EXPECT_FALSE(TCapteur::TesteTypeCapteurI2CConnecte(indice));
    EXPECT_EQ(TCapteur::MetAJourAdresseCapteur(indice), "FFFFFFFF");
    EXPECT_EQ(TCapteur::DonneSegmentCapteur(indice, "0000001A", "00"), "");
    EXPECT_EQ(TCapteur::FaitAcquisitionCapteur(indice, "0000001A"), -1);
    EXPECT_EQ(TCapteur::SelectionneModeCapteur(indice, "0000001A", 0), "");
    EXPECT_EQ(TCapteur::MetAJourReferenceCapteur(indice), -1);
    TCapteur::InitialiseInformationCapteur(indice, 1065);
  }
  EXPECT_EQ(info.i_IdentifiantCapteur, 77);
  EXPECT_EQ(board->questions().size(), questions);
}

}  // namespace
