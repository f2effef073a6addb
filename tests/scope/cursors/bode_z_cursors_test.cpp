// The measuring cursors in the Bode and impedance diagrams, on screen models laid out by the
// screen model's own operations: the update on both screens (bounds, line extents, values,
// uncertainties and texts per diagram), the GDI press and drag, and the OpenGL drag. Expectations
// are worked from the transforms, the scales and the stated uncertainty rules.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "foundation/scientific_text.h"
#include "scope/cursors/bode_z_cursors.h"
#include "scope/cursors/bode_z_readouts.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/cursors/cursor_update.h"
#include "scope/acquisition/bode_z_analysis.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "tests/scope/window/scope_window_fixture.h"
#include "tests/support/qt_printers.h"
#include "tests/support/gl_cursor_scene_base.h"
#include "tests/support/bode_z_analysis_base.h"

namespace curseurs_bode_z {
namespace {

// One pixel of a logarithmic axis is 1/scale of a decade, which at frequency f is worth f · ln 10
// / scale hertz. With 200 pixels per decade, a cursor at 1000 Hz gets 1000 · 2.302585 / 200, about
// 11.5 Hz. The same constant turns relative uncertainties into decades.
constexpr long double kLn10 = 2.302585092994L;
// Degrees per radian, in long double because several expectations below compare a phase multiplied
// by it with EXPECT_EQ. A shorter constant would change the last digits and fail them.
constexpr long double kDeg = 57.295779513082320877L;

// ArrondiIncertitude changes its argument in place; taking u by value gives the rounding as an
// expression and leaves the caller's raw value alone. One pixel worth 0.55 becomes 0.6. How many
// times a value goes through here matters, since doubling a rounded uncertainty and rounding again
// can give another number.
float Arrondie(float u) {
  ArrondiIncertitude(u);
  return u;
}

// A reading with its unit's prefix; one that its uncertainty makes zero is a plain 0 in the unit.
QString Texte(const QString& unite, long double v, float u) {
  // The threshold is a tenth of the uncertainty already rounded: with 0.0015 rounded to 0.002, a
  // reading of 0.0001 lies below 0.0002 and is written as 0. An uncertainty of zero must not reach
  // FormateNombre here, so it is written as a plain "0 " too.
  if (v == 0 || std::fabs(v) < std::fabs(u) / 10)
    return QStringLiteral("0 ") + unite + QStringLiteral(" \u00B1 ") +
           (u != 0 ? FormateNombre(3, 4, std::fabs(u)) : QStringLiteral("0 ")) + unite;
  // Readings that remain go to the general formatter, which gives the value and its uncertainty
  // the same prefix, as in "1,59 k" with "0,02 k" for 1591.5 and 15.
  return FormateValeurIncertitude(unite, v, u);
}

// A ratio of two readings as the read-outs write it: three significant digits, no prefix.
QString TexteRapportAttendu(long double r) {
  // Decimals needed for three significant digits: 0.605 has a logarithm of about -0.22, whose
  // floor is -1, so 2 + 1 = 3 decimals. At 10000000 the count would be -5 and is held at 0. The
  // ratio must be finite and not zero, because the logarithm is converted to an int.
  const int decimales = std::clamp(2 - static_cast<int>(std::floor(std::log10(std::fabs(r)))), 0, 12);
  // QString::number writes a point whatever the locale, so the point is replaced by the separator
  // in force when the test runs. Tests that change SeparateurDecimal therefore change this
  // expectation along with the read-outs.
  return QString::number(static_cast<double>(r), 'f', decimales).replace(QLatin1Char('.'), SeparateurDecimal);
}

// Stands in for the OpenGL scene and draws nothing. It notes the calls in the order they come, so
// a test can compare the whole list and see a missing, extra or misplaced rebuild.
class SceneEnregistree final : public testing_support::SceneCurseursGLVide {
 public:
  // Grows for the life of the object; a test clears it just before the step it wants to look at.
  std::vector<std::string> appels;
  bool vueDisponible() const override { return true; }
  void MAJCentragesGL() override { appels.push_back("MAJCentragesGL"); }
  void MAJPretrigX() override { appels.push_back("MAJPretrigX"); }
  void MAJSeuilGL() override { appels.push_back("MAJSeuilGL"); }
  void MAJFront() override { appels.push_back("MAJFront"); }
  void MAJPanneauX() override { appels.push_back("MAJPanneauX"); }
  void MAJPanneauY() override { appels.push_back("MAJPanneauY"); }
  // The code is kept in the recorded text because it tells which lists are rebuilt: 21 is expected
  // after an update of all four cursors, 15 after a drag of the left one alone.
  void MAJCurseurGL(int code) override { appels.push_back("MAJCurseurGL(" + std::to_string(code) + ")"); }
  void dessineGL() override { appels.push_back("dessineGL"); }
};

// A screen of 800 × 600 pixels with every Bode and impedance diagram shown, the ranges of the
// record equal to those of the layout.
class CurseursBodeZ : public ::testing::Test {
 protected:
  // The order matters: the screen gets its size first, then the axis ranges, and the cursors are
  // placed last, on a finished set-up. The same ranges are then written into the record by hand. A
  // test that changes one side alone makes the record and the axes disagree, which some tests do
  // on purpose.
  void SetUp() override {
    e.nbDivHO = 10;
    e.codivE = 1;
    e.coPhaseE = 1;
    e.redimensionnementO(800, 600);
    e.PrepareQuadBodeZV(10, 100000);
    // Arguments are the transmittance range, the decibel range and the phase range, in the order
    // of the record's fields set below. Change them together with those fields.
    e.PrepareQuadBodeHTrGain(0.01f, 3.2f, -40, 10, -3.2f, 0.5f, 0.5f, 1);
    // The real range comes first, then the imaginary one. The imaginary range is repeated in the
    // record below, the real one is not.
    e.prepareQuadBodeNyquist(-1.5f, 1, -1.2f, 0.5f);
    e.fraclpReZ = 0.4f;
    e.fraclpImZ = 0.65f;
    e.PrepareQuadZHorZ(-500, 1500, 0, 3.2f, -1.6f, 1.6f, 0.5f, 0);
    e.prepareQuadZNyq(0, 1000, -800, 200);
    dm.ModesBode = {true, true, true, true};
    dm.ModesZ = {true, true, true, true, true};
    // Type 1 is logarithmic for frequencies and decibels for the gain; type 0 is linear for the
    // impedance modulus. A test that wants another scale sets it here in the record and then calls
    // Mode.
    dm.typeEchBodeZFreq = 1;
    dm.typeEchBodeGain = 1;
    dm.typeEchZZ = 0;
    dm.dbMin = -40, dm.dbMax = 10, dm.trMin = 0.01f, dm.trMax = 3.2f;
    dm.phaseMin = -3.2f, dm.phaseMax = 0.5f, dm.ImagNyqMin = -1.2f, dm.ImagNyqMax = 0.5f;
    dm.ZUtMin = -500, dm.ZUtMax = 1500, dm.LogZUtMin = 0, dm.LogZUtMax = 3.2f;
    dm.PhiZMin = -1.6f, dm.PhiZMax = 1.6f, dm.ZImMin = -800, dm.ZImMax = 200;
    // 0 reads phases in radians, 1 in degrees. The unit text is a separate field and has to be
    // changed together with it.
    dm.UnitePhase = 0;
    dm.sUPhase = QStringLiteral("rad");
    // Pixels per scene unit on the OpenGL screen: at 50, one pixel is 0.02 scene unit, and an axis
    // with 2 scene units per decibel would have a pixel worth 0.01 dB.
    x.echAAA = 50;
    x.scene = &scene;
    x.curseursVisibles = true;
    PositionnementInitialCurseurs(c, e);
  }

  // Lays the screen of mode m out again with the record's scale types.
  void Mode(int m, int d, bool gl) {
    // The diagram d becomes the one that holds the cursors. Both the GDI and the OpenGL layouts
    // are made each time, so gl merely chooses the screen the next update works on. Scale types
    // must be set before this call, because both layouts are made from them; scales a test
    // overwrites by hand must be set after it.
    dm.modeGeneral = m;
    x.modeGL = gl;
    if (m == mgBode) {
      dm.modeSourisBode = d;
      e.dimensionnementBode(true, true, true, true, dm.typeEchBodeGain, dm.typeEchBodeZFreq);
      e.dimensionnementBodeGL(true, true, true, true, dm.typeEchBodeGain, dm.typeEchBodeZFreq, 1);
    } else {
      dm.modeSourisZ = d;
      e.dimensionnementZ(true, true, true, true, true, dm.typeEchBodeZFreq, dm.typeEchZZ);
      e.dimensionnementZGL(true, true, true, true, true, dm.typeEchBodeZFreq, dm.typeEchZZ, 1);
    }
  }

  // Pushes the four cursors of mode m beyond every edge and updates: each lands on its bound.
  void AuxBords() {
    // Cursor positions are kept per mode, so the mode is also the index. Tests that write the
    // index out use 3 for Bode and 4 for impedance.
    const auto i = static_cast<std::size_t>(dm.modeGeneral);
    // GDI rows grow downwards, so the upper cursor goes to a large negative row and the lower one
    // to a large positive row.
    c.xCurVMin[i] = -1e5f, c.xCurVMax[i] = 1e5f, c.yCurHMax[i] = -1e5f, c.yCurHMin[i] = 1e5f;
    // The scene's y grows to the left, so the left cursor gets the large positive y; z grows
    // upwards, so the upper cursor gets the large positive z.
    c.yCurVMinGL[i] = 1e5f, c.yCurVMaxGL[i] = -1e5f, c.zCurHMaxGL[i] = 1e5f, c.zCurHMinGL[i] = -1e5f;
    // Priority 0 keeps the positions, within their bounds, and works the values out from them.
    // Priority 1 goes the other way and places the cursors from the values held.
    MAJCurseurs(c, x, 0);
  }

