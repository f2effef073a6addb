// The QL7 driver's sensors, driven by the simulator's sensor-code registers: the descriptions of
// the inputs, polling, the channel-to-input choice, the channel captions and the update of the
// scope window's sensor controls (through the toolkit-neutral button states).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "devices/ql7/ql7_sensor_table.h"
#include "foundation/catalogue.h"
#include "foundation/language_file.h"
#include "tests/devices/ql7/ql7_unit_fixture.h"
#include "tests/support/build_folders.h"
#include "tests/support/case_printers.h"
#include "tests/support/fake_time.h"
#include "tests/support/ql7_simulator_library.h"

namespace {

using testing_support::CheminSimulateurQL7;
using testing_support::SimulateurQL7;

QString Utf8(const char* t) { return QString::fromUtf8(t); }

using Unite = testing_support::UniteQL7;

// The designation that the table gives to quantity `partie` of a sensor.
QString Designation(int code, int partie) {
  // The check is an EXPECT because ASSERT cannot be used in a function that returns a value. The
  // prefix added below is the one the driver puts before the table's designation.
  ql7::TGrandeurCapteurQL7 g;
  EXPECT_TRUE(ql7::TTableCapteursQL7::Integree().Grandeur(code, partie, g));
  return QStringLiteral("Dovantrix - ") + g.designation;
}

// The driver and this fixture use the same simulator library: a test sets a sensor code through
// sim, lets the driver read it, then inspects the driver's state or the simulator's journal.
class CapteursQL7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.Charge()) << sim.erreur;
    // The simulator is reset before the driver is built, because the constructor already talks to
    // it and looks for the unit.
    sim.QL7Sim_Reinitialise();
    unite = Unite(new TQL7(CheminSimulateurQL7(), 0));
    ASSERT_TRUE(unite->CentralePresente);
    // Clears the calls made by the constructor, so that journal checks in a test see only what the
    // test itself caused.
    sim.QL7Sim_EffaceJournal();
  }
  // Sensor codes on the four connectors, then one poll; returns what the poll reports.
  bool Branche(int c0, int c1, int c2, int c3) {
    // All four codes are written each time, zeros included, so a connector given as 0 is unplugged
    // whatever an earlier call had put there.
    const int codes[] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i) sim.QL7Sim_FixeCodeCapteur(i, codes[i]);
    // With true the poll compares the codes with those it knew and returns whether one changed;
    // the changed connectors get their new descriptions in the same call.
    return unite->detectionCapteursBAse(true);
  }
  const TCapteur& Cap(int entree) const {
    return unite->VoiesX[static_cast<std::size_t>(entree)].cap;
  }
  TVoie& Voie(int entree) { return unite->VoiesX[static_cast<std::size_t>(entree)]; }

  // Declared before the driver on purpose: members are destroyed in reverse order, so the driver
  // goes first, while the simulator object it works with still exists.
  SimulateurQL7 sim;
  Unite unite;
};

// ---- Descriptions --------------------------------------------------------------------------

TEST_F(CapteursQL7Test, TwoQuantitySensorOnConnector0DescribesBothInputs) {
  EXPECT_TRUE(Branche(33, 0, 0, 0));
  EXPECT_EQ(unite->capteurs[0], 33);
  // ACapteurs keeps the code from before the poll, here 0 for an empty connector, while capteurs
  // already holds the new one.
  EXPECT_EQ(unite->ACapteurs[0], 0);
  const TCapteur& c0 = Cap(0);
  EXPECT_EQ(c0.CodeCapteur, 33);
  EXPECT_EQ(c0.sDesignation.texte(), Designation(33, 1));
  EXPECT_EQ(c0.sDesignation.texte(), Utf8("Dovantrix - Voltmètre VT-30 - Tension"));
  EXPECT_EQ(c0.sSymboleGrandeur.texte(), Utf8("u[±30V]"));
  // sGrandeur receives the symbol, not the name of the quantity; the name goes to sTypeGrandeur.
  // Without a sensor, sGrandeur instead names the input, as the unplugging test shows.
  EXPECT_EQ(c0.sGrandeur.texte(), Utf8("u[±30V]"));
  EXPECT_EQ(c0.sTypeGrandeur.texte(), Utf8("Tension"));
  EXPECT_EQ(c0.sUnite.texte(), Utf8("V"));
  // The single gain and offset of the table are copied into both entries of a and b.
  EXPECT_EQ(c0.a, (std::array<double, 2>{6.0, 6.0}));
  EXPECT_EQ(c0.b, (std::array<double, 2>{0.0, 0.0}));
  EXPECT_FLOAT_EQ(c0.ValMinCapteur, -30.0f);
  EXPECT_FLOAT_EQ(c0.ValMaxCapteur, 30.0f);
  EXPECT_FLOAT_EQ(c0.ValMinUt, -30.0f);
  EXPECT_FLOAT_EQ(c0.ValMaxUt, 30.0f);
  EXPECT_FLOAT_EQ(c0.ResolutionsCapteur[0], 0.015f);
  EXPECT_FLOAT_EQ(c0.incertitudes[0], 0.2f);
  EXPECT_FLOAT_EQ(c0.incertitudes[1], 0.0f);
  EXPECT_EQ(c0.nbGrPhyX, 1);
  EXPECT_EQ(c0.GrAEtalonner_, -1);
  EXPECT_EQ(c0.calNominal, 1);
  EXPECT_EQ(c0.codeEtalonnage, 0);
  const TCapteur& c1 = Cap(1);
  EXPECT_EQ(c1.CodeCapteur, 33);
  EXPECT_EQ(c1.sDesignation.texte(), Utf8("Dovantrix - Voltmètre VT-30 - Tension efficace"));
  EXPECT_EQ(c1.sSymboleGrandeur.texte(), Utf8("U[±30V]"));
  EXPECT_EQ(c1.sTypeGrandeur.texte(), Utf8("Tension efficace"));
  // The second input takes its own variant of each cell: an effective voltage cannot be negative,
  // so its range starts at 0 where that of the first input starts at -30.
  EXPECT_FLOAT_EQ(c1.ValMinCapteur, 0.0f);
  EXPECT_FLOAT_EQ(c1.ResolutionsCapteur[0], 0.030f);
  EXPECT_EQ(c1.calNominal, 1);
  // A sensor takes both inputs of its connector, so both are marked.
  EXPECT_TRUE(Voie(0).bloqueeParCapteur);
  EXPECT_TRUE(Voie(1).bloqueeParCapteur);
  // Inputs of other connectors keep their plain description.
  EXPECT_EQ(Cap(4).CodeCapteur, 0);
  EXPECT_FALSE(Voie(4).bloqueeParCapteur);
  // Nothing changed since: the next poll reports nothing.
  EXPECT_FALSE(unite->detectionCapteursBAse(true));
  // The quiet poll still moves the history on: the previous code goes from 0 to 33 and now equals
  // the current one.
  EXPECT_EQ(unite->ACapteurs[0], 33);
}

