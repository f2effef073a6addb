// The link module: opening by description with the link settings, the table of descriptions tried
// in turn, closing, reconnecting to a Telmar unit wherever the machine lists it.
#include "telmar/ftdi_link.h"

#include <gtest/gtest.h>

#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::ModeleCarte;
using telmar_testing::TelmarLinkTest;

using FtdiLinkTest = TelmarLinkTest;

TEST_F(FtdiLinkTest, TableHoldsThePlainUnitThenTheVardoVariant) {
  ASSERT_EQ(IdentifiantsCentraleUSB().size(), 2u);
  EXPECT_EQ(IdentifiantsCentraleUSB()[0].strIdentifiant, "Torva Telmar");
  EXPECT_EQ(IdentifiantsCentraleUSB()[1].strIdentifiant, "Torva Telmar Vardo");
}

TEST_F(FtdiLinkTest, OpeningByDescriptionSetsTheLinkUp) {
  auto board = plugBoard();
  EXPECT_EQ(OuvreParDescription("Torva Telmar"), static_cast<FT_STATUS>(FT_OK));
  EXPECT_NE(HandleLienUSB(), nullptr);
  EXPECT_TRUE(board->isOpen());
  const platform::d2xx::LineSettings& s = board->lineSettings();
  EXPECT_EQ(s.baudRate, 1'250'000u);
  EXPECT_EQ(s.wordLength, FT_BITS_8);
  EXPECT_EQ(s.stopBits, FT_STOP_BITS_1);
  EXPECT_EQ(s.parity, FT_PARITY_NONE);
  EXPECT_EQ(s.readTimeoutMs, 25u);
  EXPECT_EQ(s.writeTimeoutMs, 1'000u);
  EXPECT_EQ(s.latencyMs, 2);
  EXPECT_EQ(board->receivePurges(), 1);
}

TEST_F(FtdiLinkTest, OpeningByDescriptionNeedsTheExactDescription) {
  auto vardo = plugBoard(ModeleCarte::TelmarVardo);
  EXPECT_EQ(OuvreParDescription("Torva Telmar"), static_cast<FT_STATUS>(FT_DEVICE_NOT_FOUND));
  EXPECT_EQ(HandleLienUSB(), nullptr);
  EXPECT_FALSE(vardo->isOpen());
}

TEST_F(FtdiLinkTest, AFailedEntryMovesTheNextOpenToTheOtherOne) {
  // Only a Vardo board: entry 0 fails, entry 1 opens it.
  auto vardo = plugBoard(ModeleCarte::TelmarVardo);
  EXPECT_EQ(OuvreCentraleUSB(), 0);
  EXPECT_EQ(DescriptionCentraleUSB(), "Torva Telmar Vardo");
  EXPECT_EQ(IndexIdentifiantCentraleUSB(), 1);

  // The next open starts with the Vardo entry, even with a plain board plugged in as well.
  auto plain = plugBoard(ModeleCarte::Telmar);
  EXPECT_EQ(FermeCentraleUSB(), static_cast<FT_STATUS>(FT_OK));
  EXPECT_EQ(OuvreCentraleUSB(), 0);
  EXPECT_TRUE(vardo->isOpen());
  EXPECT_FALSE(plain->isOpen());

  // And back: without the Vardo board, entry 1 fails and entry 0 opens the plain board.
  FermeCentraleUSB();
  units->unplug(*vardo);
  EXPECT_EQ(OuvreCentraleUSB(), 0);
  EXPECT_EQ(IndexIdentifiantCentraleUSB(), 0);
  EXPECT_EQ(DescriptionCentraleUSB(), "Torva Telmar");
  EXPECT_TRUE(plain->isOpen());

  // Now entry 0 comes first again.
  units->plug(vardo);
  FermeCentraleUSB();
  EXPECT_EQ(OuvreCentraleUSB(), 0);
  EXPECT_TRUE(plain->isOpen());
  EXPECT_FALSE(vardo->isOpen());
}

TEST_F(FtdiLinkTest, OpeningWithoutAUnitFailsOnBothEntries) {
  plugOther();
  EXPECT_EQ(OuvreCentraleUSB(), 2);
  EXPECT_EQ(HandleLienUSB(), nullptr);
  EXPECT_EQ(DescriptionCentraleUSB(), "");
  // Two failures moved the index twice: back to the first entry.
  EXPECT_EQ(IndexIdentifiantCentraleUSB(), 0);
}

TEST_F(FtdiLinkTest, ClosingTwiceReturnsOneTheSecondTime) {
  auto board = plugBoard();
  ASSERT_EQ(OuvreCentraleUSB(), 0);
  EXPECT_EQ(FermeCentraleUSB(), static_cast<FT_STATUS>(FT_OK));
  EXPECT_EQ(HandleLienUSB(), nullptr);
  EXPECT_FALSE(board->isOpen());
  EXPECT_EQ(FermeCentraleUSB(), 1u);
}

TEST_F(FtdiLinkTest, ClosingAnUnpluggedUnitForgetsItsHandle) {
  auto board = plugBoard();
  ASSERT_EQ(OuvreCentraleUSB(), 0);
  units->unplug(*board);
  FermeCentraleUSB();
  EXPECT_EQ(HandleLienUSB(), nullptr);
  EXPECT_EQ(FermeCentraleUSB(), 1u);
}

TEST_F(FtdiLinkTest, FirstDeviceDescription) {
  EXPECT_EQ(DonneDescriptionPremierPeripherique(), "");
  plugOther("Torva-K4");
  plugBoard();
  EXPECT_EQ(DonneDescriptionPremierPeripherique(), "Torva-K4");
}

TEST_F(FtdiLinkTest, FirstDeviceDescriptionOfTheLongestLength) {
  // The list holds 63 characters and a zero.
  const std::string longue(63, 'D');
  plugOther(longue);
  EXPECT_EQ(DonneDescriptionPremierPeripherique(), longue);
}

struct Reconnexion {
  const char* nom;
  std::vector<std::string> devices;  // descriptions in list order; "board"/"vardo" are boards
  int resultat;
  const char* description;  // the description opened
};

void PrintTo(const Reconnexion& c, std::ostream* os) { *os << c.nom; }

class ReconnectTest : public TelmarLinkTest, public ::testing::WithParamInterface<Reconnexion> {};

TEST_P(ReconnectTest, ReopensATelmarUnitWhereverItIsListed) {
  for (const std::string& d : GetParam().devices) {
    if (d == "board") {
      plugBoard(ModeleCarte::Telmar);
    } else if (d == "vardo") {
      plugBoard(ModeleCarte::TelmarVardo);
    } else {
      plugOther(d);
    }
  }
  EXPECT_EQ(ReconnecteCentraleUSB(), GetParam().resultat);
  EXPECT_EQ(HandleLienUSB() != nullptr, GetParam().resultat == 0);
  EXPECT_EQ(DescriptionCentraleUSB(), GetParam().description);
}

const Reconnexion kReconnexions[] = {
    {"PlainBoardFirst", {"board", "Torva-K4"}, 0, "Torva Telmar"},
    {"VardoBoardFirst", {"vardo"}, 0, "Torva Telmar Vardo"},
    // Another device plugged in before the unit does not hide it.
    {"OtherDeviceFirst", {"Torva-K4", "board"}, 0, "Torva Telmar"},
    {"VardoBoardAfterTwoOthers", {"FT232R USB UART", "Torva-K4", "vardo"}, 0, "Torva Telmar Vardo"},
    {"OnlyOtherDevices", {"Torva-K4", "FT232R USB UART"}, 2, ""},
    {"NoDevice", {}, 2, ""},
    // Listed first under a description that starts like a Telmar unit's, but not openable under
    // either entry.
    {"TelmarLookalikeFirst", {"Torva Telmar X"}, 2, ""},
    {"ShortDescriptionFirst", {"Torva Telma"}, 2, ""},
};

INSTANTIATE_TEST_SUITE_P(Lists, ReconnectTest, ::testing::ValuesIn(kReconnexions),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FtdiLinkTest, ReconnectingClosesTheOldLinkFirst) {
  auto board = plugBoard();
  ASSERT_EQ(OuvreCentraleUSB(), 0);
  const FT_HANDLE ancien = HandleLienUSB();
  units->unplug(*board);
  plugOther();
  EXPECT_EQ(ReconnecteCentraleUSB(), 2);
  EXPECT_EQ(HandleLienUSB(), nullptr);
  // The old handle was given back to the D2XX library.
  EXPECT_EQ(FT_Close(ancien), static_cast<FT_STATUS>(FT_INVALID_HANDLE));
}

}  // namespace