  // The context further down is bound to these objects, so they are declared before it: members
  // are built in this order and destroyed in the reverse one.
  TEcranOscillo e;
  TDonnees dm;
  TEtatCanauxOscillo canaux;
  TEtatCurseurs c;
  SceneEnregistree scene;
  TContexteCurseurs x{dm, e, canaux};
};

// ---- The update: bounds and line extents ---------------------------------------------------------

// Bounds of the left/right (v) and upper/lower (h) cursors, and the cursor lines' extents.
struct Cadre {
  // Pixels on the GDI screen, scene units on the OpenGL one. On the GDI screen a lower place is a
  // larger number, on the OpenGL screen a smaller one.
  float vGauche, vDroite, hHaut, hBas;
  // The first two say where the vertical lines end, the last two where the horizontal lines end.
  // These differ from the cursor bounds on some sides, so they are listed separately.
  float lBas, lHaut, lGauche, lDroite;
};
struct CasCadre {
  const char* nom;
  int m, d;
  bool gl;
  // A function and not ready numbers, because the cases are built before any fixture has laid a
  // screen out. The test calls it on its own screen after Mode.
  std::function<Cadre(const TEcranOscillo&)> attendu;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message; without it the raw bytes of the struct would be shown.
void PrintTo(const CasCadre& c, std::ostream* os) { *os << c.nom; }

class CadresCurseurs : public CurseursBodeZ, public ::testing::WithParamInterface<CasCadre> {};

// Checks the four bounds and the four line ends in one go for each diagram. GDI coordinates are
// whole pixels held in floats and are compared exactly; the OpenGL ones come from float sums and
// are allowed the few last-place units of EXPECT_FLOAT_EQ.
TEST_P(CadresCurseurs, CursorsPushedOutLandOnTheDiagramsBoundsAndLinesSpanIt) {
  const CasCadre& k = GetParam();
  Mode(k.m, k.d, k.gl);
  AuxBords();
  const Cadre a = k.attendu(e);
  const auto i = static_cast<std::size_t>(k.m);
  if (k.gl) {
    EXPECT_FLOAT_EQ(c.yCurVMinGL[i], a.vGauche);
    EXPECT_FLOAT_EQ(c.yCurVMaxGL[i], a.vDroite);
    EXPECT_FLOAT_EQ(c.zCurHMaxGL[i], a.hHaut);
    EXPECT_FLOAT_EQ(c.zCurHMinGL[i], a.hBas);
    EXPECT_FLOAT_EQ(c.zCVbasGL, a.lBas);
    EXPECT_FLOAT_EQ(c.zCVHautGL, a.lHaut);
    EXPECT_FLOAT_EQ(c.yCHGauGL, a.lGauche);
    EXPECT_FLOAT_EQ(c.yCHDroGL, a.lDroite);
  } else {
    EXPECT_EQ(c.xCurVMin[i], a.vGauche);
    EXPECT_EQ(c.xCurVMax[i], a.vDroite);
    EXPECT_EQ(c.yCurHMax[i], a.hHaut);
    EXPECT_EQ(c.yCurHMin[i], a.hBas);
    EXPECT_EQ(c.yCVbas, a.lBas);
    EXPECT_EQ(c.yCVHaut, a.lHaut);
    EXPECT_EQ(c.xCHMin, a.lGauche);
    EXPECT_EQ(c.xCHMax, a.lDroite);
  }
}

// Keeps the braces of Cadre free of narrowing: the GDI edges are integers and the fields are
// floats, which list initialisation refuses without a cast.
float F(int v) { return static_cast<float>(v); }

INSTANTIATE_TEST_SUITE_P(
    Diagrammes, CadresCurseurs,
    ::testing::Values(
        CasCadre{"BodeGainGDI", mgBode, 0, false,
                 [](const TEcranOscillo& e) {
                   // The horizontal lines start at the diagram's left edge, across the left
                   // margin, and stop at the right margin. The vertical lines stay between the top
                   // and bottom margins. The other GDI diagrams follow the same pattern.
                   return Cadre{F(e.xeBodeGainPhaseZ1 + e.mGauBodeGain), F(e.xeBodeGainPhaseZ2 - e.mDroBodeGain),
                                F(e.yeBodeGain1 + e.mSupBodeGain), F(e.yeBodeGain2 - e.mInfBodeGain),
                                F(e.yeBodeGain2 - e.mInfBodeGain), F(e.yeBodeGain1 + e.mSupBodeGain),
                                F(e.xeBodeGainPhaseZ1), F(e.xeBodeGainPhaseZ2 - e.mDroBodeGain)};
                 }},
        // The phase diagram's frequency cursors keep the gain diagram's side margins.
        CasCadre{"BodePhaseGDI", mgBode, 1, false,
                 [](const TEcranOscillo& e) {
                   return Cadre{F(e.xeBodeGainPhaseZ1 + e.mGauBodeGain), F(e.xeBodeGainPhaseZ2 - e.mDroBodeGain),
                                F(e.yeBodePhase1 + e.mSupBodePhase), F(e.yeBodePhase2 - e.mInfBodePhase),
                                F(e.yeBodePhase2 - e.mInfBodePhase), F(e.yeBodePhase1 + e.mSupBodePhase),
                                F(e.xeBodeGainPhaseZ1), F(e.xeBodeGainPhaseZ2 - e.mDroBodeGain)};
                 }},
        CasCadre{"BodeNyquistGDI", mgBode, 2, false,
                 [](const TEcranOscillo& e) {
                   return Cadre{F(e.xeBodeNyq1 + e.mGauBodeNyq), F(e.xeBodeNyq2 - e.mDroBodeNyq),
                                F(e.yeBodeNyq1 + e.mSupBodeNyq), F(e.yeBodeNyq2 - e.mInfBodeNyq),
                                F(e.yeBodeNyq2 - e.mInfBodeNyq), F(e.yeBodeNyq1 + e.mSupBodeNyq), F(e.xeBodeNyq1),
                                F(e.xeBodeNyq2 - e.mDroBodeNyq)};
                 }},
        CasCadre{"BodeBlackGDI", mgBode, 3, false,
                 [](const TEcranOscillo& e) {
                   return Cadre{F(e.xeBodeBlack1 + e.mGauBodeBlack), F(e.xeBodeBlack2 - e.mDroBodeBlack),
                                F(e.yeBodeBlack1 + e.mSupBodeBlack), F(e.yeBodeBlack2 - e.mInfBodeBlack),
                                F(e.yeBodeBlack2 - e.mInfBodeBlack), F(e.yeBodeBlack1 + e.mSupBodeBlack),
                                F(e.xeBodeBlack1), F(e.xeBodeBlack2 - e.mDroBodeBlack)};
                 }},
        CasCadre{"BodeGainGL", mgBode, 0, true,
                 [](const TEcranOscillo& e) {
                   // In the scene, edge 2 is the left or upper one and has the larger coordinate,
                   // so margins are subtracted there and added at edge 1. Unlike on the GDI
                   // screen, the vertical lines run up to the top edge itself, while the upper
                   // cursor stops a margin below it.
                   return Cadre{e.yBodeZGLGainPhase2 - e.mGauBodeGLGain, e.yBodeZGLGainPhase1 + e.mDroBodeGLGain,
                                e.zBodeGLGain2 - e.mSupBodeGLGain, e.zBodeGLGain1 + e.mInfBodeGLGain,
                                e.zBodeGLGain1 + e.mInfBodeGLGain, e.zBodeGLGain2, e.yBodeZGLGainPhase2,
                                e.yBodeZGLGainPhase1 + e.mDroBodeGLGain};
                 }},
        CasCadre{"BodePhaseGL", mgBode, 1, true,
                 [](const TEcranOscillo& e) {
                   // Two right margins are at work: the cursor is held by the gain diagram's,
                   // while the horizontal lines end at the phase diagram's own.
                   return Cadre{e.yBodeZGLGainPhase2 - e.mGauBodeGLGain, e.yBodeZGLGainPhase1 + e.mDroBodeGLGain,
                                e.zBodeGLPhase2 - e.mSupBodeGLPhase, e.zBodeGLPhase1 + e.mInfBodeGLPhase,
                                e.zBodeGLPhase1 + e.mInfBodeGLPhase, e.zBodeGLPhase2, e.yBodeZGLGainPhase2,
                                e.yBodeZGLGainPhase1 + e.mDroBodeGLPhase};
                 }},
        CasCadre{"BodeNyquistGL", mgBode, 2, true,
                 [](const TEcranOscillo& e) {
                   return Cadre{e.yBodeGLNyq2 - e.mGauBodeGLNyq, e.yBodeGLNyq1 + e.mDroBodeGLNyq,
                                e.zBodeGLNyq2 - e.mSupBodeGLNyq, e.zBodeGLNyq1 + e.mInfBodeGLNyq,
                                e.zBodeGLNyq1 + e.mInfBodeGLNyq, e.zBodeGLNyq2, e.yBodeGLNyq2,
                                e.yBodeGLNyq1 + e.mDroBodeGLNyq};
                 }},
        CasCadre{"BodeBlackGL", mgBode, 3, true,
                 [](const TEcranOscillo& e) {
                   return Cadre{e.yBodeGLBlack2 - e.mGauBodeGLBlack, e.yBodeGLBlack1 + e.mDroBodeGLBlack,
                                e.zBodeGLBlack2 - e.mSupBodeGLBlack, e.zBodeGLBlack1 + e.mInfBodeGLBlack,
                                e.zBodeGLBlack1 + e.mInfBodeGLBlack, e.zBodeGLBlack2, e.yBodeGLBlack2,
                                e.yBodeGLBlack1 + e.mDroBodeGLBlack};
                 }},
        CasCadre{"ZModuleGDI", mgZ, 0, false,
                 [](const TEcranOscillo& e) {
                   return Cadre{F(e.xeBodeGainPhaseZ1 + e.mGauZZ), F(e.xeBodeGainPhaseZ2 - e.mDroZZ),
                                F(e.yeZZ1 + e.mSupZZ), F(e.yeZZ2 - e.mInfZZ), F(e.yeZZ2 - e.mInfZZ),
                                F(e.yeZZ1 + e.mSupZZ), F(e.xeBodeGainPhaseZ1), F(e.xeBodeGainPhaseZ2 - e.mDroZZ)};
                 }},
        CasCadre{"ZPhaseGDI", mgZ, 3, false,
                 [](const TEcranOscillo& e) {
                   // The impedance phase diagram uses its own side margins here, unlike the Bode
                   // phase diagram, which borrows those of the gain diagram.
                   return Cadre{F(e.xeBodeGainPhaseZ1 + e.mGauZPhi), F(e.xeBodeGainPhaseZ2 - e.mDroZPhi),
                                F(e.yeZPhi1 + e.mSupZPhi), F(e.yeZPhi2 - e.mInfZPhi), F(e.yeZPhi2 - e.mInfZPhi),
                                F(e.yeZPhi1 + e.mSupZPhi), F(e.xeBodeGainPhaseZ1), F(e.xeBodeGainPhaseZ2 - e.mDroZPhi)};
                 }},
        CasCadre{"ZNyquistGDI", mgZ, 4, false,
                 [](const TEcranOscillo& e) {
                   return Cadre{F(e.xeZNyq1 + e.mGauZNyq), F(e.xeZNyq2 - e.mDroZNyq), F(e.yeZNyq1 + e.mSupZNyq),
                                F(e.yeZNyq2 - e.mInfZNyq), F(e.yeZNyq2 - e.mInfZNyq), F(e.yeZNyq1 + e.mSupZNyq),
                                F(e.xeZNyq1), F(e.xeZNyq2 - e.mDroZNyq)};
                 }},
        CasCadre{"ZModuleGL", mgZ, 0, true,
                 [](const TEcranOscillo& e) {
                   return Cadre{e.yBodeZGLGainPhase2 - e.mGauZGLZ, e.yBodeZGLGainPhase1 + e.mDroZGLZ,
                                e.zZGLZ2 - e.mSupZGLZ, e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ2,
                                e.yBodeZGLGainPhase2, e.yBodeZGLGainPhase1 + e.mDroZGLZ};
                 }},
        CasCadre{"ZPhaseGL", mgZ, 3, true,
                 [](const TEcranOscillo& e) {
                   // The update holds the frequency cursors by this diagram's own side margins.
                   // The OpenGL drag, tested further down, takes the modulus diagram's margins
                   // instead.
                   return Cadre{e.yBodeZGLGainPhase2 - e.mGauZGLPhi, e.yBodeZGLGainPhase1 + e.mDroZGLPhi,
                                e.zZGLPhi2 - e.mSupZGLPhi, e.zZGLPhi1 + e.mInfZGLPhi, e.zZGLPhi1 + e.mInfZGLPhi,
                                e.zZGLPhi2, e.yBodeZGLGainPhase2, e.yBodeZGLGainPhase1 + e.mDroZGLPhi};
                 }},
        CasCadre{"ZNyquistGL", mgZ, 4, true,
                 [](const TEcranOscillo& e) {
                   return Cadre{e.yZGLNyq2 - e.mGauZGLNyq, e.yZGLNyq1 + e.mDroZGLNyq, e.zZGLNyq2 - e.mSupZGLNyq,
                                e.zZGLNyq1 + e.mInfZGLNyq, e.zZGLNyq1 + e.mInfZGLNyq, e.zZGLNyq2, e.yZGLNyq2,
                                e.yZGLNyq1 + e.mDroZGLNyq};
                 }}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- The update: values, uncertainties and texts of one axis -------------------------------------

// One axis of one diagram: the transform that reads a position, the scale of its pixel part,
// the unit, the fields and how the difference is formed.
enum class Difference { DeuxFoisArrondie, DeuxFoisBrute, Somme, Rapport };
// One row tells the test everything that differs between axes. Pointers to members name the fields
// a quantity writes, so a single test body can check quantities whose results live in unrelated
// fields.
struct CasLecture {
  const char* nom;
  // Diagram numbers are those of the record: in Bode 0 gain, 1 phase, 2 Nyquist, 3 Black; in
  // impedance 0 modulus, 3 phase, 4 Nyquist.
  int m, d;
  // vertical is true when the quantity is read by the left and right cursors, as the real part in
  // a Nyquist diagram, and false when it is read by the upper and lower ones.
  bool gl, vertical;
  int typeEch;  // typeEchBodeGain (Bode) or typeEchZZ (impedance)
  // Turns a cursor position into the value. It gets the screen, the record and the OpenGL
  // converters together, and each case uses those its transform needs.
  std::function<long double(const TEcranOscillo&, const TDonnees&, const TConvertisseursGL&, float)> valeur;
  // Pixels per unit of the value on the GDI screen, scene units per unit on the OpenGL one; the
  // test adds the factor echAAA for the latter.
  std::function<float(const TEcranOscillo&)> echelle;
  QString unite;
  long double TEtatCurseurs::*vInf;
  long double TEtatCurseurs::*vSup;
  long double TEtatCurseurs::*delta;
  float TEtatCurseurs::*icInf;
  // Null for a ratio, which has no uncertainty field. The test must not follow it in that case,
  // and its Rapport branch does not.
  float TEtatCurseurs::*icDelta;  // none for a ratio
  QString TEtatCurseurs::*sInf;
  QString TEtatCurseurs::*sSup;
  QString TEtatCurseurs::*sDelta;
  // DeuxFoisArrondie is twice the cursor's uncertainty, rounded again; DeuxFoisBrute is twice it
  // as it stands; Somme adds both cursors' uncertainties; Rapport divides the upper value by the
  // lower one. For 0.6 per cursor, DeuxFoisBrute gives 1.2.
  Difference difference;
};
void PrintTo(const CasLecture& c, std::ostream* os) { *os << c.nom; }

class LecturesCurseurs : public CurseursBodeZ, public ::testing::WithParamInterface<CasLecture> {};

// The cursors are first pushed to the bounds, to learn where these are, then set well inside and
// updated. Values, uncertainties, texts and the difference are then recomputed here from the
// positions and compared.
TEST_P(LecturesCurseurs, ValuesUncertaintiesAndTextsFollowTheAxis) {
  const CasLecture& k = GetParam();
  // The scale type has to be in the record before Mode, which lays the screen out from it.
  if (k.m == mgBode) dm.typeEchBodeGain = k.typeEch;
  else dm.typeEchZZ = k.typeEch;
  Mode(k.m, k.d, k.gl);
  AuxBords();
  const auto i = static_cast<std::size_t>(k.m);
  // Both cursors a third inside from their bounds (on whole pixels on the GDI screen).
  float& pInf = k.gl ? (k.vertical ? c.yCurVMinGL[i] : c.zCurHMinGL[i]) : (k.vertical ? c.xCurVMin[i] : c.yCurHMin[i]);
  float& pSup = k.gl ? (k.vertical ? c.yCurVMaxGL[i] : c.zCurHMaxGL[i]) : (k.vertical ? c.xCurVMax[i] : c.yCurHMax[i]);
  const float a = pInf, b = pSup;
  // Bounds at 60 and 360 give 160 and 260. The formula also works where the first bound is the
  // larger one, as for the left cursor in the scene: 3 and -3 give 1 and -1. Copies of the bounds
  // are used because the references change in the same line.
  pInf = a + (b - a) / 3, pSup = b - (b - a) / 3;
  if (!k.gl) pInf = std::round(pInf), pSup = std::round(pSup);
  const float qInf = pInf, qSup = pSup;
  MAJCurseurs(c, x, 0);
  // Positions inside the bounds and far enough apart must come out of the update untouched.
  // Otherwise the values checked below would belong to other places than qInf and qSup.
  EXPECT_EQ(pInf, qInf);
  EXPECT_EQ(pSup, qSup);
  const TConvertisseursGL gl = x.Convertisseurs();
  // The expectation goes through the same transform as the update and starts from the same
  // position, which is why the comparisons below can be exact.
  const long double vInf = k.valeur(e, dm, gl, qInf), vSup = k.valeur(e, dm, gl, qSup);
  EXPECT_EQ(c.*k.vInf, vInf);
  EXPECT_EQ(c.*k.vSup, vSup);
  // One pixel's worth of the axis, then rounded. On the OpenGL screen a pixel is 1/echAAA scene
  // unit, so with echAAA 50 and 2 scene units per unit of the value it is 1 / (50 · 2) = 0.01. The
  // quotient is formed in long double and narrowed once, so that rounding sees the expected float.
  const float u = Arrondie(static_cast<float>(k.gl ? 1.0L / (static_cast<long double>(x.echAAA) * k.echelle(e))
                                                   : 1.0L / k.echelle(e)));
  EXPECT_EQ(c.*k.icInf, u);
  // log |Z|, the decibels and the quantities without a unit as plain decimals, the others with
  // their prefix.
  const bool decimales = k.vInf == &TEtatCurseurs::LogZMinZZCur || k.unite == QStringLiteral("dB") ||
                         k.unite.isEmpty();
  // Value, difference and their uncertainties go through the same choice of format, so a quantity
  // cannot show plain decimals for its cursors and a prefix for its difference.
  const auto texte = [&](long double v, float i) {
    return decimales ? TexteDecimales(v, i, k.unite) : Texte(k.unite, v, i);
  };
  EXPECT_EQ(c.*k.sInf, texte(vInf, u));
  EXPECT_EQ(c.*k.sSup, texte(vSup, u));
  switch (k.difference) {
    // No uncertainty is compared: the case has no field for it and the text is the bare ratio.
    case Difference::Rapport:
      EXPECT_EQ(c.*k.delta, vSup / vInf);
      EXPECT_EQ(c.*k.sDelta, TexteRapportAttendu(vSup / vInf));
      break;
    case Difference::DeuxFoisArrondie:
      EXPECT_EQ(c.*k.icDelta, Arrondie(2 * u));
      EXPECT_EQ(c.*k.sDelta, texte(vSup - vInf, Arrondie(2 * u)));
      break;
    // These two share a check because both cursors of a pair have the same uncertainty u on these
    // axes, so the sum u + u equals 2 · u exactly. They would part on an axis whose uncertainty
    // depends on the position.
    case Difference::DeuxFoisBrute:
    case Difference::Somme:
      EXPECT_EQ(c.*k.icDelta, 2 * u);
      EXPECT_EQ(c.*k.sDelta, texte(vSup - vInf, 2 * u));
      break;
  }
  EXPECT_EQ(c.*k.delta, k.difference == Difference::Rapport ? vSup / vInf : vSup - vInf);
}

// The log |Z| cursors read the decimal logarithm of the ohms as plain decimals to their
// uncertainty's first digit, never with an SI prefix ("-730 m" read as a thousandth of
// something); the other quantities keep their prefixes.
TEST(LogModuleZ, CursorsReadPlainDecimals) {
  // The separator is a global shared with other tests, so it is saved here and put back at the
  // end. The checks in between are EXPECTs, which let the function run on after a failure; an
  // ASSERT would leave early and skip the restoration.
  const QChar separateur = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char(',');
  struct Cas {
    long double v;
    float u;
    const char* texte;
  };
  // The rounded uncertainty sets the number of decimals: 0.0035 becomes 0.004 and asks for three,
  // so -0.0004 reads "0,000" with no minus sign left; 0.35 becomes 0.4 and asks for one; 2.0 asks
  // for none, so -1.25 reads "-1".
  for (const Cas& k : {Cas{-0.73L, 0.005f, "-0,730 \u00B1 0,005"}, Cas{2.6721L, 0.02f, "2,67 \u00B1 0,02"},
                       Cas{-0.0004L, 0.0035f, "0,000 \u00B1 0,004"}, Cas{3.0L, 0.35f, "3,0 \u00B1 0,4"},
                       Cas{-1.25L, 2.0f, "-1 \u00B1 2"}}) {
    // A fresh state for each case, so that a text cannot be left over from the one before.
    TEtatCurseurs c;
    // The boolean picks the cursor of the pair: true the lower or left one, false the upper or
    // right one.
    LectureCurseurBodeZ(c, TGrandeurBodeZ::LogModuleZ, true, k.v, k.u, TRegleLecture{});
    EXPECT_EQ(c.sZLogZMinO, QString::fromUtf8(k.texte)) << static_cast<double>(k.v);
  }
  // The difference of two cursors: the sum of both uncertainties, as plain decimals too.
  TEtatCurseurs c;
  LectureCurseurBodeZ(c, TGrandeurBodeZ::LogModuleZ, true, -0.73L, 0.005f, TRegleLecture{});
  LectureCurseurBodeZ(c, TGrandeurBodeZ::LogModuleZ, false, 1.5L, 0.005f, TRegleLecture{});
  // Needs both readings in the state first. Here 1.5 − (−0.73) = 2.23 and 0.005 + 0.005 = 0.01, so
  // the difference shows two decimals although each cursor shows three.
  DifferenceBodeZ(c, TGrandeurBodeZ::LogModuleZ, TRegleLecture{});
  EXPECT_EQ(c.sZlogZMaxO, QString::fromUtf8("1,500 \u00B1 0,005"));
  EXPECT_EQ(c.sDeltaZlogZ, QString::fromUtf8("2,23 \u00B1 0,01"));
  SeparateurDecimal = separateur;
}

using T = TEtatCurseurs;
// The unit carries font marks inside the text: the segments checked further down show a W set in
// font 2. Expectations have to contain the marks as well, since the read-out fields hold the coded
// form.
const QString kOhm = QStringLiteral("//2W//1");

// The read-outs as a teacher reads them: decibels, decades and the quantities without a unit
// without an SI prefix ("930 mdB", "-189 m"), a zero in its unit without a prefix ("0 Ω", not
// "0,00 mΩ", also for a value below a tenth of its uncertainty),
// ratios as plain numbers ("605 m").
TEST(LecturesBodeZ, AsATeacherReadsThem) {
  const QChar separateur = SeparateurDecimal;
  SeparateurDecimal = QLatin1Char(',');
  struct Cas {
    TGrandeurBodeZ g;
    long double v;
    float u;
    // Each quantity writes a text field of its own, so the case names the field to look at.
    QString T::*texte;
    const char* attendu;
  };
  // The first rows are the plain decimals: 0.045 is rounded to 0.05, two decimals, hence "-0,93
  // dB"; 0.15 to 0.2, one decimal, hence "12,3 dB". The ohm rows keep their prefixes, and the last
  // one shares the k between 1591.5 and the 15 rounded to 20.
  const Cas cas[] = {
      {TGrandeurBodeZ::Decibels, -0.93L, 0.045f, &T::sdBMinO, "-0,93 dB \u00B1 0,05 dB"},
      {TGrandeurBodeZ::Decibels, 12.34L, 0.15f, &T::sdBMinO, "12,3 dB \u00B1 0,2 dB"},
      {TGrandeurBodeZ::ImagBode, -0.189L, 0.0015f, &T::sImMinO, "-0,189 \u00B1 0,002"},
      {TGrandeurBodeZ::ReelBode, 0.0004L, 0.0015f, &T::sReMinO, "0,000 \u00B1 0,002"},
      {TGrandeurBodeZ::Transmittance, 0.5L, 0.009f, &T::sTrMinO, "0,500 \u00B1 0,009"},
      {TGrandeurBodeZ::ModuleZ, 0.0L, 0.0015f, &T::sZZMinO, "0 //2W//1 \u00B1 2,00 m//2W//1"},
      // Not zero, but below a tenth of its uncertainty: a plain zero too (the general
      // formatter's is "0,00 mΩ ± 2,00 mΩ").
      {TGrandeurBodeZ::ModuleZ, 0.0001L, 0.0015f, &T::sZZMinO, "0 //2W//1 \u00B1 2,00 m//2W//1"},
      {TGrandeurBodeZ::ImagZ, -0.0001L, 0.0015f, &T::sZImZMinO, "0 //2W//1 \u00B1 2,00 m//2W//1"},
      {TGrandeurBodeZ::ReelZ, 0.0L, 0.0f, &T::sZReZMinO, "0 //2W//1 \u00B1 0 //2W//1"},
      {TGrandeurBodeZ::ModuleZ, 1591.5L, 15.0f, &T::sZZMinO, "1,59 k//2W//1 \u00B1 0,02 k//2W//1"},
  };
  for (const Cas& k : cas) {
    TEtatCurseurs c;
    LectureCurseurBodeZ(c, k.g, true, k.v, k.u, TRegleLecture{});
    EXPECT_EQ(c.*k.texte, QString::fromUtf8(k.attendu)) << static_cast<double>(k.v);
  }
  // Ratios and decades.
  TEtatCurseurs c;
  // The second reading is divided by the first, 605 / 1000, and the ratio is written without
  // prefix or unit.
  LectureCurseurBodeZ(c, TGrandeurBodeZ::ModuleZ, true, 1000, 10, TRegleLecture{});
  LectureCurseurBodeZ(c, TGrandeurBodeZ::ModuleZ, false, 605, 10, TRegleLecture{});
  DifferenceBodeZ(c, TGrandeurBodeZ::ModuleZ, TRegleLecture{});
  EXPECT_EQ(c.sDeltaZZ, QStringLiteral("0,605"));
  // log10(316.23 / 100) is 0.500, with an uncertainty of (0.01/100 + 0.01/316.23) / ln 10, about
  // 5.7e-5. The checks look at the start of the number and at the unit, and leave the count of
  // decimals open.
  LectureCurseurBodeZ(c, TGrandeurBodeZ::FrequenceBode, true, 100, 0.01f, TRegleLecture{});
  LectureCurseurBodeZ(c, TGrandeurBodeZ::FrequenceBode, false, 316.23L, 0.01f, TRegleLecture{});
  DifferenceBodeZ(c, TGrandeurBodeZ::FrequenceBode, TRegleLecture{});
  EXPECT_TRUE(c.sDeltaFODec.startsWith(QStringLiteral("0,5"))) << c.sDeltaFODec.toStdString();
  EXPECT_TRUE(c.sDeltaFODec.contains(QStringLiteral(" dec \u00B1 "))) << c.sDeltaFODec.toStdString();
  SeparateurDecimal = separateur;
}

// Each row picks one screen for its axis, so both transforms and both pixel sizes are exercised
// over the table without listing every pair. The Black diagram's decibels stand here for the GDI
// screen, where the doubled uncertainty stays as it is; the OpenGL one rounds it again and has its
// own test.
INSTANTIATE_TEST_SUITE_P(
    Axes, LecturesCurseurs,
    ::testing::Values(
        CasLecture{"BodeTransmittanceGDI", mgBode, 0, false, false, 0,
                   [](auto& e, auto& dm, auto&, float p) { return trBodeLin(p, 0, e, dm); },
                   [](auto& e) { return e.echBodeTr; }, QString(), &T::trMinBodeOGain, &T::TrMaxBodeOGain,
                   &T::deltaTrBodeOGain, &T::icTrCHMin, nullptr, &T::sTrMinO, &T::sTrMaxO, &T::sDeltaTr,
                   Difference::Rapport},
        CasLecture{"BodeDecibelsGL", mgBode, 0, true, false, 1,
                   [](auto&, auto&, auto& gl, float p) { return gl.dBGLBode(p); },
                   [](auto& e) { return e.echBodeGLdB; }, QStringLiteral("dB"), &T::dBMinBodeOGain,
                   &T::dBMaxBodeOGain, &T::deltadBBodeOGain, &T::icdBCHMin, &T::icDeltadBBodeOGain, &T::sdBMinO,
                   &T::sdBMaxO, &T::sDeltadB, Difference::DeuxFoisBrute},
        CasLecture{"BodePhaseGDI", mgBode, 1, false, false, 1,
                   [](auto& e, auto& dm, auto&, float p) { return phiBodePhase(p, 0, e, dm); },
                   [](auto& e) { return e.echBodePhase; }, QStringLiteral("rad"), &T::PhaseMinBodeOPhase,
                   &T::phaseMaxBodeOPhase, &T::deltaPhaseBodeOPhase, &T::icPhaseCHMin, &T::icDeltaPhaseBodeOPhase,
                   &T::sPhaseMinO, &T::sPhaseMaxO, &T::sDeltaPhase, Difference::DeuxFoisArrondie},
        CasLecture{"BodeNyquistReGL", mgBode, 2, true, true, 1,
                   [](auto&, auto&, auto& gl, float p) { return gl.ReGLBodeNyq(p); },
                   [](auto& e) { return e.echBodeGLNyqReel; }, QString(), &T::ReMinBodeO, &T::ReMaxBodeO,
                   &T::DeltaReBodeO, &T::icReCVMin, &T::icDeltaRe, &T::sReMinO, &T::sReMaxO, &T::sDeltaRe,
                   Difference::DeuxFoisArrondie},
        CasLecture{"BodeNyquistImGDI", mgBode, 2, false, false, 1,
                   [](auto& e, auto& dm, auto&, float p) { return trBodeNyqIm(p, 0, e, dm); },
                   [](auto& e) { return e.echBodeNyqImag; }, QString(), &T::ImMinBodeO, &T::ImMaxBodeO,
                   &T::DeltaImBodeO, &T::icImCHMin, &T::icDeltaIm, &T::sImMinO, &T::sImMaxO, &T::sDeltaIm,
                   Difference::DeuxFoisArrondie},
        CasLecture{"BodeBlackDecibelsGDI", mgBode, 3, false, false, 1,
                   [](auto& e, auto& dm, auto&, float p) { return ggBodeBlackdB(p, 0, e, dm); },
                   [](auto& e) { return e.echBodeBlackDB; }, QStringLiteral("dB"), &T::dBMinBodeOGain,
                   &T::dBMaxBodeOGain, &T::deltadBBodeOGain, &T::icdBCHMin, &T::icDeltadBBodeOGain, &T::sdBMinO,
                   &T::sdBMaxO, &T::sDeltadB, Difference::DeuxFoisBrute},
        CasLecture{"BodeBlackPhaseGL", mgBode, 3, true, true, 1,
                   [](auto&, auto&, auto& gl, float p) { return gl.PhaseGLBodeBlack(p); },
                   [](auto& e) { return e.echBodeGLBlackPhase; }, QStringLiteral("rad"), &T::PhaseMinBodeOPhase,
                   &T::phaseMaxBodeOPhase, &T::deltaPhaseBodeOPhase, &T::icPhaseCHMin, &T::icDeltaPhaseBodeOPhase,
                   &T::sPhaseMinO, &T::sPhaseMaxO, &T::sDeltaPhase, Difference::DeuxFoisArrondie},
        CasLecture{"ZModuleLinGL", mgZ, 0, true, false, 0,
                   [](auto&, auto&, auto& gl, float p) { return gl.ZrGLLinZ(p); },
                   [](auto& e) { return e.echZGLZLin; }, kOhm, &T::ZZMinZZCur, &T::ZZMaxZZCur, &T::deltaZZCur,
                   &T::icZZCHMin, nullptr, &T::sZZMinO, &T::sZZMaxO, &T::sDeltaZZ, Difference::Rapport},
        CasLecture{"ZModuleLogGDI", mgZ, 0, false, false, 1,
                   [](auto& e, auto&, auto&, float p) { return ZZLogZ(p, e); }, [](auto& e) { return e.echZZLog; },
                   QString(), &T::LogZMinZZCur, &T::LogZMaxZZCur, &T::deltaLogZZCur, &T::icZLogZCHMin,
                   &T::icDeltaZLogZZ, &T::sZLogZMinO, &T::sZlogZMaxO, &T::sDeltaZlogZ, Difference::Somme},
        CasLecture{"ZPhaseGL", mgZ, 3, true, false, 0,
                   [](auto&, auto&, auto& gl, float p) { return gl.PhiZGL(p); }, [](auto& e) { return e.echZGLPhi; },
                   QStringLiteral("rad"), &T::PhaseMinZPhiCur, &T::phaseMaxZPhiCur, &T::deltaPhaseZCur,
                   &T::icZPhiZCHMin, &T::icDeltaZPhiZOPhiZ, &T::sZPhiZMinO, &T::sZPhiZMaxO, &T::sDeltaZPhiZ,
                   Difference::DeuxFoisArrondie},
        CasLecture{"ZNyquistReGDI", mgZ, 4, false, true, 0,
                   [](auto& e, auto&, auto&, float p) { return ReZNyq(p, e); }, [](auto& e) { return e.echZNyqRe; },
                   kOhm, &T::ReMinZCur, &T::ReMaxZCur, &T::DeltaReZCur, &T::icZReZCVMin, &T::icDeltaZReZ,
                   &T::sZReZMinO, &T::sZReZMaxO, &T::sDeltaZReZ, Difference::DeuxFoisArrondie},
        CasLecture{"ZNyquistImGL", mgZ, 4, true, false, 0,
                   [](auto&, auto&, auto& gl, float p) { return gl.ImZGLNyq(p); },
                   [](auto& e) { return e.echZGLNyqIm; }, kOhm, &T::ImMinZCur, &T::ImMaxZCur, &T::DeltaImZCur,
                   &T::icZImZCHMin, &T::icDeltaZImZ, &T::sZImZMinO, &T::sZImZMaxO, &T::sDeltaZImZ,
                   Difference::DeuxFoisArrondie}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- The update: frequencies ----------------------------------------------------------------------

struct CasFrequence {
  const char* nom;
  int m;
  bool gl;
  // 1 for the logarithmic frequency axis, 0 for the linear one.
  int typeFreq;
};
void PrintTo(const CasFrequence& c, std::ostream* os) { *os << c.nom; }
class FrequencesCurseurs : public CurseursBodeZ, public ::testing::WithParamInterface<CasFrequence> {};

// A frequency has two sources of uncertainty, the pixel and the generator, which the test
// recomputes separately for both cursors before it checks the combined value, the span and the
// decades. Bode and impedance write different fields but must obey the same rules.
TEST_P(FrequencesCurseurs, PixelAndGeneratorPartsTheSpanAndTheDecades) {
  const CasFrequence& k = GetParam();
  dm.typeEchBodeZFreq = k.typeFreq;
  Mode(k.m, 0, k.gl);
  // The cursors sit at the two ends of the axis, where the pixel parts of a logarithmic scale
  // differ the most.
  AuxBords();
  const bool bode = k.m == mgBode;
  const long double f1 = bode ? c.fMinBodeOGain : c.fMinZZCur, f2 = bode ? c.fMaxBodeOGain : c.fMaxZZCur;
  // Pixels per hertz, or per decade on the logarithmic axis. Multiplying the OpenGL scale by
  // echAAA brings both screens to the same unit, so one formula serves them.
  const float echelle = k.gl ? x.echAAA * (k.typeFreq == 1 ? e.echBodeZFreqLogGL : e.echBodeZFreqLinGL)
                             : (k.typeFreq == 1 ? e.echBodeZFreqLog : e.echBodeZFreqLin);
  auto pixel = [&](long double f) {
    // On the logarithmic axis the pixel's worth grows with the frequency, on the linear one it is
    // constant.
    return static_cast<float>(k.typeFreq == 1 ? f * kLn10 / echelle : 1.0L / echelle);
  };
  const float pix1 = bode ? c.incertFreqBodeGainPixCVMin : c.incertFreqZZPixCVMin;
  const float pix2 = bode ? c.incertFreqBodeGainPixCVMax : c.incertFreqZZPixCVMax;
  EXPECT_FLOAT_EQ(pix1, pixel(f1));
  EXPECT_FLOAT_EQ(pix2, pixel(f2));
  if (k.typeFreq == 1) EXPECT_GT(pix2, pix1);  // the right cursor's is the larger
  else EXPECT_EQ(pix1, pix2);
  // The generator's part is one two-thousandth of the frequency: 50 Hz at 100 kHz, 0.005 Hz at 10
  // Hz.
  const float gen1 = static_cast<float>(f1 / 2000), gen2 = static_cast<float>(f2 / 2000);
  EXPECT_EQ(bode ? c.incertFreqBodeGBFCVMin : c.incertFreqZZGBFCVMin, gen1);
  EXPECT_EQ(bode ? c.incertFreqBodeGBFCVMax : c.incertFreqZZGBFCVMax, gen2);
  // The larger part is taken, not the sum, and is rounded after the choice.
  const float u1 = Arrondie(std::max(gen1, pix1)), u2 = Arrondie(std::max(gen2, pix2));
  EXPECT_EQ(bode ? c.incertFreqBodeGainCVMin : c.incertFreqZZCVMin, u1);
  EXPECT_EQ(bode ? c.incertFreqBodeGainCVMax : c.incertFreqZZCVMax, u2);
  EXPECT_EQ(c.sfMinO, Texte(QStringLiteral("Hz"), f1, u1));
  EXPECT_EQ(c.sfMaxO, Texte(QStringLiteral("Hz"), f2, u2));
  // The span adds the two uncertainties already rounded and rounds the sum again.
  EXPECT_EQ(c.sDeltafO, Texte(QStringLiteral("Hz"), f2 - f1, Arrondie(u1 + u2)));
  const long double dec = std::log10(f2 / f1);
  // The derivative of log10(f) is 1 / (f · ln 10), so each cursor adds its relative uncertainty
  // divided by ln 10. At 100 Hz ± 1 Hz and 1000 Hz ± 10 Hz that makes (0.01 + 0.01) / 2.302585,
  // about 0.0087 decade before rounding.
  const float uDec = Arrondie(static_cast<float>((u1 / f1 + u2 / f2) / kLn10));
  EXPECT_EQ(bode ? c.deltaFBodeOGainDec : c.deltaFZZDecCur, dec);
  EXPECT_EQ(bode ? c.incertFreqDecBodeGain : c.incertFreqDecZZ, uDec);
  // The update and the GDI drag write "dec"; the OpenGL drag writes "dec." with a point. The texts
  // are compared in full, so the two are not interchangeable.
  EXPECT_EQ(c.sDeltaFODec, TexteDecimales(dec, uDec, QStringLiteral("dec")));
}

INSTANTIATE_TEST_SUITE_P(Axes, FrequencesCurseurs,
                         ::testing::Values(CasFrequence{"BodeLogGDI", mgBode, false, 1},
                                           CasFrequence{"BodeLinGDI", mgBode, false, 0},
                                           CasFrequence{"BodeLogGL", mgBode, true, 1},
                                           CasFrequence{"ZLinGL", mgZ, true, 0},
                                           CasFrequence{"ZLogGDI", mgZ, false, 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(CurseursBodeZ, AFrequencyCursorWhosePixelStepIsFinerThanTheGeneratorShowsTheGeneratorPart) {
  // The linear axis is chosen because its pixel part does not depend on the frequency, so changing
  // the one scale is enough to bring it below the generator's part.
  dm.typeEchBodeZFreq = 0;
  Mode(mgBode, 0, false);
  AuxBords();
  // 1/echBodeZFreqLin is about 200 Hz here; the right cursor at 100 kHz has f/2000 = 50 Hz
  // only. A finer axis: its pixel is 1e-3 Hz.
  e.echBodeZFreqLin = 1000;
  MAJCurseurs(c, x, 0);
  const float gen = static_cast<float>(c.fMaxBodeOGain / 2000);
  // Makes sure the case is the intended one: were the pixel part the larger, the check below would
  // say nothing about the generator.
  ASSERT_LT(c.incertFreqBodeGainPixCVMax, gen);
  EXPECT_EQ(c.incertFreqBodeGainCVMax, Arrondie(gen));
}

TEST_F(CurseursBodeZ, TwoFrequencyCursorsOnOnePixelOfTheLeftHalfKeepTheirGapAndTheDecadesShowIt) {
  // Both screens are tried in one fixture. Mode and AuxBords at the start of each round reset the
  // positions, so nothing of the first round is carried into the second.
  for (const bool gl : {false, true}) {
    SCOPED_TRACE(gl);
    Mode(mgBode, 0, gl);
    AuxBords();
    if (gl) {
      // A quarter of the way from the left bound to the right one: with 4 and -4 the middle is 0
      // and y is 2. In the left half the left cursor stays and the right one is moved away, by
      // 0.26 scene unit here and by 12 pixels on the GDI screen.
      const float y = (c.yCurVMinGL[3] + (c.yCurVMinGL[3] + c.yCurVMaxGL[3]) / 2) / 2;  // left half
      c.yCurVMinGL[3] = c.yCurVMaxGL[3] = y;
      MAJCurseurs(c, x, 0);
      EXPECT_FLOAT_EQ(c.yCurVMinGL[3], y);
      EXPECT_FLOAT_EQ(c.yCurVMaxGL[3], y - 0.26f);
      const TConvertisseursGL cv = x.Convertisseurs();
      // The decades must come from the positions after the move. Taken from the common starting
      // place they would be 0.
      EXPECT_EQ(c.deltaFBodeOGainDec,
                std::log10(static_cast<long double>(cv.frGLBodeZLog(y - 0.26f)) / cv.frGLBodeZLog(y)));
    } else {
      // Halfway between the left cursor and the middle of the diagram, on a whole pixel, so that
      // the exact comparisons below hold.
      const float X = std::round((c.xCurVMin[3] + (e.xeBodeGainPhaseZ1 + e.xeBodeGainPhaseZ2) / 2.0f) / 2);
      c.xCurVMin[3] = c.xCurVMax[3] = X;
      MAJCurseurs(c, x, 0);
      EXPECT_EQ(c.xCurVMin[3], X);
      EXPECT_EQ(c.xCurVMax[3], X + 12);
      EXPECT_EQ(c.deltaFBodeOGainDec,
                std::log10(static_cast<long double>(frBodeZLog(X + 12, e, dm)) / frBodeZLog(X, e, dm)));
    }
    EXPECT_FALSE(c.sDeltaFODec.isEmpty());
  }
}

// ---- The update: value limits -------------------------------------------------------------------

struct CasLimite {
  const char* nom;
  int m, d;
  bool gl, vertical;
  int typeEch;
  // Applied after the layout is made, so the axis drawn keeps its old range and the record alone
  // changes.
  std::function<void(TDonnees&)> resserre;  // narrows the record's range inside the diagram's
  // The rows all use the lower or left cursor and narrow the lower end of a range.
  long double TEtatCurseurs::*v;            // the field of the cursor pushed out (lower/left)
  std::function<long double(const TDonnees&)> bout;  // the record's end it lies beyond
  std::function<long double(const TEcranOscillo&, const TDonnees&, const TConvertisseursGL&, float)> valeur;
};
void PrintTo(const CasLimite& c, std::ostream* os) { *os << c.nom; }
class LimitesCurseurs : public CurseursBodeZ, public ::testing::WithParamInterface<CasLimite> {};

// The record's ranges lag behind the axes drawn (a run under way, the ranges kept from an
// earlier run, an orthonormal Nyquist diagram): a cursor on the axis beyond them reads the value
// where its line is drawn, on either screen.
TEST_P(LimitesCurseurs, ACursorBeyondTheRecordsRangeReadsTheValueWhereItsLineIsDrawn) {
  const CasLimite& k = GetParam();
  if (k.m == mgBode) dm.typeEchBodeGain = k.typeEch;
  else dm.typeEchZZ = k.typeEch;
  // The layout comes first and the narrowing second: with dbMin raised to -20 the gain axis still
  // goes down towards -40, and the cursor at its bottom lies outside the record's range.
  Mode(k.m, k.d, k.gl);
  k.resserre(dm);
  AuxBords();
  const auto i = static_cast<std::size_t>(k.m);
  const float p = k.gl ? (k.vertical ? c.yCurVMinGL[i] : c.zCurHMinGL[i]) : (k.vertical ? c.xCurVMin[i] : c.yCurHMin[i]);
  const long double sous = k.valeur(e, dm, x.Convertisseurs(), p);
  // Without this the test could pass on a reading that lies inside the record's range and proves
  // nothing about limits.
  ASSERT_LT(sous, k.bout(dm));
  EXPECT_EQ(c.*k.v, sous);
}

// Axes with both a GDI and an OpenGL row guard against one screen limiting the value while the
// other does not. Ranges narrowed here must stay inside those of SetUp, for instance trMin 0.5 on
// an axis that starts at 0.01.
INSTANTIATE_TEST_SUITE_P(
    Axes, LimitesCurseurs,
    ::testing::Values(
        CasLimite{"GainBelowDbMinGDI", mgBode, 0, false, false, 1, [](TDonnees& d) { d.dbMin = -20; },
                  &T::dBMinBodeOGain, [](const TDonnees& d) { return static_cast<long double>(d.dbMin); },
                  [](auto& e, auto& dm, auto&, float p) { return ggBodeDB(p, 0, e, dm); }},
        CasLimite{"GainBelowDbMinGL", mgBode, 0, true, false, 1, [](TDonnees& d) { d.dbMin = -20; },
                  &T::dBMinBodeOGain, [](const TDonnees& d) { return static_cast<long double>(d.dbMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.dBGLBode(p); }},
        CasLimite{"TransmittanceBelowTrMinGL", mgBode, 0, true, false, 0, [](TDonnees& d) { d.trMin = 0.5f; },
                  &T::trMinBodeOGain, [](const TDonnees& d) { return static_cast<long double>(d.trMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.trGLBode(p); }},
        CasLimite{"BlackPhaseGDI", mgBode, 3, false, true, 1, [](TDonnees& d) { d.phaseMin = -2; },
                  &T::PhaseMinBodeOPhase, [](const TDonnees& d) { return static_cast<long double>(d.phaseMin); },
                  [](auto& e, auto& dm, auto&, float p) { return phiBodeBlackPhase(p, e, dm); }},
        CasLimite{"BlackPhaseGL", mgBode, 3, true, true, 1, [](TDonnees& d) { d.phaseMin = -2; },
                  &T::PhaseMinBodeOPhase, [](const TDonnees& d) { return static_cast<long double>(d.phaseMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.PhaseGLBodeBlack(p); }},
        CasLimite{"BlackDbGDI", mgBode, 3, false, false, 1, [](TDonnees& d) { d.dbMin = -20; },
                  &T::dBMinBodeOGain, [](const TDonnees& d) { return static_cast<long double>(d.dbMin); },
                  [](auto& e, auto& dm, auto&, float p) { return ggBodeBlackdB(p, 0, e, dm); }},
        CasLimite{"BlackDbGL", mgBode, 3, true, false, 1, [](TDonnees& d) { d.dbMin = -20; },
                  &T::dBMinBodeOGain, [](const TDonnees& d) { return static_cast<long double>(d.dbMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.ggGLBodeBlack(p); }},
        CasLimite{"NyquistImGDI", mgBode, 2, false, false, 1, [](TDonnees& d) { d.ImagNyqMin = -0.5f; },
                  &T::ImMinBodeO, [](const TDonnees& d) { return static_cast<long double>(d.ImagNyqMin); }, [](auto& e, auto& dm, auto&, float p) { return trBodeNyqIm(p, 0, e, dm); }},
        CasLimite{"NyquistImGL", mgBode, 2, true, false, 1, [](TDonnees& d) { d.ImagNyqMin = -0.5f; },
                  &T::ImMinBodeO, [](const TDonnees& d) { return static_cast<long double>(d.ImagNyqMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.ImGLBodeNyq(p); }},
        CasLimite{"ZLinearBelowZUtMinGDI", mgZ, 0, false, false, 0, [](TDonnees& d) { d.ZUtMin = 100; },
                  &T::ZZMinZZCur, [](const TDonnees& d) { return static_cast<long double>(d.ZUtMin); },
                  [](auto& e, auto&, auto&, float p) { return ZZLinZ(p, e); }},
        CasLimite{"ZLogBelowLogZUtMinGL", mgZ, 0, true, false, 1, [](TDonnees& d) { d.LogZUtMin = 1; },
                  &T::LogZMinZZCur, [](const TDonnees& d) { return static_cast<long double>(d.LogZUtMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.ZrGLZLogZ(p); }},
        CasLimite{"ZRealGDI", mgZ, 4, false, true, 0, [](TDonnees& d) { d.ZReMin = 500; },
                  &T::ReMinZCur, [](const TDonnees& d) { return static_cast<long double>(d.ZReMin); }, [](auto& e, auto&, auto&, float p) { return ReZNyq(p, e); }},
        CasLimite{"ZImaginaryGL", mgZ, 4, true, false, 0, [](TDonnees& d) { d.ZImMin = -100; },
                  &T::ImMinZCur, [](const TDonnees& d) { return static_cast<long double>(d.ZImMin); },
                  [](auto&, auto&, auto& gl, float p) { return gl.ImZGLNyq(p); }}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- The update: texts and degenerate cases -------------------------------------------------------

TEST_F(CurseursBodeZ, DegreesAreFormedFromTheRoundedRadianUncertainty) {
  dm.UnitePhase = 1;
  dm.sUPhase = QStringLiteral("°");
  for (const int m : {mgBode, mgZ}) {
    SCOPED_TRACE(m);
    // The phase diagram is number 1 in Bode and number 3 in impedance.
    Mode(m, m == mgBode ? 1 : 3, false);
    AuxBords();
    const bool bode = m == mgBode;
    const float uRad = Arrondie(1.0f / (bode ? e.echBodePhase : e.echZPhi));
    const float uDeg = Arrondie(static_cast<float>(uRad * kDeg));
    const long double v1 = bode ? c.PhaseMinBodeOPhase : c.PhaseMinZPhiCur;
    const long double v2 = bode ? c.phaseMaxBodeOPhase : c.phaseMaxZPhiCur;
    EXPECT_EQ(bode ? c.icPhaseCHMinD : c.icZPhiZCHMinD, uDeg);
    EXPECT_EQ(bode ? c.PhaseMinBodeOPhaseD : c.PhaseMinZPhiDCur, v1 * kDeg);
    EXPECT_EQ(bode ? c.sPhaseMinO : c.sZPhiZMinO, Texte(QStringLiteral("°"), v1 * kDeg, uDeg));
    // Built from the degree uncertainty already rounded, doubled and rounded once more, not from
    // the radian difference.
    EXPECT_EQ(bode ? c.icDeltaPhaseBodeOPhaseD : c.icDeltaZPhiZOPhiZD, Arrondie(2 * uDeg));
    EXPECT_EQ(bode ? c.sDeltaPhase : c.sDeltaZPhiZ,
              Texte(QStringLiteral("°"), v2 * kDeg - v1 * kDeg, Arrondie(2 * uDeg)));
  }
}

TEST_F(CurseursBodeZ, TheDecibelDifferenceIsTwiceTheRoundedUncertaintyRoundedAgainOnlyInTheOpenGLBlackDiagram) {
  struct Cas {
    int d;
    bool gl;
    bool arrondie;
  };
  // Four screens with the same numbers, of which just the OpenGL Black diagram is expected to
  // round the doubled value.
  for (const Cas k : {Cas{0, false, false}, Cas{0, true, false}, Cas{3, false, false}, Cas{3, true, true}}) {
    // The trace packs both into one number: 30 is the Black diagram on the GDI screen, 31 the same
    // on the OpenGL one.
    SCOPED_TRACE(k.d * 10 + k.gl);
    Mode(mgBode, k.d, k.gl);
    // One pixel is 0.55 dB: 0.6 dB per cursor, 1.2 dB for the difference.
    e.echBodedB = e.echBodeBlackDB = 1 / 0.55f;
    // The OpenGL scale is in scene units, so echAAA is divided out: 1 / (0.55 · 50) is about
    // 0.0364 scene unit per decibel, and one pixel of 0.02 unit is again 0.55 dB. Gain and Black
    // scales are both set, so every row works whatever its diagram.
    e.echBodeGLdB = e.echBodeGLBlackdB = 1 / (0.55f * x.echAAA);
    // Comes after the scales are overwritten, as the uncertainties are worked out during this
    // update.
    AuxBords();
    EXPECT_FLOAT_EQ(c.icdBCHMin, 0.6f);
    const float deux = 2 * c.icdBCHMin;
    // If rounding left 1.2 unchanged, the two rules would give the same number and the next check
    // could not tell them apart.
    ASSERT_NE(Arrondie(deux), deux);
    EXPECT_FLOAT_EQ(c.icDeltadBBodeOGain, k.arrondie ? Arrondie(deux) : deux);
  }
}

TEST_F(CurseursBodeZ, ALowerRatioCursorAtZeroReadsNotDefinedAndKeepsTheRatio) {
  // Transmittance: the lower cursor on the row of transmittance 0.
  dm.typeEchBodeGain = 0;
  // The record's lower end is moved to 0 as well, so the row of transmittance 0 is not below the
  // record's range.
  dm.trMin = 0;
  Mode(mgBode, 0, false);
  AuxBords();
  // The ratio while it is still defined. It has to be finite, because it is compared with the
  // field after the reading at 0.
  const long double rapport = c.deltaTrBodeOGain;
  ASSERT_TRUE(std::isfinite(rapport));
  c.yCurHMin[3] = static_cast<float>(e.yOriBodeGainTr);
  // Confirms that the row rounds to exactly 0, and not to a small value that might still be
  // divided by.
  ASSERT_EQ(trBodeLin(c.yCurHMin[3], 0, e, dm), 0.0f);
  MAJCurseurs(c, x, 0);
  EXPECT_EQ(c.trMinBodeOGain, 0);
  // The text alone reports that there is no ratio; the numeric field keeps the last valid one.
  // Code that reads the field cannot tell from it that the present ratio is undefined.
  EXPECT_EQ(c.sDeltaTr, QStringLiteral("Non défini"));
  EXPECT_EQ(c.deltaTrBodeOGain, rapport);
  // |Z| on the linear axis: the lower cursor at 0 Ω.
  dm.typeEchZZ = 0;
  Mode(mgZ, 0, false);
  AuxBords();
  const long double rapportZ = c.deltaZZCur;
  // Here 0 Ω lies inside the axis, which runs from -500 to 1500, so the cursor can really be
  // placed there.
  c.yCurHMin[4] = static_cast<float>(e.yOriZZLin);
  ASSERT_EQ(ZZLinZ(c.yCurHMin[4], e), 0.0f);
  MAJCurseurs(c, x, 0);
  EXPECT_EQ(c.sDeltaZZ, QStringLiteral("Non défini"));
  EXPECT_EQ(c.deltaZZCur, rapportZ);
  // The ohm sign: the letter W in the symbol font.
  QString code = c.sZZMinO;
  // Works on the string in place and must run before the split into segments. The unit is the end
  // of the text, so the last segment is the one to look at.
  CodeChaineScientifique(code);
  const std::vector<SegmentScientifique> segments = SegmentsScientifiques(code);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.back().texte, QStringLiteral("W"));
  EXPECT_EQ(segments.back().police, 2);
}

TEST_F(CurseursBodeZ, DecadesOfAZeroNegativeOrNonFiniteFrequencyAreNotDefined) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const struct {
    // Each row spoils one of the two frequencies: zero, negative, not a number and infinite. The
    // logarithm of the quotient would be infinite, undefined or meaningless in each.
    long double f1, f2;
  } cas[] = {{0, 100}, {-5, 100}, {100, 0}, {100, -5}, {nan, 100}, {100, std::numeric_limits<long double>::infinity()}};
  TRegleLecture r;
  for (const auto& k : cas) {
    SCOPED_TRACE(static_cast<double>(k.f1) * 1000 + static_cast<double>(k.f2));
    // Marker values that no pair here would produce, so a write to either field shows up.
    c.deltaFBodeOGainDec = 1.5L;
    c.deltaFZZDecCur = 2.5L;
    // The readings are handed over directly, without a screen. Bode and impedance keep their
    // counts in separate fields but share the text sDeltaFODec.
    for (const TGrandeurBodeZ g : {TGrandeurBodeZ::FrequenceBode, TGrandeurBodeZ::FrequenceZ}) {
      LectureCurseurBodeZ(c, g, true, k.f1, 1, r);
      LectureCurseurBodeZ(c, g, false, k.f2, 1, r);
      DifferenceBodeZ(c, g, r);
      EXPECT_EQ(c.sDeltaFODec, QStringLiteral("Non défini"));
    }
    EXPECT_EQ(c.deltaFBodeOGainDec, 1.5L);
    EXPECT_EQ(c.deltaFZZDecCur, 2.5L);
  }
  // A sound pair gives the count.
  LectureCurseurBodeZ(c, TGrandeurBodeZ::FrequenceBode, true, 10, 1, r);
  LectureCurseurBodeZ(c, TGrandeurBodeZ::FrequenceBode, false, 1000, 1, r);
  DifferenceBodeZ(c, TGrandeurBodeZ::FrequenceBode, r);
  // 1000 / 10 is 100, two decades; the comparison is exact because the quotient is.
  EXPECT_EQ(c.deltaFBodeOGainDec, std::log10(100.0L));
}

TEST_F(CurseursBodeZ, ATransmittanceRatioOfANonFiniteValueIsNotDefined) {
  TRegleLecture r;
  c.deltaTrBodeOGain = 3;
  // 5e-8 is not zero but still too small to divide by, whereas 2e-7 further down is accepted, so
  // the limit lies between them. Dividing by infinity would give a ratio of 0, which is refused as
  // well.
  for (const long double bas : {0.0L, 5e-8L, std::numeric_limits<long double>::infinity()}) {
    LectureCurseurBodeZ(c, TGrandeurBodeZ::Transmittance, true, bas, 0.01f, r);
    LectureCurseurBodeZ(c, TGrandeurBodeZ::Transmittance, false, 2, 0.01f, r);
    DifferenceBodeZ(c, TGrandeurBodeZ::Transmittance, r);
    EXPECT_EQ(c.sDeltaTr, QStringLiteral("Non défini")) << static_cast<double>(bas);
    EXPECT_EQ(c.deltaTrBodeOGain, 3);
  }
  // Just above the guard the ratio is formed.
  LectureCurseurBodeZ(c, TGrandeurBodeZ::Transmittance, true, 2e-7L, 0.01f, r);
  DifferenceBodeZ(c, TGrandeurBodeZ::Transmittance, r);
  EXPECT_EQ(c.deltaTrBodeOGain, 2 / 2e-7L);
  // 2 / 2e-7 is ten million. Its three significant digits need no decimals, and the number is
  // written out in full without a prefix.
  EXPECT_EQ(c.sDeltaTr, QStringLiteral("10000000"));
}

TEST_F(CurseursBodeZ, AnUnknownScaleTypeOrDiagramRebuildsNothing) {
  Mode(mgBode, 0, false);
  AuxBords();
  // A copy taken while all scales are known, for the fields expected to stay the same.
  const TEtatCurseurs avant = c;
  // Gain scale 2: the horizontal cursors are kept in place and apart; no value, no text.
  dm.typeEchBodeGain = 2;
  c.dBMinBodeOGain = 1234;
  c.sdBMinO = QStringLiteral("gardé");
  // Both horizontal cursors are put on the lowest allowed row. They must still be kept 12 pixels
  // apart, and since the lower one has no room below, the upper one moves.
  c.yCurHMax[3] = c.yCurHMin[3] = static_cast<float>(e.yeBodeGain2 - e.mInfBodeGain);
  MAJCurseurs(c, x, 0);
  EXPECT_EQ(c.yCurHMax[3], c.yCurHMin[3] - 12);
  EXPECT_EQ(c.dBMinBodeOGain, 1234);
  EXPECT_EQ(c.sdBMinO, QStringLiteral("gardé"));
  EXPECT_EQ(c.sfMinO, avant.sfMinO);  // the frequency cursors are still read
  // Frequency scale 2: no frequency value nor text.
  dm.typeEchBodeGain = 1;
  dm.typeEchBodeZFreq = 2;
  // A marker text: were the frequency read in spite of the unknown scale, it would be overwritten.
  c.sfMinO = QStringLiteral("gardé");
  MAJCurseurs(c, x, 1);
  EXPECT_EQ(c.sfMinO, QStringLiteral("gardé"));
  EXPECT_EQ(c.fMinBodeOGain, avant.fMinBodeOGain);
  // Impedance diagram 1 is no cursor diagram: nothing at all changes.
  dm.typeEchBodeZFreq = 1;
  Mode(mgZ, 0, false);
  AuxBords();
  // With no diagram shown there is none for the update to fall back on, so it has to deal with
  // diagram 1 as it stands.
  dm.ModesZ = {false, false, false, false, false};
  dm.modeSourisZ = 1;
  const TEtatCurseurs z = c;
  // Column 1 is where an update would have had to move the cursor from; finding it still there
  // shows that even the bounds were not applied.
  c.xCurVMin[4] = 1;
  MAJCurseurs(c, x, 0);
  EXPECT_EQ(c.xCurVMin[4], 1);
  EXPECT_EQ(c.sfMinO, z.sfMinO);
  EXPECT_EQ(c.yCVbas, z.yCVbas);
}

TEST_F(CurseursBodeZ, OnlyOneDiagramShownTakesTheCursorsAndItsReadOuts) {
  // Only the Black diagram: phase and dB.
  Mode(mgBode, 0, false);
  // The record still names the gain diagram as holding the cursors, though it is now hidden. The
  // update has to switch to the one diagram shown and write that back into the record.
  dm.ModesBode = {false, false, false, true};
  // The texts are emptied so that what is found afterwards must come from this update.
  c.sPhaseMinO.clear();
  c.sdBMinO.clear();
  MAJCurseurs(c, x, 1);
  EXPECT_EQ(dm.modeSourisBode, 3);
  EXPECT_EQ(c.sPhaseMinO, Texte(QStringLiteral("rad"), c.PhaseMinBodeOPhase, c.icPhaseCHMin));
  EXPECT_EQ(c.sdBMinO, TexteDecimales(c.dBMinBodeOGain, c.icdBCHMin, QStringLiteral("dB")));
  EXPECT_EQ(c.yCVHaut, e.yeBodeBlack1 + e.mSupBodeBlack);
  // Only the impedance Nyquist diagram on the OpenGL screen: real and imaginary parts, both
  // panels and all four cursor lists rebuilt, no frame rendered.
  Mode(mgZ, 0, true);
  dm.ModesZ = {false, false, false, false, true};
  scene.appels.clear();
  MAJCurseurs(c, x, 1);
  EXPECT_EQ(dm.modeSourisZ, 4);
  EXPECT_EQ(c.sZReZMinO, Texte(kOhm, c.ReMinZCur, c.icZReZCVMin));
  EXPECT_EQ(c.sZImZMaxO, Texte(kOhm, c.ImMaxZCur, c.icZImZCHMax));
  // The list is compared whole, so it also says that dessineGL is not called: the update rebuilds
  // lists and leaves drawing the frame to its caller.
  EXPECT_EQ(scene.appels, (std::vector<std::string>{"MAJPanneauX", "MAJPanneauY", "MAJCurseurGL(21)"}));
}

TEST_F(CurseursBodeZ, ALogarithmicImpedanceCursorPlacedFromItsValueReadsItBack) {
  dm.typeEchZZ = 1;
  for (const bool gl : {false, true}) {
    SCOPED_TRACE(gl);
    Mode(mgZ, 0, gl);
    AuxBords();
    // A value on a pixel (GDI) or anywhere inside the range (OpenGL), away from the limits.
    const long double v = gl ? 1.7L : ZZLogZ(static_cast<float>((e.yeZZ1 + e.yeZZ2) / 2 + 7), e);
    // On the GDI screen the lower value was read from a pixel and has to come back exactly, hence
    // the tolerance of 0. The upper one is 0.8 decade above and generally falls between two
    // pixels, so it may move by up to 0.01. The OpenGL positions are not tied to pixels and keep
    // both within 1e-5.
    c.LogZMinZZCur = v;
    c.LogZMaxZZCur = v + 0.8L;
    // Priority 1 makes the values lead: the positions are computed from them, then the values are
    // read again from those positions.
    MAJCurseurs(c, x, 1);
    EXPECT_NEAR(static_cast<double>(c.LogZMinZZCur), static_cast<double>(v), gl ? 1e-5 : 0.0);
    EXPECT_NEAR(static_cast<double>(c.LogZMaxZZCur), static_cast<double>(v + 0.8L), gl ? 1e-5 : 1e-2);
  }
}

// ---- GDI pointer ----------------------------------------------------------------------------------

class HoteEnregistre final : public THoteDiagrammesGDI {
 public:
  // Holds references, so the fixture's state and context must outlive it; in these tests it is a
  // local of the test body.
  HoteEnregistre(TEtatCurseurs& c, TContexteCurseurs& x) : c_(c), x_(x) {}
  std::vector<std::string> appels;
  // Records the call and then runs the real update, so a test can check both the order of calls
  // and the state they leave. The call is qualified with :: because the unqualified name would
  // find this member.
  void MAJCurseurs(int priorite) override {
    appels.push_back("MAJCurseurs(" + std::to_string(priorite) + ")");
    ::MAJCurseurs(c_, x_, priorite);
  }
  // Notes the request without drawing. The flag is kept in the text because a redraw with and one
  // without it are different requests.
  void dessinNormalEcran(bool avecBase) override {
    appels.push_back(avecBase ? "dessinNormalEcran(true)" : "dessinNormalEcran(false)");
  }

 private:
  TEtatCurseurs& c_;
  TContexteCurseurs& x_;
};

// A press in a diagram that does not hold the cursors is used up by moving them there. It returns
// 0 and takes no cursor, even if one passes under the pointer, so taking one needs a second press.
TEST_F(CurseursBodeZ, APressInAnotherDiagramMovesTheCursorsThereAndASecondPressTakesOne) {
  Mode(mgBode, 0, false);
  dm.ModesBode = {true, true, false, false};
  e.dimensionnementBode(true, true, false, false, 1, 1);
  MAJCurseurs(c, x, 0);
  HoteEnregistre hote(c, x);
  // Starts at 7, a value the press should not leave behind, to show that it is reset to 0.
  int modeSouris = 7;
  const int X = (e.xeBodeGainPhaseZ1 + e.xeBodeGainPhaseZ2) / 2, Y = (e.yeBodePhase1 + e.yeBodePhase2) / 2;
  const long double f = c.fMinBodeOGain;
  EXPECT_EQ(AppuiDiagrammesGDI(c, dm, e, X, Y, modeSouris, hote), 0);
  EXPECT_EQ(dm.modeSourisBode, 1);
  EXPECT_EQ(modeSouris, 0);
  // The update has to come before the drawing, or the old cursor places would be drawn.
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"MAJCurseurs(1)", "dessinNormalEcran(false)"}));
  EXPECT_EQ(c.yCVHaut, e.yeBodePhase1 + e.mSupBodePhase);  // the lines are in the phase diagram
  // The cursors are placed in the new diagram from their values, on whole pixels, so the frequency
  // may change by a fraction of a pixel; one part in a thousand is allowed.
  EXPECT_NEAR(static_cast<double>(c.fMinBodeOGain), static_cast<double>(f), 1e-3 * static_cast<double>(f));
  // A second press on the upper (phase) cursor takes it; no further update.
  hote.appels.clear();
  // Five rows below the cursor is the farthest distance at which it is still taken.
  EXPECT_EQ(AppuiDiagrammesGDI(c, dm, e, X, static_cast<int>(c.yCurHMax[3]) + 5, modeSouris, hote), kCurseurHMax);
  EXPECT_TRUE(hote.appels.empty());
  // Outside every shown diagram: nothing.
  EXPECT_EQ(AppuiDiagrammesGDI(c, dm, e, 1, 1, modeSouris, hote), 0);
  EXPECT_TRUE(hote.appels.empty());
}

TEST_F(CurseursBodeZ, OverlappingRectanglesGoToTheFirstDiagramAndCursorsAreTakenByDistanceInTheirOrder) {
  Mode(mgBode, 0, false);
  // The phase diagram made to overlap the gain diagram by 4 rows: those rows go to the gain
  // diagram while it is shown, to the phase diagram otherwise; edges count.
  const int X = (e.xeBodeGainPhaseZ1 + e.xeBodeGainPhaseZ2) / 2;
  e.yeBodePhase1 = e.yeBodeGain2 - 4;
  // This row belongs to both rectangles, since the phase diagram now starts 4 rows above the gain
  // diagram's bottom edge.
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, e.yeBodeGain2 - 2), 0);
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, e.yeBodeGain2 + 1), 1);
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, e.yeBodePhase2), 1);
  // One column past the right edge lies in no diagram, which gives -1. 0 cannot serve for that,
  // because it is the gain diagram.
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, e.xeBodeGainPhaseZ2 + 1, e.yeBodePhase2), -1);
  dm.ModesBode[0] = false;
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, e.yeBodeGain2 - 2), 1);
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, e.yeBodeGain1), -1);
  // Impedance: the |Z| diagram counts while Re Z, Im Z or |Z| is shown on the screen.
  Mode(mgZ, 0, false);
  e.dimensionnementZ(false, true, false, true, false, 1, 0);
  // The three first flags share one drawing area, so the second alone is enough to make its
  // rectangle count, and the answer is still 0.
  dm.ModesZ = {false, true, false, true, false};
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, (e.yeZZ1 + e.yeZZ2) / 2), 0);
  EXPECT_EQ(DiagrammeSousPointeurGDI(e, dm, X, (e.yeZPhi1 + e.yeZPhi2) / 2), 3);
  // Cursors by distance alone, 5 pixels inclusive, in the order 15, 16, 18, 17.
  c.xCurVMin[3] = 200, c.xCurVMax[3] = 208, c.yCurHMax[3] = 100, c.yCurHMin[3] = 106;
  // With vertical cursors at 200 and 208, column 205 is nearer to the right one but within 5 of
  // the left one, which is asked first and wins; at 206 it is 6 away and the right one is taken.
  // Row 103 is 3 from both 100 and 106 and goes to the upper cursor. At (202, 104) a vertical and
  // a horizontal cursor are in reach, and the vertical one comes first.
  const struct {
    int X, Y, code;
  } cas[] = {{205, 300, kCurseurVMin}, {206, 300, kCurseurVMax}, {195, 300, kCurseurVMin}, {194, 300, 0},
             {500, 103, kCurseurHMax}, {500, 105, kCurseurHMax}, {500, 106, kCurseurHMin}, {500, 111, kCurseurHMin}, {500, 112, 0},
             {202, 104, kCurseurVMin}};
  for (const auto& k : cas) EXPECT_EQ(CurseurDiagrammeGDI(c, 3, k.X, k.Y), k.code) << k.X << "," << k.Y;
}