struct CasConnecteur {
  // The two fields after this one are the inputs that receive the sensor's first and second
  // quantity, in that order and not in numerical order.
  int connecteur;
  int premiere;
  int seconde;
};

void PrintTo(const CasConnecteur& c, std::ostream* os) {
  testing_support::PrintFields(os, "connecteur", c.connecteur, "premiere", c.premiere,
                               "seconde", c.seconde);
}

// The base fixture already derives from the framework's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class Connecteurs : public CapteursQL7Test, public ::testing::WithParamInterface<CasConnecteur> {};

TEST_P(Connecteurs, EachConnectorFeedsItsTwoInputs) {
  const CasConnecteur cas = GetParam();
  sim.QL7Sim_FixeCodeCapteur(cas.connecteur, 38);
  // Capteur both returns the code and applies its description, without a poll. CapteurBase is
  // called after it and has to return the same code.
  EXPECT_EQ(unite->Capteur(static_cast<std::uint8_t>(cas.connecteur)), 38);
  EXPECT_EQ(unite->CapteurBase(static_cast<std::uint8_t>(cas.connecteur)), 38);
  // All eight inputs are checked, not just the two expected ones, so a description written to a
  // neighbour's input is caught as well.
  for (int entree = 0; entree < 8; ++entree) {
    const int attendu = entree == cas.premiere || entree == cas.seconde ? 38 : 0;
    EXPECT_EQ(Cap(entree).CodeCapteur, attendu) << entree;
  }
  EXPECT_EQ(Cap(cas.premiere).sTypeGrandeur.texte(), Utf8("Intensité"));
  EXPECT_EQ(Cap(cas.seconde).sTypeGrandeur.texte(), Utf8("Intensité efficace"));
  EXPECT_EQ(unite->capteurs0[static_cast<std::size_t>(cas.connecteur)], 38);
}

// Connectors 0 and 2 feed their inputs in rising order, connectors 1 and 3 in falling order: on
// connector 1 the first quantity arrives on input 5 and the second on input 4.
INSTANTIATE_TEST_SUITE_P(Cas, Connecteurs,
                         ::testing::Values(CasConnecteur{0, 0, 1}, CasConnecteur{1, 5, 4},
                                           CasConnecteur{2, 2, 3}, CasConnecteur{3, 7, 6}));

TEST_F(CapteursQL7Test, OneQuantitySensorTakesTheSecondInputWithoutDescribingIt) {
  Branche(0, 1, 0, 0);  // a thermometer on connector 1: inputs 5 and 4
  const TCapteur& c = Cap(5);
  EXPECT_EQ(c.CodeCapteur, 1);
  EXPECT_EQ(c.sTypeGrandeur.texte(), Utf8("Température"));
  EXPECT_EQ(c.sUnite.texte(), Utf8("°C"));
  EXPECT_EQ(c.sSymboleGrandeur.texte(), Utf8("//2q//1"));
  EXPECT_EQ(c.a[1], 25.0);
  EXPECT_FLOAT_EQ(c.ValMinCapteur, -25.0f);
  EXPECT_FLOAT_EQ(c.ValMaxCapteur, 125.0f);
  EXPECT_EQ(c.calNominal, 1);
  EXPECT_EQ(c.codeEtalonnage, 0);
  EXPECT_TRUE(Voie(5).bloqueeParCapteur);
  // Input 4 is marked although it has nothing to measure: it belongs to the same connector, while
  // its description stays that of a plain voltage input.
  EXPECT_TRUE(Voie(4).bloqueeParCapteur);
  EXPECT_EQ(Cap(4).CodeCapteur, 0);
  EXPECT_EQ(Cap(4).sTypeGrandeur.texte(), Utf8("Tension"));
}

TEST_F(CapteursQL7Test, ColorimeterCalibratesItsTwoQuantitiesWithTheirOwnNominalCalibres) {
  Branche(0, 0, 41, 0);
  // The nominal calibre is set for each quantity, 1 for absorbance and 2 for transmittance, so the
  // two inputs of one sensor must not share it.
  EXPECT_EQ(Cap(2).calNominal, 1);
  EXPECT_EQ(Cap(3).calNominal, 2);
  // The calibration code goes with the table's group: 41 has group 0 and gets 1, while 33 with
  // group -1 gets 0.
  EXPECT_EQ(Cap(2).codeEtalonnage, 1);
  EXPECT_EQ(Cap(3).codeEtalonnage, 1);
  EXPECT_EQ(Cap(2).GrAEtalonner_, 0);
  // Absorbance has no unit. An empty and a null QString compare equal, so this accepts either.
  EXPECT_EQ(Cap(2).sUnite.texte(), QString());
  EXPECT_EQ(Cap(3).sUnite.texte(), Utf8("%"));
  EXPECT_EQ(Cap(3).sTypeGrandeur.texte(), Utf8("Transmistance"));
  EXPECT_EQ(Cap(3).a[0], 100.0);
}

