// The measurement cursors of the measurement window's graph (placement, clamps, gaps, readings
// with their uncertainties in every general mode) and the pointer on the graph (picking,
// dragging, pointing samples, panning, releasing), on a real graph screen and record, or on a
// Bode and impedance screen whose quadrants and axes are set by hand.
#include "measurements/graph/graph_pointer.h"
#include "measurements/graph/measurement_cursors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "platform/numerics.h"
#include "scope/cursors/bode_z_readouts.h"
#include "scope/cursors/coordinate_transforms.h"
#include "tests/support/graph_area_base.h"
#include "tests/support/graph_pointer_base.h"
#include "tests/support/qt_printers.h"
#include "tests/support/qt_test_app.h"

using platform::Round32;

namespace {

// In long double because the expected read-outs are computed in that type. On a logarithmic axis
// one pixel is worth f * ln 10 / (pixels per decade): at 100 pixels per decade, one pixel at 1000
// Hz is about 23 Hz.
constexpr long double kLn10 = 2.302585092994L;
constexpr double kPi = std::numbers::pi;

// ArrondiIncertitude rounds its argument in place; taking the value by copy lets the rounding be
// nested inside an expected expression without altering the caller's variable.
float Arrondie(float u) {
  ArrondiIncertitude(u);
  return u;
}

// Records what the pointer asks of the window.
struct HotePointeur : testing_support::HotePointeurGrapheVide {
  // Each read-out group appends its own tag, so a test can compare the exact list of groups a drag
  // refreshed, in order, and notice one refreshed needlessly.
  void afficheMesuresT() override { groupes.push_back("T"); }
  void afficheMesuresUX() override { groupes.push_back("UX"); }
  void afficheMesuresUY() override { groupes.push_back("UY"); }
  void afficheMesuresF() override { groupes.push_back("F"); }
  void afficheMesuresBODE() override { groupes.push_back("BODE"); }
  void afficheMesuresZ() override { groupes.push_back("Z"); }
  void setModeFenetreMesures() override { ++modesFenetre; }
  void fenetreMesuresAuPremierPlan() override { ++premierPlan; }
  void aide(int sujet) override { aides.push_back(sujet); }
  void MAJTableau() override { ++tableaux; }
  void affichePointPointe() override { ++points; }
  // Counts the request, and paints for real just when a test has supplied both the drawing object
  // and an image. With the null defaults a drag can be tested without a picture.
  void dessineCurseurs() override {
    ++dessinsCurseurs;
    if (dessin != nullptr && image != nullptr) dessin->OscilloDessineRCu(*image);
  }
  void dessineGraphe() override { ++dessinsGraphe; }
  void barresDeplacees() override { ++barres; }
  std::vector<std::string> groupes;
  std::vector<int> aides;
  int modesFenetre = 0, premierPlan = 0, tableaux = 0, points = 0, dessinsCurseurs = 0, dessinsGraphe = 0, barres = 0;
  // Borrowed pointers, not owned: the redraw test aims them at the fixture's drawing object and at
  // a local image, which must outlive the pointer events sent after that.
  TDessinGraphe* dessin = nullptr;
  QImage* image = nullptr;
};

// Fixture holding one screen, one record and the objects that work on them. A test calls Prepare
// or PrepareBodeZ first, then places the cursors through MAJCurseursExp or sends mouse events to
// the pointer, and reads the results back from the shared screen, zone, record and host.
class CurseursMesureTest : public testing::Test {
 protected:
  // An 800 x 600 graph over three sweep channels (sample time 10 us, 1000 samples) and a
  // spectrum.
  void Prepare(int modeGeneral, int sousMode = 1) {
    // Record and screen must agree on the mode: it is stored here in the record and given to the
    // screen further down, before the resize that lays the graph out.
    dm.modeGeneral = modeGeneral;
    dm.VM.resize(3);
    dm.nbVM = 3;
    for (int c = 0; c < 3; ++c) {
      TVoieMesuree& v = dm.VM[static_cast<std::size_t>(c)];
      // Sensitivities of 0.5, 1 and 1.5 differ by channel, so a reading taken on the wrong
      // channel's scale gives a different value.
      v.sensVM = 0.5f * (c + 1);
      v.posVertVM = 0;
      // With no uncertainty on the samples themselves, the vertical uncertainty expected by the
      // tests is just one pixel's worth, sensVM / ppdOv, before rounding.
      v.incertEchVM = 0;
      v.tvA[0].assign(1000, 0.0f);
      v.posVD = c;
    }
    dm.VD = {0, 1, 2};
    dm.nbVD = 3;
    dm.voieQuadrilleeBal = 0;
    dm.voieQuadrilleeXY = 1;
    dm.VoieAbsDo = 0;
    dm.balayageDo = 1e-3;
    dm.decalBalDo = 1;
    dm.dtDo = 1e-5;
    dm.nbPtsDo[0] = 1000;
    // 1000 samples of 10 us last 10 ms, which is also ten divisions of 1 ms: the record and the
    // time axis end together.
    dm.dureeTotaleDo = 1e-2;
    dm.VMS.resize(1);
    dm.nbVMS = 1;
    dm.VMS[0].sensVMS = 0.2f;
    dm.voieQuadrilleeSpectre_X = 0;
    dm.FreqParDivSPEC_LIN_Do = 100;
    dm.spectreDispoDo = modeGeneral == mgSpectre;
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.setModeGeneralE(modeGeneral);
    zone.modeExpGeneral = sousMode;
    // The two panel sizes are added to the 800 x 600 so that the panels do not take their room
    // from the graph.
    zone.redimensionnementEcran(QSize(800 + TZoneGraphe::kLargeurPanelSBV, 600 + TZoneGraphe::kHauteurPanelSBH));
    // Comes after the resize because the time uncertainty is one pixel's worth of sweep,
    // balayageDo / ppdOh, and ppdOh depends on the size of the graph.
    curseurs.prepareIncertitudesX();
  }