TEST_F(CurseursBodeZ, GDIDragBoundsKeepTwelvePixelsLeftAndEightRightAndTheDiagramsEdges) {
  Mode(mgBode, 0, false);
  // Fixed positions make the gaps easy to check: the left cursor stops at 300 − 12 = 288, the
  // right one at 200 + 8 = 208, the lower one at 100 + 12 = 112 and the upper one at 200 − 12 =
  // 188.
  c.xCurVMin[3] = 200, c.xCurVMax[3] = 300, c.yCurHMax[3] = 100, c.yCurHMin[3] = 200;
  const struct {
    const char* nom;
    int m, d, code;
    float p, attendu;
  } cas[] = {
      {"left onto right", mgBode, 0, kCurseurVMin, 350, 288},
      {"right onto left", mgBode, 0, kCurseurVMax, 150, 208},
      {"left beyond the margin", mgBode, 1, kCurseurVMin, -50, F(e.xeBodeGainPhaseZ1 + e.mGauBodePhase)},
      {"right beyond the margin", mgBode, 1, kCurseurVMax, 9999, F(e.xeBodeGainPhaseZ2 - e.mDroBodeGain)},
      {"lower onto upper", mgBode, 0, kCurseurHMin, 50, 112},
      {"lower below", mgBode, 0, kCurseurHMin, 9999, F(e.yeBodeGain2 - e.mInfBodeGain - 1)},
      {"upper onto lower", mgBode, 0, kCurseurHMax, 250, 188},
      {"upper above", mgBode, 0, kCurseurHMax, -50, F(e.yeBodeGain1 + e.mSupBodeGain)},
  };
  // The edges differ in detail from those of the update: in the phase diagram the left stop uses
  // its own margin and the right stop the gain diagram's, and the gain diagram's lower cursor
  // stops one row above the bottom margin. A common formula for all diagrams would break one of
  // these rows.
  for (const auto& k : cas) EXPECT_FLOAT_EQ(BorneGlissementBodeZGDI(c, e, k.m, k.d, k.code, k.p), k.attendu) << k.nom;
  // The impedance phase and Nyquist variants.
  Mode(mgZ, 3, false);
  // The other cursor is moved out of the way, so the stop checked is the diagram's edge and not
  // the 12-pixel gap.
  c.yCurHMax[4] = 0, c.yCurHMin[4] = 9999;
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGDI(c, e, mgZ, 3, kCurseurHMin, 9999), F(e.yeZPhi2 - e.mInfZPhi));
  c.yCurHMax[4] = -9999;
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGDI(c, e, mgZ, 3, kCurseurHMin, -500), F(e.yeZPhi1 + e.mSupZPhi));
  // The Nyquist diagram lets the upper cursor go one row above its top margin, while the modulus
  // diagram on the next line stops right on it.
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGDI(c, e, mgZ, 4, kCurseurHMax, -500), F(e.yeZNyq1 + e.mSupZNyq - 1));
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGDI(c, e, mgZ, 0, kCurseurHMax, -500), F(e.yeZZ1 + e.mSupZZ));
}