TEST_F(CapteursQL7Test, UnpluggingGivesNoSensorAtTenVolts) {
  // A sensor has to be plugged in first; otherwise the poll with four zeros would find no change
  // to report.
  Branche(33, 0, 0, 0);
  EXPECT_TRUE(Branche(0, 0, 0, 0));
  for (int entree : {0, 1}) {
    const TCapteur& c = Cap(entree);
    EXPECT_EQ(c.CodeCapteur, 0);
    EXPECT_EQ(c.sDesignation.texte(), Utf8("Aucun capteur"));
    EXPECT_EQ(c.sTypeGrandeur.texte(), Utf8("Tension"));
    EXPECT_EQ(c.sSymboleGrandeur.texte(), Utf8("u"));
    // The input number is part of this name, "u[EA0_M]" and "u[EA1_M]", with an underscore where
    // the channel captions have a hyphen.
    EXPECT_EQ(c.sGrandeur.texte(), QStringLiteral("u[EA%1_M]").arg(entree));
    EXPECT_EQ(c.sUnite.texte(), Utf8("V"));
    EXPECT_EQ(c.a, (std::array<double, 2>{1.0, 1.0}));
    EXPECT_EQ(c.b, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_FLOAT_EQ(c.ValMinCapteur, -10.0f);
    EXPECT_FLOAT_EQ(c.ValMaxCapteur, 10.0f);
    EXPECT_FLOAT_EQ(c.ValMinUt, -10.0f);
    EXPECT_FLOAT_EQ(c.ValMaxUt, 10.0f);
    // The description of an empty connector is not a plain copy of table row 0: that row gives
    // 0.0001, while the input gets 0.005.
    EXPECT_FLOAT_EQ(c.ResolutionsCapteur[0], 0.005f);
    EXPECT_FLOAT_EQ(c.ResolutionsCapteur[1], -1.0f);
    EXPECT_EQ(c.calNominal, 0);
    EXPECT_EQ(c.codeEtalonnage, 0);
    EXPECT_FALSE(Voie(entree).bloqueeParCapteur);
    // Calibre index 0 is the ±10 V range, in agreement with the limits checked above, and both the
    // real and the user index return to it.
    EXPECT_EQ(Voie(entree).idxCalibreEA, 0);
    EXPECT_EQ(Voie(entree).idxCalibreUt, 0);
  }
}

TEST_F(CapteursQL7Test, AnUnknownCodeIsRememberedAndNotReapplied) {
  Branche(33, 0, 0, 0);
  // The poll reports a change although no description follows from it: the result tells that the
  // code differs, not that the inputs were rewritten.
  EXPECT_TRUE(Branche(16, 0, 0, 0));
  // 16 has no description of its own: the inputs keep the last one.
  EXPECT_EQ(Cap(0).CodeCapteur, 33);
  // The code is stored even though it was not applied. Otherwise each following poll would see the
  // same difference again and report it.
  EXPECT_EQ(unite->capteurs[0], 16);
  EXPECT_EQ(unite->capteurs0[0], 16);
  // A mark in the designation shows whether the description is written again: any new application
  // would replace it.
  Voie(0).cap.sDesignation = QStringLiteral("marque");
  EXPECT_FALSE(Branche(16, 0, 0, 0));
  EXPECT_EQ(Cap(0).sDesignation.texte(), QStringLiteral("marque"));
  // A known code that does not change is not applied again either.
  Branche(33, 0, 0, 0);
  // Going from 16 back to 33 is a change, so the description is applied and the mark disappears,
  // although the inputs had still been described as 33.
  EXPECT_EQ(Cap(0).sDesignation.texte(), Designation(33, 1));
  Voie(0).cap.sDesignation = QStringLiteral("marque");
  // Reading the connector directly follows the same rule as polling: with 33 already remembered,
  // the new mark survives.
  EXPECT_EQ(unite->Capteur(0), 33);
  EXPECT_EQ(Cap(0).sDesignation.texte(), QStringLiteral("marque"));
}

struct CasCode {
  int code;
  bool decrit;  // the first input gets a sensor description
  const char* designation0;
  const char* designation1;
};

void PrintTo(const CasCode& c, std::ostream* os) {
  testing_support::PrintFields(os, "code", c.code, "decrit", c.decrit,
                               "designation0", c.designation0, "designation1", c.designation1);
}

class CodesLimites : public CapteursQL7Test, public ::testing::WithParamInterface<CasCode> {};

TEST_P(CodesLimites, EveryCodeIsBoundedAndRemembered) {
  const CasCode cas = GetParam();
  // Both inputs are marked beforehand, so a case that expects "avant" proves that the input was
  // not touched.
  Voie(0).cap.sDesignation = QStringLiteral("avant");
  Voie(1).cap.sDesignation = QStringLiteral("avant");
  sim.QL7Sim_FixeCodeCapteur(0, cas.code);
  // The raw code is returned and remembered even when it lies outside the table's 70 rows, as 70
  // and 255 do; only the description is withheld.
  EXPECT_EQ(unite->Capteur(0), cas.code);
  EXPECT_EQ(unite->capteurs0[0], cas.code);
  EXPECT_EQ(Cap(0).sDesignation.texte(), Utf8(cas.designation0));
  EXPECT_EQ(Cap(1).sDesignation.texte(), Utf8(cas.designation1));
  EXPECT_EQ(Cap(0).CodeCapteur, cas.decrit ? cas.code : 0);
}

// Code 0 rewrites both inputs, 45 describes both, and 66 has a single quantity and leaves the
// second alone. Code 32 has a row in the table, yet the driver leaves its inputs as they were.
INSTANTIATE_TEST_SUITE_P(
    Cas, CodesLimites,
    ::testing::Values(CasCode{0, false, "Aucun capteur", "Aucun capteur"},
                      CasCode{69, false, "avant", "avant"}, CasCode{70, false, "avant", "avant"},
                      CasCode{255, false, "avant", "avant"}, CasCode{32, false, "avant", "avant"},
                      CasCode{66, true, "Dovantrix - Luxmètre LX-10", "avant"},
                      CasCode{45, true, "Dovantrix - Adaptateur Korm4 - Tension(Korm4-Voie1)",
                              "Dovantrix - Adaptateur Korm4 - Tension(Korm4-Voie2)"}));

TEST_F(CapteursQL7Test, ConnectorsBeyondTheFourReadNothing) {
  // Connectors are numbered 0 to 3, so 4 is the first invalid one; 200 and 255 cover the upper
  // part of the one-byte argument.
  for (int canal : {4, 5, 200, 255}) {
    EXPECT_EQ(unite->CapteurBase(static_cast<std::uint8_t>(canal)), 0);
    EXPECT_EQ(unite->Capteur(static_cast<std::uint8_t>(canal)), 0);
  }
  // The inputs run from 0 to 7, and these are the nearest values on either side. The empty journal
  // below shows that none of the calls in this test reached the unit.
  unite->CapDefaut(-1);
  unite->CapDefaut(8);
  EXPECT_TRUE(sim.Journal().empty());
}

TEST_F(CapteursQL7Test, PollingWithoutTestReportsNoChangeAndStampsThePoll) {
  // The clock is set to half a day in milliseconds, 43,200,000. The time of the poll is kept in
  // days, which gives the 0.5 expected below.
  testing_support::FakeTimeGuard temps(86'400'000 / 2);
  // Any non-zero wait will do here: the poll has to bring it back to 0.
  unite->tAttenteDetectionCapteurs = 5.0;
  sim.QL7Sim_FixeCodeCapteur(2, 39);
  // The argument false turns off the reporting, not the work: the new code is still read and
  // applied to the inputs, and only the result stays false.
  EXPECT_FALSE(unite->detectionCapteursBAse(false));
  EXPECT_EQ(unite->capteurs[2], 39);
  EXPECT_EQ(Cap(2).CodeCapteur, 39);
  EXPECT_DOUBLE_EQ(unite->tDerniereDetectionCapteurs, 0.5);
  EXPECT_EQ(unite->tAttenteDetectionCapteurs, 0.0);
}

TEST_F(CapteursQL7Test, SensorsOnBothConnectorsOfAPair) {
  Branche(0, 0, 39, 33);
  EXPECT_EQ(Cap(2).sTypeGrandeur.texte(), Utf8("Intensité"));
  EXPECT_EQ(Cap(3).sTypeGrandeur.texte(), Utf8("Intensité efficace"));
  // Connector 3 feeds its first quantity to input 7 and its second to input 6, hence the
  // instantaneous voltage on 7 and the effective one on 6.
  EXPECT_EQ(Cap(7).sSymboleGrandeur.texte(), Utf8("u[±30V]"));
  EXPECT_EQ(Cap(6).sSymboleGrandeur.texte(), Utf8("U[±30V]"));
  for (int entree : {2, 3, 6, 7}) EXPECT_TRUE(Voie(entree).bloqueeParCapteur);
}

// ---- Channel-to-input choice ---------------------------------------------------------------

struct CasVoieCanal {
  // One code for each connector. Channels 0 and 1 depend on the first two, channels 2 and 3 on the
  // last two.
  int codes[4];
  int canal;
  // The requested choice, an index and not an input number. The input it leads to depends on which
  // connectors of the pair hold a sensor.
  int voie;
  int voieR;  // expected input; -1: unchanged
  int liste;  // sensor code of the list written; 0 standard; -1 unchanged
};

void PrintTo(const CasVoieCanal& c, std::ostream* os) {
  testing_support::PrintFields(os, "codes", c.codes, "canal", c.canal, "voie", c.voie,
                               "voieR", c.voieR, "liste", c.liste);
}

class VoieCanal : public CapteursQL7Test, public ::testing::WithParamInterface<CasVoieCanal> {};

TEST_P(VoieCanal, ChoosesTheInputAndTheSensitivityListOfTheChannel) {
  const CasVoieCanal cas = GetParam();
  Branche(cas.codes[0], cas.codes[1], cas.codes[2], cas.codes[3]);
  const auto c = static_cast<std::size_t>(cas.canal);
  // 99 is no valid input, so it can only remain if the call leaves the routing alone.
  unite->VoiesRDesCanaux[c] = 99;
  // The rows have ten places while nine are copied, so the tenth mark also shows that the copy
  // stops in time.
  unite->SensibsUt[c].assign(10, -1.0f);
  unite->sSensibsUt[c].assign(10, QStringLiteral("x"));
  sim.QL7Sim_EffaceJournal();
  unite->setVoieCanal(static_cast<std::uint8_t>(cas.canal), static_cast<std::uint8_t>(cas.voie),
                      false);
  // The choice is stored in all of these cases, even in the one where the value 2 selects no input
  // and no list.
  EXPECT_EQ(unite->VoiesDesCanaux[c], cas.voie);
  EXPECT_EQ(unite->VoiesRDesCanaux[c], cas.voieR < 0 ? 99 : cas.voieR);
  // The expected rows start as the same marks. With a list of -1 neither branch below runs, and
  // the marks themselves become the expectation.
  std::vector<float> valeurs(10, -1.0f);
  std::vector<QString> textes(10, QStringLiteral("x"));
  if (cas.liste > 0) {
    const ql7::TListeSensibsCapteur* liste = ql7::ListeSensibsPropre(cas.liste);
    ASSERT_NE(liste, nullptr);
    for (std::size_t i = 0; i < 9; ++i) {
      valeurs[i] = liste->valeurs[i];
      textes[i] = QString::fromUtf8(liste->textes[i]);
    }
  } else if (cas.liste == 0) {
    for (std::size_t i = 0; i < 9; ++i) {
      valeurs[i] = unite->SensibsNorm[i];
      textes[i] = unite->sSensibsNorm[i];
    }
  }
  EXPECT_EQ(unite->SensibsUt[c], valeurs);
  EXPECT_EQ(unite->sSensibsUt[c], textes);
  // Nothing is sent without `applique`.
  EXPECT_TRUE(sim.EcrituresRegistres().empty());
}

// With 33 and 39 plugged into the first pair, channel 1 takes input 5 for choice 0 and input 4 for
// choice 1, the two quantities of 39. With 33 alone, choice 1 leads channel 1 to the plain input 5
// and the standard list.
INSTANTIATE_TEST_SUITE_P(
    Cas, VoieCanal,
    ::testing::Values(
        // Sensor on the first connector of the pair only.
        CasVoieCanal{{33, 0, 0, 0}, 0, 0, 0, 33}, CasVoieCanal{{33, 0, 0, 0}, 1, 0, 1, 33},
        CasVoieCanal{{33, 0, 0, 0}, 0, 1, 4, 0}, CasVoieCanal{{33, 0, 0, 0}, 1, 1, 5, 0},
        CasVoieCanal{{0, 0, 39, 0}, 3, 1, 7, 0},
        // Only 1 is the second input here; other values change neither input nor list.
        CasVoieCanal{{33, 0, 0, 0}, 0, 2, -1, -1},
        // A sensor whose list this operation does not offer.
        CasVoieCanal{{66, 0, 0, 0}, 0, 0, 0, -1}, CasVoieCanal{{43, 0, 0, 0}, 0, 0, 0, 0},
        // Sensor on the second connector only: any value other than 0 is the plain input.
        CasVoieCanal{{0, 38, 0, 0}, 0, 0, 4, 38}, CasVoieCanal{{0, 38, 0, 0}, 1, 0, 5, 38},
        CasVoieCanal{{0, 38, 0, 0}, 0, 1, 0, 0}, CasVoieCanal{{0, 38, 0, 0}, 1, 7, 1, 0},
        // Sensors on both connectors.
        CasVoieCanal{{33, 39, 0, 0}, 0, 0, 0, 33}, CasVoieCanal{{33, 39, 0, 0}, 0, 1, 1, 33},
        CasVoieCanal{{33, 39, 0, 0}, 1, 0, 5, 39}, CasVoieCanal{{33, 39, 0, 0}, 1, 1, 4, 39},
        CasVoieCanal{{0, 0, 38, 33}, 3, 0, 7, 33}, CasVoieCanal{{0, 0, 38, 33}, 2, 5, 3, 38}));

TEST_F(CapteursQL7Test, WithoutSensorsOnThePairOnlyTheSettingsAreSent) {
  unite->VoiesDesCanaux[0] = 0;
  unite->VoiesRDesCanaux[0] = 0;
  // Choice 1 is asked for but 0 stays stored: with no sensor on either connector of the pair there
  // is nothing to choose between, in contrast to the cases above.
  unite->setVoieCanal(0, 1, false);
  EXPECT_EQ(unite->VoiesDesCanaux[0], 0);
  EXPECT_EQ(unite->VoiesRDesCanaux[0], 0);
  EXPECT_TRUE(sim.EcrituresRegistres().empty());
  // The same request with true as its last argument writes registers, even though the choice is
  // not taken.
  unite->setVoieCanal(0, 1, true);
  EXPECT_FALSE(sim.EcrituresRegistres().empty());
  // A channel beyond the four changes nothing.
  sim.QL7Sim_EffaceJournal();
  // These calls also ask for the settings to be sent, so the empty register log shows that the
  // channel number is refused before anything is written.
  unite->setVoieCanal(4, 0, true);
  unite->setVoieCanal(255, 1, true);
  EXPECT_TRUE(sim.EcrituresRegistres().empty());
}

// ---- Captions ------------------------------------------------------------------------------

struct CasIntitules {
  int a;
  int b;
  int choix;  // VoiesDesCanaux of channels 0 and 1
  const char* intitule0;
  const char* intitule1;
};

void PrintTo(const CasIntitules& c, std::ostream* os) {
  testing_support::PrintFields(os, "a", c.a, "b", c.b, "choix", c.choix, "intitule0", c.intitule0,
                               "intitule1", c.intitule1);
}

class Intitules : public CapteursQL7Test, public ::testing::WithParamInterface<CasIntitules> {};

TEST_P(Intitules, CaptionOfEachChannelOfThePair) {
  const CasIntitules cas = GetParam();
  // The codes are put straight into the driver's state without a poll, so the captions depend only
  // on the values set here.
  unite->capteurs = {cas.a, cas.b, 0, 0};
  // Channel 1 is made differential, which gives it the plain caption "u[EA1-EA5]" when the pair
  // has no sensor. With one it has no effect: the choice of the other input reads "u[EA5-M]".
  unite->canauxDiff[1] = true;
  // Each channel is given two captions to choose from. Different texts for the two channels and
  // the two places reveal any mix-up of the indices.
  unite->IntitulesVoiesCapteurs[0] = {QStringLiteral("A0"), QStringLiteral("B0")};
  unite->IntitulesVoiesCapteurs[1] = {QStringLiteral("A1"), QStringLiteral("B1")};
  unite->IntitulesVoies[0] = QStringLiteral("avant");
  unite->IntitulesVoies[1] = QStringLiteral("avant");
  unite->VoiesDesCanaux[0] = cas.choix;
  unite->VoiesDesCanaux[1] = cas.choix;
  unite->prepareIntitulesVoies();
  EXPECT_EQ(unite->IntitulesVoies[0], Utf8(cas.intitule0));
  EXPECT_EQ(unite->IntitulesVoies[1], Utf8(cas.intitule1));
  // The other pair has no sensor: plain captions.
  EXPECT_EQ(unite->IntitulesVoies[2], Utf8("u[EA2-M]"));
}

// With a sensor on both connectors choice 0 shows the first caption and 1 the second. With one
// sensor, 0 shows its caption and 1 the plain input of the other connector: for 33 on the first,
// that is EA4 and EA5.
INSTANTIATE_TEST_SUITE_P(
    Cas, Intitules,
    ::testing::Values(CasIntitules{0, 0, 1, "u[EA0-M]", "u[EA1-EA5]"},
                      CasIntitules{-1, -1, 0, "u[EA0-M]", "u[EA1-EA5]"},
                      CasIntitules{33, 0, 0, "A0", "A1"},
                      CasIntitules{33, 0, 1, "u[EA4-M]", "u[EA5-M]"},
                      CasIntitules{33, 0, 2, "avant", "avant"}, CasIntitules{0, 38, 0, "A0", "A1"},
                      CasIntitules{0, 38, 1, "u[EA0-M]", "u[EA1-M]"},
                      CasIntitules{33, 38, 0, "A0", "A1"}, CasIntitules{33, 38, 1, "B0", "B1"},
                      // Any other choice shows the second caption, never beyond the two.
                      CasIntitules{33, 38, 200, "B0", "B1"}, CasIntitules{-1, 0, 0, "A0", "A1"}));

// ---- Scope window controls -----------------------------------------------------------------

class ControlesFenetre : public CapteursQL7Test {
 protected:
  void SetUp() override {
    // The base has to run first: it creates the driver, and its fatal checks protect everything
    // that follows.
    CapteursQL7Test::SetUp();
    b1.assign(4, TBoutonCapteur{});
    b2.assign(4, TBoutonCapteur{});
    // Each of the four channels gets a row of ten marks, -1 and "x", so that untouched entries can
    // be told from copied ones, including a copied 0 or empty text.
    sensibs.assign(4, std::vector<float>(10, -1.0f));
    textes.assign(4, std::vector<QString>(10, QStringLiteral("x")));
  }
  // All four containers belong to the caller and are changed in place, so the tests read the
  // result from the fixture's members.
  void Met() { unite->MAJChangementCapteur(b1, b2, sensibs, textes); }
  // The row expected from the list of `code` (0: the standard list) over n entries, the rest
  // as the caller's markers.
  std::pair<std::vector<float>, std::vector<QString>> Ligne(int code, std::size_t n,
                                                            std::size_t longueur = 10) {
    std::vector<float> v(longueur, -1.0f);
    std::vector<QString> t(longueur, QStringLiteral("x"));
    for (std::size_t i = 0; i < n; ++i) {
      // A code without any list, such as 1, may only be used with n equal to 0: the other branch
      // would dereference a null pointer. Lists of a sensor's own have nine entries, so n must not
      // exceed 9 for them.
      if (ql7::UtiliseListeStandard(code)) {
        v[i] = unite->SensibsNorm[i];
        t[i] = unite->sSensibsNorm[i];
      } else {
        v[i] = ql7::ListeSensibsPropre(code)->valeurs[i];
        t[i] = QString::fromUtf8(ql7::ListeSensibsPropre(code)->textes[i]);
      }
    }
    return {v, t};
  }
  void ExpectLigne(int canal, int code, std::size_t n) {
    const auto attendu = Ligne(code, n);
    EXPECT_EQ(sensibs[static_cast<std::size_t>(canal)], attendu.first) << canal;
    EXPECT_EQ(textes[static_cast<std::size_t>(canal)], attendu.second) << canal;
  }
  void ExpectBoutons(int canal, bool visible, bool bas1) {
    EXPECT_EQ(b1[static_cast<std::size_t>(canal)].Visible, visible) << canal;
    EXPECT_EQ(b2[static_cast<std::size_t>(canal)].Visible, visible) << canal;
    EXPECT_EQ(b1[static_cast<std::size_t>(canal)].Down, bas1) << canal;
    // The second button is expected to be up in every case, because an update returns each changed
    // channel to its first choice.
    EXPECT_FALSE(b2[static_cast<std::size_t>(canal)].Down) << canal;
  }
  std::vector<QString> Intitules(int canal) const {
    return unite->IntitulesVoiesCapteurs[static_cast<std::size_t>(canal)];
  }

  std::vector<TBoutonCapteur> b1;
  std::vector<TBoutonCapteur> b2;
  std::vector<std::vector<float>> sensibs;
  std::vector<std::vector<QString>> textes;
};

TEST_F(ControlesFenetre, SensorOnTheFirstConnectorOfThePair) {
  Branche(33, 0, 0, 0);
  // The second choice and a pressed second button are set beforehand, to show that a newly plugged
  // sensor takes the channel back to its first choice.
  unite->VoiesDesCanaux[0] = 1;
  b2[0].Down = true;
  Met();
  // The first caption is the sensor's symbol; the second is the plain input on the other connector
  // of the pair, which stays selectable.
  EXPECT_EQ(Intitules(0), (std::vector<QString>{Utf8("u[±30V]"), Utf8("EA4")}));
  EXPECT_EQ(Intitules(1), (std::vector<QString>{Utf8("U[±30V]"), Utf8("EA5")}));
  EXPECT_EQ(
      b1[0].Hint,
      Utf8("Utilisation de la première sortie du \r\ncapteur Dovantrix - Voltmètre VT-30 - Tension"));
  EXPECT_EQ(b2[0].Hint, Utf8("Utilisation de la seconde\r\nvoie du canal 0 - EA4"));
  EXPECT_EQ(b1[1].Hint, Utf8("Utilisation de la seconde sortie du \r\ncapteur Dovantrix - Voltmètre "
                          "VT-30 - Tension efficace"));
  EXPECT_EQ(b2[1].Hint, Utf8("Utilisation de la seconde\r\nvoie du canal 1 - EA5"));
  ExpectBoutons(0, true, true);
  ExpectBoutons(1, true, true);
  // The input follows from the reset choice: each channel reads the sensor quantity that arrives
  // on its own input, 0 or 1.
  EXPECT_EQ(unite->VoiesRDesCanaux[0], 0);
  EXPECT_EQ(unite->VoiesRDesCanaux[1], 1);
  EXPECT_EQ(unite->VoiesDesCanaux[0], 0);
  EXPECT_EQ(unite->VoiesDesCanaux[1], 0);
  ExpectLigne(0, 33, 9);
  ExpectLigne(1, 33, 9);
  // The other pair did not change: its controls are left alone.
  ExpectBoutons(2, false, false);
  EXPECT_EQ(b1[2].Hint, QString());
  // With no entry copied, the code plays no part; this only checks that the whole row still holds
  // its marks.
  ExpectLigne(2, 33, 0);
}

TEST_F(ControlesFenetre, SensorOnTheSecondConnectorOfThePair) {
  Branche(0, 38, 0, 0);
  Met();
  // Connector 1 feeds its inputs in falling order, so channel 0, which reads input 4, gets the
  // second quantity. Its caption is therefore the effective current and its hint names the second
  // output.
  EXPECT_EQ(Intitules(0), (std::vector<QString>{Utf8("I[±0.1A]"), Utf8("EA0")}));
  EXPECT_EQ(Intitules(1), (std::vector<QString>{Utf8("i[±0.1A]"), Utf8("EA1")}));
  EXPECT_EQ(b1[0].Hint, Utf8("Utilisation de la seconde sortie du \r\ncapteur ") + Designation(38, 2));
  EXPECT_EQ(b2[0].Hint, Utf8("Utilisation de la première\r\nvoie du canal 0 - EA0"));
  EXPECT_EQ(b1[1].Hint,
            Utf8("Utilisation de la première sortie du \r\ncapteur ") + Designation(38, 1));
  EXPECT_EQ(b2[1].Hint, Utf8("Utilisation de la première\r\nvoie du canal 1 - EA1"));
  ExpectBoutons(0, true, true);
  ExpectBoutons(1, true, true);
  // Choice 0 means the sensor and not the lower input number: both channels are moved to inputs 4
  // and 5, while EA0 and EA1 become the second choice.
  EXPECT_EQ(unite->VoiesRDesCanaux[0], 4);
  EXPECT_EQ(unite->VoiesRDesCanaux[1], 5);
  ExpectLigne(0, 38, 9);
  ExpectLigne(1, 38, 9);
}

TEST_F(ControlesFenetre, SensorsOnBothConnectorsOfThePair) {
  Branche(0, 0, 39, 33);
  Met();
  // With a sensor on each connector a channel no longer shares one: channel 2 chooses between the
  // two quantities of 39 and channel 3 between those of 33, so neither list of captions holds a
  // plain input.
  EXPECT_EQ(Intitules(2), (std::vector<QString>{Utf8("i[±5A]"), Utf8("I[±5A]")}));
  EXPECT_EQ(Intitules(3), (std::vector<QString>{Utf8("u[±30V]"), Utf8("U[±30V]")}));
  EXPECT_EQ(b1[2].Hint,
            Utf8("Utilisation de la première sortie du \r\ncapteur ") + Designation(39, 1));
  EXPECT_EQ(b2[2].Hint, Utf8("Utilisation de la seconde sortie du \r\ncapteur ") + Designation(39, 2));
  EXPECT_EQ(b1[3].Hint,
            Utf8("Utilisation de la première sortie du \r\ncapteur ") + Designation(33, 1));
  // The one hint without a blank before the line break.
  EXPECT_EQ(b2[3].Hint, Utf8("Utilisation de la seconde sortie du\r\ncapteur Dovantrix - Voltmètre "
                          "VT-30 - Tension efficace"));
  ExpectBoutons(2, true, true);
  ExpectBoutons(3, true, true);
  EXPECT_EQ(unite->VoiesRDesCanaux[2], 2);
  // The first quantity of connector 3 arrives on input 7, so that is the input of choice 0 for
  // channel 3, not 6.
  EXPECT_EQ(unite->VoiesRDesCanaux[3], 7);
  ExpectLigne(2, 39, 9);
  ExpectLigne(3, 33, 9);
  // The first pair did not change.
  ExpectBoutons(0, false, false);
}

TEST_F(ControlesFenetre, UnpluggingHidesTheButtonsAndRestoresTheStandardList) {
  Branche(33, 0, 0, 0);
  // The controls must first be brought into the sensor state; without this update the buttons
  // would be hidden from the start and the checks below would prove nothing.
  Met();
  Branche(0, 0, 0, 0);
  Met();
  // With nothing to choose, both captions are the channel's own input, so either index gives a
  // valid text.
  EXPECT_EQ(Intitules(0), (std::vector<QString>{Utf8("EA0"), Utf8("EA0")}));
  EXPECT_EQ(Intitules(1), (std::vector<QString>{Utf8("EA1"), Utf8("EA1")}));
  EXPECT_FALSE(b1[0].Visible);
  EXPECT_FALSE(b2[0].Visible);
  EXPECT_FALSE(b1[1].Visible);
  EXPECT_FALSE(b2[1].Visible);
  EXPECT_EQ(unite->VoiesRDesCanaux[0], 0);
  EXPECT_EQ(unite->VoiesRDesCanaux[1], 1);
  // The standard list fills the whole row, its empty tenth entry included.
  ExpectLigne(0, 0, 10);
  ExpectLigne(1, 0, 10);
  // These values differ from the marks -1 and "x", which proves that the tenth entry was copied.
  // The updates with a sensor plugged in copy only nine entries into rows of ten.
  EXPECT_EQ(sensibs[0][9], 0.0f);
  EXPECT_EQ(textes[0][9], QString());
}

TEST_F(ControlesFenetre, SensorsWithoutAListOfTheirOwn) {
  Branche(1, 0, 43, 0);
  Met();
  // The thermometer has no list: the rows stay; the ECG uses the standard list.
  ExpectLigne(0, 33, 0);
  ExpectLigne(1, 33, 0);
  // Code 43 takes its values from the standard list but, being a sensor, fills nine of the ten
  // places, unlike the unplugged case, which fills ten.
  ExpectLigne(2, 0, 9);
  ExpectLigne(3, 0, 9);
  ExpectBoutons(0, true, true);
  EXPECT_EQ(b1[0].Hint, Utf8("Utilisation de la première sortie du \r\ncapteur ") + Designation(1, 1));
}

struct CasLongueur {
  std::size_t longueur;  // of every caller's row
  int code;
  // The number of leading entries expected to be overwritten; the marks must remain in the rest of
  // the row.
  std::size_t copies;
};

void PrintTo(const CasLongueur& c, std::ostream* os) {
  testing_support::PrintFields(os, "longueur", c.longueur, "code", c.code, "copies", c.copies);
}

class LongueurLignes : public ControlesFenetre,
                       public ::testing::WithParamInterface<CasLongueur> {};

TEST_P(LongueurLignes, RowsAreCopiedWithinBothTheCallersRowAndTheList) {
  const CasLongueur cas = GetParam();
  sensibs.assign(4, std::vector<float>(cas.longueur, -1.0f));
  textes.assign(4, std::vector<QString>(cas.longueur, QStringLiteral("x")));
  // Code 0 means unplugging, which is only a change if a sensor was there before. So one is
  // plugged in and shown first, then the rows are marked again to remove what that update copied.
  if (cas.code == 0) {
    Branche(33, 0, 0, 0);
    Met();
    sensibs.assign(4, std::vector<float>(cas.longueur, -1.0f));
    textes.assign(4, std::vector<QString>(cas.longueur, QStringLiteral("x")));
    Branche(0, 0, 0, 0);
  } else {
    Branche(cas.code, 0, 0, 0);
  }
  Met();
  // The length of the row is passed on as well, so the expected row has the caller's size and a
  // resized row would fail the comparison.
  const auto attendu = Ligne(cas.code, cas.copies, cas.longueur);
  EXPECT_EQ(sensibs[0], attendu.first);
  EXPECT_EQ(textes[0], attendu.second);
}

// With a sensor the last place of the caller's row is left free: a row of 3 gets 2 entries, a row
// of 1 gets none, and a row of 15 gets the whole list, 9 or 10 entries. Without a sensor the row
// may be filled: a row of 4 gets 4.
INSTANTIATE_TEST_SUITE_P(Cas, LongueurLignes,
                         ::testing::Values(CasLongueur{10, 33, 9}, CasLongueur{15, 33, 9},
                                           CasLongueur{3, 33, 2}, CasLongueur{1, 33, 0},
                                           CasLongueur{0, 33, 0}, CasLongueur{15, 66, 9},
                                           CasLongueur{15, 0, 10}, CasLongueur{4, 0, 4},
                                           CasLongueur{15, 45, 10}));

TEST_F(ControlesFenetre, ShortOrMissingControlsAreLeftAlone) {
  // Each container has its own length, one or zero instead of four, so the update has to check
  // every one of them separately before using a channel as an index.
  b1.resize(1);
  b2.clear();
  sensibs.resize(1);
  textes.clear();
  // All four connectors are occupied so that every channel has an update to make, including those
  // without a button or a row.
  Branche(33, 38, 39, 33);
  EXPECT_NO_FATAL_FAILURE(Met());
  EXPECT_TRUE(b1[0].Visible);
  ASSERT_EQ(sensibs.size(), 1u);
  // The values are copied although there is no row of texts to go with them: a missing container
  // does not hold back the others.
  EXPECT_EQ(sensibs[0], Ligne(33, 9).first);
  // Missing controls limit only what is shown. The driver's own routing is still updated for the
  // last channel.
  EXPECT_EQ(unite->VoiesRDesCanaux[3], 7);
}

// ---- During an acquisition -----------------------------------------------------------------

TEST_F(CapteursQL7Test, PluggingAndUnpluggingDuringAnAcquisition) {
  unite->activeVoieA(0, false);
  unite->setCal(0, 2, false);  // ±1 V
  unite->setDurees(0.01, 1001, false);
  // The order matters from here: the settings are prepared, the transfer size is chosen and old
  // samples are dropped before the acquisition is started.
  unite->prepareTousPRX(true);
  unite->TailleTransfertFifo(unite->NbPtsFifo);
  unite->ViderFifo();
  unite->declencheAcq();
  // Everything after this concerns a running acquisition, so the test stops if it did not start.
  ASSERT_TRUE(unite->acqPeriodiqueEnCours);
  TFifoQL7 fifo{};
  EXPECT_GT(unite->LireFifo(&fifo), 0);

  EXPECT_TRUE(Branche(33, 0, 0, 0));
  EXPECT_EQ(Cap(0).CodeCapteur, 33);
  // Plugging in changes the description but not the calibre in use: index 2, chosen before the
  // start, stays in force during the acquisition.
  EXPECT_EQ(Voie(0).idxCalibreEA, 2);
  EXPECT_TRUE(unite->acqPeriodiqueEnCours);
  EXPECT_GT(unite->LireFifo(&fifo), 0);

  // Unplugged: the input is described on the ±10 V calibre again, and the unit is told before
  // the next acquisition.
  EXPECT_TRUE(Branche(0, 0, 0, 0));
  EXPECT_EQ(Voie(0).idxCalibreEA, 0);
  // The cleared flag marks the unit as needing its settings again, which the preparation further
  // down then sends.
  EXPECT_FALSE(unite->CentralePretePourAcq);
  // Only the low three bits are compared, those that must be 0 for this input; the rest of the
  // register value is left out of the check.
  EXPECT_EQ(unite->PR_CalEA01 & 7, 0);
  EXPECT_GT(unite->LireFifo(&fifo), 0);
  unite->arreteAcq();
  // Cleared after the acquisition is stopped, so the writes examined below come from the
  // preparation alone.
  sim.QL7Sim_EffaceJournal();
  unite->prepareInterfacePourAcq(false);
  // The check inside the loop would pass if the calibre register were never written. This flag
  // makes a missing write fail.
  bool calibreEnvoye = false;
  for (const auto& [adresse, valeur] : sim.EcrituresRegistres()) {
    if (adresse == ql7::reg::CalEA) {
      calibreEnvoye = true;
      EXPECT_EQ(valeur & 7, 0);
    }
  }
  EXPECT_TRUE(calibreEnvoye);
}

// The English file gives the hints their English texts: the line breaks, the blank left out
// before one of them, the channels and the inputs stay where the French texts have them.
TEST_F(ControlesFenetre, HintsFollowTheEnglishFile) {
  // An ASSERT, because without the loaded file all the comparisons below would fail for a reason
  // that has nothing to do with the hints.
  ASSERT_EQ(ChargeFichierLangue(QStringLiteral("ENG"), testing_support::CheminSources("/lang/pelmorax")),
            LangueChargee);
  Branche(0, 38, 39, 33);
  Met();
  // Only the sentence around it is translated: the designation comes from the sensor table and
  // stays as it is stored there. Channel 0 names the second output because it reads input 4, as in
  // the French test.
  const std::vector<std::pair<QString, QString>> cas = {
      {b1[0].Hint, QStringLiteral("Use of the second output of the \r\nsensor ") + Designation(38, 2)},
      {b1[1].Hint, QStringLiteral("Use of the first output of the \r\nsensor ") + Designation(38, 1)},
      {b2[0].Hint, QStringLiteral("Use of the first\r\ninput of channel 0 - EA0")},
      {b2[1].Hint, QStringLiteral("Use of the first\r\ninput of channel 1 - EA1")},
      {b1[2].Hint, QStringLiteral("Use of the first output of the \r\nsensor ") + Designation(39, 1)},
      {b2[3].Hint, Utf8("Use of the second output of the\r\nsensor Dovantrix - Voltmètre VT-30 - Tension efficace")},
  };
  for (const auto& [lu, attendu] : cas) EXPECT_EQ(lu, attendu);
  // Sets the interface texts up again so that the English ones do not reach the tests that follow.
  // The comparisons above are EXPECTs, so this line is reached even when one fails.
  InitialiseTextesUI();
}

}  // namespace