  // Bode and impedance quadrants set by hand: the gain (|Z|) diagram over the phase diagram on
  // the left, Nyquist over Black on the right; every axis maps its two ends onto the inner edges.
  void PrepareBodeZ(int mg) {
    // Prepare is not needed before this: the geometry is written field by field, so expected
    // pixels can be worked out by hand. The scales, origins and margins below depend on one
    // another; changing one means recomputing the others and the literal pixels in the tests.
    dm.modeGeneral = mg;
    // The curve count of the mode in use must not be zero, or the update leaves cursors and texts
    // as they are.
    dm.nbCourbesBode = mg == mgBode ? 1 : 0;
    dm.nbCourbesZ = mg == mgZ ? 1 : 0;
    dm.ModesBode = {true, true, true, true};
    dm.ModesZ = {false, false, true, true, true};
    zone.modeExpGeneral = 1;
    TEcranOscillo& e = ecran;
    e.posXO = e.posYO = 0;
    e.mGauO = 0, e.mSupO = 0, e.larGO = 800, e.hauGO = 600;
    e.zoomO = 1, e.ZoomIndexO = 100, e.dxZ = e.dyZ = 0;
    e.eBordO = 10, e.eBordOi = 4;
    // Outer edges of the left-hand quadrants. The widths and heights further down repeat the
    // differences (500 - 50 = 450, 290 - 10 = 280) and have to be kept in step with them.
    e.xeBodeGainPhaseZ1 = 50, e.xeBodeGainPhaseZ2 = 500, e.larBodeGainPhaseZ = 450;
    e.xeBodeNyq1 = e.xeBodeBlack1 = e.xeZNyq1 = 520;
    e.xeBodeNyq2 = e.xeBodeBlack2 = e.xeZNyq2 = 780;
    e.larBodeNyq = e.larBodeBlack = e.larZNyq = 260;
    e.yeBodeGain1 = e.yeBodeNyq1 = e.yeZZ1 = e.yeZNyq1 = 10;
    e.yeBodeGain2 = e.yeBodeNyq2 = e.yeZZ2 = e.yeZNyq2 = 290;
    e.yeBodePhase1 = e.yeBodeBlack1 = e.yeZPhi1 = 300;
    e.yeBodePhase2 = e.yeBodeBlack2 = e.yeZPhi2 = 580;
    e.hauBodeGain = e.hauBodePhase = e.hauBodeNyq = e.hauBodeBlack = e.hauZZ = e.hauZPhi = e.hauZNyq = 280;
    // Sets the left, right, top and bottom margins that lead from a quadrant's outer edges to its
    // inner ones. For the gain diagram: columns 50 + 40 = 90 to 500 - 10 = 490, rows 10 + 10 = 20
    // to 290 - 20 = 270.
    auto marges = [](int& g, int& d, int& s, int& i, int G, int D) { g = G, d = D, s = 10, i = 20; };
    marges(e.mGauBodeGain, e.mDroBodeGain, e.mSupBodeGain, e.mInfBodeGain, 40, 10);
    marges(e.mGauBodePhase, e.mDroBodePhase, e.mSupBodePhase, e.mInfBodePhase, 40, 10);
    marges(e.mGauZZ, e.mDroZZ, e.mSupZZ, e.mInfZZ, 40, 10);
    marges(e.mGauZPhi, e.mDroZPhi, e.mSupZPhi, e.mInfZPhi, 40, 10);
    marges(e.mGauBodeNyq, e.mDroBodeNyq, e.mSupBodeNyq, e.mInfBodeNyq, 20, 10);
    marges(e.mGauBodeBlack, e.mDroBodeBlack, e.mSupBodeBlack, e.mInfBodeBlack, 20, 10);
    marges(e.mGauZNyq, e.mDroZNyq, e.mSupZNyq, e.mInfZNyq, 20, 10);
    // Frequencies: 10 Hz to 100 kHz over 400 pixels.
    e.fg1BodeZ = 10, e.fg2BodeZ = 1e5f;
    // 10 Hz to 100 kHz is four decades; over 400 pixels that makes 100 pixels per decade, so 100
    // Hz falls on column 90 + 100 = 190.
    e.echBodeZFreqLog = 100;
    // The linear scale covers the same 400 pixels, which makes one pixel worth about 250 Hz.
    e.echBodeZFreqLin = 400.0f / (1e5f - 10);
    e.xOriBodeDbTrZ = 90;
    // Gain diagram: inner rows 20 to 270.
    e.gg1 = -40, e.gg2 = 10, e.echBodedB = 5, e.yOriBodeGaindb = 70;
    // Both gain scales fill the same 250 rows. A modulus of 2.5 at 100 pixels per unit puts zero
    // on the bottom row 270; 50 dB at 5 pixels per dB puts 0 dB on row 20 + 10 * 5 = 70.
    e.Trg1 = 0, e.Trg2 = 2.5f, e.echBodeTr = 100, e.yOriBodeGainTr = 270;
    // Phase diagram: inner rows 310 to 560, -pi to pi/4; -pi/2 lands on a whole pixel.
    e.phaseG1 = static_cast<float>(-kPi), e.phaseG2 = static_cast<float>(kPi / 4);
    // 200 pixels for pi radians, with zero on row 360: pi/4 is 50 rows up at 310, -pi is 200 rows
    // down at 560, and -pi/2 falls on 460.
    e.echBodePhase = static_cast<float>(200 / kPi), e.yOriBodePhase = 360;
    // Nyquist: inner columns 540 to 770, rows 20 to 270.
    e.ReNyqG1 = -1, e.ReNyqG2 = 1, e.echBodeNyqReel = 115, e.xOriBodeNyq = 655;
    // Zero is in the middle of the inner area: 145 - 125 = 20 and 145 + 125 = 270 for the
    // imaginary part, as 655 - 115 = 540 and 655 + 115 = 770 for the real part.
    e.ImagNyqG1 = -1, e.ImagNyqG2 = 1, e.echBodeNyqImag = 125, e.yOriBodeNyq = 145;
    // Black: phase across, dB up.
    e.echBodeBlackPhase = static_cast<float>(230 / (1.25 * kPi));
    // The origin is the column of phase zero. Here -pi sits on the left inner edge 540, and pi
    // radians take 230 / 1.25 = 184 pixels, so zero is on 724 and pi/4 on 770.
    e.xOriBodeBlack = 540 + Round32(e.echBodeBlackPhase * kPi);
    e.echBodeBlackDB = 5, e.yOriBodeBlack = 360;
    // Impedance.
    e.Z1Ut = 0, e.Z2Ut = 1000, e.echZZLin = 0.25f, e.yOriZZLin = 270;
    // Five decades of modulus at 50 pixels each fill the rows from 270 up to 20, the same span as
    // 1000 ohms at 0.25 pixel per ohm on the linear scale.
    e.LogZ1Ut = 0, e.LogZ2Ut = 5, e.echZZLog = 50, e.yOriZZLog = 270;
    e.PhiZ1 = static_cast<float>(-kPi / 2), e.PhiZ2 = static_cast<float>(kPi / 2);
    // 250 pixels for pi radians around row 435: +pi/2 is on 435 - 125 = 310 and -pi/2 on 435 + 125
    // = 560.
    e.echZPhi = static_cast<float>(250 / kPi), e.yOriZPhi = 435;
    e.ReNyqZ1Ut = 0, e.ReNyqZ2Ut = 230, e.echZNyqRe = 1, e.xOriZNyq = 540;
    e.ImNyqZ1Ut = -125, e.ImNyqZ2Ut = 125, e.echZNyqIm = 1, e.yOriZNyq = 145;
  }

