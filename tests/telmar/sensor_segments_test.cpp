// The sensors' memory segments: their 128-character text form, read and written field by field.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "telmar/smart_sensors.h"
#include "tests/support/case_printers.h"

namespace {

using telmar::TCapteur;
using telmar::TSegmentUsine;
using telmar::TSegmentUtilisateur;

// Checks the two-way conversion between a sensor's 64-byte memory segment, held as 128 hexadecimal
// digits, and the records TSegmentUsine and TSegmentUtilisateur. The two hand-written texts are
// the reference: reading tests compare fields with them, and writing tests format a record, then
// read it back or compare the text. Texts that cannot be read must give the values of an
// unprogrammed sensor, and a mode outside 0 to 3 gets that sensor's gain and offset. Zeros fills a
// segment to its end and takes bytes, not digits.
std::string Zeros(int octets) { return std::string(2 * octets, '0'); }

// A factory segment written by hand, byte by byte.
const std::string kUsine = std::string("78563412")  // serial number 0x12345678
                           + "01"                   // I2C type
                           + "05"                   // potentiometer count
                           + "07"                   // dummy1
                           + "0201"                 // timer 0x0102
                           + "ABCD"                 // dummy2 (not read)
                           + "0A0B0C0D0E0F1011"     // potentiometers
                           + "0000803F" + "00000040" + "0000C0BF" + "0000003F"  // 1, 2, -1.5, 0.5
                           + "03"                                               // initial mode
                           + "0000803E" + "00000000" + "000000C0" + "0000C842"  // .25, 0, -2, 100
                           + Zeros(12);

// A user segment written by hand.
const std::string kUtilisateur = std::string("3412")   // timer 0x1234
                                 + "0000"              // dummy2
                                 + "2021222324252627"  // potentiometers
                                 + "0000A040" + "000020C1" + "0000803F" + "00000000"  // 5,-10,1,0
                                 + "01"  // programming flag (not read)
                                 + "00008040" + "0000003F" + "000080BF" + "00002041"  // 4,.5,-1,10
                                 + Zeros(19);

TEST(SegmentTextTest, HandWrittenSegmentsAreWholeSegments) {
  // The factory fields take 52 bytes and the user fields 45, so 12 and 19 bytes of zeros bring
  // each to 64. A slip in a literal would otherwise show up as a whole record of unprogrammed
  // values in the tests below.
  ASSERT_EQ(kUsine.size(), 128u);
  ASSERT_EQ(kUtilisateur.size(), 128u);
}

TEST(AnalyseSegmentUsineTest, ReadsEveryField) {
  const TSegmentUsine s = TCapteur::AnalyseSegmentUsine(kUsine);
  // Multi-byte numbers are stored low byte first: 78 56 34 12 reads as 0x12345678.
  EXPECT_EQ(s.NumeroSerie, 0x12345678u);
  EXPECT_EQ(s.Config_I2C, 1);
  EXPECT_EQ(s.nombrePotentiometre, 5);
  EXPECT_EQ(s.dummy1, 7);
  EXPECT_EQ(s.timer, 0x0102);
  // The text holds ABCD here, but the reader leaves the field at 0.
  EXPECT_EQ(s.dummy2, 0);
  EXPECT_EQ(s.potentiometre, (std::array<std::uint8_t, 8>{10, 11, 12, 13, 14, 15, 16, 17}));
  // Exact comparison is right because these values have exact binary forms; 0000C0BF is the bits
  // 0xBFC00000, which is -1.5.
  EXPECT_EQ(s.amplification, (std::array<float, 4>{1.0f, 2.0f, -1.5f, 0.5f}));
  EXPECT_EQ(s.Mode_Acq_Init, 3);
  EXPECT_EQ(s.offset, (std::array<float, 4>{0.25f, 0.0f, -2.0f, 100.0f}));
}

TEST(AnalyseSegmentUtilisateurTest, ReadsEveryFieldButTheFlag) {
  const TSegmentUtilisateur s = TCapteur::AnalyseSegmentUtilisateur(kUtilisateur);
  EXPECT_EQ(s.timer, 0x1234);
  EXPECT_EQ(s.potentiometre,
            (std::array<std::uint8_t, 8>{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}));
  EXPECT_EQ(s.amplification, (std::array<float, 4>{5.0f, -10.0f, 1.0f, 0.0f}));
  // The flag byte in the text is 01, so a 0 here shows that it was skipped.
  EXPECT_EQ(s.Flag_Programmation, 0);
  EXPECT_EQ(s.offset, (std::array<float, 4>{4.0f, 0.5f, -1.0f, 10.0f}));
}

TEST(FormateSegmentUsineTest, WritesTheLayoutWithTwoPotentiometersAndDummy2HighByteFirst) {
  TSegmentUsine s = TCapteur::AnalyseSegmentUsine(kUsine);
  // Reading left dummy2 at 0, so it has to be set by hand for the text to match. It is written as
  // ABCD, while the timer 0x0102 just before it goes out as 0201.
  s.dummy2 = 0xABCD;
  std::string attendu = kUsine;
  attendu.replace(10, 2, "02");  // the potentiometer count is always written as 2
  EXPECT_EQ(TCapteur::FormateSegmentUsine(s), attendu);
}

TEST(FormateSegmentUsineTest, ComesBackWithTwoPotentiometers) {
  TSegmentUsine s;
  s.NumeroSerie = 0xCAFEF00Du;
  s.nombrePotentiometre = 7;
  s.timer = 0xFFFF;
  // 1e-6 and 1e-3 have no exact binary form, but each float travels as its four bytes, so the
  // values read back compare equal.
  s.amplification = {3.5f, -0.125f, 1e-6f, 7e5f};
  s.offset = {-1.0f, 2.0f, 0.0f, 1e-3f};
  s.Mode_Acq_Init = 2;
  const TSegmentUsine relu = TCapteur::AnalyseSegmentUsine(TCapteur::FormateSegmentUsine(s));
  EXPECT_EQ(relu.nombrePotentiometre, 2);
  EXPECT_EQ(relu.NumeroSerie, s.NumeroSerie);
  EXPECT_EQ(relu.timer, s.timer);
  EXPECT_EQ(relu.amplification, s.amplification);
  EXPECT_EQ(relu.offset, s.offset);
  EXPECT_EQ(relu.Mode_Acq_Init, 2);
}

TEST(FormateSegmentUtilisateurTest, RoundTripsEverythingButTheFlag) {
  TSegmentUtilisateur s;
  s.timer = 0xBEEF;
  s.potentiometre = {1, 2, 3, 4, 250, 251, 252, 253};
  s.amplification = {1.25f, -2.5f, 3e-3f, 4e4f};
  s.Flag_Programmation = 1;
  s.offset = {0.5f, -0.5f, 12.0f, -12.0f};
  const std::string texte = TCapteur::FormateSegmentUtilisateur(s);
  // Must stop here on a short text: substr throws when its start lies past the end. Character 56
  // is byte 28, after 2 + 2 + 8 + 16 bytes of timer, dummy2, potentiometers and gains.
  ASSERT_EQ(texte.size(), 128u);
  EXPECT_EQ(texte.substr(56, 2), "00");  // the flag goes out as 0
  const TSegmentUtilisateur relu = TCapteur::AnalyseSegmentUtilisateur(texte);
  EXPECT_EQ(relu.timer, s.timer);
  EXPECT_EQ(relu.potentiometre, s.potentiometre);
  EXPECT_EQ(relu.amplification, s.amplification);
  EXPECT_EQ(relu.offset, s.offset);
  EXPECT_EQ(relu.Flag_Programmation, 0);
  // And the hand-written segment comes back as it was, but for its flag.
  std::string attendu = kUtilisateur;
  attendu.replace(56, 2, "00");
  EXPECT_EQ(TCapteur::FormateSegmentUtilisateur(TCapteur::AnalyseSegmentUtilisateur(kUtilisateur)),
            attendu);
}

TEST(FormateSegmentTest, KeepsTheBitsOfAnyFloat) {
  TSegmentUtilisateur s;
  s.amplification[0] = std::bit_cast<float>(0x7FC00001u);  // a NaN with a payload
  s.offset[3] = -0.0f;
  const TSegmentUtilisateur relu =
      TCapteur::AnalyseSegmentUtilisateur(TCapteur::FormateSegmentUtilisateur(s));
  // Compared as bits because a NaN is never equal to itself and -0.0 equals 0.0, so a float
  // comparison could not tell whether payload and sign were kept.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(relu.amplification[0]), 0x7FC00001u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(relu.offset[3]), 0x80000000u);
}

class SegmentIllisibleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SegmentIllisibleTest, GivesTheRecordsOfAnUnprogrammedSensor) {
  const TSegmentUsine u = TCapteur::AnalyseSegmentUsine(GetParam());
  EXPECT_EQ(u.NumeroSerie, 0xFFFFFFFFu);
  EXPECT_EQ(u.nombrePotentiometre, 0);
  EXPECT_EQ(u.Config_I2C, 0);
  EXPECT_EQ(u.timer, 0);
  EXPECT_EQ(u.Mode_Acq_Init, 0);
  EXPECT_EQ(u.potentiometre, (std::array<std::uint8_t, 8>{255, 255, 255, 255, 255, 255, 255, 255}));
  EXPECT_EQ(u.amplification, (std::array<float, 4>{-1.0f, -1.0f, -1.0f, -1.0f}));
  EXPECT_EQ(u.offset, (std::array<float, 4>{}));
  const TSegmentUtilisateur s = TCapteur::AnalyseSegmentUtilisateur(GetParam());
  EXPECT_EQ(s.timer, 0);
  EXPECT_EQ(s.potentiometre, (std::array<std::uint8_t, 8>{255, 255, 255, 255, 255, 255, 255, 255}));
  EXPECT_EQ(s.amplification, (std::array<float, 4>{-1.0f, -1.0f, -1.0f, -1.0f}));
  EXPECT_EQ(s.offset, (std::array<float, 4>{}));
}