TEST_F(CurseursBodeZ, GDIDragReadOutsFollowTheValueRule) {
  // 0.6 dB a cursor gives exactly 1.2 dB for the difference.
  Mode(mgBode, 0, false);
  AuxBords();
  // The scale is overwritten before the row of -3 dB is asked for, so placing the cursor and
  // reading it see the same scale.
  e.echBodedB = 1 / 0.55f;
  c.yCurHMin[3] = static_cast<float>(yeBodeDB(-3, 0, e, dm));
  LectureGlissementBodeZGDI(c, x, kCurseurHMin);
  // The reading has to lie inside the record's range, which keeps this step about uncertainties
  // and not about limits.
  ASSERT_GT(ggBodeDB(c.yCurHMin[3], 0, e, dm), dm.dbMin);
  EXPECT_EQ(c.dBMinBodeOGain, static_cast<long double>(ggBodeDB(c.yCurHMin[3], 0, e, dm)));
  EXPECT_FLOAT_EQ(c.icdBCHMin, 0.6f);
  // 0.6 + 0.6, not rounded again: after a further rounding the doubled value would no longer be
  // 1.2.
  EXPECT_FLOAT_EQ(c.icDeltadBBodeOGain, 1.2f);
  EXPECT_EQ(c.icdBMesCHMin, 0);
  // Black: a vertical cursor beyond phaseMax reads the phase where it is; a frequency drag
  // writes "dec".
  Mode(mgBode, 3, false);
  // Narrows the record after the layout, so the right cursor at the axis's end lies beyond
  // phaseMax.
  dm.phaseMax = -1;
  AuxBords();
  ASSERT_GT(phiBodeBlackPhase(c.xCurVMax[3], e, dm), dm.phaseMax);
  LectureGlissementBodeZGDI(c, x, kCurseurVMax);
  EXPECT_EQ(c.phaseMaxBodeOPhase, static_cast<long double>(phiBodeBlackPhase(c.xCurVMax[3], e, dm)));
  Mode(mgBode, 1, false);
  AuxBords();
  c.xCurVMin[3] += 40;
  LectureGlissementBodeZGDI(c, x, kCurseurVMin);
  EXPECT_EQ(c.fMinBodeOGain, static_cast<long double>(frBodeZLog(c.xCurVMin[3], e, dm)));
  // The text ends without a point on the GDI screen; the OpenGL drag ends it with "dec.".
  EXPECT_TRUE(c.sDeltaFODec.endsWith(QStringLiteral("dec"))) << c.sDeltaFODec.toStdString();
  // The lower impedance cursor at 0 Ω on a linear axis: "Non défini", the ratio kept.
  dm.typeEchZZ = 0;
  Mode(mgZ, 0, false);
  AuxBords();
  // Kept to show that a drag onto 0 Ω, like the update, changes the text and leaves the last valid
  // ratio in the field.
  const long double rapport = c.deltaZZCur;
  c.yCurHMin[4] = static_cast<float>(e.yOriZZLin);
  LectureGlissementBodeZGDI(c, x, kCurseurHMin);
  EXPECT_EQ(c.ZZMinZZCur, 0);
  EXPECT_EQ(c.sDeltaZZ, QStringLiteral("Non défini"));
  EXPECT_EQ(c.deltaZZCur, rapport);
  // The update and a drag read the imaginary part of Z and the log of |Z| beyond the record's
  // range, where the line is.
  dm.ZImMin = -100;
  Mode(mgZ, 4, false);
  AuxBords();
  // The same value is expected after the update and again after the drag, so the read-out does not
  // jump at the moment a cursor is taken.
  EXPECT_EQ(c.ImMinZCur, static_cast<long double>(ImZNyq(c.yCurHMin[4], e)));
  LectureGlissementBodeZGDI(c, x, kCurseurHMin);
  EXPECT_EQ(c.ImMinZCur, static_cast<long double>(ImZNyq(c.yCurHMin[4], e)));
  EXPECT_LT(c.ImMinZCur, dm.ZImMin);
  EXPECT_EQ(c.icDeltaZImZ, Arrondie(2 * c.icZImZCHMin));
  dm.typeEchZZ = 1;
  dm.LogZUtMin = 1;
  Mode(mgZ, 0, false);
  AuxBords();
  EXPECT_LT(c.LogZMinZZCur, dm.LogZUtMin);
  LectureGlissementBodeZGDI(c, x, kCurseurHMin);
  EXPECT_LT(c.LogZMinZZCur, dm.LogZUtMin);
  // On the logarithmic modulus axis the doubled uncertainty is left as it is, whereas the
  // imaginary part above rounds it again.
  EXPECT_EQ(c.icDeltaZLogZZ, 2 * c.icZLogZCHMin);
}