  // Declaration order matters: members are built from top to bottom, and each object below
  // receives references to ones declared above it.
  TEcranOscillo ecran;
  TDonnees dm;
  testing_support::HoteZoneGrapheVide hoteZone;
  TZoneGraphe zone{ecran, dm, hoteZone};
  TDessinGraphe dessin{ecran, dm, zone};
  TCurseursMesure curseurs{ecran, dm, zone, dessin};
  HotePointeur hote;
  TPointeurGraphe pointeur{ecran, dm, zone, curseurs, hote};
};

// ---- Sweep, XY and spectrum -------------------------------------------------------------------

TEST_F(CurseursMesureTest, UpdateWithoutDataChangesNothing) {
  // XY needs two series, one for each axis, so a single one counts as no data there, while the
  // sweep case has none at all.
  struct Cas {
    const char* nom;
    int mode, nbVM;
  };
  for (const Cas& c : {Cas{"sweep_without_series", mgBalayage, 0}, Cas{"xy_with_one_series", mgXY, 1}}) {
    Prepare(c.mode);
    dm.nbVM = c.nbVM;
    // The pairs stand 2 and 7 pixels apart, less than the 12 pixels the update enforces, so the
    // gap rule alone would move them if the update did not stop first.
    zone.xCurVMinExp = 123, zone.xCurVMaxExp = 125, zone.yCurHMinExp = 77, zone.yCurHMaxExp = 70;
    curseurs.l.st0Exp = curseurs.l.sUMinXExp = curseurs.l.sUMinYExp = QStringLiteral("avant");
    // Option 0 puts the cursors on their default places, 1 places them from the stored values, and
    // 2 keeps their positions, corrects them and reads the values again.
    for (int option : {0, 1, 2}) {
      curseurs.MAJCurseursExp(option);
      EXPECT_EQ(zone.xCurVMinExp, 123) << c.nom << option;
      EXPECT_EQ(zone.xCurVMaxExp, 125) << c.nom << option;
      EXPECT_EQ(zone.yCurHMinExp, 77) << c.nom << option;
      EXPECT_EQ(zone.yCurHMaxExp, 70) << c.nom << option;
      EXPECT_EQ(curseurs.l.st0Exp, QStringLiteral("avant")) << c.nom;
      EXPECT_EQ(curseurs.l.sUMinXExp, QStringLiteral("avant")) << c.nom;
      EXPECT_EQ(curseurs.l.sUMinYExp, QStringLiteral("avant")) << c.nom;
    }
  }
}

// Channel indexes that name no stored channel: the part of the update that reads them keeps its
// positions and texts, the rest goes on.
TEST_F(CurseursMesureTest, ChannelIndexesOutsideTheRecordAreNotRead) {
  struct Cas {
    const char* nom;
    int mode, voie, abscisse;
  };
  for (const Cas& c : {Cas{"sweep_beyond", mgBalayage, 7, 0}, Cas{"sweep_negative", mgBalayage, -1, 0},
                       Cas{"xy_abscissa_beyond", mgXY, 1, 9}, Cas{"xy_channel_beyond", mgXY, 5, 0},
                       Cas{"spectrum_beyond", mgSpectre, 4, 0}}) {
    Prepare(c.mode);
    // The same index goes into the sweep, XY and spectrum fields, so that whichever one the mode
    // reads holds the tested value.
    dm.voieQuadrilleeBal = dm.voieQuadrilleeXY = dm.voieQuadrilleeSpectre_X = c.voie;
    dm.VoieAbsDo = c.abscisse;
    // Run again with the odd indexes in place: preparing the uncertainties has to cope with them
    // as well as the update.
    curseurs.prepareIncertitudesX();
    zone.yCurHMinExp = 300, zone.yCurHMaxExp = 290;
    curseurs.l.sUMinYExp = QStringLiteral("avant");
    curseurs.l.sUMinXExp = QStringLiteral("avant");
    curseurs.MAJCurseursExp(0);
    // The spectrum counts its own series: index 4 is tested against nbVMS, which is 1, and the
    // other modes against nbVM, which is 3.
    const bool voieLue = c.voie >= 0 && c.voie < (c.mode == mgSpectre ? dm.nbVMS : dm.nbVM);
    // Checked as an equivalence: the vertical text must change when the channel exists, as in the
    // case with a bad abscissa, and stay when it does not.
    EXPECT_EQ(curseurs.l.sUMinYExp == QStringLiteral("avant"), !voieLue) << c.nom;
    if (!voieLue) EXPECT_EQ(zone.yCurHMinExp, 300) << c.nom;
    // In XY the two axes are judged separately: a bad abscissa freezes the horizontal text but
    // leaves the vertical read-out working, and the reverse.
    if (c.mode == mgXY) EXPECT_EQ(curseurs.l.sUMinXExp == QStringLiteral("avant"), c.abscisse >= dm.nbVM) << c.nom;
    if (c.mode == mgBalayage) EXPECT_FALSE(curseurs.l.st0Exp.isEmpty()) << c.nom;
  }
}

// Cursors laid on the same column are parted by 12 pixels. The one that moves is chosen by the
// half of the graph they stand in, so it goes towards the wider side and is not pushed over the
// near edge.
TEST_F(CurseursMesureTest, VerticalGapMovesTheCursorOnTheFarSideOfTheMiddle) {
  for (int mode : {mgBalayage, mgSpectre}) {
    Prepare(mode);
    const float milieu = ecran.mGauO + (mode == mgSpectre ? ecran.larGSpec : ecran.larGO) / 2.0f;
    const float gauche = std::floor(milieu) - 1;
    const float droite = std::ceil(milieu) + 1;
    // The middle value covers the boundary: when the width is even it equals the middle exactly,
    // and the strict comparison below then expects the lower cursor to move, as on the right half.
    for (float x : {gauche, std::ceil(milieu), droite}) {
      zone.xCurVMinExp = zone.xCurVMaxExp = x;
      curseurs.MAJCurseursExp(2);
      if (x < milieu) {
        EXPECT_EQ(zone.xCurVMinExp, x) << mode;
        EXPECT_EQ(zone.xCurVMaxExp, x + 12) << mode;
      } else {
        EXPECT_EQ(zone.xCurVMaxExp, x) << mode;
        EXPECT_EQ(zone.xCurVMinExp, x - 12) << mode;
      }
    }
  }
}

TEST_F(CurseursMesureTest, SweepDefaultsHalfADivisionInsideTheGraph) {
  // Covers the default places, the values read there, and the clamping of horizontal cursors that
  // were put outside the graph.
  Prepare(mgBalayage);
  curseurs.MAJCurseursExp(0);
  const float demi = ecran.ppdOh / 2;
  EXPECT_EQ(zone.xCurVMinExp, Round32(ecran.xOriO + demi));
  EXPECT_EQ(zone.xCurVMaxExp, Round32(ecran.xOriO + ecran.nbDivHO * ecran.ppdOh - demi));
  const float demiV = ecran.ppdOv / 2;
  // Rows grow downwards, so the cursor of the greater value has the smaller row. One pixel of
  // tolerance absorbs the rounding of half a division.
  EXPECT_NEAR(zone.yCurHMaxExp, ecran.mSupO + demiV, 1);
  EXPECT_NEAR(zone.yCurHMinExp, ecran.mSupO + ecran.hauGO - demiV, 1);
  // The values come from the axes under the cursors.
  EXPECT_EQ(curseurs.l.t0Exp, trOsc(zone.xCurVMinExp, ecran, dm));
  EXPECT_EQ(curseurs.l.tFinExp, trOsc(zone.xCurVMaxExp, ecran, dm));
  EXPECT_EQ(curseurs.l.UMaxYExp, U1rOsc(zone.yCurHMaxExp, dm.VM[0], ecran));
  // Half a division of a 1 ms sweep is 0.5 ms; the tolerance of 10 us leaves room for the cursor
  // having been rounded to a whole column.
  EXPECT_NEAR(static_cast<double>(curseurs.l.t0Exp), 0.5e-3, 1e-5);
  // The upper cursor stays one pixel below the top line; the lower one reaches the bottom.
  zone.yCurHMaxExp = ecran.mSupO - 50.0f;
  // Both horizontal cursors are pushed 50 pixels outside, and option 2 has to bring them back
  // without resetting them to their defaults.
  zone.yCurHMinExp = ecran.mSupO + ecran.hauGO + 50.0f;
  curseurs.MAJCurseursExp(2);
  EXPECT_EQ(zone.yCurHMaxExp, ecran.yOriO - ecran.hauGO / 2.0f + 1);
  EXPECT_EQ(zone.yCurHMinExp, ecran.yOriO + ecran.hauGO / 2.0f);
}

TEST_F(CurseursMesureTest, SweepTextsCarryTheirUncertaintiesAndTheChannelsUnit) {
  Prepare(mgBalayage);
  // The unit is changed before the uncertainties and the texts are rebuilt; the texts are stored
  // strings and would keep the former unit otherwise.
  dm.VM[0].sUniteVM = QStringLiteral("A");
  curseurs.prepareIncertitudesX();
  curseurs.MAJCurseursExp(0);
  const TLecturesCurseurs& l = curseurs.l;
  const float u = dm.incertTExp;
  EXPECT_EQ(u, Arrondie(static_cast<float>(dm.balayageDo / ecran.ppdOh)));
  EXPECT_EQ(l.st0Exp, FormateValeurIncertitude(QStringLiteral("s"), l.t0Exp, u));
  // The interval comes from two cursors, each uncertain by u, so the bounds add up to 2 * u.
  EXPECT_EQ(l.sDeltaTExp_, FormateValeurIncertitude(QStringLiteral("s"), l.tFinExp - l.t0Exp, 2 * u));
  const long double dt = l.tFinExp - l.t0Exp;
  // The derivative of 1/dt is 1/dt² in size, so an interval uncertain by 2 * u gives 2 * u / dt².
  // With u = 10 us and dt = 9 ms that is about 0.25 Hz before rounding.
  const float u1 = Arrondie(static_cast<float>(2 * u / (dt * dt)));
  EXPECT_EQ(l.incert1SurDeltaTExp, u1);
  EXPECT_EQ(l.sUnSurDeltaTExp_, FormateValeurIncertitude(QStringLiteral("Hz"), 1 / dt, u1));
  const float uV = dm.VM[0].incertExpVM;
  // One pixel of the vertical axis, rounded; the difference between the two levels doubles it
  // below, as for the times.
  EXPECT_EQ(uV, Arrondie(dm.VM[0].sensVM / ecran.ppdOv));
  EXPECT_EQ(l.sUMinYExp, FormateValeurIncertitude(QStringLiteral("A"), l.UMinYExp, uV));
  EXPECT_EQ(l.sDeltaUYExp, FormateValeurIncertitude(QStringLiteral("A"), l.UMaxYExp - l.UMinYExp, 2 * uV));
  EXPECT_TRUE(l.sUMaxYExp.endsWith(QStringLiteral("A"))) << l.sUMaxYExp.toStdString();
}

TEST_F(CurseursMesureTest, SpectrumDefaultsOnTheZeroLineAndHalfADivisionBelowTheTop) {
  for (int m : {0, 1}) {
    Prepare(mgSpectre);
    dm.ModeSpectre = m;
    curseurs.MAJCurseursExp(0);
    EXPECT_EQ(zone.yCurHMinExp, ecran.mSupO + ecran.hauGSpec) << m;
    // Half a division below the top in both cases, but the top and the height of a division
    // differ: with ModeSpectre at 1 the spectrum takes hauGSpecs pixels measured up from the
    // bottom line.
    const float haut = m == 0 ? ecran.mSupO + ecran.ppdSPEC_VertSansC / 2
                              : ecran.mSupO + ecran.hauGSpec - ecran.hauGSpecs + ecran.ppdSPEC_VertSPEC / 2;
    EXPECT_EQ(zone.yCurHMaxExp, haut) << m;
    EXPECT_EQ(zone.xCurVMinExp, ecran.mGauO + ecran.mGauSpecSpecLIN) << m;
    EXPECT_EQ(curseurs.l.fMinExp, frSpecLIN(zone.xCurVMinExp, ecran, dm)) << m;
  }
}

TEST_F(CurseursMesureTest, XYRelativePositionsBeforeTheGapAndTheChannelItem) {
  Prepare(mgXY);
  // A quarter of the way across is in the left half, so the gap rule moves the second cursor and
  // leaves the first in place.
  const float x = static_cast<float>(ecran.mGauO + ecran.larGO / 4);
  zone.xCurVMinExp = zone.xCurVMaxExp = x;
  curseurs.MAJCurseursExp(2);
  EXPECT_EQ(zone.xCurVMaxExp, x + 12);
  // The stored fraction comes from the column before the 12 pixels were added, 0.5 being the
  // column of xOriXYO. That is why both fractions are equal on the next line although the cursors
  // no longer coincide.
  EXPECT_FLOAT_EQ(zone.prCVMax, (x - ecran.xOriXYO) / static_cast<float>(ecran.larGO) + 0.5f);
  EXPECT_FLOAT_EQ(zone.prCVMax, zone.prCVMin);
  struct Cas {
    int y, abscisse, item;
  };
  // The item counts the channels with the abscissa left out: channel 2 with abscissa 0 becomes
  // item 1, while channel 0 with abscissa 1 and channel 1 with abscissa 2 keep their numbers. No
  // channel, -1, stays -1.
  for (const Cas& c : {Cas{2, 0, 1}, Cas{0, 1, 0}, Cas{-1, 0, -1}, Cas{1, 2, 1}}) {
    dm.voieQuadrilleeXY = c.y;
    dm.VoieAbsDo = c.abscisse;
    curseurs.MAJCurseursExp(2);
    EXPECT_EQ(curseurs.itemCBAxes, c.item) << c.y << "," << c.abscisse;
    EXPECT_EQ(ItemVoieXY(c.y, c.abscisse), c.item);
  }
}

// ---- Bode and impedance -----------------------------------------------------------------------

TEST_F(CurseursMesureTest, BodeDefaultsOnTheInnerEdgesReadTheAxisEnds) {
  PrepareBodeZ(mgBode);
  dm.typeEchBodeZFreq = 1;
  dm.typeEchBodeGain = 1;
  curseurs.MAJCurseursExp(0);
  // 90, 490, 270 and 20 are the inner edges of the gain quadrant, so the values read must be the
  // ends of the axes.
  EXPECT_EQ(zone.xCurVMinExp, 90);
  EXPECT_EQ(zone.xCurVMaxExp, 490);
  EXPECT_EQ(zone.yCurHMinExp, 270);
  EXPECT_EQ(zone.yCurHMaxExp, 20);
  const TEtatCurseurs& c = curseurs.bz;
  // The larger of two contributions: f / 2000, and one pixel of a scale with 100 pixels per
  // decade. At 10 Hz they are 0.005 Hz and about 0.23 Hz, so the pixel prevails here.
  auto u = [](long double f) { return Arrondie(static_cast<float>(std::max(f / 2000, f * kLn10 / 100))); };
  EXPECT_EQ(c.sfMinO, FormateValeurIncertitude(QStringLiteral("Hz"), c.fMinBodeOGain, u(c.fMinBodeOGain)));
  EXPECT_NEAR(static_cast<double>(c.fMinBodeOGain), 10, 1e-3);
  EXPECT_NEAR(static_cast<double>(c.fMaxBodeOGain), 1e5, 1);
  EXPECT_NEAR(static_cast<double>(c.dBMinBodeOGain), -40, 1e-4);
  // A cursor beyond the quadrant comes back to its inner edge; the gap follows the half-quadrant.
  zone.xCurVMinExp = 10;
  zone.xCurVMaxExp = 900;
  zone.yCurHMinExp = 600;
  zone.yCurHMaxExp = -5;
  curseurs.MAJCurseursExp(2);
  EXPECT_EQ(zone.xCurVMinExp, 90);
  EXPECT_EQ(zone.xCurVMaxExp, 490);
  EXPECT_EQ(zone.yCurHMinExp, 270);
  EXPECT_EQ(zone.yCurHMaxExp, 20);
  // The middle is taken between the outer edges: (50 + 500) / 2 = 275 across and (10 + 290) / 2 =
  // 150 down.
  zone.xCurVMinExp = zone.xCurVMaxExp = 200;  // left of the quadrant's middle 275
  zone.yCurHMinExp = zone.yCurHMaxExp = 200;  // below its middle 150
  curseurs.MAJCurseursExp(2);
  EXPECT_EQ(zone.xCurVMaxExp, 212);
  EXPECT_EQ(zone.yCurHMaxExp, 188);
  // The opposite halves: the first vertical cursor now gives way, to 300 - 12 = 288, and the lower
  // horizontal one goes down to 100 + 12 = 112.
  zone.xCurVMinExp = zone.xCurVMaxExp = 300;
  zone.yCurHMinExp = zone.yCurHMaxExp = 100;
  curseurs.MAJCurseursExp(2);
  EXPECT_EQ(zone.xCurVMinExp, 288);
  EXPECT_EQ(zone.yCurHMinExp, 112);
}

// Takes the frequency uncertainty apart into its pixel part and its generator part, then checks
// that the larger one, rounded, is what the cursor carries.
TEST_F(CurseursMesureTest, PixelComponentsFollowTheAxisAndTheZoom) {
  PrepareBodeZ(mgBode);
  dm.typeEchBodeGain = 1;
  for (int type : {0, 1}) {
    for (float z : {1.0f, 2.0f}) {
      dm.typeEchBodeZFreq = type;
      ecran.zoomO = z;
      zone.xCurVMinExp = 150, zone.xCurVMaxExp = 400;
      curseurs.MAJCurseursExp(2);
      const TEtatCurseurs& c = curseurs.bz;
      for (bool inferieur : {true, false}) {
        const long double f = inferieur ? c.fMinBodeOGain : c.fMaxBodeOGain;
        const float pix = inferieur ? c.incertFreqBodeGainPixCVMin : c.incertFreqBodeGainPixCVMax;
        // On the logarithmic axis a pixel is worth more as the frequency rises; on the linear one
        // it is worth the same everywhere, about 250 Hz here. A zoom of 2 halves both, since the
        // same span covers twice the pixels.
        const float attendu = type == 1 ? static_cast<float>(kLn10 * f / (100.0L * z))
                                        : static_cast<float>(1.0L / (ecran.echBodeZFreqLin * z));
        EXPECT_FLOAT_EQ(pix, attendu) << type << z;
        // The generator's part, f / 2000, when larger.
        const float gen = inferieur ? c.incertFreqBodeGBFCVMin : c.incertFreqBodeGBFCVMax;
        EXPECT_FLOAT_EQ(gen, static_cast<float>(f / 2000));
        EXPECT_EQ(inferieur ? c.incertFreqBodeGainCVMin : c.incertFreqBodeGainCVMax, Arrondie(std::max(gen, pix)));
      }
    }
  }
  // The generator's part at 20 kHz and at 100 Hz.
  dm.typeEchBodeZFreq = 0;
  ecran.zoomO = 1;
  for (long double f : {20000.0L, 100.0L}) {
    curseurs.bz.fMinBodeOGain = f;
    // The other cursor is kept far away at 90 kHz, so that the minimum gap has no reason to move
    // the one being tested.
    curseurs.bz.fMaxBodeOGain = 90000;
    curseurs.MAJCurseursExp(1);
    // Compares with the frequency stored after the update instead of f, so the check holds even if
    // placing the cursor has shifted the value slightly.
    EXPECT_NEAR(curseurs.bz.incertFreqBodeGBFCVMin, static_cast<float>(curseurs.bz.fMinBodeOGain / 2000), 1e-6);
  }
  EXPECT_NEAR(static_cast<float>(20000.0 / 2000), 10.0f, 0);
  EXPECT_NEAR(static_cast<float>(100.0 / 2000), 0.05f, 1e-9);
}

TEST_F(CurseursMesureTest, DecadesAndDifferenceOfHundredHertzAndOneKilohertz) {
  PrepareBodeZ(mgBode);
  dm.typeEchBodeZFreq = 1;
  // Values are set first and option 1 turns them into positions: with 100 pixels per decade, 100
  // Hz goes to column 190 and 1000 Hz to column 290.
  curseurs.bz.fMinBodeOGain = 100;
  curseurs.bz.fMaxBodeOGain = 1000;
  curseurs.MAJCurseursExp(1);
  const TEtatCurseurs& c = curseurs.bz;
  EXPECT_NEAR(static_cast<double>(c.deltaFBodeOGain), 900, 1e-2);
  EXPECT_NEAR(static_cast<double>(c.deltaFBodeOGainDec), 1, 1e-6);
  const float u1 = c.incertFreqBodeGainCVMin, u2 = c.incertFreqBodeGainCVMax;
  // The derivative of log10 divides by ln 10.
  const float uDec = Arrondie(static_cast<float>((u1 / c.fMinBodeOGain + u2 / c.fMaxBodeOGain) / kLn10));
  // Before rounding, each cursor is uncertain by a relative 0.023, one pixel in 100 per decade.
  // The sum, 0.046, divided by ln 10 gives 0.02 decade, which is two pixels as expected.
  EXPECT_EQ(c.incertFreqDecBodeGain, uDec);
  EXPECT_EQ(c.sDeltaFODec, TexteDecimales(c.deltaFBodeOGainDec, uDec, QStringLiteral("dec")));
  // In hertz the two uncertainties differ by a factor of about ten and are added as they stand,
  // about 2.3 + 23 before rounding, so the upper cursor dominates.
  EXPECT_EQ(c.sDeltafO, FormateValeurIncertitude(QStringLiteral("Hz"), c.deltaFBodeOGain, Arrondie(u1 + u2)));
}

// The same two frequency cursors give the same span in decades and the same uncertainty in the
// scope window (as its update writes them, and as a drag on its GDI and OpenGL screens writes
// them) as in the measurement window: (u1/f1 + u2/f2) / ln 10, the derivative of log10, in
// both. (The scope window multiplied by ln 10, 5.3 times as much.)
TEST_F(CurseursMesureTest, TheScopeWindowGivesTheSameDecadesAndUncertaintyAsThisWindow) {
  for (int mg : {mgBode, mgZ}) {
    PrepareBodeZ(mg);
    dm.typeEchBodeZFreq = 1;
    if (mg == mgZ) zone.modeSourisZEXP = 0;
    // Beside the round decade, one pair spans over three decades and does not fall on whole
    // pixels, and one is close together: 1500 to 1700 Hz is about 5 pixels.
    for (const auto& [f1, f2] : {std::pair{100.0L, 1000.0L}, std::pair{37.0L, 52000.0L}, std::pair{1500.0L, 1700.0L}}) {
      SCOPED_TRACE((mg == mgBode ? std::string("Bode ") : std::string("impedance ")) + std::to_string(static_cast<double>(f1)) +
                   " to " + std::to_string(static_cast<double>(f2)) + " Hz");
      // References to the fields of the mode under test, so the same steps serve Bode and
      // impedance; writing through them sets the cursor values that option 1 then places.
      long double& fMin = mg == mgBode ? curseurs.bz.fMinBodeOGain : curseurs.bz.fMinZZCur;
      long double& fMax = mg == mgBode ? curseurs.bz.fMaxBodeOGain : curseurs.bz.fMaxZZCur;
      fMin = f1;
      fMax = f2;
      curseurs.MAJCurseursExp(1);
      const TEtatCurseurs mesures = curseurs.bz;
      const float uMesures = mg == mgBode ? mesures.incertFreqDecBodeGain : mesures.incertFreqDecZZ;
      // Stops the test if the reference uncertainty is zero, since two zeros would compare equal
      // without showing that anything was computed.
      ASSERT_GT(uMesures, 0.0f);
      const TGrandeurBodeZ g = mg == mgBode ? TGrandeurBodeZ::FrequenceBode : TGrandeurBodeZ::FrequenceZ;
      for (TOrigineLecture origine : {TOrigineLecture::Mise, TOrigineLecture::GlissementGDI, TOrigineLecture::GlissementGL}) {
        // Each origin starts from a fresh copy of this window's state, so one pass cannot feed its
        // results to the next.
        TEtatCurseurs oscillo = mesures;
        TRegleLecture regle;
        regle.origine = origine;
        regle.ecranGL = origine == TOrigineLecture::GlissementGL;
        DifferenceBodeZ(oscillo, g, regle);
        const float uOscillo = mg == mgBode ? oscillo.incertFreqDecBodeGain : oscillo.incertFreqDecZZ;
        EXPECT_EQ(uOscillo, uMesures) << static_cast<int>(origine);
        EXPECT_EQ(mg == mgBode ? oscillo.deltaFBodeOGainDec : oscillo.deltaFZZDecCur,
                  mg == mgBode ? mesures.deltaFBodeOGainDec : mesures.deltaFZZDecCur);
        // The texts differ only by the unit's dot on the OpenGL screen.
        QString texte = oscillo.sDeltaFODec;
        // Removes the dot that the OpenGL text puts after the unit; texts without it pass through
        // unchanged and the comparison stays exact for the other origins.
        texte.replace(QStringLiteral("dec."), QStringLiteral("dec"));
        EXPECT_EQ(texte, mesures.sDeltaFODec) << static_cast<int>(origine);
      }
    }
  }
}

TEST_F(CurseursMesureTest, PhaseOfMinusHalfPiInDegreesAndRadians) {
  PrepareBodeZ(mgBode);
  zone.modeSourisBodeEXP = 1;
  // One pixel of the phase axis is pi / 200, about 0.0157 rad or 0.9 degree.
  const float pix = static_cast<float>(1 / ecran.echBodePhase);
  for (int unite : {1, 0}) {
    dm.UnitePhase = unite;
    dm.sUPhase = unite == 1 ? QStringLiteral("°") : QStringLiteral("rad");
    // Stored phases are in radians whichever unit is displayed; degrees appear just in the text,
    // and the value and its uncertainty must be converted together.
    curseurs.bz.PhaseMinBodeOPhase = -kPi / 2;
    curseurs.bz.phaseMaxBodeOPhase = 0;
    curseurs.MAJCurseursExp(1);
    const TEtatCurseurs& c = curseurs.bz;
    // Row 360 is phase zero and 100 pixels make pi/2, hence 360 + 100 = 460.
    EXPECT_EQ(zone.yCurHMinExp, 460);
    EXPECT_NEAR(static_cast<double>(c.PhaseMinBodeOPhase), -kPi / 2, 1e-6);
    if (unite == 1) {
      const float u = Arrondie(static_cast<float>(pix * 180 / kPi));
      EXPECT_EQ(c.sPhaseMinO, FormateValeurIncertitude(dm.sUPhase, c.PhaseMinBodeOPhase * 180 / kPi, u));
      EXPECT_TRUE(c.sPhaseMinO.startsWith(QStringLiteral("-90"))) << c.sPhaseMinO.toStdString();
    } else {
      EXPECT_EQ(c.sPhaseMinO, FormateValeurIncertitude(dm.sUPhase, c.PhaseMinBodeOPhase, Arrondie(pix)));
      // The decimal separator comes from the program's own setting, so the expected text is
      // assembled around it instead of containing a fixed dot or comma.
      EXPECT_TRUE(c.sPhaseMinO.startsWith(QStringLiteral("-1") + SeparateurDecimal + QStringLiteral("57")))
          << c.sPhaseMinO.toStdString();
    }
  }
}

// Every quantity of the Bode and impedance diagrams: the value under each cursor, its
// uncertainty (one pixel of the axis, rounded up) and its text with its unit.
TEST_F(CurseursMesureTest, EveryBodeAndImpedanceQuantityReadsItsAxis) {
  struct Cas {
    const char* nom;
    int mg, d, freq, gain, zz;
    bool vertical;
    TGrandeurBodeZ g;
    QString unite;
  };
  const QString ohm = QStringLiteral("//2W//1");
  const QString rad = QStringLiteral("rad");
  using G = TGrandeurBodeZ;
  // One row for each axis of a diagram, with the scale options it needs. The vertical flag tells
  // which pair of cursors reads the axis: the vertical pair for what runs across, the horizontal
  // pair for what runs up. Decibels and phase appear twice because the Black diagram shows them
  // too.
  const Cas cas[] = {
      {"frequency_linear", mgBode, 0, 0, 1, 0, true, G::FrequenceBode, "Hz"},
      {"frequency_log", mgZ, 3, 1, 0, 0, true, G::FrequenceZ, "Hz"},
      {"modulus_H", mgBode, 0, 1, 0, 0, false, G::Transmittance, ""},
      {"gain_dB", mgBode, 0, 1, 1, 0, false, G::Decibels, "dB"},
      {"phase", mgBode, 1, 1, 0, 0, false, G::PhaseBode, rad},
      {"re_H", mgBode, 2, 1, 0, 0, true, G::ReelBode, ""},
      {"im_H", mgBode, 2, 1, 0, 0, false, G::ImagBode, ""},
      {"black_phase", mgBode, 3, 1, 0, 0, true, G::PhaseBode, rad},
      {"black_dB", mgBode, 3, 1, 0, 0, false, G::Decibels, "dB"},
      {"Z_linear", mgZ, 0, 1, 0, 0, false, G::ModuleZ, ohm},
      {"Z_log", mgZ, 0, 1, 0, 1, false, G::LogModuleZ, ""},
      {"phase_Z", mgZ, 3, 1, 0, 0, false, G::PhaseZ, rad},
      {"re_Z", mgZ, 4, 1, 0, 0, true, G::ReelZ, ohm},
      {"im_Z", mgZ, 4, 1, 0, 0, false, G::ImagZ, ohm},
  };
  for (const Cas& c : cas) {
    PrepareBodeZ(c.mg);
    dm.typeEchBodeZFreq = c.freq, dm.typeEchBodeGain = c.gain, dm.typeEchZZ = c.zz;
    dm.UnitePhase = 0, dm.sUPhase = rad;
    if (c.mg == mgBode) zone.modeSourisBodeEXP = c.d;
    else zone.modeSourisZEXP = c.d;
    // Settles the live diagram and its defaults first; the positions chosen below are then kept by
    // option 2.
    curseurs.MAJCurseursExp(0);
    const TQuadrant q = QuadrantDiagramme(ecran, c.mg, c.d);
    // Cursors inside the quadrant, apart.
    zone.xCurVMinExp = static_cast<float>(q.x1 + q.mG + 37);
    // The four distances from the edges (37, 41, 33, 29) all differ, so swapping two cursors or
    // two edges changes the result.
    zone.xCurVMaxExp = static_cast<float>(q.x2 - q.mD - 41);
    zone.yCurHMinExp = static_cast<float>(q.y2 - q.mI - 33);
    zone.yCurHMaxExp = static_cast<float>(q.y1 + q.mS + 29);
    curseurs.MAJCurseursExp(2);
    // An assertion, not an expectation: with another quantity the switches below would compare the
    // wrong axis and the wrong text.
    ASSERT_EQ(GrandeurBodeZ(c.mg, c.d, c.vertical, c.gain, c.zz), c.g) << c.nom;
    TEtatCurseurs& bz = curseurs.bz;
    for (bool inferieur : {true, false}) {
      const float p = c.vertical ? (inferieur ? zone.xCurVMinExp : zone.xCurVMaxExp)
                                 : (inferieur ? zone.yCurHMinExp : zone.yCurHMaxExp);
      // The value from the diagram's own line: the axis ends sit on the inner edges.
      const double bas = c.vertical ? q.x1 + q.mG : q.y2 - q.mI;
      // The lower end of a horizontal-cursor axis is the bottom edge, whose row number is the
      // larger one, so the fraction still runs from 0 to 1 in the direction of rising values.
      const double haut = c.vertical ? q.x2 - q.mD : q.y1 + q.mS;
      // For the lower decibel cursor on row 237 this is (237 - 270) / (20 - 270) = 0.132, and the
      // value is -40 + 50 * 0.132 = -33.4 dB.
      const double t = (p - bas) / (haut - bas);
      double a1 = 0, a2 = 0, echelle = 0;
      switch (c.g) {
        case G::FrequenceBode:
        case G::FrequenceZ: a1 = ecran.fg1BodeZ, a2 = ecran.fg2BodeZ; break;
        case G::Transmittance: a1 = ecran.Trg1, a2 = ecran.Trg2; break;
        case G::Decibels: a1 = ecran.gg1, a2 = ecran.gg2; break;
        case G::PhaseBode: a1 = ecran.phaseG1, a2 = ecran.phaseG2; break;
        case G::ReelBode: a1 = ecran.ReNyqG1, a2 = ecran.ReNyqG2; break;
        case G::ImagBode: a1 = ecran.ImagNyqG1, a2 = ecran.ImagNyqG2; break;
        case G::ModuleZ: a1 = ecran.Z1Ut, a2 = ecran.Z2Ut; break;
        case G::LogModuleZ: a1 = ecran.LogZ1Ut, a2 = ecran.LogZ2Ut; break;
        case G::PhaseZ: a1 = ecran.PhiZ1, a2 = ecran.PhiZ2; break;
        case G::ReelZ: a1 = ecran.ReNyqZ1Ut, a2 = ecran.ReNyqZ2Ut; break;
        case G::ImagZ: a1 = ecran.ImNyqZ1Ut, a2 = ecran.ImNyqZ2Ut; break;
        default: break;
      }
      const bool logF = (c.g == G::FrequenceBode || c.g == G::FrequenceZ) && c.freq == 1;
      // On the logarithmic axis equal distances multiply the frequency. The lower cursor on column
      // 127 is at 37 / 400 = 0.0925 of the way, so it reads 10 * 10^(4 * 0.0925), about 23.4 Hz.
      const double attendu = logF ? a1 * std::pow(a2 / a1, t) : a1 + (a2 - a1) * t;
      // Pixels per decade on the logarithmic axis and pixels per unit elsewhere; this is worked
      // out from the axis ends, independently of the scale fields set in the fixture.
      echelle = std::fabs(haut - bas) / (logF ? std::log10(a2 / a1) : (a2 - a1));
      const long double v = ValeurCurseurBodeZ(bz, c.g, inferieur);
      // A relative tolerance for the axis scales held in float, plus a small absolute one for
      // values close to zero.
      EXPECT_NEAR(static_cast<double>(v), attendu, std::fabs(attendu) * 2e-5 + 1e-4) << c.nom << inferieur;
      float u = static_cast<float>(logF ? kLn10 * v / echelle : 1 / echelle);
      if (c.g == G::FrequenceBode || c.g == G::FrequenceZ) u = std::max(u, static_cast<float>(v / 2000));
      // log |Z|, the decibels and the quantities without a unit as plain decimals (no SI
      // prefix), the others with their prefix.
      const bool decimales = c.g == G::LogModuleZ || c.g == G::Decibels || c.g == G::Transmittance ||
                             c.g == G::ReelBode || c.g == G::ImagBode;
      const QString texte = decimales ? TexteDecimales(v, Arrondie(u), c.unite)
                                      : FormateValeurIncertitude(c.unite, v, Arrondie(u));
      const QString* lu = nullptr;
      switch (c.g) {
        case G::FrequenceBode:
        case G::FrequenceZ: lu = inferieur ? &bz.sfMinO : &bz.sfMaxO; break;
        case G::Transmittance: lu = inferieur ? &bz.sTrMinO : &bz.sTrMaxO; break;
        case G::Decibels: lu = inferieur ? &bz.sdBMinO : &bz.sdBMaxO; break;
        case G::PhaseBode: lu = inferieur ? &bz.sPhaseMinO : &bz.sPhaseMaxO; break;
        case G::ReelBode: lu = inferieur ? &bz.sReMinO : &bz.sReMaxO; break;
        case G::ImagBode: lu = inferieur ? &bz.sImMinO : &bz.sImMaxO; break;
        case G::ModuleZ: lu = inferieur ? &bz.sZZMinO : &bz.sZZMaxO; break;
        case G::LogModuleZ: lu = inferieur ? &bz.sZLogZMinO : &bz.sZlogZMaxO; break;
        case G::PhaseZ: lu = inferieur ? &bz.sZPhiZMinO : &bz.sZPhiZMaxO; break;
        case G::ReelZ: lu = inferieur ? &bz.sZReZMinO : &bz.sZReZMaxO; break;
        case G::ImagZ: lu = inferieur ? &bz.sZImZMinO : &bz.sZImZMaxO; break;
        default: break;
      }
      // The pointer stays null for a quantity the switch does not handle, and it is dereferenced
      // just below.
      ASSERT_NE(lu, nullptr);
      EXPECT_EQ(*lu, texte) << c.nom << inferieur;
    }
  }
}

TEST_F(CurseursMesureTest, LiveDiagramFollowsTheTickedDiagrams) {
  PrepareBodeZ(mgBode);
  struct Cas {
    std::array<bool, 4> modes;
    int avant, apres;
  };
  // A ticked live diagram stays live. An unticked one gives way to the first ticked diagram, and
  // when nothing is ticked the choice stays as it was.
  const Cas cas[] = {
      {{false, true, true, true}, 0, 1},
      {{false, false, true, true}, 0, 2},
      {{false, false, false, true}, 0, 3},
      {{true, true, false, false}, 1, 1},  // ticking gain again leaves the phase live
      {{false, false, false, false}, 2, 2},
  };
  for (const Cas& c : cas) {
    dm.ModesBode = c.modes;
    zone.modeSourisBodeEXP = c.avant;
    curseurs.MAJCurseursExp(2);
    EXPECT_EQ(zone.modeSourisBodeEXP, c.apres) << c.avant;
  }
  // An impedance view with only Nyquist: diagram 4, in ohms.
  PrepareBodeZ(mgZ);
  dm.ModesZ = {false, false, false, false, true};
  zone.modeSourisZEXP = 0;
  curseurs.MAJCurseursExp(0);
  EXPECT_EQ(zone.modeSourisZEXP, 4);
  EXPECT_TRUE(curseurs.bz.sZReZMinO.endsWith(QStringLiteral("//2W//1"))) << curseurs.bz.sZReZMinO.toStdString();
  EXPECT_TRUE(curseurs.bz.sZImZMaxO.endsWith(QStringLiteral("//2W//1")));
  // No series: the read-outs stay.
  dm.nbCourbesZ = 0;
  curseurs.bz.sZReZMinO = QStringLiteral("avant");
  // A column inside the Nyquist quadrant but away from the default on its inner edge, 540: option
  // 0 would move the cursor if the update went ahead without a series.
  zone.xCurVMinExp = 600;
  curseurs.MAJCurseursExp(0);
  EXPECT_EQ(curseurs.bz.sZReZMinO, QStringLiteral("avant"));
  EXPECT_EQ(zone.xCurVMinExp, 600);
}

TEST_F(CurseursMesureTest, RatioIsCursorTwoOverCursorOneAndUndefinedOverZero) {
  struct Cas {
    int mg;
    // Pointer to the text field of the mode, which lets the same steps check the modulus ratio and
    // the impedance ratio.
    QString TEtatCurseurs::*texte;
  };
  for (const Cas& c : {Cas{mgBode, &TEtatCurseurs::sDeltaTr}, Cas{mgZ, &TEtatCurseurs::sDeltaZZ}}) {
    PrepareBodeZ(c.mg);
    dm.typeEchBodeGain = 0, dm.typeEchZZ = 0;
    // Cursor 1 on the zero line: the update and the drag both give no ratio.
    curseurs.MAJCurseursExp(0);
    // The default lower cursor is on row 270, where both linear scales read zero, so dividing by
    // cursor 1 must give this text and no number.
    EXPECT_EQ(curseurs.bz.*c.texte, QStringLiteral("Non défini")) << c.mg;
    zone.modeExpGeneral = 1;
    zone.yCurHMinExp = 270;
    zone.yCurHMaxExp = 100;
    // Row 100 is the upper horizontal cursor, and column 300 is far from the vertical ones at 90
    // and 490, so the press can grab just that one.
    pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, 300, 100);
    ASSERT_EQ(pointeur.modeSourisEXP, kSourisCurseurH2);
    pointeur.iGrapheEMouseMove(true, 300, 120);
    EXPECT_EQ(curseurs.bz.*c.texte, QStringLiteral("Non défini")) << c.mg;
    pointeur.iGrapheEMouseUp(300, 120);
    // Above the zero line the ratio reads cursor 2 over cursor 1.
    zone.yCurHMinExp = 200;
    curseurs.MAJCurseursExp(2);
    const long double v1 = ValeurCurseurBodeZ(curseurs.bz, c.mg == mgBode ? TGrandeurBodeZ::Transmittance : TGrandeurBodeZ::ModuleZ, true);
    const long double v2 = ValeurCurseurBodeZ(curseurs.bz, c.mg == mgBode ? TGrandeurBodeZ::Transmittance : TGrandeurBodeZ::ModuleZ, false);
    // Three significant digits, no prefix.
    const long double rapport = v2 / v1;
    // The decimals follow from the size of the ratio: for 2.14 the floor of the logarithm is 0, so
    // two decimals; for 21.4 it is 1, so one. The clamp avoids a negative count from 1000 upwards.
    const int decimales = std::clamp(2 - static_cast<int>(std::floor(std::log10(rapport))), 0, 12);
    EXPECT_EQ(curseurs.bz.*c.texte,
              QString::number(static_cast<double>(rapport), 'f', decimales).replace(QLatin1Char('.'), SeparateurDecimal))
        << c.mg;
    EXPECT_GT(v2 / v1, 1);
  }
}

