// Places of the spectrum panel's controls and of the sampling fields, and the time-base texts,
// against the formulas worked by hand.
#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "scope/display/spectrum_panel_layout.h"
#include "scope/display/window_texts.h"
#include "tests/support/qt_printers.h"
#include "tests/support/layout_printers.h"

namespace {

// A 190-pixel panel 275 high with labels of fixed sizes.
TEntreeSpectre PanneauSpectre(int modeSpectre) {
  // The label sizes are fixed by hand instead of measured from a font, so the expected places do
  // not depend on the fonts of the machine. Only the spectrum mode varies between cases.
  TEntreeSpectre s;
  s.clientLargeur = 190;
  s.hauteurPanneau = 275;
  s.ModeSpectre = modeSpectre;
  // Scales 5 to 14 make ten buttons, which fill five columns of two rows. The row tests below
  // index SBEchtSpec by these scale numbers, not from zero.
  s.idxMin = 5;
  s.idxMax = 14;
  s.nbResSpec = 12;
  s.LTitreSpectre = QSize(60, 12);
  s.LSpectreEchelleTemps = QSize(100, 11);
  s.LPositiontSpecX = QSize(50, 11);
  s.LEchelleFrequenceSpectre = QSize(120, 11);
  s.LPositionFrequence = QSize(50, 11);
  s.LResolutionSpectreX = QSize(70, 11);
  s.LEchelleVerticaleSpec = QSize(90, 11);
  return s;
}

// One row of the table: the scales and mode to lay out with, and the one rectangle to compare. A
// failing control therefore fails under its own name without hiding the others.
struct CasPlace {
  const char* nom;
  double H, V;
  int modeSpectre;
  // A pointer to member picks the rectangle, so a single test body serves every control of type
  // TPlace.
  TPlace TDispositionSpectre::*champ;
  TPlace attendu;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const CasPlace& c, std::ostream* os) { *os << c.nom; }

class PlacesSpectre : public testing::TestWithParam<CasPlace> {};

TEST_P(PlacesSpectre, FollowTheFormulas) {
  const CasPlace& c = GetParam();
  const TDispositionSpectre d = DispositionSpectre(TEchelles{c.H, c.V, 1}, PanneauSpectre(c.modeSpectre));
  EXPECT_EQ(d.*c.champ, c.attendu);
}

// H = V = 1 (the 1020 x 708 base); H = 576/1020, V = 403/708 (size option 0).
constexpr double kHs = 576.0 / 1020, kVs = 403.0 / 708;
using D = TDispositionSpectre;
// The places chain along and down the panel. The title is centred: (190 - 60) div 2 = 65. The time
// bar starts at 3 + 50 + 5 = 58, and the Lin button at 3 + 120 + 3 = 126. The last row of
// resolution buttons ends at 211 + 19 = 230, so the vertical scale title sits at 233 and its
// buttons at 233 + 11 + 1 = 245. These two are centred as a pair: 57 + 35 + 6 + 35 + 57 = 190. In
// the small cases positions and gaps shrink, but label sizes stay as given.
INSTANTIATE_TEST_SUITE_P(
    Base, PlacesSpectre,
    testing::Values(
        CasPlace{"Titre", 1, 1, 1, &D::LTitreSpectre, {65, 1, 60, 12}},
        CasPlace{"EchelleTemps", 1, 1, 1, &D::LSpectreEchelleTemps, {3, 12, 100, 11}},
        // 25 = bottom of the time-scale title + 2; 68 = 25 + 2 x 19 + (12 - 11) div 2 + 5.
        CasPlace{"PositionTemps", 1, 1, 1, &D::LPositiontSpecX, {3, 68, 50, 11}},
        CasPlace{"BarrePositionTemps", 1, 1, 1, &D::TBPosTSpec, {58, 68, 116, 12}},
        CasPlace{"EchelleFreqAvecSignaux", 1, 1, 1, &D::LEchelleFrequenceSpectre, {3, 90, 120, 11}},
        CasPlace{"EchelleFreqSeule", 1, 1, 0, &D::LEchelleFrequenceSpectre, {3, 27, 120, 11}},
        CasPlace{"BoutonLinCache", 1, 1, 1, &D::SBSpecEchFreqLin, {126, 88, 33, 17}},
        CasPlace{"BoutonLogCache", 1, 1, 1, &D::SBSpecEchFreqLog, {161, 88, 33, 17}},
        CasPlace{"PositionFreq", 1, 1, 1, &D::LPositionFrequence, {3, 146, 50, 11}},
        CasPlace{"BarrePositionFreq", 1, 1, 1, &D::TBPosFreqSPEC, {58, 146, 116, 12}},
        // With the signals: 2 under the position bar.
        CasPlace{"ResolutionAvecSignaux", 1, 1, 1, &D::LResolutionSpectreX, {3, 160, 70, 11}},
        // Spectra alone: 94 + (275 - 94 - 2 x 19) div 3 = 141.
        CasPlace{"ResolutionSeule", 1, 1, 0, &D::LResolutionSpectreX, {3, 141, 70, 11}},
        CasPlace{"Progression", 1, 1, 1, &D::PBAcqSpectre, {78, 160, 83, 11}},
        CasPlace{"EchelleVerticale", 1, 1, 1, &D::LEchelleVerticaleSpec, {3, 233, 90, 11}},
        CasPlace{"BoutonDB", 1, 1, 1, &D::SBSensSpecEchdB, {57, 245, 35, 17}},
        CasPlace{"BoutonVolt", 1, 1, 1, &D::SBSensSpecEchVolt, {98, 245, 35, 17}},
        // Size option 0: hb = r(10.82) = 11, wb = r(19.76) = 20, hPos = 12, wPos = r(65.51) = 66.
        // Buttons at 23 + 2 = 25; 25 + 2 x 11 + 0 + 5 = 52; Left r(2.82) + 53 = 56.
        CasPlace{"PetitPositionTemps", kHs, kVs, 1, &D::LPositiontSpecX, {3, 52, 50, 11}},
        CasPlace{"PetitBarrePositionTemps", kHs, kVs, 1, &D::TBPosTSpec, {56, 52, 66, 12}},
        // r(51.23) = 51.
        CasPlace{"PetitEchelleFreq", kHs, kVs, 1, &D::LEchelleFrequenceSpectre, {3, 51, 120, 11}},
        // 51 + 11 + r(1.71) = 64, second row 64 + 12 = 76, bottom 87; 87 + 2 = 89.
        CasPlace{"PetitPositionFreq", kHs, kVs, 1, &D::LPositionFrequence, {3, 89, 50, 11}},
        // r(1.14) + 89 + 12 = 102.
        CasPlace{"PetitResolution", kHs, kVs, 1, &D::LResolutionSpectreX, {3, 102, 70, 11}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Buttons fill a column before moving to the next, one pixel apart: columns step by 35 + 1 = 36
// and rows by 19 + 1 = 20. Scale 14 is the tenth button, so its left is 3 + 4 x 36 = 147 and its
// top 25 + 20 = 45.
TEST(RangeesSpectre, TimeScalesInTwoRowsFromTheFirstOffered) {
  const TDispositionSpectre d = DispositionSpectre(TEchelles{1, 1, 1}, PanneauSpectre(1));
  EXPECT_EQ(d.SBEchtSpec[5], (TPlace{3, 25, 35, 19}));
  EXPECT_EQ(d.SBEchtSpec[6], (TPlace{3, 45, 35, 19}));
  EXPECT_EQ(d.SBEchtSpec[7], (TPlace{39, 25, 35, 19}));
  EXPECT_EQ(d.SBEchtSpec[14], (TPlace{147, 45, 35, 19}));  // L = 9: fifth column, second row
  // Frequency scales in two rows under their title; the resolution buttons in columns of three,
  // (190 - 6) div 4 - 3 = 43 wide.
  EXPECT_EQ(d.SBEchFreqSpecLin[0], (TPlace{3, 104, 35, 19}));
  // Frequency scales count from zero, so index 9 is the fifth column, second row: 3 + 4 x 36 = 147
  // and 104 + 20 = 124.
  EXPECT_EQ(d.SBEchFreqSpecLin[9], (TPlace{147, 124, 35, 19}));
  EXPECT_EQ(d.SBResSpec[2], (TPlace{6, 211, 43, 19}));
  // A fatal check, so that a shorter list ends the test before indices 9 and 11 are read. With
  // three to a column, index 9 opens the fourth column at 6 + 3 x 44 = 138.
  ASSERT_EQ(d.SBResSpec.size(), 12u);
  EXPECT_EQ(d.SBResSpec[9], (TPlace{138, 171, 43, 19}));
  EXPECT_EQ(d.SBResSpec[11], (TPlace{138, 211, 43, 19}));  // four columns fill the panel
}

// A case gives the option, the mode and the two bottoms the fields can hang from, then the
// expected outcome. The four places are compared only when visibles is true, so hidden cases leave
// them empty.
struct CasEchantillonnage {
  const char* nom;
  bool option;
  int mode;
  // Both bottoms are given different values so that a result shows which one was used: mode 0 puts
  // the labels at 240 + 6 = 246, mode 2 at 230 + 6 = 236.
  int basDecal, basRes;
  bool change, visibles;
  TPlace LFe, EditFe, LTe, EditTe;
  int hauteur;
};
void PrintTo(const CasEchantillonnage& c, std::ostream* os) { *os << c.nom; }

class ChampsEchantillonnage : public testing::TestWithParam<CasEchantillonnage> {};

TEST_P(ChampsEchantillonnage, PlacedUnderTheVernierOrTheResolutions) {
  const CasEchantillonnage& c = GetParam();
  TEntreeEchantillonnage s;
  s.optionAffichageTeFe = c.option;
  s.modeGeneral = c.mode;
  s.basDecalBal = c.basDecal;
  s.basResSpec2 = c.basRes;
  s.LFe = QSize(20, 11);
  s.LTe = QSize(20, 11);
  const TDispositionEchantillonnage d = DispositionEchantillonnage(TEchelles{1, 1, 1}, s);
  EXPECT_EQ(d.change, c.change);
  EXPECT_EQ(d.visibles, c.visibles);
  // Hidden fields have no places to compare, but the panel height is still checked, because it is
  // worked out without the option too.
  if (!c.visibles) {
    EXPECT_EQ(d.hauteurPanneaux, c.hauteur);
    return;
  }
  EXPECT_EQ(d.LFe, c.LFe);
  EXPECT_EQ(d.EditFe, c.EditFe);
  EXPECT_EQ(d.LTe, c.LTe);
  EXPECT_EQ(d.EditTe, c.EditTe);
  EXPECT_EQ(d.hauteurPanneaux, c.hauteur);
}

// Along the row, with 20-pixel labels: the first edit is at 2 + 20 + 2 = 24, the second label at
// 24 + 44 + 4 = 72 and its edit at 72 + 20 + 2 = 94. Mode 2 has wider edits, 50 and 40, which
// moves the second pair to 76 and 98. The height grows past 275 only when the content needs it:
// 240 + 6 + 1 = 247 keeps 275. SansOptionHaut is in mode 2 yet takes its 287 from basDecal, since
// basRes is 0 there.
INSTANTIATE_TEST_SUITE_P(
    Cas, ChampsEchantillonnage,
    testing::Values(
        // Edit Top 246 + (11 - 20) div 2 = 242; the panels keep r(275V).
        CasEchantillonnage{"Balayage", true, 0, 240, 230, true, true, {2, 246, 20, 11},
                           {24, 242, 44, 20}, {72, 246, 20, 11}, {94, 242, 34, 20}, 275},
        CasEchantillonnage{"Spectre", true, 2, 240, 230, true, true, {2, 236, 20, 11},
                           {24, 232, 50, 20}, {76, 236, 20, 11}, {98, 232, 40, 20}, 275},
        // 3 + 282 + 1 = 286 passes 275.
        CasEchantillonnage{"SpectreHaut", true, 2, 240, 260, true, true, {2, 266, 20, 11},
                           {24, 262, 50, 20}, {76, 266, 20, 11}, {98, 262, 40, 20}, 286},
        CasEchantillonnage{"SansOption", false, 0, 240, 0, true, false, {}, {}, {}, {}, 275},
        // 6 + 280 + 1 = 287.
        CasEchantillonnage{"SansOptionHaut", false, 2, 280, 0, true, false, {}, {}, {}, {}, 287},
        // Bode with the option: nothing changes, not even the panels.
        CasEchantillonnage{"BodeAvecOption", true, 3, 240, 230, false, false, {}, {}, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// The duration is the time per division multiplied by the number of divisions, so the same scale
// index gives different captions on screens of 10 and 8 divisions.
TEST(TextesBaseDeTemps, DurationCaptionsAndHintsFollowTheScreensDivisions) {
  InitialiseTextesUI();
  // The separator is a global shared with other tests. It is saved here and put back at the end;
  // the checks between are EXPECT, which do not leave the test early, so the last line is reached.
  const QChar avant = SeparateurDecimal;
  SeparateurDecimal = u',';
  EXPECT_EQ(LegendeBaseTemps(9), QStringLiteral("1 ms"));
  EXPECT_EQ(CaptionDureeXY(9, 10), QStringLiteral("10 ms"));
  EXPECT_EQ(CaptionDureeXY(9, 8), QStringLiteral("8 ms"));
  EXPECT_EQ(CaptionDureeXY(0, 10), QStringLiteral("10 s"));
  EXPECT_EQ(HintBaseTemps(9, 10),
            QStringLiteral("Echelle horizontale :1 ms/div\r\nDurée d'une trame: 10,00 ms"));
  // 8 x 100 µs = 800 µs, written 800,0 with four significant figures, like the 10,00 above.
  EXPECT_EQ(HintBaseTemps(12, 8),
            QStringLiteral("Echelle horizontale :100 µs/div\r\nDurée d'une trame: 800,0 µs"));
  EXPECT_EQ(HintDureeXY(9, 8), QStringLiteral("Durée égale à celle d'une trame en\r\nmode balayage "
                                              "soit 8 divisions avec 1 ms/div"));
  SeparateurDecimal = avant;
}

TEST(TextesBaseDeTemps, SpectrumScaleHintsFromTheCatalogue) {
  InitialiseTextesUI();
  const QChar avant = SeparateurDecimal;
  SeparateurDecimal = u',';
  EXPECT_EQ(HintEchelleTempsSpectre(3), QStringLiteral("Echelle de la courbe du signal : 50 ms/div"));
  EXPECT_EQ(HintEchelleTempsSpectre(15), QStringLiteral("Echelle de la courbe du signal : 5 µs/div"));
  EXPECT_EQ(HintEchelleFreqLin(4),
            QStringLiteral("Echelle de fréquence horizontale \r\ndu spectre : 1 kHz/div"));
  // A logarithmic step is a ratio, so the hint gives 3 per division without a unit of frequency.
  EXPECT_EQ(HintEchelleFreqLog(2),
            QStringLiteral("Echelle de fréquence horizontale \r\ndu spectre : 3/div"));
  // 0.2 Hz: 200 mHz, acquired in 5 s.
  EXPECT_EQ(HintResolutionSpectre(0.2),
            QStringLiteral("Résolution en fréquence : 200 m Hz\r\nDurée d'acquisition : 5,00 s"));
  // The acquisition time is the inverse of the resolution: 1 / 20 Hz = 50 ms. Both values keep
  // three significant figures.
  EXPECT_EQ(HintResolutionSpectre(20),
            QStringLiteral("Résolution en fréquence : 20,0 Hz\r\nDurée d'acquisition : 50,0 ms"));
  SeparateurDecimal = avant;
}

}  // namespace
