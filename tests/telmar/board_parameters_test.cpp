// The board's parameter block: its 208-byte layout and the library's copy.
#include "telmar/board_parameters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "telmar/load_state.h"

namespace {

using namespace telmar;

// Checks the parameter block in both directions between a TInfoParametrage and its 208 bytes.
// Exemple builds a filled record, EnOctets turns it into bytes, and FlottantA rebuilds single
// floats from those bytes at the positions listed in kChamps, so the layout tests do not depend on
// DepuisOctets. The other tests cover the padding and cutting of texts and input, the round trip
// through DepuisOctets, and the copy that InfoParametrageCarte gives access to, which
// RetablitEtatDeChargement must empty.
float FlottantA(const std::string& octets, std::size_t position) {
  // Least significant byte first.
  unsigned char b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(octets[position + i]);
  // The fourth byte is widened to 32 unsigned bits before its shift, because a value of 0x80 or
  // more moved up by 24 would not fit a signed int. Bytes 00 00 80 3F give 0x3F800000, which is
  // 1.0f.
  const std::uint32_t bits = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
  float valeur;
  std::memcpy(&valeur, &bits, 4);
  return valeur;
}

TInfoParametrage Exemple() {
  TInfoParametrage info;
  info.SetNumeroSerie("TM000042");
  info.SetDateCalibration("2026-03-01");
  for (int v = 0; v < 4; ++v) {
    for (int k = 0; k < 5; ++k) {
      // The twenty gains all differ, so a float read from the wrong slot shows up: input 3, slot 4
      // has 1 + 0.75 + 0.125 = 1.875 and offset -2.5. The values are exact in binary, which allows
      // comparison with plain equality.
      info.parametreEntreeCentrale[v][k] = {1.0f + 0.25f * v + 0.03125f * k, -0.5f * (k + 1)};
    }
  }
  info.parametreSortieCentrale[0] = {2.5f, 0.125f};
  info.parametreSortieCentrale[1] = {-3.0f, 7.0f};
  return info;
}

struct Champ {
  const char* nom;
  int entree;  // -1: output
  int slot;    // slot of the input, or output index
  std::size_t position;
};

void PrintTo(const Champ& c, std::ostream* os) { *os << c.nom; }

class ParameterLayoutTest : public ::testing::TestWithParam<Champ> {};

TEST_P(ParameterLayoutTest, GainThenOffsetAtTheirOffsets) {
  const TInfoParametrage info = Exemple();
  const std::string octets = info.EnOctets();
  ASSERT_EQ(octets.size(), 208u);
  const Champ& c = GetParam();
  const TCoefficients attendu = c.entree < 0 ? info.parametreSortieCentrale[c.slot]
                                             : info.parametreEntreeCentrale[c.entree][c.slot];
  EXPECT_EQ(FlottantA(octets, c.position), attendu.gain);
  EXPECT_EQ(FlottantA(octets, c.position + 4), attendu.offset);
}

// An input pair sits at 32 + 40 x input + 8 x slot: input 2 with the 15 V slot (2) gives 32 + 80 +
// 16 = 128. The two output pairs follow the four inputs, at 192 + 8 x index.
const Champ kChamps[] = {
    {"Input0Calibre1V", 0, SLOT_CALIBRE_1V, 32},
    {"Input0Sensor", 0, SLOT_CAPTEUR_ANALOGIQUE, 64},
    {"Input1Calibre10V", 1, SLOT_CALIBRE_10V, 80},
    {"Input2Calibre15V", 2, SLOT_CALIBRE_15V, 128},
    {"Input3Calibre30V", 3, SLOT_CALIBRE_30V, 176},
    {"Input3Sensor", 3, SLOT_CAPTEUR_ANALOGIQUE, 184},
    {"Output1", -1, 0, 192},
    {"Output2", -1, 1, 200},
};

INSTANTIATE_TEST_SUITE_P(Fields, ParameterLayoutTest, ::testing::ValuesIn(kChamps),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(ParameterBlockTest, TextsLeadTheBlockZeroPadded) {
  const std::string octets = Exemple().EnOctets();
  EXPECT_EQ(octets.substr(0, 16), std::string("TM000042") + std::string(8, '\0'));
  EXPECT_EQ(octets.substr(16, 16), std::string("2026-03-01") + std::string(6, '\0'));
  // The first byte of 1.0f least significant first.
  EXPECT_EQ(octets.substr(32, 4), std::string("\x00\x00\x80\x3F", 4));
}

TEST(ParameterBlockTest, BytesMakeTheSameRecordAgain) {
  const TInfoParametrage info = Exemple();
  EXPECT_EQ(TInfoParametrage::DepuisOctets(info.EnOctets()), info);
  EXPECT_EQ(TInfoParametrage::DepuisOctets(info.EnOctets()).TexteNumeroSerie(), "TM000042");
  EXPECT_EQ(TInfoParametrage::DepuisOctets(info.EnOctets()).TexteDateCalibration(), "2026-03-01");
}

TEST(ParameterBlockTest, AFullSixteenCharacterTextHasNoTerminator) {
  TInfoParametrage info;
  info.SetNumeroSerie("ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(info.TexteNumeroSerie(), "ABCDEFGHIJKLMNOP");
  // Byte 16 is the first of the date. It must still be zero, which shows that the three characters
  // cut from the serial number did not spill into the next field.
  EXPECT_EQ(info.EnOctets().substr(16, 1), std::string(1, '\0'));
}

TEST(ParameterBlockTest, ShortInputIsZeroPaddedAndLongInputCut) {
  EXPECT_EQ(TInfoParametrage::DepuisOctets("TM1"), [] {
    TInfoParametrage info;
    info.SetNumeroSerie("TM1");
    return info;
  }());
  std::string long_ = Exemple().EnOctets() + "extra";
  EXPECT_EQ(TInfoParametrage::DepuisOctets(long_), Exemple());
}

TEST(ParameterBlockTest, TheLibrarysCopyIsEmptyAfterLoading) {
  InfoParametrageCarte() = Exemple();
  RetablitEtatDeChargement();
  EXPECT_EQ(InfoParametrageCarte().TexteNumeroSerie(), "");
  EXPECT_EQ(InfoParametrageCarte(), TInfoParametrage{});
}

}  // namespace
