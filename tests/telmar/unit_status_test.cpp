// The status byte and the steps that move it.
#include "telmar/unit_status.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace telmar {

// The status byte by its name in the test list (as a byte it would print as a control
// character). Found by argument-dependent lookup, so it lives beside the enumeration, and is
// static so that no other test file of the folder can clash with it.
[[maybe_unused]] static void PrintTo(TStatusCentrale status, std::ostream* os) {
  // Each case returns, so the line after the switch runs only for a value outside the four
  // enumerators and prints it as a number.
  switch (status) {
    case TS_NON_CONNECTE:
      *os << "TS_NON_CONNECTE";
      return;
    case TS_PRETE:
      *os << "TS_PRETE";
      return;
    case TS_COMMUNICATION_EN_COURS:
      *os << "TS_COMMUNICATION_EN_COURS";
      return;
    case TS_ACQUISITION_EN_COURS:
      *os << "TS_ACQUISITION_EN_COURS";
      return;
  }
  *os << static_cast<int>(status);
}

}  // namespace telmar

namespace {

using namespace telmar;

// Brings the status byte to a given value through the steps themselves.
void AmeneA(TStatusCentrale status) {
  // Starting from the load value keeps the result independent of whatever status came before, and
  // it is why TS_NON_CONNECTE needs no further step.
  ReinitialiseStatusCentrale();
  switch (status) {
    case TS_NON_CONNECTE:
      break;
    case TS_PRETE:
      StatusApresIdentification(true);
      break;
    case TS_COMMUNICATION_EN_COURS:
      // The stop is begun but no reply is handed over, so the status stays at 2.
      StatusPendantArret();
      break;
    case TS_ACQUISITION_EN_COURS:
      StatusAcquisitionDemarree();
      break;
  }
  // Checks the preparation itself, so a wrong starting status is reported here and is not mistaken
  // for a wrong transition.
  ASSERT_EQ(StatusCentrale(), status);
}

enum class Etape {
  NumeroSerie,
  Identification,
  Demarrage,
  Arret,  // the stop runs (status 2), then its reply comes
  Fermeture,
};

// One row of the table: from avant, the step etape must lead to apres. The rows are filled by
// position, so a change in the order of the fields must be made in every row too.
struct Transition {
  const char* nom;
  TStatusCentrale avant;
  Etape etape;
  // Read by NumeroSerie and Arret only; the rows of the other steps leave it empty.
  std::string texte;  // serial number or stop reply
  bool modeleConnu;   // identification
  TStatusCentrale apres;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure message
// instead of the raw bytes of the structure.
void PrintTo(const Transition& c, std::ostream* os) { *os << c.nom; }

void Applique(const Transition& t) {
  switch (t.etape) {
    case Etape::NumeroSerie:
      StatusApresNumeroSerie(t.texte);
      break;
    case Etape::Identification:
      StatusApresIdentification(t.modeleConnu);
      break;
    case Etape::Demarrage:
      StatusAcquisitionDemarree();
      break;
    case Etape::Arret:
      // The stop takes two calls. The first sets status 2 whatever the status was, so the reply is
      // always judged from there: the row that starts at TS_PRETE with reply "N" ends at 2, not
      // back at ready.
      StatusPendantArret();
      EXPECT_EQ(StatusCentrale(), TS_COMMUNICATION_EN_COURS);
      StatusApresArret(t.texte);
      break;
    case Etape::Fermeture:
      StatusApresFermeture();
      break;
  }
}

class StatusTransitionTest : public ::testing::TestWithParam<Transition> {
 protected:
  // The status is shared by the whole process, so it is put back for the tests that follow, even
  // when an assertion has failed.
  void TearDown() override { ReinitialiseStatusCentrale(); }
};

TEST_P(StatusTransitionTest, MovesTheStatusByte) {
  const Transition& t = GetParam();
  AmeneA(t.avant);
  Applique(t);
  EXPECT_EQ(StatusCentrale(), t.apres);
}

// Two rules show in the rows. A serial number or a known model raises only TS_NON_CONNECTE and
// leaves a busy status alone, while an empty serial or an unknown model drops the unit to
// TS_NON_CONNECTE. For a stop, "%" alone gives ready, no reply gives not connected, and other text
// stays at 2; "%%" shows that the whole reply counts, not just its first character.
const Transition kTransitions[] = {
    {"SerialRaisesNotConnectedToReady", TS_NON_CONNECTE, Etape::NumeroSerie, "TM000001", false,
     TS_PRETE},
    {"SerialLeavesAcquisitionRunning", TS_ACQUISITION_EN_COURS, Etape::NumeroSerie, "TM000001",
     false, TS_ACQUISITION_EN_COURS},
    {"SerialLeavesCommunicating", TS_COMMUNICATION_EN_COURS, Etape::NumeroSerie, "TM000001", false,
     TS_COMMUNICATION_EN_COURS},
    {"NoSerialMeansNoUnit", TS_ACQUISITION_EN_COURS, Etape::NumeroSerie, "", false,
     TS_NON_CONNECTE},
    {"NoSerialWhenReady", TS_PRETE, Etape::NumeroSerie, "", false, TS_NON_CONNECTE},
    {"KnownModelRaisesToReady", TS_NON_CONNECTE, Etape::Identification, "", true, TS_PRETE},
    {"KnownModelLeavesAcquisition", TS_ACQUISITION_EN_COURS, Etape::Identification, "", true,
     TS_ACQUISITION_EN_COURS},
    {"UnknownModelMeansNoUnit", TS_PRETE, Etape::Identification, "", false, TS_NON_CONNECTE},
    {"StartFromReady", TS_PRETE, Etape::Demarrage, "", false, TS_ACQUISITION_EN_COURS},
    {"StartFromNotConnected", TS_NON_CONNECTE, Etape::Demarrage, "", false,
     TS_ACQUISITION_EN_COURS},
    {"ConfirmedStop", TS_ACQUISITION_EN_COURS, Etape::Arret, "%", false, TS_PRETE},
    {"StopWithoutReply", TS_ACQUISITION_EN_COURS, Etape::Arret, "", false, TS_NON_CONNECTE},
    {"StopWithAnotherReply", TS_ACQUISITION_EN_COURS, Etape::Arret, "%%", false,
     TS_COMMUNICATION_EN_COURS},
    {"StopWithAForeignReply", TS_PRETE, Etape::Arret, "N", false, TS_COMMUNICATION_EN_COURS},
    {"CloseFromAcquisition", TS_ACQUISITION_EN_COURS, Etape::Fermeture, "", false, TS_NON_CONNECTE},
    {"CloseFromReady", TS_PRETE, Etape::Fermeture, "", false, TS_NON_CONNECTE},
};

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Steps, StatusTransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.nom); });

