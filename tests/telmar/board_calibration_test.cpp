// The board's calibration elements over the simulated board, and the programming of a blank
// board's USB chip among the simulated devices.
#include "telmar/board_calibration.h"

#include <gtest/gtest.h>

#include <string>

#include "telmar/board_parameters.h"
#include "tests/telmar/telmar_link_fixture.h"

namespace {

using namespace telmar;
using telmar_testing::OtherFtdiDevice;
using telmar_testing::TelmarLinkTest;

// A block whose every coefficient tells where it sits: input v slot k gain v + k / 8, offset
// -(v + k / 8); outputs 2.5 / 0.25 and -3 / 7.
TInfoParametrage BlocRepere() {
  TInfoParametrage info;
  info.SetNumeroSerie("TM000042");
  info.SetDateCalibration("2026-03-01");
  for (int v = 0; v < 4; ++v) {
    for (int k = 0; k < 5; ++k) {
      // Eighths have an exact binary form, so the text read back is short and certain: input 3,
      // slot 3 gives 3.375. As k / 8 stays below 1, no two slots share a value, and a read of the
      // wrong slot shows up.
      const float repere = static_cast<float>(v) + static_cast<float>(k) / 8.0f;
      info.parametreEntreeCentrale[v][k] = {repere, -repere};
    }
  }
  info.parametreSortieCentrale[0] = {2.5f, 0.25f};
  info.parametreSortieCentrale[1] = {-3.0f, 7.0f};
  return info;
}

class BoardCalibrationTest : public TelmarLinkTest {
 protected:
  void SetUp() override {
    TelmarLinkTest::SetUp();
    carte = plugBoard();
    // The block goes to the simulated board only; the program's own copy is filled by the first
    // element read. Tests that change the copy therefore start with a call to Lit.
    carte->setParametres(BlocRepere().EnOctets());
  }

  // The text starts as a marker that no element holds, so a refused read can be told from one that
  // wrote something. The result code is passed back through the pointer only when a caller asks
  // for it.
  static std::string Lit(int element, int voie, int calibre, int* resultat = nullptr) {
    std::string texte = "inchangé";
    const int r = TEtalonnageCarte::LectureValeurElement(element, voie, calibre, texte);
    if (resultat != nullptr) *resultat = r;
    return texte;
  }

