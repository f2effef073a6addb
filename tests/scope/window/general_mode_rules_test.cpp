// The rules of the general modes: the transitions told to the unit, the channels' track bars of
// each mode, the help tags, the division counts and the trigger level's bounds.
#include "scope/window/general_mode_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/catalogue_annex.h"
#include "foundation/rounding.h"
#include "scope/screen/scope_screen.h"
#include "tests/support/case_printers.h"

namespace {

// One transition, from mode de to mode vers, with the code expected for it.
struct CasContexte {
  const char* nom;
  int de, vers, contexte;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const CasContexte& c, std::ostream* os) { *os << c.nom; }

class ContexteEmissionTest : public ::testing::TestWithParam<CasContexte> {};

// The code is checked both from ContexteEmission and as carried by SortieMode, so the two can't
// drift apart.
TEST_P(ContexteEmissionTest, LaTransitionEnvoyeeALUnite) {
  const CasContexte& c = GetParam();
  EXPECT_EQ(ContexteEmission(c.de, c.vers), c.contexte);
  EXPECT_EQ(SortieMode(c.de, c.vers).contexteEmission, c.contexte);
}

TEST(TitreFenetreMode, LesAnalyseursNommentLaFenetre) {
  EXPECT_EQ(TitreFenetreMode(mgBode), QStringLiteral("Bode"));
  EXPECT_EQ(TitreFenetreMode(mgZ), TexteAnnexe(TAnnexe::DiagrammeZ));
  for (int mode : {mgBalayage, mgXY, mgSpectre})
    EXPECT_EQ(TitreFenetreMode(mode), QStringLiteral("Oscilloscope")) << mode;
}

// Only departures from an analyser carry a code other than 0, and each has its own: Bode to sweep
// is 3, impedance to sweep 4. Entering an analyser from the sweep, staying in Bode or starting
// from the unknown mode 7 all give 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, ContexteEmissionTest,
    ::testing::Values(CasContexte{"BodeToSweep", mgBode, mgBalayage, 3},
                      CasContexte{"ImpedanceToSweep", mgZ, mgBalayage, 4},
                      CasContexte{"BodeToXY", mgBode, mgXY, 5}, CasContexte{"ImpedanceToXY", mgZ, mgXY, 6},
                      CasContexte{"BodeToSpectrum", mgBode, mgSpectre, 7},
                      CasContexte{"ImpedanceToSpectrum", mgZ, mgSpectre, 8},
                      CasContexte{"ImpedanceToBode", mgZ, mgBode, 2}, CasContexte{"BodeToImpedance", mgBode, mgZ, 1},
                      CasContexte{"SweepToBode", mgBalayage, mgBode, 0}, CasContexte{"BodeToBode", mgBode, mgBode, 0},
                      CasContexte{"SweepToXY", mgBalayage, mgXY, 0}, CasContexte{"OutOfRange", 7, mgBalayage, 0}),
    [](const ::testing::TestParamInfo<CasContexte>& i) { return std::string(i.param.nom); });

// The calibration swaps only across the two groups, never within one.
TEST(SortieModeTest, LeCalibrageNeChangeQuEntreLesDeuxGroupes) {
  // The loops and the >= mgBode tests need the mode constants to be consecutive, with the two
  // analysers last. A mode added elsewhere in the order would shift the groups.
  for (int de = mgBalayage; de <= mgZ; ++de) {
    for (int vers = mgBalayage; vers <= mgZ; ++vers) {
      const bool deAnalyseur = de >= mgBode, versAnalyseur = vers >= mgBode;
      // XY to Bode expects VersBodeZ, impedance to spectrum VersBalayage, and Bode to impedance
      // Aucun because both are analysers.
      const TEchangeCalibrage attendu = deAnalyseur == versAnalyseur ? TEchangeCalibrage::Aucun
                                        : versAnalyseur            ? TEchangeCalibrage::VersBodeZ
                                                                   : TEchangeCalibrage::VersBalayage;
      EXPECT_EQ(SortieMode(de, vers).calibrage, attendu) << de << " -> " << vers;
      // The trigger settings come back exactly when an analyser is left for another mode.
      EXPECT_EQ(SortieMode(de, vers).restaureDeclenchement, deAnalyseur && !versAnalyseur) << de << " -> " << vers;
      // Leaving the spectrum hides its panel, and its frequency scales only for the sweep.
      EXPECT_EQ(SortieMode(de, vers).cacheSpectre, de == mgSpectre && vers != mgSpectre) << de << " -> " << vers;
      // Going from the spectrum to XY therefore hides the panel but does not ask for the scales to
      // be hidden, while going to the sweep asks for both.
      EXPECT_EQ(SortieMode(de, vers).cacheEchellesFreqSpectre, de == mgSpectre && vers == mgBalayage)
          << de << " -> " << vers;
    }
  }
}