// ---- Pointer: the table's time cursors --------------------------------------------------------

TEST_F(CurseursMesureTest, StartTimeCursorGrabbedInTheBandAndDraggedOnTheSampleGrid) {
  // Sub-mode 0 has the two time cursors of the table; the measurement cursors need sub-mode 1, the
  // default of Prepare.
  Prepare(mgBalayage, 0);
  zone.t0 = 1e-3f;
  zone.tFin = 6e-3;
  // The columns are derived from the times, so that cursor and time agree before the press.
  zone.xeCurT0 = xeOsc(zone.t0, ecran, dm);
  zone.xeCurTFin = xeOsc(6e-3f, ecran, dm);
  // In the band of labels above the graph, 3 pixels off.
  const int Y = ecran.mSupO - ecran.eBordO - 20;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, zone.xeCurT0 + 3, Y);
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisT0);
  EXPECT_EQ(zone.xeCurT0, zone.xeCurT0);
  // The press already reads the time again from the column, so it may differ a little from the 1
  // ms given above.
  EXPECT_FLOAT_EQ(zone.t0, trOsc(static_cast<float>(zone.xeCurT0), ecran, dm));
  pointeur.iGrapheEMouseMove(true, zone.xeCurTFin + 50, Y);
  // Dragged 50 pixels past the end cursor, the start cursor stops 8 pixels before it, which keeps
  // the two in order.
  EXPECT_EQ(zone.xeCurT0, zone.xeCurTFin - 8);
  // One position inside the graph and one 40 pixels to the left of it, where the cursor must stop
  // on the edge.
  for (int x : {ecran.mGauO + 137, ecran.mGauO - 40}) {
    pointeur.iGrapheEMouseMove(true, x, Y);
    EXPECT_EQ(zone.xeCurT0, std::max(ecran.mGauO, x));
    // The time must be a whole number of sampling steps although the column may fall between two
    // samples; the small tolerance is for the float division.
    const double n = zone.t0 / dm.dtDo;
    EXPECT_NEAR(n, std::nearbyint(n), 1e-3) << x;
  }
  pointeur.iGrapheEMouseUp(ecran.mGauO, Y);
  // The table is rebuilt once, on release, and not during the moves before it.
  EXPECT_EQ(hote.tableaux, 1);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisRien);
}

