// The exported functions called directly, each case from the library's state at load: the
// identification and its status, the stop, the link test, the channel tables (ranges, units,
// names, calibres), the sensor and calibration functions with their channel numbers.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/d2xx/library/ftd2xx_k4.h"
#include "telmar/acquisition.h"
#include "telmar/board_calibration.h"
#include "telmar/board_parameters.h"
#include "telmar/sensor_calibration.h"
#include "telmar/smart_sensors.h"
#include "telmar/telmar_exports.h"
#include "telmar/unit_status.h"
#include "telmar/wire_format.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar::simulator::CapteurSimule;
using telmar_testing::ModeleCarte;
using telmar_testing::TelmarLinkTest;

// Calls the exported functions one at a time against a simulated board and compares their UTF-16
// texts, return codes and output arguments. Each test plugs in the devices it needs, usually
// identifies the unit with MetAJourTypeCentrale, then checks both what the function returns and
// what changed in the simulator or in the library's parameter block. The state is shared between
// calls, so the order inside a test matters: calibres, sensor descriptions and the status carry
// over from one call to the next. The tables of cases drive the identification, range and
// blank-chip tests, while T turns a null text into a visible marker.
std::u16string T(const char16_t* texte) { return texte != nullptr ? texte : u"<null>"; }

using ExportedFunctionsTest = TelmarLinkTest;

struct CasIdentification {
  const char* nom;
  ModeleCarte modele;
  const char* identification;
  const char16_t* type;
  int code;
  int status;
};

class IdentificationExportTest : public TelmarLinkTest,
                                 public ::testing::WithParamInterface<CasIdentification> {};