// The input of one channel in e, then the expected state of its two track bars: the decal fields
// for expansion or zoom, the pos fields for vertical position.
struct CasBarres {
  const char* nom;
  TEntreeBarresVoie e;
  int decalMin, decalMax, decalTick, decalAide, decalPosition;
  bool decalActif;
  const char *x1, *x2;
  int posMin, posMax, posTick, posPosition;
  bool posActif, posPlage;
};
void PrintTo(const CasBarres& c, std::ostream* os) { *os << c.nom; }

// Builds the input in one call so that a case fits in the table. The vertical divisions come last
// because most cases keep the default of 10.
TEntreeBarresVoie Barres(int mode, int niveau, bool decalBas, float decalSens, float zoom, float posX,
                         float posSpec, int nbDivVO = 10) {
  TEntreeBarresVoie e;
  e.mode = mode;
  e.niveau = niveau;
  e.nbDivVO = nbDivVO;
  e.sbDecalBas = decalBas;
  e.decalSens = decalSens;
  e.zoomOSpec = zoom;
  e.posVertX = posX;
  e.posVertSpec = posSpec;
  return e;
}

class BarresVoieTest : public ::testing::TestWithParam<CasBarres> {};

// Checks the expansion bar in full for every case, but the position bar's range only where the
// mode sets one.
TEST_P(BarresVoieTest, LesBarresDuModeEtLeursPositions) {
  const CasBarres& c = GetParam();
  const TBarresVoie b = BarresVoie(c.e);
  EXPECT_EQ(b.decalMin, c.decalMin);
  EXPECT_EQ(b.decalMax, c.decalMax);
  EXPECT_EQ(b.decalTick, c.decalTick);
  // The help number is 42 outside the spectrum; in the spectrum it follows the level, 20250 for
  // level 1 and 20251 for level 2.
  EXPECT_EQ(b.decalAide, c.decalAide);
  // In the sweep an expansion of 1.5 gives (3.5 - 1.5) × 100 = 200, and in the spectrum a zoom of
  // 3 gives (11 - 3) × 100 = 800. The analysers ignore the expansion: 1.5 is passed, yet the bar
  // stands at 100, disabled.
  EXPECT_EQ(b.decalPosition, c.decalPosition);
  EXPECT_EQ(b.decalActif, c.decalActif);
  EXPECT_EQ(b.libelleX1, QString::fromUtf8(c.x1));
  EXPECT_EQ(b.libelleX2, QString::fromUtf8(c.x2));
  EXPECT_EQ(b.posPlageChangee, c.posPlage);
  // At spectrum level 1 the range is reported as unchanged, so the zeros in that row are fillers
  // and must not be compared.
  if (c.posPlage) {
    // Outside the spectrum the range is 10 steps per vertical division either side of zero: 10
    // divisions give ±100, 16 give ±160 and 20 give ±200. The spectrum at level 2 runs from -200
    // to 0.
    EXPECT_EQ(b.posMin, c.posMin);
    EXPECT_EQ(b.posMax, c.posMax);
    EXPECT_EQ(b.posTick, c.posTick);
    EXPECT_EQ(b.posPosition, c.posPosition);
  }
  // Checked even without a new range, since the bar must still be disabled at spectrum level 1.
  EXPECT_EQ(b.posActif, c.posActif);
}