TEST_F(CurseursMesureTest, EndTimeCursorStopsAtTheRecordsLastSample) {
  Prepare(mgBalayage, 0);
  // 623 samples of 10 us end well before the 10 ms axis does, so the right part of the graph has
  // no data.
  dm.nbPtsDo[0] = 623;
  dm.dureeTotaleDo = 623 * dm.dtDo;  // the time axis goes beyond the record
  zone.xeCurT0 = ecran.mGauO + 20;
  zone.xeCurTFin = ecran.mGauO + 300;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, zone.xeCurTFin, ecran.mSupO + 50);
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisTFin);
  pointeur.iGrapheEMouseMove(true, ecran.mGauO + ecran.larGO + 30, ecran.mSupO + 50);
  // The line itself may go to the right edge; the time is what is held back, as the next checks
  // show.
  EXPECT_EQ(zone.xeCurTFin, ecran.mGauO + ecran.larGO);
  // The last sample has index 622, so the time stops at 622 * 10 us = 6.22 ms and not at the 6.23
  // ms duration, whose index 623 would be past the end.
  long double attendu = (dm.nbPtsDo[0] - 1) * dm.dtDo;
  ArrondiSignificatif(attendu, 4);
  EXPECT_NEAR(zone.tFin, static_cast<double>(attendu), 1e-12);
  EXPECT_LE(zone.tFin, dm.dureeTotaleDo);
  EXPECT_LT(platform::Round(zone.tFin / dm.dtDo), dm.nbPtsDo[0]);
}