// A drag step repairs just these rectangles, so they must cover all that is drawn for a cursor:
// the line, its marker and its label in the margin. A rectangle too small leaves remains of the
// old cursor on the screen.
TEST_F(CurseursBodeZ, GDIEraseRectanglesCoverTheCursorsDrawing) {
  Mode(mgBode, 2, false);
  const std::vector<QRect> v = RectanglesCurseurBodeZGDI(e, mgBode, 2, kCurseurVMin, 300.4f);
  ASSERT_EQ(v.size(), 3u);
  // QRect built from two points includes both corners, so columns 299 to 301 are three wide around
  // the position, 300.4 rounded to 300.
  EXPECT_EQ(v[0], QRect(QPoint(299, e.yeBodeNyq1), QPoint(301, e.yeBodeNyq2 - 1)));
  EXPECT_EQ(v[1], QRect(QPoint(297, e.yeBodeNyq1 + e.mSupBodeNyq), QPoint(303, e.yeBodeNyq1 + e.mSupBodeNyq + 5)));
  // This third rectangle, in the top margin, exists for the left cursor of the Nyquist diagram;
  // the right cursor there and the left one of the gain diagram have two.
  EXPECT_EQ(v[2], QRect(QPoint(296, e.yeBodeNyq1 + 1), QPoint(303, e.yeBodeNyq1 + e.mSupBodeNyq - 1)));
  EXPECT_EQ(RectanglesCurseurBodeZGDI(e, mgBode, 2, kCurseurVMax, 300).size(), 2u);
  EXPECT_EQ(RectanglesCurseurBodeZGDI(e, mgBode, 0, kCurseurVMin, 300).size(), 2u);
  Mode(mgZ, 0, false);
  const std::vector<QRect> hz = RectanglesCurseurBodeZGDI(e, mgZ, 0, kCurseurHMin, 200);
  // The lower cursor's label area is eight rows high, 196 to 203, and as wide as the gain
  // diagram's left margin. The upper cursor's, checked next, has the width of the modulus
  // diagram's own margin.
  EXPECT_EQ(hz[1], QRect(QPoint(e.xeBodeGainPhaseZ1, 196), QPoint(e.xeBodeGainPhaseZ1 + e.mGauBodeGain - 1, 203)));
  EXPECT_EQ(RectanglesCurseurBodeZGDI(e, mgZ, 0, kCurseurHMax, 200)[1].width(), e.mGauZZ);
  // Diagram 1 of the impedance screen holds no cursors, so there is nothing to erase.
  EXPECT_TRUE(RectanglesCurseurBodeZGDI(e, mgZ, 1, kCurseurHMax, 200).empty());
}