TEST_P(IdentificationExportTest, GivesTheTypeTextAndMovesTheStatus) {
  auto carte = plugBoard(GetParam().modele);
  carte->setIdentification(GetParam().identification);
  // The serial number is planted first so that the last check can tell a kept block from a
  // forgotten one.
  InfoParametrageCarte().SetNumeroSerie("TM000001");
  EXPECT_EQ(T(MetAJourTypeCentrale()), GetParam().type);
  EXPECT_EQ(DonneStatusCentrale(), GetParam().status);
  EXPECT_EQ(T(DonneTypeCentrale()), GetParam().type);
  EXPECT_EQ(MetAJourCodeTypeCentrale(), GetParam().code);
  // An unknown board makes the library forget the parameter block.
  EXPECT_EQ(InfoParametrageCarte().TexteNumeroSerie().empty(), GetParam().code == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cartes, IdentificationExportTest,
    ::testing::Values(CasIdentification{"Plain", ModeleCarte::Telmar, "TELMAR", u"TELMAR", 1, 1},
                      CasIdentification{"Vardo", ModeleCarte::TelmarVardo, "TELMAR VARDO",
                                        u"TELMAR-B", 2, 1},
                      CasIdentification{"Unknown", ModeleCarte::Telmar, "K4", u"", 0, 0}),
    [](const ::testing::TestParamInfo<CasIdentification>& info) { return info.param.nom; });

TEST_F(ExportedFunctionsTest, TheSerialNumberRaisesOrClearsTheStatus) {
  EXPECT_EQ(T(DonneNumeroSerieCentrale()), u"");
  // With no board plugged in, the empty serial number goes with status 0. Once the board is there,
  // the same call raises the status to 1 without a separate identification.
  EXPECT_EQ(DonneStatusCentrale(), 0);
  plugBoard();
  EXPECT_EQ(T(DonneNumeroSerieCentrale()), u"TM000001");
  EXPECT_EQ(DonneStatusCentrale(), 1);
  EXPECT_EQ(DonneStatusCentrale2(), 1);
}

TEST_F(ExportedFunctionsTest, TheStopSetsTheStatusFromItsReply) {
  auto carte = plugBoard();
  MetAJourTypeCentrale();
  EXPECT_EQ(T(StoppeAcquisition()), u"%");
  EXPECT_EQ(DonneStatusCentrale(), 1);
  // The board stays plugged in but no longer answers, so the missing reply alone brings the status
  // down.
  carte->goSilent();
  EXPECT_EQ(T(StoppeAcquisition()), u"");
  EXPECT_EQ(DonneStatusCentrale(), 0);
}

TEST_F(ExportedFunctionsTest, ALinkThatIsNotOpenForgetsTheBoard) {
  plugBoard()->setListeCapteurs(0x21000000);
  MetAJourTypeCentrale();
  // The first detection reports a change because no sensor reference has been recorded yet.
  EXPECT_EQ(DetecteChangementCapteur(), 1);
  EXPECT_TRUE(TesteCentraleActive());
  InfoParametrageCarte().SetNumeroSerie("TM000001");
  EXPECT_EQ(FermeConnectionUSB(), 0);
  EXPECT_EQ(DonneStatusCentrale(), 0);
  // The first close returned 0; this one finds no open link and returns 1. The checks below then
  // expect the parameter block and the sensor references to be gone.
  EXPECT_EQ(FermeConnectionUSB(), 1);
  EXPECT_FALSE(TesteCentraleActive());
  EXPECT_EQ(InfoParametrageCarte().TexteNumeroSerie(), "");
  // The references were forgotten: the sensor counts as a change again.
  EXPECT_EQ(DetecteChangementCapteur(), 1);
}

TEST_F(ExportedFunctionsTest, NoStartWithoutAPreparation) {
  auto carte = plugBoard();
  MetAJourTypeCentrale();
  const char16_t* message = nullptr;
  EXPECT_EQ(DemarreAcquisition(&message), -1);
  EXPECT_EQ(T(message), u"Aucune acquisition préparée.");
  EXPECT_EQ(DonneStatusCentrale(), 1);
  // The test for an empty list comes first because back() may not be called on an empty container.
  // Either way, the question "D" must not be the last one sent.
  EXPECT_TRUE(carte->questions().empty() || carte->questions().back() != "D");
}

TEST_F(ExportedFunctionsTest, TheD2xxVersionIsHexadecimalWithoutLeadingZeros) {
  std::uint32_t version = 0;
  ASSERT_EQ(FT_GetLibraryVersion(&version), FT_OK);
  const std::u16string texte = T(DonneVersionD2XXDll());
  EXPECT_EQ(texte, QString::fromStdString(Hexa(version, 1)).toStdU16String());
  EXPECT_NE(texte.front(), u'0');
}

// When a case expects 7 and 8 as its range, the function is expected to leave both output
// arguments alone, since these are the values they hold before the call.
struct CasEtendue {
  const char* nom;
  int voie;
  int calibre;  // selected first on an input
  int resultat;
  double minimum;
  double maximum;
};

class RangeExportTest : public TelmarLinkTest, public ::testing::WithParamInterface<CasEtendue> {};

TEST_P(RangeExportTest, GivesTheChannelsRange) {
  auto carte = plugBoard();
  MetAJourTypeCentrale();
  // Only channels 0 to 3 get a calibre here: on a sensor channel the same function selects a use
  // mode instead.
  if (GetParam().voie >= 0 && GetParam().voie <= 3) {
    SelectionneCalibre(GetParam().voie, GetParam().calibre);
  }
  // Channel 5 is described in every case, although only SensorRange reads it. Identifier 810 gives
  // that channel its range of -25 to 125.
  InitialiseInformationCapteur(5, 810);
  // Neither 7 nor 8 is a limit of any range in the table, so an untouched argument is recognised.
  // Calibre 5 returns 0 yet keeps both values, while channel 33 returns -1 and keeps them too.
  double minimum = 7.0;
  double maximum = 8.0;
  EXPECT_EQ(DonneCalibreAnalogiqueVoie(GetParam().voie, &minimum, &maximum), GetParam().resultat);
  EXPECT_DOUBLE_EQ(minimum, GetParam().minimum);
  EXPECT_DOUBLE_EQ(maximum, GetParam().maximum);
}

INSTANTIATE_TEST_SUITE_P(
    Voies, RangeExportTest,
    ::testing::Values(CasEtendue{"Calibre1", 0, 1, 0, -1.0, 1.0},
                      CasEtendue{"Calibre10", 1, 10, 0, -10.0, 10.0},
                      CasEtendue{"Calibre15", 2, 15, 0, -15.0, 15.0},
                      CasEtendue{"Calibre30", 3, 30, 0, -30.0, 30.0},
                      CasEtendue{"CalibreZeroIsThirty", 3, 0, 0, -30.0, 30.0},
                      CasEtendue{"OtherCalibreLeavesTheRange", 0, 5, 0, 7.0, 8.0},
                      CasEtendue{"SensorRange", 5, 0, 0, -25.0, 125.0},
                      CasEtendue{"Output1", 16, 0, 0, -10.0, 10.0},
                      CasEtendue{"Output2", 17, 0, 0, -10.0, 10.0},
                      CasEtendue{"NoChannel", 33, 0, -1, 7.0, 8.0}),
    [](const ::testing::TestParamInfo<CasEtendue>& info) { return info.param.nom; });

TEST_F(ExportedFunctionsTest, UnitsOfTheChannels) {
  plugBoard();
  MetAJourTypeCentrale();
  InitialiseInformationCapteur(4, 810);
  const char16_t* unite = u"avant";
  EXPECT_EQ(DonneUniteVoie(0, &unite), 0);
  EXPECT_EQ(T(unite), u"V");
  EXPECT_EQ(DonneUniteVoie(4, &unite), 0);
  EXPECT_EQ(T(unite), u"°C");
  // Resetting the text before each call shows whether the pointer was written: channel 17 must
  // replace it, and the refused channel 8 must leave it.
  unite = u"avant";
  EXPECT_EQ(DonneUniteVoie(17, &unite), 0);
  EXPECT_EQ(T(unite), u"V");
  unite = u"avant";
  EXPECT_EQ(DonneUniteVoie(8, &unite), -1);
  EXPECT_EQ(T(unite), u"avant");
}

TEST_F(ExportedFunctionsTest, AConnectorNeverDescribedHasNoCurveName) {
  // The same channel gives two answers: in connected mode the name comes from the sensor
  // description, which is empty here, and otherwise from the fixed channel name.
  EXPECT_EQ(T(DonneNomVoie(5, true)), u"");
  EXPECT_EQ(T(DonneNomVoie(5, false)), u"CPT2");
}

TEST_F(ExportedFunctionsTest, CalibresOfInputsAndModesOfSensors) {
  auto carte = plugBoard();
  CapteurSimule capteur;
  capteur.adresse = 0x01020304;
  carte->plugCapteur(1, capteur);
  MetAJourTypeCentrale();
  // On an input the second argument is a calibre in volts, and calibre 10 reaches the board as
  // code 2. On a sensor channel it is a use mode, so 2 is stored as mode 2 in the simulated
  // sensor.
  EXPECT_EQ(T(SelectionneCalibre(0, 10)), u"02OK");
  EXPECT_EQ(carte->codeCalibre(0), 2);
  InitialiseInformationCapteur(5, 810);
  EXPECT_EQ(T(SelectionneCalibre(5, 2)), u"11");
  EXPECT_EQ(carte->capteur(1)->mode, 2);
  // Connector 2, behind channel 6, has no sensor plugged in, so the reply is empty.
  EXPECT_EQ(T(SelectionneCalibre(6, 2)), u"");
}

TEST_F(ExportedFunctionsTest, SensorFunctionsTakeChannelsOrIndices) {
  auto carte = plugBoard();
  CapteurSimule capteur;
  capteur.adresse = 0x01020304;
  capteur.mesure = 0x0123;
  // Connector index 2 and channel 6 name the same sensor in this test, since sensor channels begin
  // at 4.
  carte->plugCapteur(2, capteur);
  carte->setValeurVoie(6, 0x0456);
  carte->setValeurVoie(1, 0x0789);
  MetAJourTypeCentrale();
  EXPECT_EQ(DonneIdentifiantCapteur(41, 1), 1065);
  EXPECT_EQ(DonneIdentifiantCapteur(0, 2), -1);
  EXPECT_EQ(T(DonneAdresseCapteur(6)), u"01020304");
  // This function takes the connector index and the address text, whereas LitValeurVoieCapteurI2C
  // below takes the channel. The different simulated values, 0x0123 and 0x0456, show which reading
  // each one returns.
  EXPECT_EQ(FaitAcquisitionCapteur(2, u"01020304"), 0x0123);
  EXPECT_EQ(LitValeurVoieCapteurI2C(6, 0), 0x0456);
  EXPECT_EQ(LitValeurVoie(1), 0x0789);
  EXPECT_EQ(AffecteReferenceCapteur(6, 54), 54);
  EXPECT_EQ(carte->enregistrement(2).reference, 54);
  EXPECT_EQ(DonneReferenceCapteur(6), 54);

  // The calibration functions: channels for the elements and the calibration, indices for the
  // parametrisation.
  EXPECT_EQ(AffecteValeurElement(6, _POTENTIOMETRE_1, 12.0), 0);
  EXPECT_EQ(carte->capteur(2)->potentiometres.back(), std::make_pair(1, 12));
  double valeur = 0.0;
  // The value comes back twice, as the result and through the pointer, and both must agree.
  EXPECT_DOUBLE_EQ(LectureValeurElement(6, _POTENTIOMETRE_1, &valeur), 12.0);
  EXPECT_DOUBLE_EQ(valeur, 12.0);
  // 0x0123 is 291, so the expected value is 2 x (291 - 2048) = -3514.
  EXPECT_DOUBLE_EQ(ExecuteAcquitionDeParametrage(2, 0), 2.0 * (0x0123 - 2'048));
  Etalonne(6, 1);
  // The calibration writes the segment to the sensor once and also marks the library's own entry
  // as calibrated.
  EXPECT_EQ(carte->capteur(2)->ecrituresSegment, 1);
  EXPECT_TRUE(TCapteur::InfoCapteurConnecte(2).bEtalonne);
}

TEST_F(ExportedFunctionsTest, BoardCalibrationTextsCrossAsUtf16) {
  plugBoard();
  MetAJourTypeCentrale();
  const char16_t* texte = u"avant";
  EXPECT_EQ(LectureValeurElementCentrale(2, 0, 0, &texte), 0);
  EXPECT_EQ(T(texte), u"TM000001");
  EXPECT_EQ(AffecteValeurElementCentrale(u"1.5", 0, 1, 10), 0);
  // Reading with the same element, input and calibre as the write must give the text just stored.
  EXPECT_EQ(LectureValeurElementCentrale(0, 1, 10, &texte), 0);
  EXPECT_EQ(T(texte), u"1.5");
  texte = u"avant";
  // Element 6 returns 0 like a success, but leaves the caller's text pointer as it was.
  EXPECT_EQ(LectureValeurElementCentrale(6, 1, 10, &texte), 0);
  EXPECT_EQ(T(texte), u"avant");
}

// --- Blank-board programming: one text argument, no result, failures in the log -----------------

// The warnings written to the log while it lives.
class JournalCapture {
 public:
  // The previous handler is saved so that the destructor can put it back. The list is static and
  // outlives each capture, so it is emptied here to drop the warnings of an earlier case.
  JournalCapture() : avant_(qInstallMessageHandler(&JournalCapture::Note)) { lignes().clear(); }
  ~JournalCapture() { qInstallMessageHandler(avant_); }
  // Qt takes a plain function pointer as message handler, with no object attached, so the lines
  // must live in static storage that Note can reach.
  static QStringList& lignes() {
    static QStringList l;
    return l;
  }

 private:
  static void Note(QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtWarningMsg) lignes().append(texte);
  }
  QtMessageHandler avant_;
};

struct CasProgrammation {
  const char* nom;
  int pucesVierges;  // blank chips on the machine, beside a Telmar board
  const char16_t* type;
  const char* journal;      // the one warning expected, or null
  const char* description;  // what the only blank chip becomes, or null
};

void PrintTo(const CasProgrammation& c, std::ostream* os) { *os << c.nom; }

class BlankBoardExportTest : public TelmarLinkTest,
                             public ::testing::WithParamInterface<CasProgrammation> {};

TEST_P(BlankBoardExportTest, ProgramsOrLogsTheFailure) {
  const CasProgrammation& c = GetParam();
  // A Telmar board is present in every case, so the programming must tell blank chips from it:
  // with no blank chip it fails instead of taking the board.
  plugBoard();
  std::vector<std::shared_ptr<telmar_testing::OtherFtdiDevice>> vierges;
  for (int i = 0; i < c.pucesVierges; ++i) {
    vierges.push_back(plugOther(TEtalonnageCarte::kDescriptionVierge));
  }
  // The capture begins after the devices are plugged in, so only messages from the programming
  // call and later are counted.
  JournalCapture journal;
  ProgrammeFTDIVierge(c.type);
  if (c.journal != nullptr) {
    EXPECT_EQ(JournalCapture::lignes(), QStringList{QString::fromUtf8(c.journal)});
  } else {
    EXPECT_TRUE(JournalCapture::lignes().isEmpty()) << JournalCapture::lignes().join(u'\n').toStdString();
  }
  for (const auto& vierge : vierges) {
    if (c.description != nullptr) {
      // The assertion stops the test before the next line reads an empty optional.
      ASSERT_TRUE(vierge->programmedEeprom().has_value());
      EXPECT_EQ(vierge->programmedEeprom()->description, c.description);
    } else {
      // With two blank chips the choice is ambiguous, and neither of them may have been written.
      EXPECT_FALSE(vierge->programmedEeprom().has_value());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BlankBoardExportTest,
    ::testing::Values(
        CasProgrammation{"NoBlankChip", 0, u"B", "Impossible d'accéder à la carte", nullptr},
        CasProgrammation{"TwoBlankChips", 2, u"", "Impossible d'accéder à la carte", nullptr},
        CasProgrammation{"NullTextIsThePlainUnit", 1, nullptr, nullptr, "Torva Telmar"},
        CasProgrammation{"VardoVariant", 1, u"B", nullptr, "Torva Telmar Vardo"}),
    [](const ::testing::TestParamInfo<CasProgrammation>& info) { return info.param.nom; });

}  // namespace