TEST_F(CurseursMesureTest, ReleaseRebuildsTheTableAfterTimeOrVerticalCursorsOnly) {
  struct Cas {
    int sousMode;
    const char* quoi;
    bool tableau;
  };
  for (const Cas& c : {Cas{0, "t0", true}, Cas{1, "v1", true}, Cas{1, "v2", true}, Cas{1, "h1", false},
                       Cas{1, "h2", false}}) {
    Prepare(mgBalayage, c.sousMode);
    curseurs.MAJCurseursExp(0);
    zone.xeCurT0 = ecran.mGauO + 100, zone.xeCurTFin = ecran.mGauO + 500;
    const std::string q = c.quoi;
    // One coordinate is put on the cursor to grab and the other well inside the graph, away from
    // the remaining cursors, so that each case grabs the intended one.
    const int X = q == "t0" ? zone.xeCurT0 : q == "v1" ? Round32(zone.xCurVMinExp) : q == "v2" ? Round32(zone.xCurVMaxExp) : ecran.mGauO + 300;
    const int Y = q == "h1" ? Round32(zone.yCurHMinExp) : q == "h2" ? Round32(zone.yCurHMaxExp) : ecran.mSupO + ecran.hauGO / 2 + 7;
    // The host lives through all the cases and its counters are not reset, so the difference is
    // what counts.
    const int avant = hote.tableaux;
    pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, X, Y);
    EXPECT_NE(pointeur.modeSourisEXP, kSourisRien) << c.quoi;
    pointeur.iGrapheEMouseUp(X, Y);
    EXPECT_EQ(hote.tableaux - avant, c.tableau ? 1 : 0) << c.quoi;
  }
}

