/*
 * Runs ExtraitVariante over a table of texts and variant numbers, comparing what it leaves in its
 * output argument with the expected part.
 */
#include "devices/waveforms/text_variants.h"
#include "tests/support/case_printers.h"

#include <gtest/gtest.h>

namespace {

struct CasVariante {
  const char* source;
  int variante;
  const char* attendu;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasVariante.
void PrintTo(const CasVariante& c, std::ostream* os) {
  testing_support::PrintFields(os, "source", c.source, "variante", c.variante,
                               "attendu", c.attendu);
}

class ExtraitVarianteTest : public testing::TestWithParam<CasVariante> {};

TEST_P(ExtraitVarianteTest, TakesThePartOfTheVariant) {
  // A preset word tells an untouched output (variants 0 and 3 of a split text) from one set to
  // empty, as for "|x" variant 1.
  QString resultat = QStringLiteral("avant");
  ExtraitVariante(QString::fromUtf8(GetParam().source), GetParam().variante, resultat);
  EXPECT_EQ(resultat.toStdString(), GetParam().attendu)
      << GetParam().source << " variant " << GetParam().variante;
}

// Only the first "|" splits: variant 2 of "a|b|c" keeps "b|c" whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraitVarianteTest,
    testing::Values(CasVariante{"1.0000|100.00", 1, "1.0000"},
                    CasVariante{"1.0000|100.00", 2, "100.00"},
                    CasVariante{"1.0000", 1, "1.0000"}, CasVariante{"1.0000", 2, "1.0000"},
                    CasVariante{"1.0000", 7, "1.0000"},  // without "|" always the whole text
                    CasVariante{"1.0000|100.00", 3, "avant"},  // unchanged
                    CasVariante{"1.0000|100.00", 0, "avant"},
                    CasVariante{"a|b|c", 1, "a"}, CasVariante{"a|b|c", 2, "b|c"},
                    CasVariante{"|x", 1, ""}, CasVariante{"x|", 2, ""},
                    CasVariante{"", 2, ""}, CasVariante{"°C|%", 1, "°C"}));

}  // namespace