// ---- OpenGL drag ----------------------------------------------------------------------------------

TEST_F(CurseursBodeZ, OpenGLDragKeepsTheGapFirstThenTheEdge) {
  Mode(mgBode, 1, true);
  // The scene's y grows to the left, so the left cursor has the larger y: 1 against -1.
  c.yCurVMinGL[3] = 1, c.yCurVMaxGL[3] = -1, c.zCurHMaxGL[3] = 0.5f, c.zCurHMinGL[3] = -0.5f;
  const float yL = e.yBodeZGLGainPhase2 - e.mGauBodeGLGain, yR = e.yBodeZGLGainPhase1 + e.mDroBodeGLGain;
  // Dragged to -3, past the right cursor at -1, the left one stops 0.26 before it, at -0.74. The
  // right one mirrors this and stops at 0.74.
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurVMin, -3), -1 + 0.26f);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurVMin, 99), yL);  // the gain's margin
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurVMax, 3), 1 - 0.26f);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurVMax, -99), yR);
  // The upper cursor is at 0.5, which leaves 0.24 as the highest place for the lower one.
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurHMin, 3), 0.5f - 0.26f);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurHMin, -99), e.zBodeGLPhase1 + e.mInfBodeGLPhase);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurHMax, 99), e.zBodeGLPhase2 - e.mSupBodeGLPhase);
  // The gap first, then the edge: with the other cursor beyond the edge, the edge wins.
  c.yCurVMaxGL[3] = yL + 1;
  // The gap alone would ask for yL + 1.26, outside the diagram. Because the edge is applied last
  // the result is yL; in the opposite order the cursor could leave its diagram.
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgBode, 1, kCurseurVMin, 0), yL);
  Mode(mgZ, 3, true);
  // Puts the upper cursor far away, so that the last check meets the edge and not the gap.
  c.zCurHMaxGL[4] = 99;
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgZ, 3, kCurseurVMin, 99), e.yBodeZGLGainPhase2 - e.mGauZGLZ);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, mgZ, 4, kCurseurHMin, -99), e.zZGLNyq1 + e.mInfZGLNyq);
}

TEST_F(CurseursBodeZ, OpenGLDragReadOuts) {
  // Black: the phase and dB cursors read the value where they are, beyond the record's
  // phaseMin and dbMin, and write the phase and gain diagrams' fields; the dB difference rounded
  // again.
  Mode(mgBode, 3, true);
  // Set after Mode, so the axes still run down to -3.2 rad and -40 dB and the cursors at their
  // ends are outside the record's range.
  dm.phaseMin = -1, dm.dbMin = -10;
  AuxBords();
  const TConvertisseursGL gl = x.Convertisseurs();
  LectureGlissementBodeZGL(c, x, kCurseurVMin);
  EXPECT_EQ(c.PhaseMinBodeOPhase, static_cast<long double>(gl.PhaseGLBodeBlack(c.yCurVMinGL[3])));
  EXPECT_LT(c.PhaseMinBodeOPhase, dm.phaseMin);
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  EXPECT_EQ(c.dBMinBodeOGain, static_cast<long double>(gl.ggGLBodeBlack(c.zCurHMinGL[3])));
  EXPECT_LT(c.dBMinBodeOGain, dm.dbMin);
  EXPECT_EQ(c.icDeltadBBodeOGain, Arrondie(2 * c.icdBCHMin));
  // Phase diagram: 2 × the lower cursor's uncertainty, but the upper one's for cursor 18.
  Mode(mgBode, 1, true);
  AuxBords();
  // The leftover value would show at once in the difference if a drag of the upper cursor took the
  // lower one's uncertainty. The reverse is tried two lines further on.
  c.icPhaseCHMin = 0.3f;  // as an earlier diagram left it
  LectureGlissementBodeZGL(c, x, kCurseurHMax);
  EXPECT_EQ(c.icDeltaPhaseBodeOPhase, Arrondie(2 * c.icPhaseCHMax));
  c.icPhaseCHMax = 0.3f;
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  EXPECT_EQ(c.icDeltaPhaseBodeOPhase, Arrondie(2 * c.icPhaseCHMin));
  // Degrees: the radian uncertainty is not rounded, the degree one is.
  dm.UnitePhase = 1;
  dm.sUPhase = QStringLiteral("°");
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  const float uRad = static_cast<float>((1.0L / x.echAAA) / e.echBodeGLPhase);
  EXPECT_FLOAT_EQ(c.icPhaseCHMin, uRad);
  // The conversion starts from the raw radian value and is rounded once, unlike in the update,
  // which rounds in radians first.
  EXPECT_EQ(c.icPhaseCHMinD, Arrondie(static_cast<float>(c.icPhaseCHMin * kDeg)));
  EXPECT_EQ(c.deltaPhaseBodeOPhaseD, c.phaseMaxBodeOPhaseD - c.PhaseMinBodeOPhaseD);
  // Frequencies: the decade text has "dec.".
  LectureGlissementBodeZGL(c, x, kCurseurVMax);
  EXPECT_TRUE(c.sDeltaFODec.endsWith(QStringLiteral("dec."))) << c.sDeltaFODec.toStdString();
  // Impedance, log |Z|: limited, difference 2 × the lower uncertainty not rounded; measured
  // parts 0 whether or not the record holds impedance data.
  dm.typeEchZZ = 1;
  Mode(mgZ, 0, true);
  AuxBords();
  for (const bool dispo : {false, true}) {
    dm.ZDispoDo = dispo;
    // Set to 5 so that the zeros expected below must have been written by the drags.
    c.icZLogZMesCHMin = c.icZLogZMesCHMax = 5;
    LectureGlissementBodeZGL(c, x, kCurseurHMin);
    LectureGlissementBodeZGL(c, x, kCurseurHMax);
    EXPECT_EQ(c.icZLogZMesCHMin, 0);
    EXPECT_EQ(c.icZLogZMesCHMax, 0);
    EXPECT_EQ(c.icDeltaZLogZZ, 2 * c.icZLogZCHMin);
    EXPECT_GE(c.LogZMinZZCur, dm.LogZUtMin);
  }
  // |Z| linear: not limited; the ratio guarded.
  dm.typeEchZZ = 0;
  // Raised to 800 while the axis starts at -500, so a limit by the record would read 800 in place
  // of the value under the cursor.
  dm.ZUtMin = 800;
  Mode(mgZ, 0, true);
  AuxBords();
  c.zCurHMinGL[4] = e.zZGLZ1 + e.mInfZGLZ;
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  EXPECT_EQ(c.ZZMinZZCur, static_cast<long double>(x.Convertisseurs().ZrGLLinZ(c.zCurHMinGL[4])));
  EXPECT_LT(c.ZZMinZZCur, dm.ZUtMin);
  // Nyquist of Z: the imaginary part is not limited by the record's range; the difference takes
  // twice the dragged cursor's uncertainty.
  dm.ZImMin = -100;
  Mode(mgZ, 4, true);
  AuxBords();
  EXPECT_LT(c.ImMinZCur, dm.ZImMin);
  // An uncertainty left by another diagram; the difference must come from the cursor being dragged
  // and ignore it.
  c.icZImZCHMax = 0.3f;  // as an earlier diagram left it
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  EXPECT_EQ(c.ImMinZCur, static_cast<long double>(x.Convertisseurs().ImZGLNyq(c.zCurHMinGL[4])));
  EXPECT_LT(c.ImMinZCur, dm.ZImMin);
  EXPECT_EQ(c.icDeltaZImZ, Arrondie(2 * c.icZImZCHMin));
  c.icZImZCHMin = 0.3f;
  LectureGlissementBodeZGL(c, x, kCurseurHMax);
  EXPECT_EQ(c.icDeltaZImZ, Arrondie(2 * c.icZImZCHMax));
}

// A cursor dragged one unit beyond its diagram's edge (past the margin) reads what its axis
// gives at the edge, whatever the record's range; its uncertainty is one pixel's worth of the
// axis, rounded.
struct CasGlissementGL {
  const char* nom;
  int m, d, echelle;  // mode, diagram, scale type of the gain (Bode) or modulus (impedance) axis
  int code;
  std::function<long double(const TEtatCurseurs&)> valeur;
  std::function<float(const TEtatCurseurs&)> incertitude;
  std::function<float(const TConvertisseursGL&, float)> axe;
  // Unlike the GDI scales this does not contain pixels: dividing 1/echAAA by it gives what one
  // pixel is worth.
  std::function<float(const TEcranOscillo&)> echelleGL;  // scene units per unit of the value
};
void PrintTo(const CasGlissementGL& c, std::ostream* os) { *os << c.nom; }

class GlissementsGL : public CurseursBodeZ, public ::testing::WithParamInterface<CasGlissementGL> {};

// The drag read-out is called with a position outside the diagram, as if no bound had been
// applied. The value then has to be the one at the edge, even though the position itself is left
// beyond it.
TEST_P(GlissementsGL, BeyondTheEdgeTheValueIsTheAxissAtTheEdge) {
  const CasGlissementGL& k = GetParam();
  if (k.m == mgBode) dm.typeEchBodeGain = k.echelle;
  else dm.typeEchZZ = k.echelle;
  Mode(k.m, k.d, true);
  // Puts the other cursors at valid places, so the bound asked for next is the edge and not the
  // gap to a neighbour.
  MAJCurseurs(c, x, 1);
  const auto i = static_cast<std::size_t>(k.m);
  // Past the edge: below the lower end, above the upper end, left of the left end (the scene's
  // y grows to the left), right of the right end.
  const bool versLeHaut = k.code == kCurseurHMax || k.code == kCurseurVMin;
  // A request far outside returns the stop itself, margin included, so the test needs no list of
  // edges of its own.
  const float bord = BorneGlissementBodeZGL(c, e, k.m, k.d, k.code, versLeHaut ? 1e5f : -1e5f);
  const float p = bord + (versLeHaut ? 1.0f : -1.0f);
  float* position = k.code == kCurseurVMin ? &c.yCurVMinGL[i]
                    : k.code == kCurseurVMax ? &c.yCurVMaxGL[i]
                    : k.code == kCurseurHMin ? &c.zCurHMinGL[i]
                                             : &c.zCurHMaxGL[i];
  *position = p;
  LectureGlissementBodeZGL(c, x, k.code);
  const TConvertisseursGL gl = x.Convertisseurs();
  const float auDela = k.axe(gl, p), auBord = k.axe(gl, bord);
  // Without different values at the two places, a read-out that ignores the edge would pass as
  // well.
  ASSERT_NE(auDela, auBord);
  EXPECT_EQ(k.valeur(c), static_cast<long double>(auBord));
  // Dividing first by echAAA and then by the scale, and rounding once, follows the drag's rule and
  // keeps the comparison exact.
  EXPECT_EQ(k.incertitude(c), Arrondie(static_cast<float>((1.0L / x.echAAA) / k.echelleGL(e))));
}

// These four macros build the small lambdas of the table below, so a row gives field or method
// names only. They cannot be plain values, since the state and the screen exist only inside the
// test. They are undefined after the table to keep such short names out of the rest of the file.
#define VALEUR(champ) [](const TEtatCurseurs& c) { return static_cast<long double>(c.champ); }
#define INCERT(champ) [](const TEtatCurseurs& c) { return c.champ; }
#define AXE(conv) [](const TConvertisseursGL& g, float p) { return g.conv(p); }
#define ECH(champ) [](const TEcranOscillo& e) { return e.champ; }

