// The mode panel's buttons and the measures of the frequency-range image, against the formulas
// worked by hand.
#include <gtest/gtest.h>

#include "scope/display/frequency_range_image.h"
#include "scope/display/front_panel_layout.h"
#include "tests/support/layout_printers.h"

// Printers found by argument-dependent lookup (the types live in the global namespace).
inline void PrintTo(const TMesuresIPosFreqBode& m, std::ostream* os) {
  *os << "{" << m.iiBZHau << ", " << m.iiBZx01 << ", " << m.iiBZx02 << ", " << m.iiBZhDiv << ", "
      << m.iiBZA << ", " << m.iiBZy01 << ", " << m.iiBZy02 << ", " << m.iiBZy03 << "}";
}

namespace {

// The base layout (H = V = 1) in a column 195 pixels wide; labels of no size.
TDispositionColonne ColonneBase() {
  TEntreeColonne c;
  c.clientLargeurColonne = 195;
  c.clientHauteurColonne = 600;
  for (QSize* label : {&c.LTitreTempsX_, &c.LDECALBalX1, &c.LDECALBalX25, &c.LFe, &c.LTe,
                       &c.LSynchro, &c.LTypeSynchro, &c.LSens, &c.LVoieSynchro, &c.LPreAcq,
                       &c.LTrig, &c.LAbscisse, &c.LAffichageSpectre, &c.LREGLAGES})
    *label = QSize(0, 0);
  return DispositionColonne(TEchelles{1, 1, 1}, c);
}

struct CasBoutonMode {
  const char* nom;
  TPlace TDispositionColonne::*bouton;
  TPlace attendu;
};
void PrintTo(const CasBoutonMode& c, std::ostream* os) { *os << c.nom; }

class DispositionPanneauMode : public testing::TestWithParam<CasBoutonMode> {};

TEST_P(DispositionPanneauMode, BaseLayoutWorkedByHand) {
  const TDispositionColonne d = ColonneBase();
  EXPECT_EQ(d.*(GetParam().bouton), GetParam().attendu);
}

// SBSpectre 3 right of SBBalayage (3..62); SBXY 2 under; SBZ right-aligned with SBSpectre
// (124 - 36); SBBode centred between: 39 + (88 - 39 - 36) div 2. The abscissa row 5 under SBXY.
// The right-hand column: J = 93 - 24 - 3 = 66, O = min((66 - 2) div 3, 21 x 9 div 10) = 18,
// G = (66 - 54) div 4 = 3, Left max(124, 82) + 4. The Bode row centred on the abscissa row
// (69 + (17 - 19) div 2 = 68) with q = r((195 - 180) / 5) = 3; the impedance row with
// a = (195 - 6 - 180) / 6 = 1.5: r(1.5) = 2, r(75) = 75, r(112.5) = 112 (ties to even), r(150).
INSTANTIATE_TEST_SUITE_P(
    Boutons, DispositionPanneauMode,
    testing::Values(
        CasBoutonMode{"SBSpectre", &TDispositionColonne::SBSpectre, {65, 20, 59, 21}},
        CasBoutonMode{"SBXY", &TDispositionColonne::SBXY, {3, 43, 36, 21}},
        CasBoutonMode{"SBZ", &TDispositionColonne::SBZ, {88, 43, 36, 21}},
        CasBoutonMode{"SBBode", &TDispositionColonne::SBBode, {45, 43, 36, 21}},
        CasBoutonMode{"SBModePermanent", &TDispositionColonne::SBModePermanent, {3, 93, 102, 21}},
        CasBoutonMode{"SBMonocoup", &TDispositionColonne::SBMonocoup, {108, 93, 65, 21}},
        CasBoutonMode{"SBSpectreMonoVoieBarres", &TDispositionColonne::SBSpectreMonoVoieBarres,
                      {44, 65, 38, 19}},
        CasBoutonMode{"SBReglagePrecedent", &TDispositionColonne::SBReglagePrecedent,
                      {148, 4, 20, 20}},
        CasBoutonMode{"SBRecherchePeriode", &TDispositionColonne::SBRecherchePeriode,
                      {128, 27, 58, 18}},
        CasBoutonMode{"SBEnvoiSpectreGBF", &TDispositionColonne::SBEnvoiSpectreGBF,
                      {128, 69, 58, 18}},
        CasBoutonMode{"SBBodeNyquist", &TDispositionColonne::SBBodeNyquist, {99, 68, 45, 19}},
        CasBoutonMode{"SBZImZ", &TDispositionColonne::SBZImZ, {41, 68, 36, 19}},
        CasBoutonMode{"SBZPhiZ", &TDispositionColonne::SBZPhiZ, {115, 68, 36, 19}},
        CasBoutonMode{"SBZNyquist", &TDispositionColonne::SBZNyquist, {153, 68, 36, 19}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RangeeAbscisses, AbscissaButtonsInARowUnderSBXY) {
  const TDispositionColonne d = ColonneBase();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.SBVoiesAbs_[i], (TPlace{13 + 32 * i, 69, 30, 17})) << i;
}

struct CasImageFreq {
  const char* nom;
  TPlace image;
  double V;
  TMesuresIPosFreqBode attendu;
};
void PrintTo(const CasImageFreq& c, std::ostream* os) { *os << c.nom; }

class MesuresImageFreq : public testing::TestWithParam<CasImageFreq> {};

TEST_P(MesuresImageFreq, FromTheImagesSize) {
  const CasImageFreq& c = GetParam();
  EXPECT_EQ(MesuresIPosFreqBode(c.image, TEchelles{1, c.V, 1}), c.attendu);
}

// 181 x 40, V = 1: 181 div 15 = 12, 181 - 12 + 1 = 170, t(4) = 4, 10, 20, 20 + 4 + 1.
// 322 x 59, V = 1.4689: 21, 302, t(5.88) = 5, 14, 29, 35.
INSTANTIATE_TEST_SUITE_P(
    Tailles, MesuresImageFreq,
    testing::Values(CasImageFreq{"base", {5, 70, 181, 40}, 1.0, {40, 12, 170, 4, 4, 10, 20, 25}},
                    CasImageFreq{"fullhd", {9, 90, 322, 59}, 1.4689265, {59, 21, 302, 5, 5, 14, 29, 35}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