// An empty text, one digit short, one digit too many, a bad digit in the zero padding, and blanks
// of the right length. The G0 case shows that the whole text is checked, not just the bytes that
// carry fields.
INSTANTIATE_TEST_SUITE_P(Texts, SegmentIllisibleTest,
                         ::testing::Values(std::string(), kUsine.substr(0, 127), kUsine + "0",
                                           kUsine.substr(0, 126) + "G0", std::string(128, ' ')));

TEST(AnalyseSegmentTest, ReadsLowerCaseDigits) {
  std::string minuscules = kUsine;
  for (char& c : minuscules) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The serial number's own digits contain no letters. The check still covers them, since a
  // refused letter anywhere in the text would give 0xFFFFFFFF here.
  EXPECT_EQ(TCapteur::AnalyseSegmentUsine(minuscules).NumeroSerie, 0x12345678u);
}

struct CasParametre {
  int mode;
  float amplification;
  float offset;
};

void PrintTo(const CasParametre& c, std::ostream* os) {
  testing_support::PrintFields(os, "mode", c.mode, "amplification", c.amplification,
                               "offset", c.offset);
}

class ParametresModeTest : public ::testing::TestWithParam<CasParametre> {};

TEST_P(ParametresModeTest, PicksTheModesGainAndOffset) {
  const TSegmentUtilisateur s = TCapteur::AnalyseSegmentUtilisateur(kUtilisateur);
  EXPECT_EQ(TCapteur::DonneParametreAmplification(GetParam().mode, s), GetParam().amplification);
  EXPECT_EQ(TCapteur::DonneParametreOffset(GetParam().mode, s), GetParam().offset);
}

// The mode is the index into both arrays of the user segment: mode 2 takes the third gain, 1.0,
// and the third offset, -1.0.
INSTANTIATE_TEST_SUITE_P(
    Modes, ParametresModeTest,
    ::testing::Values(CasParametre{0, 5.0f, 4.0f}, CasParametre{1, -10.0f, 0.5f},
                      CasParametre{2, 1.0f, -1.0f}, CasParametre{3, 0.0f, 10.0f},
                      // Outside the four modes: an unprogrammed mode's values.
                      CasParametre{4, -1.0f, 0.0f}, CasParametre{-1, -1.0f, 0.0f}));

}  // namespace
