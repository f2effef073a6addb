// The printing of the stored oscillogram: the page laid out at the printer's resolution, the job's
// pages, progress and failure, PDF output read back with the poppler tools, and the printed sweep
// page against the print preview's page bitmap.
#include "measurements/render/printing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "measurements/render/page_drawing.h"
#include "measurements/render/print_geometry.h"
#include "scope/display/window_texts.h"
#include "scope/window/time_base.h"
#include "tests/measurements/render/page_layout_fixture.h"
#include "tests/measurements/render/printing_fixture.h"
#include "tests/support/program_session.h"
#include "tests/support/qt_test_app.h"

namespace essais_impression {

using printing_test::HoteEssai;
using printing_test::ImprimanteImage;
using printing_test::Metriques;

// The entry is copied into a local string before the replacement, because replace() works in place
// and would otherwise consume the placeholder in the shared text table.
QString Avec(int entree, const QString& valeur) {
  QString t = TextesUI[entree];
  return t.replace(QStringLiteral("%0:s"), valeur);
}

// Everything one print job needs, built for given metrics. `e` works on the members declared
// before it: a test changes `t.page` or `t.image` after construction and the job sees it, and the
// layout's results are read back from `t.page` and `t.ecran`. Members are initialised in
// declaration order, so `presets` and `e` must stay after what they take, and a copied Travail
// would not have an `e` bound to its own members.
struct Travail {
  TDonnees dm;
  TEcranOscillo ecran, ecranOExp;
  TParametresImprimante imp;
  int bits = 24;
  TPresetsDessin presets{dm, ecranOExp, bits};
  TOptionsImage image;
  TOptionsImpression impression;
  TMiseEnPage page;
  TEntreesImprimeOsc e{{dm, ecran, ecranOExp, imp, image, impression, page, QStringLiteral("EA0"), 15, 0.2f}, presets};
  HoteEssai hote;