class AddressScanTest : public ::testing::TestWithParam<TStatusCentrale> {
 protected:
  void TearDown() override { ReinitialiseStatusCentrale(); }
};

TEST_P(AddressScanTest, RunsOnlyOnAReadyUnit) {
  AmeneA(GetParam());
  // The call both asks and acts: when it returns true it has already moved the status to 2, and a
  // refusal must leave the status untouched.
  const bool permis = DebutScanAdresse();
  EXPECT_EQ(permis, GetParam() == TS_PRETE);
  if (permis) {
    EXPECT_EQ(StatusCentrale(), TS_COMMUNICATION_EN_COURS);
    // Ends the scan that was granted, which gives the unit back as ready. It is called only after
    // a granted start.
    FinScanAdresse();
    EXPECT_EQ(StatusCentrale(), TS_PRETE);
  } else {
    EXPECT_EQ(StatusCentrale(), GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryStatus, AddressScanTest,
                         ::testing::Values(TS_NON_CONNECTE, TS_PRETE, TS_COMMUNICATION_EN_COURS,
                                           TS_ACQUISITION_EN_COURS));

// Moves the status away from zero first, so that the check proves the reset did something. The
// numbers are pinned as well, because the value of the byte counts and not only its name:
// reordering the enumeration would fail here.
TEST(StatusCentraleTest, IsNotConnectedAtLoad) {
  StatusAcquisitionDemarree();
  ReinitialiseStatusCentrale();
  EXPECT_EQ(StatusCentrale(), TS_NON_CONNECTE);
  EXPECT_EQ(static_cast<int>(TS_NON_CONNECTE), 0);
  EXPECT_EQ(static_cast<int>(TS_PRETE), 1);
  EXPECT_EQ(static_cast<int>(TS_COMMUNICATION_EN_COURS), 2);
  EXPECT_EQ(static_cast<int>(TS_ACQUISITION_EN_COURS), 3);
}

}  // namespace
