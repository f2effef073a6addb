/*
 * Checks the Windows-1252 codec in both directions. A table drives single bytes through decoding
 * and back, then plain tests cover characters the page lacks, which become question marks on
 * encoding and are listed by a separate query.
 */
#include "platform/windows1252.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
  unsigned char byte;
  char16_t character;
};

void PrintTo(const CodecCase& c, std::ostream* os) {
  testing_support::PrintFields(os, "byte", c.byte, "character", c.character);
}

class Windows1252Table : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Windows1252Table, DecodesAndEncodesBothWays) {
  const CodecCase& c = GetParam();
  const QByteArray bytes(1, static_cast<char>(c.byte));
  const QString text = platform::fromWindows1252(bytes);
  // Stops the case here on a wrong length, since the next line indexes the first character.
  ASSERT_EQ(text.size(), 1);
  EXPECT_EQ(text[0].unicode(), c.character);
  EXPECT_EQ(platform::toWindows1252(text), bytes);
}

// 0x80 and 0x92 decode to code points above 0xFF, while 0xE9 keeps its value. 0x81 has no
// printable character and must still survive the round trip as U+0081.
INSTANTIATE_TEST_SUITE_P(Page, Windows1252Table,
                         ::testing::Values(CodecCase{'A', u'A'}, CodecCase{0x80, u'€'},
                                           CodecCase{0x92, u'\u2019'}, CodecCase{0x9C, u'œ'},
                                           CodecCase{0xB5, u'µ'}, CodecCase{0xE9, u'é'},
                                           CodecCase{0xB1, u'±'}, CodecCase{0x81, 0x0081},
                                           CodecCase{0xFF, u'ÿ'}));

TEST(Windows1252, CharactersOutsideThePageBecomeQuestionMarks) {
  EXPECT_EQ(platform::toWindows1252(QStringLiteral("π=3")), QByteArray("?=3"));
  EXPECT_EQ(platform::throughWindows1252(QStringLiteral("Ωé")), QStringLiteral("?é"));
}

// Repeats collapse to the first appearance: "≈ 2 Ω ≈ 3 Ω" gives ≈ then Ω. A question mark really
// present in the text is not reported.
TEST(Windows1252, TheCharactersOutsideThePageAreNamedOnceInTheirOrder) {
  const struct {
    QString texte;
    QStringList hors;
  } cas[] = {{QStringLiteral("1 kΩ"), {QStringLiteral("Ω")}},
             {QStringLiteral("≈ 2 Ω ≈ 3 Ω"), {QStringLiteral("≈"), QStringLiteral("Ω")}},
             {QStringLiteral("x \U0001D70F ?"), {QStringLiteral("\U0001D70F")}},  // one character of two units
             {QStringLiteral("é € µ œ ? ÿ"), {}}};
  for (const auto& c : cas) EXPECT_EQ(platform::outsideWindows1252(c.texte), c.hors) << c.texte.toStdString();
}

}  // namespace