  // The Qt application comes first because fonts and painting need one. The two sines and the 8 by
  // 10 divisions are in place before the presets are prepared from them. Title off is the starting
  // state, and tests override options after construction.
  explicit Travail(const TParametresImprimante& metriques) : imp(metriques) {
    testing_support::qtApp();
    InitialiseTextesUI();
    printing_test::DeuxSinus(dm);
    ecranOExp.nbDivVO = 8;
    ecranOExp.nbDivHO = 10;
    ecran.optionCL = 2;
    page.hMargeX = 11;
    image.CBEnrAffTitre = false;
    image.CLBEnrSensBalX = {{true, false}};
    e.fontEnrOscX.Name = QStringLiteral("DejaVu Sans");
    presets.preparePDOImpCAp(1, 1, 1, -1, 0, true);
    presets.preparePDOImpMAp(1, 1, 1);
  }
  // The page has the pixel size of the current metrics, but the 600 dpi it reports is fixed:
  // metrics of 10 pixels per millimetre are really 254 dpi. The braces build the result in place,
  // which is required since the printer holds a QPainter that can be neither copied nor moved.
  ImprimanteImage Imprimante() const { return {QSize(imp.impHORZRES, imp.impVERTRES), 600}; }
};

// ---- Scale and pens at the printer's resolution
// ---------------------------------------------------

// The curves at their thickness; the grid at half their pen (halves to even), at least a pixel and
// at most 0.2 mm (5 pixels), so that a grid line and its one-pixel relief stay lighter than a
// curve of 0.2 mm (they were 5 + 1 pixels beside its 5).
TEST(ImpressionEchelle, TenMillimetresADivisionAt600DpiAndPensFromTheCurveThickness) {
  struct Cas {
    float EpCourbes;
    int epCourbes;  // Round(23.622 × thickness)
    int epQuad;
  };
  // At 23.622 pixels per millimetre, 0.2 mm is 4.72, so 5 pixels, and half of it, 2.5, goes to the
  // even 2. 0.3 mm gives 7, whose half 3.5 goes to 4. 1 mm gives 24, whose half 12 is cut to the 5
  // pixels of 0.2 mm.
  for (const Cas& c : {Cas{0.2f, 5, 2}, Cas{0.1f, 2, 1}, Cas{0.3f, 7, 4}, Cas{1.0f, 24, 5}, Cas{2.0f, 47, 5}}) {
    // A new job for each thickness, so that no pen width left in the presets by the previous case
    // can satisfy the next one.
    Travail t(Metriques(210, 297, 23.622f, 23.622f));
    t.e.page.EpCourbes = c.EpCourbes;
    ImprimanteImage imprimante = t.Imprimante();
    ImprimeOsc(t.e, imprimante, t.hote);
    SCOPED_TRACE(c.EpCourbes);
    ASSERT_EQ(imprimante.pages.size(), 1u);
    // 10 mm per division × 23.622 pixels per millimetre. Both axes have the same density here, so
    // the two values agree.
    EXPECT_NEAR(t.ecran.ppdOv, 236.22, 1e-3);
    EXPECT_NEAR(t.ecran.ppdOh, 236.22, 1e-3);
    EXPECT_EQ(t.ecran.larTO > 10 * 236, true);
    // The presets are read after the job, so these are the widths that ImprimeOsc left in them.
    // The colour and the gray sets must both follow the curve thickness.
    EXPECT_EQ(t.presets.pdOImpCAp.epCourbes, c.epCourbes);
    EXPECT_EQ(t.presets.pdOImpNGAp.epCourbes, c.epCourbes);
    EXPECT_EQ(t.presets.pdOImpNGAp.epBatonsX, c.epCourbes);
    EXPECT_EQ(t.presets.pdOImpCAp.epQuad, c.epQuad);
    EXPECT_EQ(t.presets.pdOImpNGAp.epQuad, c.epQuad);
  }
}

// ---- Fitting
// ---------------------------------------------------------------------------------------

TEST(ImpressionAjustee, ATinyPageKeepsTwoMillimetresPerDivision) {
  // 20 mm at 10 pixels per millimetre is 200 pixels. Ten divisions of 2 mm already take the full
  // 20 mm before any margin, so no scale above the floor can fit and the result is exactly 2.
  Travail t(Metriques(20, 20, 10, 10));
  t.page.ajustePage = true;
  ImprimanteImage imprimante = t.Imprimante();
  ImprimeOsc(t.e, imprimante, t.hote);
  EXPECT_EQ(t.page.echImmPD, 2.0f);
}

TEST(ImpressionAjustee, TheFittedScaleHasThreeDecimalsFitsAndTheBlockIsCentredInBothOrientations) {
  for (const bool paysage : {false, true}) {
    // Pixels taller than wide, and unprintable offsets that differ, so that the axes matter.
    Travail t(Metriques(297, 420, 10, 12, 50, 90));
    t.page.ajustePage = true;
    t.impression.RBImpPaysage = paysage;
    t.impression.RBImpPortrait = !paysage;
    // The centring option is off, so the centring checked below can come only from the fit.
    t.impression.CBImpCentrer = false;
    // Only the layout runs here, with fixed text metrics: no printer or host is involved, and the
    // block's size does not depend on installed fonts.
    page_test::MesuresFixes mesures;
    const TPageImprimee r = DisposePageImprimee(t.e.page, mesures);
    SCOPED_TRACE(paysage);
    // The scale is a Single, so a value of three decimals is not exact: 12.346 is stored as about
    // 12.3459997. The tolerance of 0.05 thousandth absorbs this and still rejects a fourth decimal
    // of 1 or more.
    const double milliemes = t.page.echImmPD * 1000.0;
    EXPECT_NEAR(milliemes, std::round(milliemes), 0.05);
    // Strictly above the floor, so the scale tested is one the search found and not the 2 mm
    // minimum.
    EXPECT_GT(t.page.echImmPD, 2.0f);
    // Across and down the paper, the pixels of its own axes.
    const float Ph = paysage ? 12 : 10, Pv = paysage ? 10 : 12;
    // Turning the paper puts its 12 pixels per millimetre axis across the page. A scale of 20 mm
    // would then give 240 pixels per division across and 200 down, and the reverse upright.
    EXPECT_NEAR(t.ecran.ppdOh, t.page.echImmPD * Ph, 0.01);
    EXPECT_NEAR(t.ecran.ppdOv, t.page.echImmPD * Pv, 0.01);
    // It fits in the printable area of the paper's axes.
    const int oxA = paysage ? 90 : 50, oyA = paysage ? 50 : 90;
    // The offset is taken off on both sides. Lying, the page is 420 × 12 = 5040 pixels wide, which
    // leaves 5040 - 2 × 90 = 4860 for the block.
    EXPECT_LE(t.page.larImpOscBmEI, r.W - 2 * oxA);
    EXPECT_LE(t.page.hauImpOscBmEI, r.H - 2 * oyA);
    // Centred whatever the centring box says.
    EXPECT_NEAR(r.L * 2 + t.page.larImpOscBmEI, r.W, 2);
    // Equal gaps on both sides make twice the start plus the block's size equal to the page.
    // Rounding the start is doubled by this sum, hence the 2 pixels allowed, as for the width.
    EXPECT_NEAR(r.Y * 2 + t.page.hauImpOscBmEI, r.H, 2);
  }
}

// ---- Landscape
// -------------------------------------------------------------------------------------

TEST(ImpressionPaysage, SwapsThePageTheMarginsAndTheLegendFeet) {
  struct Cas {
    bool paysage;
    int W, H;
    float mGau, mSup;
    int hx, hy;
  };
  // 210 × 297 mm at 10 px/mm across and 12 down; offsets 40 and 90 pixels; feet of 0.2 mm curves.
  const int hx10 = page_test::Arrondi(0.6 * 10), hy12 = page_test::Arrondi(0.6 * 12);
  // Upright the page is 210 × 10 = 2100 by 297 × 12 = 3564 pixels. The margins are the offsets in
  // whole millimetres: 40 / 10 = 4 at the sides, and 90 / 12 = 7.5, so 8, at top and bottom. The
  // half feet are 6 and 7 pixels. Lying, each pair changes places.
  for (const Cas& c : {Cas{false, 2100, 3564, 4, static_cast<float>(page_test::Arrondi(90 / 12.0)), hx10, hy12},
                       Cas{true, 3564, 2100, static_cast<float>(page_test::Arrondi(90 / 12.0)), 4, hy12, hx10}}) {
    Travail t(Metriques(210, 297, 10, 12, 40, 90));
    t.impression.RBImpPaysage = c.paysage;
    t.impression.RBImpPortrait = !c.paysage;
    page_test::MesuresFixes mesures;
    const TPageImprimee r = DisposePageImprimee(t.e.page, mesures);
    SCOPED_TRACE(c.paysage);
    EXPECT_EQ(r.paysage, c.paysage);
    EXPECT_EQ(r.W, c.W);
    EXPECT_EQ(r.H, c.H);
    EXPECT_EQ(t.page.mGauImm, c.mGau);
    // Opposite margins are equal because the metrics hold a single offset for each axis.
    EXPECT_EQ(t.page.mDroImm, c.mGau);
    EXPECT_EQ(t.page.mSupImm, c.mSup);
    EXPECT_EQ(t.page.mInfImm, c.mSup);
    EXPECT_EQ(r.hx, c.hx);
    EXPECT_EQ(r.hy, c.hy);
    // A legend's foot disc takes those half sizes.
    const TRect f = t.dm.VM[0].legende.rectImpF;
    // Upright this is 12 by 14 pixels. The disc is an ellipse in pixels so that it comes out
    // round, to within a pixel, on paper whose two axes have different densities.
    EXPECT_EQ(f.Right - f.Left, 2 * c.hx);
    EXPECT_EQ(f.Bottom - f.Top, 2 * c.hy);
  }
}

TEST(ImpressionPaysage, TheJobTurnsThePrinterAndPutsItBackToPortrait) {
  Travail t(Metriques(210, 297, 10, 10));
  t.impression.RBImpPaysage = true;
  t.impression.RBImpPortrait = false;
  t.page.sTitreOsc = QStringLiteral("Essai");
  ImprimanteImage imprimante = t.Imprimante();
  ImprimeOsc(t.e, imprimante, t.hote);
  // 1 is landscape and 0 portrait. The final 0 matters because the orientation would otherwise
  // stay on the printer for its next user.
  EXPECT_EQ(imprimante.orientations, (std::vector<int>{1, 0}));
  ASSERT_EQ(imprimante.pages.size(), 1u);
  // The test printer sizes its page in BeginDoc from the last orientation received, so this size
  // also shows that the orientation was set before the document began.
  EXPECT_EQ(imprimante.pages[0].size(), QSize(2970, 2100));
  EXPECT_EQ(imprimante.titre, Avec(487, QStringLiteral("Essai")));
}

// ---- Sensitivity lines
// -----------------------------------------------------------------------------

TEST(ImpressionSensibilites, LinesOfEachModeWithTheUnitsSensitivities) {
  Travail t(Metriques(210, 297, 10, 10));
  t.e.sSensibsNorm = {QStringLiteral("1 V"), QStringLiteral("500 mV")};
  t.e.SensibsNorm = {1.0f, 0.5f};
  // The indices are crossed on purpose: channel 0 points to "500 mV" and channel 1 to "1 V", each
  // matching its channel's sensitivity value. A caption looked up by channel number would give the
  // wrong text.
  t.dm.VM[0].idxSensibVM = 1;
  t.dm.VM[1].idxSensibVM = 0;
  t.dm.VM[1].sensVM = 1.0f;
  t.image.CLBEnrSensBalX = {{true, true}, {true, true}, {true, true}};
  struct Cas {
    const char* nom;
    int mode;
    bool deuxiemeDessinee;
    std::vector<QString> lignes;
  };
  const QString base = TextesUI[105] + QStringLiteral(" : ") + LegendeBaseTemps(9) + QStringLiteral(".div(-1)");
  // DeuxSinus heads the channels "EA0//U0" and "EA1//U1", and the lines keep only the part after
  // the slashes.
  const QString u0 = QStringLiteral("U0 :  500 mV.div(-1)"), u1 = QStringLiteral("U1 :  1 V.div(-1)");
  // A sweep starts with the time base and adds a line for each drawn channel. XY has no time base:
  // the first channel's line carries the abscissa prefix instead. A channel that is not drawn
  // loses its line in both modes.
  for (const Cas& c : {Cas{"sweep", 0, true, {base, u0, u1}}, Cas{"sweep, U1 not drawn", 0, false, {base, u0}},
                       Cas{"XY", 1, true, {TextesUI[480] + QStringLiteral(" : ") + u0, u1}},
                       Cas{"XY, U1 not drawn", 1, false, {TextesUI[480] + QStringLiteral(" : ") + u0}}}) {
    SCOPED_TRACE(c.nom);
    // The cases share one job, so each sets both the mode and the drawn flag and inherits nothing
    // from the case before.
    t.dm.modeGeneral = c.mode;
    t.dm.VM[1].dessinee = c.deuxiemeDessinee;
    EXPECT_EQ(LignesSensibilitesImprimees(t.e), c.lignes);
  }
  // The XY abscissa's line begins "Abscisse : ".
  t.dm.modeGeneral = 1;
  // The expected lines above take this prefix from the text table itself, so only this literal
  // checks its wording.
  EXPECT_TRUE(LignesSensibilitesImprimees(t.e).front().startsWith(QStringLiteral("Abscisse : ")));
}

// Each line gives the scale its curve was drawn at: the time base and the sensitivity over their
// verniers, a unit's standard caption only where it names that scale.
struct CasEchelleImprimee {
  const char* nom;
  // The vernier divides the time base: 2 ms over 2 / 1.117 prints as 1.117 ms.
  double decalBal;
  // The recorded sensitivity in volts per division and the vernier that divides it.
  float sens, decal;
  QString sSens;  // the caption recorded with the curve
  QString base, voie;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. The names hold spaces and colons, which test names do not allow, so they are shown as the
// parameter's text.
void PrintTo(const CasEchelleImprimee& c, std::ostream* os) { *os << c.nom; }

// The point as the decimal separator while a test runs.
struct PointDecimalImpression {
  // The initialiser saves the old separator before the constructor body replaces it. The
  // destructor puts it back even when an assertion leaves the test early, so later tests keep
  // their separator.
  QChar ancien = SeparateurDecimal;
  PointDecimalImpression() { SeparateurDecimal = QLatin1Char('.'); }
  ~PointDecimalImpression() { SeparateurDecimal = ancien; }
};

class ImpressionEchelles : public ::testing::TestWithParam<CasEchelleImprimee> {};

TEST_P(ImpressionEchelles, TheSweepLinesGiveTheScaleTheCurvesWereDrawnAt) {
  const CasEchelleImprimee& c = GetParam();
  // It must be a named variable: an unnamed temporary would restore the separator at the end of
  // this statement.
  const PointDecimalImpression point;
  Travail t(Metriques(210, 297, 10, 10));
  t.e.sSensibsNorm = {QStringLiteral("5 V"), QStringLiteral("2 V"), QStringLiteral("1 V")};
  t.e.SensibsNorm = {5.0f, 2.0f, 1.0f};
  t.image.CLBEnrSensBalX = {{true, true}, {true, true}};
  // Only channel 0 is drawn, although both stay stored, so two lines are expected: the time base
  // and U0.
  t.dm.nbVD = 1;
  t.dm.VD = {0};
  // Index and value come from the same table entry, so with a vernier of 1 the standard caption "2
  // ms" does name the scale.
  t.dm.idxBalayageDo = 8;
  t.dm.balayageDo = TableBalayages[8];
  t.dm.decalBalDo = c.decalBal;
  TVoieMesuree& v = t.dm.VM[0];
  // Index 1 names 2 V in this unit's table. A case with another `sens` stands for a curve whose
  // index no longer matches its value, so the table's caption must not be used.
  v.idxSensibVM = 1;
  v.sensVM = c.sens;
  v.decalVM = c.decal;
  v.sSensVM = c.sSens;
  EXPECT_EQ(LignesSensibilitesImprimees(t.e),
            (std::vector<QString>{TextesUI[105] + QStringLiteral(" : ") + c.base + QStringLiteral(".div(-1)"),
                                  QStringLiteral("U0 :  ") + c.voie + QStringLiteral(".div(-1)")}));
}

INSTANTIATE_TEST_SUITE_P(
    Verniers, ImpressionEchelles,
    ::testing::Values(
        CasEchelleImprimee{"no vernier: the captions", 1, 2.0f, 1.0f, {}, QStringLiteral("2 ms"), QStringLiteral("2 V")},
        CasEchelleImprimee{"both verniers", 2 / 1.117, 2.0f, 2 / 1.036f, {}, QStringLiteral("1.117 ms"),
                           QStringLiteral("1.036 V")},
        CasEchelleImprimee{"a vernier at its end", 2.5, 2.0f, 2.5f, QStringLiteral("2 V"), QStringLiteral("800 µs"),
                           QStringLiteral("800 mV")},
        // A file of another unit: its sensitivity at that index is not this unit's.
        CasEchelleImprimee{"another unit's sensitivity, with its caption", 1, 0.5f, 1.0f, QStringLiteral("500 mV"),
                           QStringLiteral("2 ms"), QStringLiteral("500 mV")},
        CasEchelleImprimee{"another unit's sensitivity, no caption", 1, 0.2f, 1.0f, {}, QStringLiteral("2 ms"),
                           QStringLiteral("200 mV")}));

TEST(ImpressionSensibilites, TheSpectrumLinesGiveTheSpectrumsOwnSensitivity) {
  const PointDecimalImpression point;
  Travail t(Metriques(210, 297, 10, 10));
  t.e.SensibsNorm = {5.0f, 2.0f, 1.0f};
  t.dm.modeGeneral = 2;
  t.dm.VMS.resize(1);
  t.dm.nbVMS = 1;
  t.dm.CDS = {0};
  t.dm.nbCDS = 1;
  t.image.CLBEnrSensSpectreX = {{true, true}};
  TVoieMesureeSpectre& v = t.dm.VMS[0];
  v.sEnteteVMS = QStringLiteral("S0");
  // Index 1 would name 2 V in the table. The line must instead give the spectrum's own 0.5 V
  // divided by its zoom of 2, so 0.25 V.
  v.idxSensibVMS = 1;
  v.sensVMS = 0.5f;
  v.zoomOSpecVMS = 2;
  EXPECT_EQ(LignesSensibilitesImprimees(t.e),
            (std::vector<QString>{QStringLiteral("S0 :  ") + FormateNombre(4, 4, 0.25L) + QStringLiteral("V.div(-1)")}));
}

// ---- The job: copies, progress and failure
// --------------------------------------------------------

TEST(ImpressionTravail, CopiesGiveIdenticalPagesAndTheLastPageStatusBeforeTheEnd) {
  Travail t(Metriques(100, 140, 6, 6));
  t.hote.copies = 3;
  ImprimanteImage imprimante = t.Imprimante();
  ImprimeOsc(t.e, imprimante, t.hote);
  ASSERT_EQ(imprimante.pages.size(), 3u);
  EXPECT_EQ(imprimante.pages[0], imprimante.pages[1]);
  EXPECT_EQ(imprimante.pages[0], imprimante.pages[2]);
  // One EndDoc for three pages: the copies are pages of a single document, not three jobs.
  EXPECT_EQ(imprimante.fins, 1);
  EXPECT_EQ(t.hote.caption, TextesUI[485]);
  // The host adds the text given when the progress window opens to the same list as later
  // statuses, so the order of the whole job is checked: opening, one status for each page, then
  // the closing text.
  EXPECT_EQ(t.hote.statuts,
            (std::vector<QString>{TextesUI[486], Avec(488, "1"), Avec(488, "2"), Avec(488, "3"), TextesUI[490]}));
  // The button is disabled once and enabled once, and the copy count goes from 3 back to 1 for the
  // next job.
  EXPECT_EQ(t.hote.imprimer, (std::vector<bool>{false, true}));
  EXPECT_EQ(t.hote.copies, 1);
  EXPECT_EQ(t.hote.finsSuivi, 1);
  EXPECT_TRUE(t.hote.message.isEmpty());
}

TEST(ImpressionTravail, AnErrorInTheLayoutPrintsNothingShowsTheMessageAndResetsTheWindow) {
  Travail t(Metriques(100, 140, 6, 6));
  t.hote.copies = 2;
  t.impression.RBImpPaysage = true;
  t.impression.RBImpPortrait = false;
  // This hook throws from inside the layout. ImprimeOsc catches it and turns it into a message, so
  // the call below returns normally.
  t.e.fauteDisposition = [] { throw std::runtime_error("layout"); };
  ImprimanteImage imprimante = t.Imprimante();
  ImprimeOsc(t.e, imprimante, t.hote);
  EXPECT_EQ(t.hote.message, TextesUI[489]);
  // Abort also empties the test printer's page list, so the empty list below means that nothing
  // was kept, while the zero EndDoc count shows that the document was never completed.
  EXPECT_EQ(imprimante.abandons, 1);
  EXPECT_EQ(imprimante.fins, 0);
  EXPECT_TRUE(imprimante.pages.empty());
  EXPECT_EQ(t.hote.copies, 1);
  EXPECT_EQ(t.hote.copiesRemises, 1);
  EXPECT_EQ(t.hote.imprimer.back(), true);
  // The landscape orientation is undone after a failure too.
  EXPECT_EQ(imprimante.orientations.back(), 0);
  EXPECT_EQ(t.hote.statuts.back(), TextesUI[490]);
}

TEST(ImpressionTravail, APrinterRefusingTheOrientationStopsTheJobButStillResetsTheWindow) {
  Travail t(Metriques(100, 140, 6, 6));
  t.hote.copies = 3;
  t.impression.RBImpPaysage = true;
  t.impression.RBImpPortrait = false;
  ImprimanteImage imprimante = t.Imprimante();
  imprimante.refusePaysage = true;
  // Unlike a layout error, a refused orientation passes through to the caller and gives the host
  // no message. The button, copy count and closing status are still reset on the way out.
  EXPECT_THROW(ImprimeOsc(t.e, imprimante, t.hote), std::runtime_error);
  EXPECT_EQ(imprimante.debuts, 0);
  EXPECT_TRUE(imprimante.pages.empty());
  EXPECT_TRUE(t.hote.message.isEmpty());
  EXPECT_EQ(t.hote.imprimer, (std::vector<bool>{false, true}));
  EXPECT_EQ(t.hote.copies, 1);
  EXPECT_EQ(t.hote.statuts.back(), TextesUI[490]);
  // The test printer throws before it records a refused orientation, so the only entry is the
  // return to portrait.
  EXPECT_EQ(imprimante.orientations, std::vector<int>{0});
}

TEST(ImpressionTravail, MetricsOfNoPageAreAnErrorOfTheLayout) {
  TParametresImprimante vide;
  Travail t(vide);
  // Built by hand because Imprimante() would take its size from these empty metrics. An image of
  // 10 by 10 pixels gives the painter something to begin on.
  ImprimanteImage imprimante({10, 10}, 600);
  ImprimeOsc(t.e, imprimante, t.hote);
  EXPECT_EQ(t.hote.message, TextesUI[489]);
  EXPECT_TRUE(imprimante.pages.empty());
}

// ---- PDF output read back
// ---------------------------------------------------------------------------

class ImpressionPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::qtApp();
    // A skip in SetUp also keeps the test body from running, so no test reads a page with a
    // missing tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are not installed: "
                      "scripts/deps.sh installs them";
    ASSERT_TRUE(dossier.isValid());
    fichier = dossier.filePath(QStringLiteral("page.pdf"));
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(fichier);
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Read after the resolution and page size are set, because the pixel counts depend on both.
    const TCapacitesImprimante c = CapacitesPage(pdf.pageLayout(), pdf.resolution(), 24);
    metriques.impHORZSIZE = c.HORZSIZE;
    metriques.impHORZRES = c.HORZRES;
    metriques.impVERTSIZE = c.VERTSIZE;
    metriques.impVERTRES = c.VERTRES;
    metriques.impPHYSICALOFFSETX = c.PHYSICALOFFSETX;
    metriques.impPHYSICALOFFSETY = c.PHYSICALOFFSETY;
    metriques.impPixParMmH = static_cast<float>(c.HORZRES) / static_cast<float>(c.HORZSIZE);
    metriques.impPixParMmV = static_cast<float>(c.VERTRES) / static_cast<float>(c.VERTSIZE);
  }
  static QString Sortie(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    // Waits at most a minute. A program that cannot start gives an empty string and no exception,
    // so the failure appears in the caller's expectations.
    p.waitForFinished(60000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
  }
  // The pages rendered at `ppp` pixels per inch.
  std::vector<QImage> Pages(int ppp) {
    // pdftoppm appends a dash, the page number and ".png" to this prefix, which the pattern below
    // matches without picking up page.pdf.
    const QString prefixe = dossier.filePath(QStringLiteral("page"));
    Sortie(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-png"), fichier, prefixe});
    std::vector<QImage> pages;
    QDir d(dossier.path());
    for (const QString& nom : d.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
      pages.push_back(QImage(d.filePath(nom)).convertToFormat(QImage::Format_RGB32));
    return pages;
  }
  // The application exists before the printer, also when these tests run alone.
  QApplication& application = testing_support::qtApp();
  // Declared before the printer and so destroyed after it. The folder goes away with the fixture,
  // which is why Pages() returns images loaded in memory.
  QTemporaryDir dossier;
  QString fichier;
  QPrinter pdf{QPrinter::HighResolution};
  TParametresImprimante metriques;
};

TEST_F(ImpressionPdf, ThreeCopiesAreThreeIdenticalPages) {
  Travail t(metriques);
  t.hote.copies = 3;
  TImprimanteQt imprimante(pdf);
  ImprimeOsc(t.e, imprimante, t.hote);
  ASSERT_TRUE(QFile::exists(fichier));
  EXPECT_TRUE(
      Sortie(QStringLiteral("pdfinfo"), {fichier}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
  const std::vector<QImage> pages = Pages(50);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], pages[1]);
  EXPECT_EQ(pages[0], pages[2]);
  // The last page's status is next to last, since the closing text ends the list.
  EXPECT_EQ(t.hote.statuts[t.hote.statuts.size() - 2], Avec(488, QStringLiteral("3")));
}

TEST_F(ImpressionPdf, AFailedJobLeavesNoFile) {
  Travail t(metriques);
  t.e.fauteDisposition = [] { throw std::runtime_error("layout"); };
  TImprimanteQt imprimante(pdf);
  ImprimeOsc(t.e, imprimante, t.hote);
  EXPECT_EQ(t.hote.message, TextesUI[489]);
  // Aborting has to remove or never create the output, so that a failed job cannot be taken for a
  // printed page.
  EXPECT_FALSE(QFile::exists(fichier));
}

// Gray level of a pixel.
int Gris(QRgb c) { return (qRed(c) * 30 + qGreen(c) * 59 + qBlue(c) * 11) / 100; }

// The box of the pixels darker than `seuil`.
QRect Encre(const QImage& image, int seuil) {
  // Uniting with a null rectangle gives the other one, so the first dark pixel starts the box.
  // Without any dark pixel the result stays empty, which the caller checks before it compares
  // edges.
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Gris(image.pixel(x, y)) < seuil) r |= QRect(x, y, 1, 1);
  return r;
}

TEST_F(ImpressionPdf, ASweepPageMatchesThePreviewsPageBitmap) {
  Travail t(metriques);
  // Both layouts read this option, so the preview and the print place their block by the same
  // rule.
  t.impression.CBImpCentrer = true;
  // The preview's page bitmap at 5.7 pixels per millimetre.
  TEcranOscillo ecranAp;
  // The same setting as the job's own screen. The preview has its own screen and page because each
  // layout writes its results into them.
  ecranAp.optionCL = 2;
  TMiseEnPage pageAp;
  page_test::MesuresFixes mesures;
  TEntreesImpression entrees{t.dm, ecranAp,         t.ecranOExp, t.imp, t.image, t.impression, QStringLiteral("EA0"),
                             15,   QSize(600, 800), mesures};
  PrepareDessinBMEIImpOsc(entrees, pageAp, false);
  TDessinPage dessin(t.dm, t.presets);
  // Drawn before the job, because ImprimeOsc writes pen widths for the printer's resolution into
  // the presets that both share.
  const QImage apercu = dessin.DessineBMEIImpOsc(ecranAp, pageAp, t.image, 0.2f);

  TImprimanteQt imprimante(pdf);
  ImprimeOsc(t.e, imprimante, t.hote);
  const std::vector<QImage> pages = Pages(50);
  ASSERT_EQ(pages.size(), 1u);
  // The preview is brought to the exact pixel size of the rendered page so that the two can be
  // compared point by point. The ratio is ignored since each size was rounded separately.
  const QImage reduit = apercu.scaled(pages[0].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
  const QRect encrePage = Encre(pages[0], 160), encreApercu = Encre(reduit, 160);
  ASSERT_FALSE(encrePage.isEmpty());
  // 3 pixels at 50 per inch are about 1.5 mm on paper.
  EXPECT_NEAR(encrePage.left(), encreApercu.left(), 3);
  EXPECT_NEAR(encrePage.top(), encreApercu.top(), 3);
  EXPECT_NEAR(encrePage.right(), encreApercu.right(), 3);
  EXPECT_NEAR(encrePage.bottom(), encreApercu.bottom(), 3);
  // The boxes compare only the outer edges. The mean gray difference covers the inside, and its
  // limit of 12 out of 255 leaves room for the different smoothing of thin lines.
  double ecart = 0;
  for (int y = 0; y < reduit.height(); ++y)
    for (int x = 0; x < reduit.width(); ++x) ecart += std::abs(Gris(reduit.pixel(x, y)) - Gris(pages[0].pixel(x, y)));
  EXPECT_LT(ecart / (reduit.width() * reduit.height()), 12.0);
  // Saved outside the temporary folder, so both images remain after the run, also when an
  // expectation above has failed.
  const QDir sorties(testing_support::DossierSortiesTests());
  pages[0].save(sorties.filePath(QStringLiteral("printed_sweep_page.png")));
  reduit.save(sorties.filePath(QStringLiteral("printed_sweep_preview.png")));
}

}  // namespace essais_impression