INSTANTIATE_TEST_SUITE_P(
    CurseursBodeZ, GlissementsGL,
    ::testing::Values(
        CasGlissementGL{"gain_dB_lower", mgBode, 0, 1, kCurseurHMin, VALEUR(dBMinBodeOGain), INCERT(icdBCHMin), AXE(dBGLBode),
                        ECH(echBodeGLdB)},
        CasGlissementGL{"gain_dB_upper", mgBode, 0, 1, kCurseurHMax, VALEUR(dBMaxBodeOGain), INCERT(icdBCHMax), AXE(dBGLBode),
                        ECH(echBodeGLdB)},
        CasGlissementGL{"gain_linear_lower", mgBode, 0, 0, kCurseurHMin, VALEUR(trMinBodeOGain), INCERT(icTrCHMin),
                        AXE(trGLBode), ECH(echBodeGLTr)},
        CasGlissementGL{"gain_linear_upper", mgBode, 0, 0, kCurseurHMax, VALEUR(TrMaxBodeOGain), INCERT(icTrCHMax),
                        AXE(trGLBode), ECH(echBodeGLTr)},
        CasGlissementGL{"phase_lower", mgBode, 1, 1, kCurseurHMin, VALEUR(PhaseMinBodeOPhase), INCERT(icPhaseCHMin),
                        AXE(PhaseGLBode), ECH(echBodeGLPhase)},
        CasGlissementGL{"phase_upper", mgBode, 1, 1, kCurseurHMax, VALEUR(phaseMaxBodeOPhase), INCERT(icPhaseCHMax),
                        AXE(PhaseGLBode), ECH(echBodeGLPhase)},
        CasGlissementGL{"nyquist_real_left", mgBode, 2, 1, kCurseurVMin, VALEUR(ReMinBodeO), INCERT(icReCVMin), AXE(ReGLBodeNyq),
                        ECH(echBodeGLNyqReel)},
        CasGlissementGL{"nyquist_real_right", mgBode, 2, 1, kCurseurVMax, VALEUR(ReMaxBodeO), INCERT(icReCVMax),
                        AXE(ReGLBodeNyq), ECH(echBodeGLNyqReel)},
        CasGlissementGL{"nyquist_imaginary_lower", mgBode, 2, 1, kCurseurHMin, VALEUR(ImMinBodeO), INCERT(icImCHMin),
                        AXE(ImGLBodeNyq), ECH(echBodeGLNyqImag)},
        CasGlissementGL{"nyquist_imaginary_upper", mgBode, 2, 1, kCurseurHMax, VALEUR(ImMaxBodeO), INCERT(icImCHMax),
                        AXE(ImGLBodeNyq), ECH(echBodeGLNyqImag)},
        CasGlissementGL{"black_phase_left", mgBode, 3, 1, kCurseurVMin, VALEUR(PhaseMinBodeOPhase), INCERT(icPhaseCHMin),
                        AXE(PhaseGLBodeBlack), ECH(echBodeGLBlackPhase)},
        CasGlissementGL{"black_phase_right", mgBode, 3, 1, kCurseurVMax, VALEUR(phaseMaxBodeOPhase), INCERT(icPhaseCHMax),
                        AXE(PhaseGLBodeBlack), ECH(echBodeGLBlackPhase)},
        CasGlissementGL{"black_dB_lower", mgBode, 3, 1, kCurseurHMin, VALEUR(dBMinBodeOGain), INCERT(icdBCHMin),
                        AXE(ggGLBodeBlack), ECH(echBodeGLBlackdB)},
        CasGlissementGL{"black_dB_upper", mgBode, 3, 1, kCurseurHMax, VALEUR(dBMaxBodeOGain), INCERT(icdBCHMax),
                        AXE(ggGLBodeBlack), ECH(echBodeGLBlackdB)},
        CasGlissementGL{"modulus_linear_lower", mgZ, 0, 0, kCurseurHMin, VALEUR(ZZMinZZCur), INCERT(icZZCHMin), AXE(ZrGLLinZ),
                        ECH(echZGLZLin)},
        CasGlissementGL{"modulus_linear_upper", mgZ, 0, 0, kCurseurHMax, VALEUR(ZZMaxZZCur), INCERT(icZZCHMax), AXE(ZrGLLinZ),
                        ECH(echZGLZLin)},
        CasGlissementGL{"modulus_log_lower", mgZ, 0, 1, kCurseurHMin, VALEUR(LogZMinZZCur), INCERT(icZLogZCHMin),
                        AXE(ZrGLZLogZ), ECH(echZGLZLog)},
        CasGlissementGL{"modulus_log_upper", mgZ, 0, 1, kCurseurHMax, VALEUR(LogZMaxZZCur), INCERT(icZLogZCHMax),
                        AXE(ZrGLZLogZ), ECH(echZGLZLog)},
        CasGlissementGL{"impedance_phase_lower", mgZ, 3, 0, kCurseurHMin, VALEUR(PhaseMinZPhiCur), INCERT(icZPhiZCHMin),
                        AXE(PhiZGL), ECH(echZGLPhi)},
        CasGlissementGL{"impedance_phase_upper", mgZ, 3, 0, kCurseurHMax, VALEUR(phaseMaxZPhiCur), INCERT(icZPhiZCHMax),
                        AXE(PhiZGL), ECH(echZGLPhi)},
        CasGlissementGL{"impedance_nyquist_real_left", mgZ, 4, 0, kCurseurVMin, VALEUR(ReMinZCur), INCERT(icZReZCVMin),
                        AXE(ReZGLNyq), ECH(echZGLNyqRe)},
        CasGlissementGL{"impedance_nyquist_real_right", mgZ, 4, 0, kCurseurVMax, VALEUR(ReMaxZCur), INCERT(icZReZCVMax),
                        AXE(ReZGLNyq), ECH(echZGLNyqRe)},
        CasGlissementGL{"impedance_nyquist_imaginary_upper", mgZ, 4, 0, kCurseurHMax, VALEUR(ImMaxZCur), INCERT(icZImZCHMax),
                        AXE(ImZGLNyq), ECH(echZGLNyqIm)}),
    [](const ::testing::TestParamInfo<CasGlissementGL>& i) { return std::string(i.param.nom); });

#undef VALEUR
#undef INCERT
#undef AXE
#undef ECH

// The frequency cursors dragged to both ends of the log axis: the pixel part grows with the
// frequency as the generator part f/2000 does, so which of them the cursor shows depends on the
// pixel's worth only (a fine screen shows the generator's); the difference adds both, the
// decades add both relative parts divided by ln 10 (the derivative of log10).
struct CasFrequencesGL {
  const char* nom;
  int m, d;
  // Sets the fineness of the pixels: 50 makes them coarse, 5000 a hundred times finer.
  float echAAA;
  int echelleFrequences = 1;  // 0 linear, 1 logarithmic
};
void PrintTo(const CasFrequencesGL& c, std::ostream* os) { *os << c.nom; }

class FrequencesGlisseesGL : public CurseursBodeZ, public ::testing::WithParamInterface<CasFrequencesGL> {};

TEST_P(FrequencesGlisseesGL, PixelAndGeneratorPartsOfBothEndsTheSpanAndTheDecades) {
  const CasFrequencesGL& k = GetParam();
  // The pixel density and the scale type go in before Mode and before any read-out, which both
  // depend on them.
  x.echAAA = k.echAAA;
  dm.typeEchBodeZFreq = k.echelleFrequences;
  Mode(k.m, k.d, true);
  MAJCurseurs(c, x, 1);
  const auto i = static_cast<std::size_t>(k.m);
  // A drag step is copied here: the bound first, then the read-out at the bounded place. The
  // difference and the decades need both cursors at the ends, so they are checked after the second
  // drag; after the first they still contain the old right cursor.
  c.yCurVMinGL[i] = BorneGlissementBodeZGL(c, e, k.m, k.d, kCurseurVMin, 1e5f);
  LectureGlissementBodeZGL(c, x, kCurseurVMin);
  c.yCurVMaxGL[i] = BorneGlissementBodeZGL(c, e, k.m, k.d, kCurseurVMax, -1e5f);
  LectureGlissementBodeZGL(c, x, kCurseurVMax);
  const bool bode = k.m == mgBode;
  const long double f1 = bode ? c.fMinBodeOGain : c.fMinZZCur, f2 = bode ? c.fMaxBodeOGain : c.fMaxZZCur;
  const TConvertisseursGL gl = x.Convertisseurs();
  const bool log = k.echelleFrequences == 1;
  const auto frequence = [&](float y) { return static_cast<long double>(log ? gl.frGLBodeZLog(y) : gl.frGLBodeZLin(y)); };
  EXPECT_EQ(f1, frequence(c.yCurVMinGL[i]));
  EXPECT_EQ(f2, frequence(c.yCurVMaxGL[i]));
  const auto pixel = [&](long double f) {
    // One pixel in scene units is 1/echAAA; on the logarithmic axis it is then a fraction of a
    // decade, which f · ln 10 turns into hertz.
    return static_cast<float>(log ? f * kLn10 * (1.0L / x.echAAA) / e.echBodeZFreqLogGL : (1.0L / x.echAAA) / e.echBodeZFreqLinGL);
  };
  const float pix1 = bode ? c.incertFreqBodeGainPixCVMin : c.incertFreqZZPixCVMin;
  const float pix2 = bode ? c.incertFreqBodeGainPixCVMax : c.incertFreqZZPixCVMax;
  const float gen1 = bode ? c.incertFreqBodeGBFCVMin : c.incertFreqZZGBFCVMin;
  const float gen2 = bode ? c.incertFreqBodeGBFCVMax : c.incertFreqZZGBFCVMax;
  const float u1 = bode ? c.incertFreqBodeGainCVMin : c.incertFreqZZCVMin;
  const float u2 = bode ? c.incertFreqBodeGainCVMax : c.incertFreqZZCVMax;
  EXPECT_FLOAT_EQ(pix1, pixel(f1));
  EXPECT_FLOAT_EQ(pix2, pixel(f2));
  // The pixel part is proportional to the frequency, so near 10 Hz and 100 kHz the two differ by a
  // factor close to 10000. 100 leaves ample room for the margins.
  if (log) EXPECT_GT(pix2, 100 * pix1);  // four decades apart
  else EXPECT_EQ(pix2, pix1);
  EXPECT_FLOAT_EQ(gen1, static_cast<float>(f1 / 2000));
  EXPECT_FLOAT_EQ(gen2, static_cast<float>(f2 / 2000));
  EXPECT_EQ(u1, Arrondie(std::max(pix1, gen1)));
  EXPECT_EQ(u2, Arrondie(std::max(pix2, gen2)));
  // On the log axis, which part shows is the same at both ends.
  if (log) EXPECT_EQ(pix1 > gen1, pix2 > gen2);
  EXPECT_EQ(bode ? c.incertDeltafBodeOGain : c.incertDeltafZZ, Arrondie(u1 + u2));
  const long double decades = bode ? c.deltaFBodeOGainDec : c.deltaFZZDecCur;
  // A tolerance is used because the logarithm of a quotient and a difference of logarithms can
  // part in the last digits.
  EXPECT_NEAR(static_cast<double>(decades), static_cast<double>(std::log10(f2 / f1)), 1e-9);
  const float uDec = Arrondie(static_cast<float>((u2 / f2 + u1 / f1) / kLn10));
  EXPECT_EQ(bode ? c.incertFreqDecBodeGain : c.incertFreqDecZZ, uDec);
  EXPECT_EQ(c.sDeltaFODec, TexteDecimales(decades, uDec, QStringLiteral("dec.")));
  EXPECT_EQ(c.sfMaxO, Texte(QStringLiteral("Hz"), f2, u2));
}

// The pixel part f · ln 10 / P and the generator part f / 2000 are equal at P = 2000 · ln 10,
// about 4605 pixels per decade, whatever the frequency. The coarse and fine rows are meant to fall
// on either side of this. The two linear rows fill in the last field, which otherwise stays at 1.
INSTANTIATE_TEST_SUITE_P(CurseursBodeZ, FrequencesGlisseesGL,
                         ::testing::Values(CasFrequencesGL{"gain_coarse_pixels", mgBode, 0, 50},
                                           CasFrequencesGL{"phase_fine_pixels", mgBode, 1, 5000},
                                           CasFrequencesGL{"modulus_coarse_pixels", mgZ, 0, 50},
                                           CasFrequencesGL{"impedance_phase_fine_pixels", mgZ, 3, 5000},
                                           CasFrequencesGL{"gain_linear_axis", mgBode, 0, 50, 0},
                                           CasFrequencesGL{"modulus_linear_axis", mgZ, 0, 50, 0}),
                         [](const ::testing::TestParamInfo<CasFrequencesGL>& i) { return std::string(i.param.nom); });

// On the linear modulus axis the modulus cursors read what lies under them, down to 0 Ω: a
// lower cursor within 1e-7 Ω of 0 gives no ratio ("Non défini", the ratio kept), another one the
// ratio with three digits.
TEST_F(CurseursBodeZ, AnOpenGLDragOfTheLowerModulusCursorOntoZeroOhmReadsNotDefined) {
  dm.typeEchZZ = 0;
  Mode(mgZ, 0, true);
  MAJCurseurs(c, x, 1);
  const TConvertisseursGL gl = x.Convertisseurs();
  // Starts from 200 Ω, a place with a sound ratio, so there is a valid value for the later step to
  // keep.
  c.zCurHMinGL[4] = gl.zGLZLinZ(200);
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  ASSERT_NE(c.ZZMinZZCur, 0);
  const long double rapport = c.ZZMaxZZCur / c.ZZMinZZCur;
  EXPECT_EQ(c.deltaZZCur, rapport);
  EXPECT_EQ(c.sDeltaZZ, TexteRapportAttendu(rapport));
  c.zCurHMinGL[4] = gl.zGLZLinZ(0);
  // The way from ohms to scene units and back goes through floats and need not give exactly 0, so
  // the test asks for a reading below the limit and not for a zero.
  ASSERT_LT(std::fabs(gl.ZrGLLinZ(c.zCurHMinGL[4])), 1e-7f);
  LectureGlissementBodeZGL(c, x, kCurseurHMin);
  EXPECT_EQ(c.sDeltaZZ, QStringLiteral("Non défini"));
  // Still the ratio formed at 200 Ω: the drag onto zero replaces the text and leaves the number.
  EXPECT_EQ(c.deltaZZCur, rapport);
}

// The edges that hold a dragged cursor in each diagram, past its margins: the gain diagram's
// side margins serve the phase diagram, the modulus diagram's the impedance phase diagram.
struct CasBordsGL {
  const char* nom;
  int m, d;
  std::function<std::array<float, 4>(const TEcranOscillo&)> bords;  // left, right, bottom, top
};
void PrintTo(const CasBordsGL& c, std::ostream* os) { *os << c.nom; }

class BordsGlissementGL : public CurseursBodeZ, public ::testing::WithParamInterface<CasBordsGL> {};

// Unlike the test of the update's bounds, this one asks the drag's own bound function, which takes
// other side margins in the impedance phase diagram.
TEST_P(BordsGlissementGL, EachCursorStopsAtItsDiagramsEdge) {
  const CasBordsGL& k = GetParam();
  Mode(k.m, k.d, true);
  // Spreads the cursors inside the diagram first; a neighbour outside it could set the gap in the
  // way of the edge.
  MAJCurseurs(c, x, 1);
  const std::array<float, 4> b = k.bords(e);
  // The signs follow the scene: left and up are positive, right and down negative. The order of
  // the checks is that of the array, left, right, bottom, top.
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, k.m, k.d, kCurseurVMin, 1e5f), b[0]);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, k.m, k.d, kCurseurVMax, -1e5f), b[1]);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, k.m, k.d, kCurseurHMin, -1e5f), b[2]);
  EXPECT_FLOAT_EQ(BorneGlissementBodeZGL(c, e, k.m, k.d, kCurseurHMax, 1e5f), b[3]);
}

INSTANTIATE_TEST_SUITE_P(
    CurseursBodeZ, BordsGlissementGL,
    ::testing::Values(
        CasBordsGL{"gain", mgBode, 0,
                   [](const TEcranOscillo& e) {
                     return std::array<float, 4>{e.yBodeZGLGainPhase2 - e.mGauBodeGLGain, e.yBodeZGLGainPhase1 + e.mDroBodeGLGain,
                                                 e.zBodeGLGain1 + e.mInfBodeGLGain, e.zBodeGLGain2 - e.mSupBodeGLGain};
                   }},
        CasBordsGL{"phase", mgBode, 1,
                   [](const TEcranOscillo& e) {
                     // Side margins come from the gain diagram, top and bottom margins from the
                     // phase diagram itself.
                     return std::array<float, 4>{e.yBodeZGLGainPhase2 - e.mGauBodeGLGain, e.yBodeZGLGainPhase1 + e.mDroBodeGLGain,
                                                 e.zBodeGLPhase1 + e.mInfBodeGLPhase, e.zBodeGLPhase2 - e.mSupBodeGLPhase};
                   }},
        CasBordsGL{"nyquist", mgBode, 2,
                   [](const TEcranOscillo& e) {
                     return std::array<float, 4>{e.yBodeGLNyq2 - e.mGauBodeGLNyq, e.yBodeGLNyq1 + e.mDroBodeGLNyq,
                                                 e.zBodeGLNyq1 + e.mInfBodeGLNyq, e.zBodeGLNyq2 - e.mSupBodeGLNyq};
                   }},
        CasBordsGL{"black", mgBode, 3,
                   [](const TEcranOscillo& e) {
                     return std::array<float, 4>{e.yBodeGLBlack2 - e.mGauBodeGLBlack, e.yBodeGLBlack1 + e.mDroBodeGLBlack,
                                                 e.zBodeGLBlack1 + e.mInfBodeGLBlack, e.zBodeGLBlack2 - e.mSupBodeGLBlack};
                   }},
        CasBordsGL{"modulus", mgZ, 0,
                   [](const TEcranOscillo& e) {
                     return std::array<float, 4>{e.yBodeZGLGainPhase2 - e.mGauZGLZ, e.yBodeZGLGainPhase1 + e.mDroZGLZ,
                                                 e.zZGLZ1 + e.mInfZGLZ, e.zZGLZ2 - e.mSupZGLZ};
                   }},
        CasBordsGL{"impedance_phase", mgZ, 3,
                   [](const TEcranOscillo& e) {
                     // The modulus diagram's side margins are used here, whereas the update holds
                     // the same cursors by the phase diagram's own.
                     return std::array<float, 4>{e.yBodeZGLGainPhase2 - e.mGauZGLZ, e.yBodeZGLGainPhase1 + e.mDroZGLZ,
                                                 e.zZGLPhi1 + e.mInfZGLPhi, e.zZGLPhi2 - e.mSupZGLPhi};
                   }},
        CasBordsGL{"impedance_nyquist", mgZ, 4,
                   [](const TEcranOscillo& e) {
                     return std::array<float, 4>{e.yZGLNyq2 - e.mGauZGLNyq, e.yZGLNyq1 + e.mDroZGLNyq, e.zZGLNyq1 + e.mInfZGLNyq,
                                                 e.zZGLNyq2 - e.mSupZGLNyq};
                   }}),
    [](const ::testing::TestParamInfo<CasBordsGL>& i) { return std::string(i.param.nom); });