TEST_F(CurseursMesureTest, RightClickOnStartCursorOpensHelpThenPansOnce) {
  Prepare(mgBalayage, 0);
  // A zoomed graph with its bar at mid-travel leaves room to pan either way.
  zone.DeplaceBarre(TSourceDefilement::Zoom, 300);
  zone.DeplaceBarre(TSourceDefilement::Horizontale, 500);
  zone.xeCurT0 = ecran.mGauO + 200;
  zone.xeCurTFin = ecran.mGauO + 600;
  const int Y = ecran.posYO + ecran.mSupO + 60;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Droit, zone.xeCurT0, Y);
  // The press does two things: it asks for the help topic of this cursor and leaves the pointer in
  // pan mode.
  EXPECT_EQ(hote.aides, std::vector<int>{kAideCurseurT0});
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisPan);
  const int barre = zone.SBHor.Position;
  // The move comes with no button held: it pans once and ends the mode, so the second move further
  // down must leave the bar where it is.
  pointeur.iGrapheEMouseMove(false, zone.xeCurT0 + 40, Y);
  EXPECT_NE(zone.SBHor.Position, barre);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisRien);
  EXPECT_EQ(hote.dessinsGraphe, 1);
  const int apres = zone.SBHor.Position;
  pointeur.iGrapheEMouseMove(false, zone.xeCurT0 + 80, Y);
  EXPECT_EQ(zone.SBHor.Position, apres);
}

// ---- Pointer: the measurement cursors ---------------------------------------------------------

TEST_F(CurseursMesureTest, GrabToleranceIsThreePixelsAndCursorOneWinsATie) {
  Prepare(mgBalayage);
  curseurs.MAJCurseursExp(0);
  const int x1 = Round32(zone.xCurVMinExp);
  const int Y = ecran.mSupO + ecran.hauGO / 2 + 7;
  struct Cas {
    int dx, code;
  };
  // Three pixels to either side still grab the cursor; the fourth does not, and on an unzoomed
  // graph the press then starts nothing.
  for (const Cas& c : {Cas{3, kSourisCurseurV1}, Cas{-3, kSourisCurseurV1}, Cas{4, kSourisRien}}) {
    // Put back before each case, as a grab may have shifted the cursor.
    zone.xCurVMinExp = static_cast<float>(x1);
    pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, x1 + c.dx, Y);
    EXPECT_EQ(pointeur.modeSourisEXP, c.code) << c.dx;
    pointeur.iGrapheEMouseUp(x1 + c.dx, Y);
  }
  EXPECT_GE(hote.premierPlan, 3);
  zone.xCurVMinExp = static_cast<float>(x1);
  // The cursors are 2 pixels apart and the press falls between them, at equal distance from both.
  zone.xCurVMaxExp = static_cast<float>(x1 + 2);
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, x1 + 1, Y);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisCurseurV1);
}

TEST_F(CurseursMesureTest, DraggedCursorsKeepEightPixelsThenTheUpdateTwelve) {
  Prepare(mgBalayage);
  curseurs.MAJCurseursExp(0);
  const int Y = ecran.mSupO + ecran.hauGO / 2 + 7;
  const float x1 = zone.xCurVMinExp;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, Round32(zone.xCurVMaxExp), Y);
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisCurseurV2);
  // Forgets the groups logged so far, so that the list below holds those of the drag alone.
  hote.groupes.clear();
  const QString texteH = curseurs.l.sUMinYExp;
  // Aims 30 pixels to the left of the first cursor. The drag allows a distance of 8, and the
  // values are read at that place, not under the mouse.
  pointeur.iGrapheEMouseMove(true, Round32(x1) - 30, Y);
  EXPECT_EQ(zone.xCurVMaxExp, x1 + 8);
  EXPECT_EQ(curseurs.l.tFinExp, trOsc(x1 + 8, ecran, dm));
  EXPECT_EQ(hote.groupes, std::vector<std::string>{"T"});
  EXPECT_EQ(curseurs.l.sUMinYExp, texteH);
  pointeur.iGrapheEMouseUp(Round32(x1) - 30, Y);
  // The update asks for 12 pixels instead of 8. The pair is in the left half, so it is the second
  // cursor that moves.
  curseurs.MAJCurseursExp(2);
  EXPECT_EQ(zone.xCurVMaxExp - zone.xCurVMinExp, 12);
  // The upper horizontal cursor stops at the top of the graph (sweep and XY) or of the spectrum.
  for (int mode : {mgBalayage, mgXY, mgSpectre}) {
    Prepare(mode);
    curseurs.MAJCurseursExp(0);
    const int X = ecran.mGauO + ecran.larGO / 3;
    pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, X, Round32(zone.yCurHMaxExp));
    ASSERT_EQ(pointeur.modeSourisEXP, kSourisCurseurH2) << mode;
    pointeur.iGrapheEMouseMove(true, X, ecran.mSupO - 200);
    // The spectrum's limit is built from its own origin and its zoomed height, not from the top of
    // the graph.
    const float haut = mode == mgSpectre ? ecran.yOriSpecS - ecran.hauGSpec * ecran.zoomO : static_cast<float>(ecran.mSupO);
    EXPECT_EQ(zone.yCurHMaxExp, haut) << mode;
    pointeur.iGrapheEMouseUp(X, ecran.mSupO - 200);
  }
}