// Positions: (3.5 - expansion) × 100, (11 - zoom) × 100 and -20 × position, rounded halves to
// even (2.5 divisions of position 0.125 give 2, not 3).
INSTANTIATE_TEST_SUITE_P(
    Modes, BarresVoieTest,
    ::testing::Values(
        CasBarres{"Sweep", Barres(mgBalayage, 2, true, 1.5f, 1, 0.5f, 0), 100, 250, 25, 42, 200, true, "X 1.0",
                  "X 2.5", -100, 100, 20, -10, true, true},
        CasBarres{"SweepSwitchUp", Barres(mgBalayage, 2, false, 1, 1, -0.125f, 0), 100, 250, 25, 42, 250, false,
                  "X 1.0", "X 2.5", -100, 100, 20, 2, true, true},
        CasBarres{"XYSixteenDivisions", Barres(mgXY, 2, true, 2.5f, 1, 1, 0, 16), 100, 250, 25, 42, 100, true,
                  "X 1.0", "X 2.5", -160, 160, 10, -20, true, true},
        CasBarres{"SpectrumLevel2", Barres(mgSpectre, 2, false, 1, 3, 0, 1.5f), 100, 1000, 100, 20251, 800, true,
                  "X 1", "X 10", -200, 0, 20, -30, true, true},
        CasBarres{"SpectrumLevel1", Barres(mgSpectre, 1, false, 1, 1, 0, 1.5f), 100, 1000, 100, 20250, 1000,
                  true, "X 1", "X 10", 0, 0, 0, 0, false, false},
        CasBarres{"Bode", Barres(mgBode, 2, true, 1.5f, 1, 0.5f, 0), 100, 250, 25, 42, 100, false, "X 1.0",
                  "X 2.5", -100, 100, 10, -10, false, true},
        CasBarres{"Impedance", Barres(mgZ, 2, true, 1.5f, 1, -1, 0, 20), 100, 250, 25, 42, 100, false, "X 1.0",
                  "X 2.5", -200, 200, 10, 20, false, true}),
    [](const ::testing::TestParamInfo<CasBarres>& i) { return std::string(i.param.nom); });

// The tags are literal values that select help topics, so a change here has to be matched by the
// help itself.
TEST(AidesModeTest, LesEtiquettesDAideQuiChangentAvecLeMode) {
  EXPECT_EQ(AidesMode(mgBalayage, 0).SBMonocoup, 290000);
  EXPECT_EQ(AidesMode(mgBalayage, 0).baseTemps, 110400);
  EXPECT_EQ(AidesMode(mgXY, 0).baseTemps, 380400);
  EXPECT_EQ(AidesMode(mgSpectre, 1).SBMonocoup, 290000);
  EXPECT_EQ(AidesMode(mgBode, 0).SBMonocoup, 200100000);
  EXPECT_EQ(AidesMode(mgZ, 0).SBMonocoup, 213000000);
  // One spectrum at a time, then several.
  for (int m2 = 0; m2 <= 1; ++m2) {
    // The second argument adds 10000 to the button and label tags but only 1 to the two track
    // bars' numbers. For 1, the curve button gets 202410000 and the frequency bar 20211;
    // SBEchtSpec stays the same.
    const TAidesMode a = AidesMode(mgSpectre, m2);
    EXPECT_EQ(a.SBSpectreMonoVoieCourbe, 202400000 + 10000 * m2);
    EXPECT_EQ(a.SBSpectreMonoVoieBarres, 202300000 + 10000 * m2);
    EXPECT_EQ(a.TBPosFreqSPEC, 20210 + m2);
    EXPECT_EQ(a.TBPosTSpec, 20212 + m2);
    EXPECT_EQ(a.LPositionFrequence, 202160000 + 10000 * m2);
    EXPECT_EQ(a.SBEchtSpec, 202021900);
  }
  EXPECT_EQ(AidesMode(mgBode, 0).SBBodeEchFreqLog, 201040000);
  EXPECT_EQ(AidesMode(mgBode, 0).SBBodeEchFreqLin, 201050000);
  EXPECT_EQ(AidesMode(mgZ, 0).SBBodeEchFreqLog, 206040000);
  EXPECT_EQ(AidesMode(mgZ, 0).SBBodeEchFreqLin, 206050000);
  // The frequency-scale buttons have tags only for the analysers; the sweep leaves theirs at 0.
  EXPECT_EQ(AidesMode(mgBalayage, 0).SBBodeEchFreqLog, 0);
}