// In degrees, dragging either phase cursor writes its degree value and text and the degree
// difference, in the Bode and the impedance phase diagrams.
TEST_F(CurseursBodeZ, OpenGLPhaseDragsInDegreesWriteTheDegreeValuesTextsAndDifference) {
  dm.UnitePhase = 1;
  dm.sUPhase = QStringLiteral("°");
  for (const int m : {mgBode, mgZ}) {
    SCOPED_TRACE(m);
    const bool bode = m == mgBode;
    Mode(m, bode ? 1 : 3, true);
    MAJCurseurs(c, x, 1);
    const auto i = static_cast<std::size_t>(m);
    // The cursors are set 0.4 below and 0.6 above the middle. They are 1 scene unit apart, well
    // over the 0.26 gap, and the uneven distances keep a mix-up of the two from passing unseen.
    const float milieu = (c.zCurHMinGL[i] + c.zCurHMaxGL[i]) / 2;
    c.zCurHMinGL[i] = milieu - 0.4f;
    // The lower cursor is read first and the upper one last. The order counts, because the
    // difference takes its uncertainty from the cursor read last.
    LectureGlissementBodeZGL(c, x, kCurseurHMin);
    c.zCurHMaxGL[i] = milieu + 0.6f;
    LectureGlissementBodeZGL(c, x, kCurseurHMax);
    const TConvertisseursGL gl = x.Convertisseurs();
    const float rad1 = bode ? gl.PhaseGLBode(c.zCurHMinGL[i]) : gl.PhiZGL(c.zCurHMinGL[i]);
    const float rad2 = bode ? gl.PhaseGLBode(c.zCurHMaxGL[i]) : gl.PhiZGL(c.zCurHMaxGL[i]);
    const long double d1 = bode ? c.PhaseMinBodeOPhaseD : c.PhaseMinZPhiDCur, d2 = bode ? c.phaseMaxBodeOPhaseD : c.phaseMaxZPhiDCur;
    EXPECT_NEAR(static_cast<double>(d1), rad1 * kDeg, 1e-9);
    EXPECT_NEAR(static_cast<double>(d2), rad2 * kDeg, 1e-9);
    const float u1 = bode ? c.icPhaseCHMinD : c.icZPhiZCHMinD, u2 = bode ? c.icPhaseCHMaxD : c.icZPhiZCHMaxD;
    const float echelle = bode ? e.echBodeGLPhase : e.echZGLPhi;
    // The pixel's worth goes to degrees before its single rounding, unlike in the update, where it
    // is rounded in radians as well.
    EXPECT_EQ(u2, Arrondie(static_cast<float>((1.0L / x.echAAA) / echelle * kDeg)));
    EXPECT_EQ(bode ? c.sPhaseMinO : c.sZPhiZMinO, Texte(dm.sUPhase, d1, u1));
    EXPECT_EQ(bode ? c.sPhaseMaxO : c.sZPhiZMaxO, Texte(dm.sUPhase, d2, u2));
    const long double ecart = bode ? c.deltaPhaseBodeOPhaseD : c.deltaPhaseZDCur;
    EXPECT_EQ(ecart, d2 - d1);
    // The last drag was the upper cursor's: the difference takes twice its uncertainty.
    const float uEcart = Arrondie(2 * u2);
    EXPECT_EQ(bode ? c.icDeltaPhaseBodeOPhaseD : c.icDeltaZPhiZOPhiZD, uEcart);
    EXPECT_EQ(bode ? c.sDeltaPhase : c.sDeltaZPhiZ, Texte(dm.sUPhase, ecart, uEcart));
  }
}

// ---- On the scope window ---------------------------------------------------------------------------

// The analysers' display as the window reaches it, recording its redraws.
class AnalyseDessins final : public testing_support::AnalyseBodeZVide {
 public:
  // Receives the four redraw and refresh calls; the settings below are accepted and dropped, so
  // changing them leaves no trace in the list.
  std::vector<std::string> appels;
  void setModesBode(bool, bool, bool, bool) override {}
  void setModesZ(bool, bool, bool, bool, bool) override {}
  void setBodeTypeEch(int, int) override {}
  void setZTypeEch(int, int) override {}
  void setBodeZEtendueFreq(float, float) override {}
  void changePointCritique(bool) override {}
  void changeVoieEntreeBode(int) override {}
  void ChangeVoieZ(int, int) override {}
  void MAJBode() override { appels.push_back("MAJBode"); }
  void MAJZ() override { appels.push_back("MAJZ"); }
  void dessineBode() override { appels.push_back("dessineBode"); }
  void DessineZ() override { appels.push_back("DessineZ"); }
  void rechercheLimitesFreqDessineesBODEZ() override {}
  void monocoupBODE_V3_5_0_0() override {}
  void monocoupZ() override {}
};

class CurseursBodeFenetre : public testing_support::FenetreOscilloTest {
 protected:
  // The Bode screen with its gain and phase diagrams on both screens' layouts, the cursors shown.
  TFicheOscillo_QL7_001& Prete() {
    // Set before Cree, so the window is created on the GDI screen.
    barre.registre.modeGL = false;
    TFicheOscillo_QL7_001& f = Cree();
    f.RAZ();
    auto a = std::make_unique<AnalyseDessins>();
    // The raw pointer is taken before the object is moved into the window, which owns it from then
    // on. It stays valid as long as the window keeps this analyser, and must not be deleted here.
    analyse = a.get();
    f.analyseBodeZ = std::move(a);
    TDonnees& dm = f.DM1;
    dm.modeGeneral = mgBode;
    dm.ModesBode = {true, true, false, false};
    dm.modeSourisBode = 0;
    dm.typeEchBodeZFreq = 1, dm.typeEchBodeGain = 1;
    dm.dbMin = -40, dm.dbMax = 10, dm.phaseMin = -3.2f, dm.phaseMax = 0.5f;
    TEcranOscillo& e = *f.EcranO;
    // Ranges before layouts, and the cursor update last, as in the fixture above. The numbers
    // repeat those given to the record, so the cursors lie within both.
    e.PrepareQuadBodeZV(10, 100000);
    e.PrepareQuadBodeHTrGain(0.01f, 3.2f, -40, 10, -3.2f, 0.5f, 0.5f, 1);
    e.dimensionnementBode(true, true, false, false, 1, 1);
    e.dimensionnementBodeGL(true, true, false, false, 1, 1, f.reglages.coDiv);
    f.curseursVisibles = true;
    // Fills in values and texts from the first cursor places, so a test starts with read-outs
    // already present.
    f.MAJCurseurs(0);
    return f;
  }

  // The marks layer as a full redraw makes it: the curve layer with the four cursors.
  static QImage CalqueComplet(TFicheOscillo_QL7_001& f) {
    TRafraichissementOscillo& r = *f.rafraichissementO;
    // The copy is drawn on, not the curve layer itself; otherwise cursors from one comparison
    // would remain in the next reference image.
    QImage image = r.ecranGDI.bmEcranX.copy();
    platform::TCanvas calque(&image);
    r.affichage.DessineCurseurMesure(calque, kTousLesCurseurs);
    return image;
  }

  static int ColonneGL(const TFicheOscillo_QL7_001& f, float y) {
    // Inverts the column-to-scene transform by trying the columns from -200 to 1999 and keeping
    // the nearest. The result is a whole column, so its scene place can miss y by up to about half
    // a pixel; tests must allow for that through the reach of a press.
    const TConvertisseursGL gl = f.ConvertisseursGL();
    int meilleure = 0;
    for (int X = -200; X < 2000; ++X)
      if (std::fabs(gl.yROscGL(X) - y) < std::fabs(gl.yROscGL(meilleure) - y)) meilleure = X;
    return meilleure;
  }
  static int LigneGL(const TFicheOscillo_QL7_001& f, float z) {
    // The same search for rows, so a test can state its pointer places in scene units.
    const TConvertisseursGL gl = f.ConvertisseursGL();
    int meilleure = 0;
    for (int Y = -200; Y < 2000; ++Y)
      if (std::fabs(gl.zROscGL(Y) - z) < std::fabs(gl.zROscGL(meilleure) - z)) meilleure = Y;
    return meilleure;
  }

  // Null until Prete has run; afterwards it points into the object owned by the window.
  AnalyseDessins* analyse = nullptr;
};

TEST_F(CurseursBodeFenetre, APressInThePhaseDiagramThenADragRepaintOnlyWhatMoved) {
  TFicheOscillo_QL7_001& f = Prete();
  TEcranOscillo& e = *f.EcranO;
  // An empty text would mean that the first update had not run, and the later checks would rest on
  // nothing.
  ASSERT_FALSE(f.sfMinO.isEmpty());
  const int X = (e.xeBodeGainPhaseZ1 + e.xeBodeGainPhaseZ2) / 2;
  // In the phase diagram: the cursors go there, the analyser's screen is redrawn, nothing taken.
  f.iEcranMouseDown(Qt::LeftButton, X, (e.yeBodePhase1 + e.yeBodePhase2) / 2);
  EXPECT_EQ(f.DM1.modeSourisBode, 1);
  EXPECT_EQ(f.modeSouris, 0);
  // One redraw and no more: the press that changes the diagram asks the analyser's display once.
  EXPECT_EQ(analyse->appels, (std::vector<std::string>{"dessineBode"}));
  EXPECT_EQ(f.yCVHaut, e.yeBodePhase1 + e.mSupBodePhase);
  // The layers as the analyser's drawing leaves them: a curve layer with a pattern.
  TRafraichissementOscillo& r = *f.rafraichissementO;
  // The layers need their size before pixels can be written into them.
  r.ecranGDI.dimensionneCalques();
  QImage& courbes = r.ecranGDI.bmEcranX;
  // Neighbouring pixels differ, so a patch restored at the wrong place, or not restored, changes
  // the image. On a plain background it could go unseen.
  for (int y = 0; y < courbes.height(); ++y)
    for (int x = 0; x < courbes.width(); ++x) courbes.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
  f.CurseursVersAffichage();
  // The marks layer starts as a full redraw would make it. After this the drag has to keep it so
  // by repairing only the areas it touches.
  r.ecranGDI.bmEcran1 = CalqueComplet(f);
  // A second press on the left frequency cursor takes it; the drag moves it and its read-outs.
  const float x0 = f.xCurVMin[3];
  const int Y = (e.yeBodePhase1 + e.yeBodePhase2) / 2 + 40;
  // Two pixels off the line, inside the reach of five. The same 2 is added to each move below.
  f.iEcranMouseDown(Qt::LeftButton, static_cast<int>(x0) + 2, Y);
  ASSERT_EQ(f.modeSouris, kCurseurVMin);
  // Two ordinary steps and one far beyond the right cursor, which brings in the 12-pixel gap.
  for (const int pas : {30, 75, 9999}) {
    SCOPED_TRACE(pas);
    f.iEcranMouseMove(static_cast<int>(x0) + 2 + pas, Y);
    // Pixel for pixel: the partial repaint has to equal a full redraw of curves and cursors, with
    // neither remains of the old place nor gaps in the new one.
    EXPECT_EQ(r.ecranGDI.bmEcran1, CalqueComplet(f));
    EXPECT_EQ(f.fMinBodeOGain, static_cast<long double>(frBodeZLog(f.xCurVMin[3], e, f.DM1)));
    EXPECT_EQ(f.deltaFBodeOGainDec, std::log10(f.fMaxBodeOGain / f.fMinBodeOGain));
  }
  EXPECT_EQ(f.xCurVMin[3], f.xCurVMax[3] - 12);  // the left cursor stops 12 pixels short
  f.iEcranMouseUp();
  // The upper phase cursor: dragged above the diagram it stops on its top margin.
  f.iEcranMouseDown(Qt::LeftButton, X, static_cast<int>(f.yCurHMax[3]));
  ASSERT_EQ(f.modeSouris, kCurseurHMax);
  // A row far above the window, so the cursor must be held by the diagram's top margin.
  f.iEcranMouseMove(X, -999);
  EXPECT_EQ(f.yCurHMax[3], e.yeBodePhase1 + e.mSupBodePhase);
  EXPECT_EQ(r.ecranGDI.bmEcran1, CalqueComplet(f));
  f.iEcranMouseUp();
}

TEST_F(CurseursBodeFenetre, DragsInTheNyquistAndBlackDiagramsLeaveTheSamePixelsAsAFullRedraw) {
  TFicheOscillo_QL7_001& f = Prete();
  TEcranOscillo& e = *f.EcranO;
  f.DM1.ModesBode = {true, true, true, true};
  // Prete prepares no Nyquist range, so it is given here before the screen is laid out with all
  // four diagrams.
  e.prepareQuadBodeNyquist(-1.5f, 1, -1.2f, 0.5f);
  e.dimensionnementBode(true, true, true, true, 1, 1);
  TRafraichissementOscillo& r = *f.rafraichissementO;
  for (const int d : {2, 3}) {
    SCOPED_TRACE(d);
    const int x1 = d == 2 ? e.xeBodeNyq1 : e.xeBodeBlack1, x2 = d == 2 ? e.xeBodeNyq2 : e.xeBodeBlack2;
    const int y1 = d == 2 ? e.yeBodeNyq1 : e.yeBodeBlack1, y2 = d == 2 ? e.yeBodeNyq2 : e.yeBodeBlack2;
    // The first press in the middle of the diagram moves the cursors there; cursors can be taken
    // from the second press on.
    f.iEcranMouseDown(Qt::LeftButton, (x1 + x2) / 2, (y1 + y2) / 2);
    ASSERT_EQ(f.DM1.modeSourisBode, d);
    r.ecranGDI.dimensionneCalques();
    QImage& courbes = r.ecranGDI.bmEcranX;
    for (int y = 0; y < courbes.height(); ++y)
      for (int x = 0; x < courbes.width(); ++x) courbes.setPixel(x, y, qRgb((x * 5) % 256, (y * 11) % 256, (x ^ y) % 256));
    f.CurseursVersAffichage();
    // The reference state is rebuilt for each diagram, after its cursors have arrived, so remains
    // of the previous round are not compared.
    r.ecranGDI.bmEcran1 = CalqueComplet(f);
    for (const int code : {kCurseurVMin, kCurseurVMax, kCurseurHMin, kCurseurHMax}) {
      SCOPED_TRACE(code);
      const bool vertical = code == kCurseurVMin || code == kCurseurVMax;
      const float p = code == kCurseurVMin   ? f.xCurVMin[3]
                      : code == kCurseurVMax ? f.xCurVMax[3]
                      : code == kCurseurHMin ? f.yCurHMin[3]
                                             : f.yCurHMax[3];
      // The free coordinate is set a little off the middle of the diagram, while the other one is
      // exactly on the cursor to be taken.
      const int X = vertical ? static_cast<int>(p) : (x1 + x2) / 2 + 7;
      const int Y = vertical ? (y1 + y2) / 2 + 3 : static_cast<int>(p);
      f.iEcranMouseDown(Qt::LeftButton, X, Y);
      ASSERT_EQ(f.modeSouris, code);
      // Left and upper cursors move by +25 pixels, right and lower ones by -25. Each one thus goes
      // inwards, and the edges do not cut the step short.
      const int pas = code == kCurseurVMin || code == kCurseurHMax ? 25 : -25;
      f.iEcranMouseMove(vertical ? X + pas : X, vertical ? Y : Y + pas);
      EXPECT_EQ(r.ecranGDI.bmEcran1, CalqueComplet(f));
      f.iEcranMouseUp();
    }
  }
}

TEST_F(CurseursBodeFenetre, AnOpenGLDragStepRebuildsOnlyTheDraggedCursorsList) {
  TFicheOscillo_QL7_001& f = Prete();
  // A local scene lent to the window by pointer; the window outlives it, which is why the pointer
  // is cleared at the end of the test.
  SceneEnregistree s;
  f.sceneCurseursGL = &s;
  f.echAAA = 60;
  TEcranOscillo& e = *f.EcranO;
  const float yMilieu = (e.yBodeZGLGainPhase1 + e.yBodeZGLGainPhase2) / 2;
  const float zMilieu = (e.zBodeGLGain1 + e.zBodeGLGain2) / 2;
  // The four cursors are set around the middle of the gain diagram, so that a press on the left
  // one at mid-height is well away from the other three.
  f.yCurVMinGL[3] = yMilieu + 1, f.yCurVMaxGL[3] = yMilieu - 1;
  f.zCurHMaxGL[3] = zMilieu + 0.5f, f.zCurHMinGL[3] = zMilieu - 0.5f;
  f.EcranGLMouseDown(Qt::LeftButton, ColonneGL(f, yMilieu + 1), LigneGL(f, zMilieu));
  ASSERT_EQ(f.modeSouris, kCurseurVMin);
  // Drops the calls made by the press, so the list below belongs to the move alone.
  s.appels.clear();
  // Dragged onto the right cursor: it stops 0.26 before it.
  f.EcranGLMouseMove(ColonneGL(f, yMilieu - 3), LigneGL(f, zMilieu));
  EXPECT_FLOAT_EQ(f.yCurVMinGL[3], yMilieu - 1 + 0.26f);
  // A single list, that of cursor 15, then one frame. Rebuilding all the lists, as an update does,
  // would be recorded with another code.
  EXPECT_EQ(s.appels, (std::vector<std::string>{"MAJCurseurGL(15)", "dessineGL"}));
  EXPECT_EQ(f.fMinBodeOGain, static_cast<long double>(f.ConvertisseursGL().frGLBodeZLog(f.yCurVMinGL[3])));
  EXPECT_TRUE(f.sDeltaFODec.endsWith(QStringLiteral("dec."))) << f.sDeltaFODec.toStdString();
  f.EcranGLMouseUp();
  // Must be done before the local scene goes out of scope, or the window would keep a pointer to a
  // destroyed object while the fixture is taken down.
  f.sceneCurseursGL = nullptr;
}

}  // namespace
}  // namespace curseurs_bode_z