TEST_F(CurseursMesureTest, PressInAnotherBodeDiagramMovesTheCursorsOrWaitsWhenZoomed) {
  PrepareBodeZ(mgBode);
  dm.typeEchBodeZFreq = 1;
  dm.typeEchBodeGain = 1;
  zone.modeSourisBodeEXP = 0;
  curseurs.MAJCurseursExp(0);
  // Unzoomed: the phase diagram becomes live at once.
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, 300, 400);
  // The point (300, 400) lies in the phase quadrant, columns 50 to 500 and rows 300 to 580.
  // Changing diagram uses up the press, so no drag starts with it.
  EXPECT_EQ(zone.modeSourisBodeEXP, 1);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisRien);
  EXPECT_EQ(hote.modesFenetre, 1);
  EXPECT_GE(zone.yCurHMaxExp, 310);
  EXPECT_LE(zone.yCurHMinExp, 560);
  // The vertical cursors must be redrawn over the new quadrant, starting from its inner top row
  // 310.
  EXPECT_EQ(dessin.yCurVHauExp, 310);
  pointeur.iGrapheEMouseUp(300, 400);
  // Zoomed: nothing until the release, which makes Nyquist live; a drag pans instead.
  ecran.ZoomIndexO = 200;
  // Just the zoom index was changed, so the hand-set pixels still hold and this point is in the
  // Nyquist quadrant. A press on a zoomed view could be a choice or the start of a pan, hence the
  // wait.
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, 600, 100);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisDiagramme);
  EXPECT_EQ(zone.modeSourisBodeEXP, 1);
  pointeur.iGrapheEMouseUp(600, 100);
  EXPECT_EQ(zone.modeSourisBodeEXP, 2);
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, 300, 100);
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisDiagramme);
  // 30 pixels straight down leave the choice pending, while the 10 pixels sideways that follow
  // turn it into a pan.
  pointeur.iGrapheEMouseMove(true, 300, 130);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisDiagramme);
  pointeur.iGrapheEMouseMove(true, 310, 130);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisPan);
  pointeur.iGrapheEMouseUp(310, 130);
  // A release that ends a pan must not also select the gain diagram that was pressed.
  EXPECT_EQ(zone.modeSourisBodeEXP, 2);
}

// ---- Pointer: samples and pans ----------------------------------------------------------------

TEST_F(CurseursMesureTest, PointingSamplesSegmentsAndNeverInXY) {
  Prepare(mgBalayage, 0);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 200);
  // One displayed channel, so the flat curves of the other two cannot be pointed instead.
  dm.nbVD = 1;
  // Channel 0: a ramp of one volt per 100 samples.
  for (int k = 0; k < 1000; ++k) dm.VM[0].tvA[0][static_cast<std::size_t>(k)] = (k - 500) / 100.0f * 0.3f;
  // The time cursors are sent far off the graph, or a press near one would grab it before looking
  // for a sample.
  zone.xeCurT0 = zone.xeCurTFin = -1000;
  const int k = 500;
  const int xs = xeOsc(static_cast<float>(k * dm.dtDo), ecran, dm);
  const int ys = yeOsc(dm.VM[0].tvA[0][k], dm.VM[0], ecran);
  ASSERT_TRUE(xs > ecran.mGauO && xs < ecran.mGauO + ecran.larGO);
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, xs + 1, ys - 2);
  EXPECT_EQ(pointeur.voieMesureeP, 0);
  EXPECT_GE(pointeur.pointP, 0);
  // The press is slightly off the curve and neighbouring samples are very close on screen, so a
  // sample or two either side is accepted.
  EXPECT_LE(std::abs(pointeur.pointP - k), 2);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisRien);
  EXPECT_EQ(hote.points, 1);
  // Far from the curve on a zoomed graph: a pan.
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, xs, ys - 60);
  EXPECT_EQ(pointeur.voieMesureeP, -1);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisPan);
  pointeur.iGrapheEMouseUp(xs, ys - 60);
  // XY points nothing.
  Prepare(mgXY, 0);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 200);
  // Leftovers from an earlier pointing: the -1 expected below shows that the press clears them.
  pointeur.voieMesureeP = pointeur.pointP = 5;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, ecran.mGauO + ecran.larGO / 2, ecran.mSupO + ecran.hauGO / 2);
  EXPECT_EQ(pointeur.voieMesureeP, -1);
  EXPECT_EQ(pointeur.pointP, -1);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisPan);
}

TEST_F(CurseursMesureTest, SegmentUnderTheAngleLimitGivesNoSample) {
  Prepare(mgBalayage, 0);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 500);
  dm.nbVD = 1;
  dm.dtDo = 1e-4;  // samples 20 pixels apart at this zoom
  dm.nbPtsDo[0] = 100;
  dm.VM[0].tvA[0].assign(100, 0.0f);
  const int xa = xeOsc(static_cast<float>(3 * dm.dtDo), ecran, dm);
  const int xb = xeOsc(static_cast<float>(4 * dm.dtDo), ecran, dm);
  const int y = yeOsc(0, dm.VM[0], ecran);
  // Makes sure that the middle of the segment is more than 6 pixels from either sample, so that
  // the press is on the line and not near a point.
  ASSERT_GT(xb - xa, 12);
  pointeur.OscilloElementPointeBal((xa + xb) / 2, y);
  // The channel is recognised from its segment, but no sample is named: a valid channel can come
  // with pointP at -1, and the code using them has to accept that.
  EXPECT_EQ(pointeur.voieMesureeP, 0);
  EXPECT_EQ(pointeur.pointP, -1);
  // A channel with fewer samples than the record's count points nothing.
  dm.VM[0].tvA[0].resize(1);
  pointeur.OscilloElementPointeBal((xa + xb) / 2, y);
  EXPECT_EQ(pointeur.voieMesureeP, -1);
}

TEST_F(CurseursMesureTest, LeftButtonPanMovesTheBarsWithoutTheirHandler) {
  Prepare(mgBalayage);
  zone.DeplaceBarre(TSourceDefilement::Zoom, 300);
  const int X = ecran.mGauO + 300, Y = ecran.mSupO + 100;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, X, Y);
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisPan);
  const int avant = zone.SBHor.Position;
  pointeur.iGrapheEMouseMove(true, X - 60, Y);
  pointeur.iGrapheEMouseMove(true, X - 120, Y);
  // Dragging to the left raises the bar position, and the origin checked below moves left with it:
  // at threefold zoom, position 500 puts it one graph width to the left.
  EXPECT_GT(zone.SBHor.Position, avant);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisPan);
  // Two moves give exactly two notices and two redraws. Setting the bars from the code must not
  // set off a further round through their own handler.
  EXPECT_EQ(hote.barres, 2);
  EXPECT_EQ(hote.dessinsGraphe, 2);
  EXPECT_FALSE(zone.bloqueSB);
  // The origin follows the bar's position.
  EXPECT_EQ(ecran.xOriO, ecran.posXO + ecran.mGauO + platform::Trunc32(ecran.larGO * (1 - 3.0) * zone.SBHor.Position / 1000.0));
  pointeur.iGrapheEMouseUp(X - 120, Y);
  EXPECT_EQ(pointeur.modeSourisEXP, kSourisRien);
}

TEST_F(CurseursMesureTest, DragRedrawsOnlyTheCursorsOverTheSavedGraph) {
  testing_support::qtApp();
  Prepare(mgBalayage);
  for (int k = 0; k < 1000; ++k) dm.VM[0].tvA[0][static_cast<std::size_t>(k)] = std::sin(k / 50.0f);
  dessin.PrepareParametres();
  curseurs.MAJCurseursExp(0);
  QImage image(ecran.larTO, ecran.posYO + ecran.hauTO, QImage::Format_RGB32);
  // The full drawing has to come first: it also fills bmEX, the saved graph on which the cursor
  // redraws rely.
  dessin.OscilloDessine(image);
  // From here on the host's cursor redraws paint into the image; until now it merely counted them.
  hote.dessin = &dessin;
  hote.image = &image;
  const int Y = ecran.mSupO + ecran.hauGO / 2 + 7;
  const float x0 = zone.xCurVMinExp;
  pointeur.iGrapheEMouseDown(TBoutonSouris::Gauche, Round32(x0), Y);
  ASSERT_EQ(pointeur.modeSourisEXP, kSourisCurseurV1);
  pointeur.iGrapheEMouseMove(true, Round32(x0) + 150, Y);
  // The second move goes back, so a cursor left behind at the first position would show in the
  // comparison.
  pointeur.iGrapheEMouseMove(true, Round32(x0) + 90, Y);
  EXPECT_EQ(hote.dessinsCurseurs, 2);
  EXPECT_EQ(hote.dessinsGraphe, 0);
  const int x = Round32(zone.xCurVMinExp);
  int differents = 0, compares = 0;
  for (int px = 0; px < dessin.bmEX.width(); px += 3) {
    // Leaves out the surroundings of the cursors where they stand now; the places they left are
    // compared and must show the bare graph again.
    if (std::abs(px - x) <= 6 || std::abs(px - Round32(zone.xCurVMaxExp)) <= 6) continue;
    for (int py = 0; py < dessin.bmEX.height(); py += 3) {
      if (std::abs(py - Round32(zone.yCurHMinExp)) <= 5 || std::abs(py - Round32(zone.yCurHMaxExp)) <= 5) continue;
      if (px <= dessin.xCurHGauExp + 6) continue;  // the horizontal cursors' marks
      ++compares;
      if (image.pixel(px, py) != dessin.bmEX.pixel(px, py)) ++differents;
    }
  }
  // Makes sure enough pixels went through the filters, since zero differences would mean nothing
  // if nearly all had been skipped.
  EXPECT_GT(compares, 1000);
  EXPECT_EQ(differents, 0);
  // The cursor is drawn where it stands now, not where it started.
  EXPECT_NE(image.pixel(x, Y + 20), dessin.bmEX.pixel(x, Y + 20));
}

}  // namespace