TEST(DivisionsEcranTest, IndexZeroATroisEtBornes) {
  const int divisions[] = {8, 10, 16, 20};
  // Runs one step past each end: -1 must behave as index 0 and 4 as index 3, including in the
  // index returned.
  for (int i = -1; i <= 4; ++i) {
    const TDivisionsEcran d = DivisionsEcran(i);
    const int k = std::clamp(i, 0, 3);
    EXPECT_EQ(d.index, k);
    EXPECT_EQ(d.nbDiv, divisions[k]);
    // The factors are relative to 8 divisions: index 2 has 16, so coDiv is 2 and dOeilX is 40.
    EXPECT_FLOAT_EQ(d.coDiv, divisions[k] / 8.0f);
    EXPECT_FLOAT_EQ(d.dOeilX, 20.0f * divisions[k] / 8.0f);
  }
}

// The bound limits the size and keeps the sign: -7.5 under 4.5 becomes -4.5, while -1 passes
// unchanged. The graduation is a quarter of the span, so -360 to 360 gives 720 / 4 = 180.
TEST(SeuilTest, BorneAvecSonSigneEtGraduation) {
  EXPECT_FLOAT_EQ(BorneAvecSigne(7.5f, 4.5f), 4.5f);
  EXPECT_FLOAT_EQ(BorneAvecSigne(-7.5f, 4.5f), -4.5f);
  EXPECT_FLOAT_EQ(BorneAvecSigne(-1.0f, 4.5f), -1.0f);
  EXPECT_FLOAT_EQ(BorneAvecSigne(0.0f, 4.5f), 0.0f);
  EXPECT_EQ(GraduationSeuil(-360, 360), 180);
  // A quarter of 2 × 101 = 50.5: halves to even.
  EXPECT_EQ(GraduationSeuil(-101, 101), 50);
}

TEST(IncertitudesTempsTest, RienSansPasDEchantillonnage) {
  // Filled with recognisable values so that the checks after the refused calls can tell an
  // untouched result from one reset to zero.
  TIncertitudesTemps i{0.5f, 0.25f, 0.5f};
  // An interval of 1e-9 is refused just like 0: the call returns false and writes nothing.
  EXPECT_FALSE(IncertitudesTemps(1e-9, 1e-3, 50, i));
  EXPECT_FALSE(IncertitudesTemps(0, 1e-3, 50, i));
  EXPECT_FLOAT_EQ(i.incertTEch, 0.5f);
  EXPECT_FLOAT_EQ(i.incertTPix, 0.25f);
  EXPECT_FLOAT_EQ(i.incertT, 0.5f);
  // 1 ms per division over 50 pixels: 20 µs a pixel, more than the 2 µs sample interval; the
  // other way round with 10 µs a division.
  struct Cas {
    double dt, balayage;
    float pixel, plusGrande;
  };
  // The second case has 1e-5 / 50 = 2e-7 s a pixel, below its 3.5e-5 s sample interval, so the
  // sample interval decides.
  for (const Cas& c : {Cas{2e-6, 1e-3, 2e-5f, 2e-5f}, Cas{3.5e-5, 1e-5, 2e-7f, 3.5e-5f}}) {
    ASSERT_TRUE(IncertitudesTemps(c.dt, c.balayage, 50, i));
    EXPECT_FLOAT_EQ(i.incertTEch, static_cast<float>(c.dt));
    EXPECT_FLOAT_EQ(i.incertTPix, c.pixel);
    float attendu = c.plusGrande;
    // ArrondiIncertitude rounds its argument in place, so the expected value is the larger of the
    // two uncertainties after the same rounding.
    ArrondiIncertitude(attendu);
    EXPECT_FLOAT_EQ(i.incertT, attendu);
    // The rounding may only enlarge the uncertainty; rounding down would claim more precision than
    // the samples or pixels give.
    EXPECT_GE(i.incertT, c.plusGrande);
  }
}

}  // namespace