  std::shared_ptr<telmar_testing::SimulatedTelmarBoard> carte;
};

// One read and what it must give. The expected text is the marker of Lit wherever the read must
// leave its output argument alone, which covers refusals and also an unknown element.
struct CasLectureCalibration {
  const char* nom;
  int element;
  int voie;
  int calibre;
  int resultat;
  const char* texte;
};

class BoardElementReadTest : public BoardCalibrationTest,
                             public ::testing::WithParamInterface<CasLectureCalibration> {};

TEST_P(BoardElementReadTest, ReadsTheElementOfTheSlotAsText) {
  int resultat = 0;
  EXPECT_EQ(Lit(GetParam().element, GetParam().voie, GetParam().calibre, &resultat),
            GetParam().texte);
  EXPECT_EQ(resultat, GetParam().resultat);
}

// Elements 0 and 1 are the gain and offset of an input, 4 and 5 those of an output, whose channels
// are numbered 16 and 17. Calibre 0 picks slot 4: input 2 gives 2 + 4 / 8 = 2.5. Calibre 12 has no
// slot of its own and falls back on slot 1: 1 + 1 / 8 = 1.125. The serial number ignores the
// channel, hence the 99. Element 6 does nothing, yet returns 0.
INSTANTIATE_TEST_SUITE_P(
    Elements, BoardElementReadTest,
    ::testing::Values(CasLectureCalibration{"GainOfTheSensorSlotForCalibreZero", 0, 2, 0, 0, "2.5"},
                      CasLectureCalibration{"GainOfThe1VSlot", 0, 2, 1, 0, "2"},
                      CasLectureCalibration{"OffsetOfThe30VSlot", 1, 3, 30, 0, "-3.375"},
                      CasLectureCalibration{"AnotherCalibreReadsThe10VSlot", 0, 1, 12, 0, "1.125"},
                      CasLectureCalibration{"InputOutOfRange", 0, 4, 1, -2, "inchangé"},
                      CasLectureCalibration{"SerialNumber", 2, 99, 0, 0, "TM000042"},
                      CasLectureCalibration{"CalibrationDate", 3, 0, 0, 0, "2026-03-01"},
                      CasLectureCalibration{"GainOfOutput1", 4, 16, 0, 0, "2.5"},
                      CasLectureCalibration{"OffsetOfOutput2", 5, 17, 0, 0, "7"},
                      CasLectureCalibration{"OutputOutOfRange", 4, 3, 0, -2, "inchangé"},
                      CasLectureCalibration{"AnotherElementLeavesTheText", 6, 0, 0, 0, "inchangé"}),
    [](const ::testing::TestParamInfo<CasLectureCalibration>& info) { return info.param.nom; });

TEST_F(BoardCalibrationTest, AReadWithoutABlockIsRefused) {
  // Nothing has read the board since SetUp, so unplugging it now leaves no copy to answer from.
  // Even the serial number, which needs no valid channel, is then refused with -1.
  units->unplugAll();
  int resultat = 0;
  EXPECT_EQ(Lit(2, 0, 0, &resultat), "inchangé");
  EXPECT_EQ(resultat, -1);
}

TEST_F(BoardCalibrationTest, ASerialNumberOfThreeCharactersEndsWithAZeroByte) {
  // Loads the copy first: the bytes checked after the zero below are the tail of this number.
  ASSERT_EQ(Lit(2, 0, 0), "TM000042");
  EXPECT_EQ(TEtalonnageCarte::AffecteValeurElement("abc", 2, 0, 0), 0);
  const auto& numero = InfoParametrageCarte().NumeroSerie;
  // The explicit length of 4 keeps the zero byte in both strings; built from a plain literal, the
  // expected text would stop at "abc" and the terminator would go unchecked.
  EXPECT_EQ(std::string(numero.data(), 4), std::string("abc\0", 4));
  // The bytes after the zero keep their value.
  EXPECT_EQ(std::string(numero.data() + 4, 4), "0042");
  EXPECT_EQ(InfoParametrageCarte().TexteNumeroSerie(), "abc");
  // An empty text is a case apart: the field is filled with 16 spaces instead of getting a zero in
  // its first byte.
  EXPECT_EQ(TEtalonnageCarte::AffecteValeurElement("", 2, 0, 0), 0);
  EXPECT_EQ(InfoParametrageCarte().TexteNumeroSerie(), std::string(16, ' '));
  // Eighteen characters are cut to the 16 of the field. It is then full and has no zero byte, so
  // reading it must stop at the field's length.
  EXPECT_EQ(TEtalonnageCarte::AffecteValeurElement("0123456789ABCDEFGH", 3, 0, 0), 0);
  EXPECT_EQ(InfoParametrageCarte().TexteDateCalibration(), "0123456789ABCDEF");
}

// One write and its result code: 0 when accepted, negative when refused.
struct CasEcriture {
  const char* nom;
  const char* texte;
  int element;
  int voie;
  int calibre;
  int resultat;
};

class BoardElementWriteTest : public BoardCalibrationTest,
                              public ::testing::WithParamInterface<CasEcriture> {};

TEST_P(BoardElementWriteTest, ChangesOnlyWhatItMay) {
  // The snapshot on the next line means something only once the copy holds the board's block.
  ASSERT_EQ(Lit(2, 0, 0), "TM000042");
  const TInfoParametrage avant = InfoParametrageCarte();
  EXPECT_EQ(TEtalonnageCarte::AffecteValeurElement(GetParam().texte, GetParam().element,
                                                   GetParam().voie, GetParam().calibre),
            GetParam().resultat);
  // A refused write must leave the whole record equal to the snapshot, not just the element aimed
  // at. An accepted one is read back through the same element, channel and calibre, so the texts
  // in the table are written just as a read formats them.
  if (GetParam().resultat != 0) {
    EXPECT_EQ(InfoParametrageCarte(), avant);
  } else {
    EXPECT_EQ(Lit(GetParam().element, GetParam().voie, GetParam().calibre), GetParam().texte);
  }
}

// Writing is stricter than reading: calibre 5 has no slot and is refused with -3, where a read
// would fall back on the 10 V slot. A channel outside the range gives -2, on either side of it
// (-1, or 18 just after the last output). Text left over after the number gives -4, and so does
// 1e999, which overflows to infinity.
INSTANTIATE_TEST_SUITE_P(Elements, BoardElementWriteTest,
                         ::testing::Values(CasEcriture{"InputGain", "1.75", 0, 1, 15, 0},
                                           CasEcriture{"SensorSlotOffset", "-0.5", 1, 3, 0, 0},
                                           CasEcriture{"OutputOffset", "0.125", 5, 17, 0, 0},
                                           CasEcriture{"CalibreWithoutSlot", "1.75", 0, 1, 5, -3},
                                           CasEcriture{"InputOutOfRange", "1.75", 0, -1, 1, -2},
                                           CasEcriture{"OutputOutOfRange", "1.75", 4, 18, 0, -2},
                                           CasEcriture{"NotANumber", "1,75x", 0, 1, 1, -4},
                                           CasEcriture{"NotAFiniteNumber", "1e999", 4, 16, 0, -4}),
                         [](const ::testing::TestParamInfo<CasEcriture>& info) {
                           return info.param.nom;
                         });

TEST_F(BoardCalibrationTest, WritesTheCopyToTheBoard) {
  ASSERT_EQ(Lit(2, 0, 0), "TM000042");
  ASSERT_EQ(TEtalonnageCarte::AffecteValeurElement("0.5", 4, 16, 0), 0);
  // The assignment above touched the copy alone. This call sends the whole block, so several
  // changes can be gathered before one write.
  TEtalonnageCarte::CalibreEntree();
  EXPECT_EQ(carte->blockWrites(), 1);
  // Decodes the bytes held by the board rather than the copy, which would show 0.5 even if nothing
  // had been sent.
  EXPECT_EQ(TInfoParametrage::DepuisOctets(carte->parametres()).parametreSortieCentrale[0].gain,
            0.5f);
}

// --- Blank-board programming ---------------------------------------------------------------------

class BlankBoardTest : public TelmarLinkTest {
 protected:
  // A blank chip is known by its description alone, so giving a simulated device this text is
  // enough to make it a candidate.
  std::shared_ptr<OtherFtdiDevice> plugBlank() {
    return plugOther(TEtalonnageCarte::kDescriptionVierge);
  }
};

struct CasVierge {
  const char* nom;
  const char* type;
  const char* description;
  std::uint16_t produit;
};

class BlankBoardTypeTest : public BlankBoardTest,
                           public ::testing::WithParamInterface<CasVierge> {};

TEST_P(BlankBoardTypeTest, ProgramsTheOnlyBlankChipWithTheUnitsIdentity) {
  // Another device is plugged first, so taking the first one found would program the wrong chip.
  auto k4 = plugOther("Torva-K4");
  auto vierge = plugBlank();
  // Starts filled, to show that success empties the message.
  std::string message = "avant";
  EXPECT_EQ(TEtalonnageCarte::ProgrammeFTDIVierge(GetParam().type, message), 0);
  EXPECT_EQ(message, "");
  EXPECT_FALSE(k4->programmedEeprom().has_value());
  // Must stop the test on failure, because the next line dereferences the optional.
  ASSERT_TRUE(vierge->programmedEeprom().has_value());
  const platform::d2xx::EepromIdentity& e = *vierge->programmedEeprom();
  EXPECT_EQ(e.description, GetParam().description);
  EXPECT_EQ(e.vendorId, 0x0403);
  EXPECT_EQ(e.productId, GetParam().produit);
  EXPECT_EQ(e.manufacturer, "Dovantrix");
  EXPECT_EQ(e.manufacturerId, "00");
  EXPECT_EQ(e.serialNumber, "00000001");
  EXPECT_EQ(e.maxPowerMa, 500);
  EXPECT_TRUE(e.plugAndPlay);
  EXPECT_FALSE(e.selfPowered);
  EXPECT_FALSE(e.remoteWakeup);
  EXPECT_TRUE(e.rev4);
  EXPECT_FALSE(e.isoIn);
  EXPECT_FALSE(e.isoOut);
  EXPECT_TRUE(e.pullDownInSuspend);
  EXPECT_TRUE(e.serialNumberEnabled);
  EXPECT_TRUE(e.usbVersionEnabled);
  // The version is in binary-coded decimal: 0x0110 is USB 1.1.
  EXPECT_EQ(e.usbVersion, 0x0110);
  // The port was cycled: the chip is listed under its new name, and left closed.
  EXPECT_EQ(vierge->description(), GetParam().description);
  EXPECT_FALSE(vierge->isOpen());
}

// Only a capital B in first place selects the Vardo identity, whatever follows it. Lower case,
// another letter and the empty text all give the plain one, so an empty type is no error.
INSTANTIATE_TEST_SUITE_P(
    Types, BlankBoardTypeTest,
    ::testing::Values(CasVierge{"VardoFromB", "B", "Torva Telmar Vardo", 0xDB41},
                      CasVierge{"VardoFromAnyTextStartingWithB", "BX-2", "Torva Telmar Vardo",
                                0xDB41},
                      CasVierge{"PlainFromAnotherLetter", "A", "Torva Telmar", 0xDB40},
                      CasVierge{"PlainFromLowerCaseB", "b", "Torva Telmar", 0xDB40},
                      CasVierge{"PlainFromAnEmptyText", "", "Torva Telmar", 0xDB40}),
    [](const ::testing::TestParamInfo<CasVierge>& info) { return info.param.nom; });

TEST_F(BlankBoardTest, RefusesWhenNoChipIsBlank) {
  auto k4 = plugOther("Torva-K4");
  // A board that already has its description does not count as blank either.
  plugBoard();
  std::string message;
  EXPECT_EQ(TEtalonnageCarte::ProgrammeFTDIVierge("B", message), -1);
  EXPECT_EQ(message, "Impossible d'accéder à la carte");
  EXPECT_FALSE(k4->programmedEeprom().has_value());
}

TEST_F(BlankBoardTest, RefusesWhenTwoChipsAreBlank) {
  auto premiere = plugBlank();
  // With two candidates there is no telling which one is meant, so neither is written. The result
  // and message are the same as when there is none.
  auto seconde = plugBlank();
  std::string message;
  EXPECT_EQ(TEtalonnageCarte::ProgrammeFTDIVierge("", message), -1);
  EXPECT_EQ(message, "Impossible d'accéder à la carte");
  EXPECT_FALSE(premiere->programmedEeprom().has_value());
  EXPECT_FALSE(seconde->programmedEeprom().has_value());
}

}  // namespace
