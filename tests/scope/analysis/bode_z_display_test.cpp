// The Bode and impedance display on a recording host: the choices and what each recomputes and
// draws, the redraw's calls in GDI and OpenGL, the visible part of the series, the sweep
// information's place and the circuit sketch.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "foundation/colours.h"
#include "platform/canvas/canvas.h"
#include "scope/analysis/bode_z_display.h"
#include "scope/analysis/impedance_circuit_sketch.h"
#include "scope/screen/scope_screen.h"
#include "tests/support/qt_test_app.h"

namespace {

using analyse_bodez::TAffichageBodeZ;
using analyse_bodez::THoteAffichageBodeZ;
using Appels = std::vector<std::string>;

// QRgb and TColor order their bytes differently, so the pixel is rebuilt through RGBColor before
// it is compared with TColor constants such as 0x00A0FF.
platform::TColor PixelImage(const QImage& i, int x, int y) {
  const QRgb p = i.pixel(x, y);
  return platform::RGBColor(qRed(p), qGreen(p), qBlue(p));
}

// Stands in for the window around the display: getters return the public fields, which a test sets
// beforehand, and actions append their name and arguments to appels, so a test can check both the
// resulting state and the calls made.
class HoteEnregistreur final : public THoteAffichageBodeZ {
 public:
  HoteEnregistreur() {
    testing_support::qtApp();
    ecran.redimensionnementO(800, 600);
    // Bode and impedance start from the same range, 100 Hz to 10 kHz; the expected screen bounds
    // and visible indexes in the tests below follow from it.
    d.fBMin = d.fZMin = 100;
    d.fBMax = d.fZMax = 10000;
    d.trMin = 0.001f;
    d.trMax = 10;
    d.phaseMin = -3.5f;
    d.phaseMax = 3.5f;
    // The test of setters given stored values repeats these modes and scale types literally, so a
    // change here must be made there too.
    d.ModesBode = {true, true, false, false};
    d.typeEchBodeZFreq = 1;
    d.typeEchBodeGain = 1;
    d.modeGeneral = 3;
    imageIBZ = QImage(159, 15, QImage::Format_RGB32);
    imageMontage = QImage(100, 100, QImage::Format_RGB32);
  }
  // Kept in call order and never emptied by the host; a test clears it before the step it wants to
  // observe.
  Appels appels;
  void note(std::string s) { appels.push_back(std::move(s)); }

  TDonnees d;
  TEcranOscillo ecran;
  bool gl = false, curseurs = false, runBode = false, runZ = false, calibre = false;
  std::optional<float> freq;
  int souris = 0, decades = 0;
  int zzr = 0, zr = 1, sa = 1, entree = 0, entreeTv = 0;
  // Only the first nbActives entries count; the zeros after them are padding and do not mean
  // channel 0.
  std::array<int, 4> actives{1, 2, 0, 0};
  int nbActives = 2;
  std::array<bool, 4> voiesOn{false, true, true, false};
  QString editMin, editMax;
  QImage imageIBZ, imageMontage;
  platform::TColor panneau = 0xF0F0F0;
  analyse_bodez::TInfoAcqBodeZ info;
  int largeurTexte = 60, taille = 12;
  float ech = 20, codiv = 1.25f;
  int pos = 0;

  TDonnees& DM1() override { return d; }
  TEcranOscillo* EcranO() override { return &ecran; }
  bool modeGL() override { return gl; }
  float coDiv() override { return codiv; }
  bool curseursVisibles() override { return curseurs; }
  bool AcquisitionBodeEnCours() override { return runBode; }
  bool AcquisitionZEnCours() override { return runZ; }
  std::optional<float> frequenceCouranteBodeZ() override { return freq; }
  bool PremierCalibrageNyqFait() override { return calibre; }
  // Returned by reference, like the channel choices below, so the display writes straight into the
  // host's field and the tests read the result there.
  int& modeSouris() override { return souris; }
  int optionDecades() override { return decades; }
  void MemoriserReglages() override { note("MemoriserReglages"); }
  int& VoieZZR() override { return zzr; }
  int& VoieZR() override { return zr; }
  int& VoieZSA_() override { return sa; }
  int& voieEntreeBode_Phys() override { return entree; }
  int& voieEntreeBode_tv() override { return entreeTv; }
  std::array<int, 4> voiesActivesBode() override { return actives; }
  int nbVoiesActivesBODE() override { return nbActives; }
  bool voieActive(int v) override { return voiesOn[static_cast<std::size_t>(v)]; }
  void boutonsVoiesZ(int a, int b) override { note("boutonsVoiesZ(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
  void boutonsVoiesBode(const std::array<bool, 4>&, int e) override { note("boutonsVoiesBode(" + std::to_string(e) + ")"); }
  void prepareEntetesVoies() override { note("prepareEntetesVoies"); }
  void setCanalQuadrilleBode() override { note("setCanalQuadrille"); }
  void MAJHints() override { note("MAJHints"); }
  void PrepareZZExtremes(int m) override { note("PrepareZZExtremes(" + std::to_string(m) + ")"); }
  void MAJTousExtremesZ2() override { note("MAJTousExtremesZ2"); }
  void calibragesZPourEcran() override { note("calibragesZPourEcran"); }
  void MAJCurseurs(int p) override { note("MAJCurseurs(" + std::to_string(p) + ")"); }
  void MAJCurseursGL() override { note("MAJCurseursGL"); }
  void MAJCourbesGL() override { note("MAJCourbesGL"); }
  void dessineGL() override { note("dessineGL"); }
  void dessineBode() override { note("dessineBode"); }
  void DessineZ() override { note("DessineZ"); }
  void dessineSBZModZ() override { note("dessineSBZModZ"); }
  void activeVueEcranGL() override { note("activeVue"); }
  void GenListQuadBodeZ(int mg) override { note("GenListQuadBodeZ(" + std::to_string(mg) + ")"); }
  // The texts are stored apart and the note carries no argument, so the expected call lists do not
  // depend on how frequencies are formatted.
  void editsFrequences(const QString& a, const QString& b) override {
    editMin = a;
    editMax = b;
    note("edits");
  }
  // Describes a slider as large as imageIBZ, with its axis starting at 10 Hz, no margin and a zoom
  // of 1. posFIBZ is read back from pos, which setPosFIBZ writes, so a position set by the display
  // returns at the next geometry request.
  void geometrieCurseurFreq(analyse_bodez::TCurseurFreqBodeZ& c) override {
    c.Width = imageIBZ.width();
    c.m = MesuresIPosFreqBode(TPlace{0, 0, imageIBZ.width(), imageIBZ.height()}, TEchelles{1, 1, 1});
    c.fbMinAbs = 10;
    c.zoomEchFIBZ = 1;
    c.margeIBZ = 0;
    c.posFIBZ = pos;
  }
  QImage* imageCurseurFreq() override { return &imageIBZ; }
  analyse_bodez::TCouleursIBZ couleursCurseurFreq() override { return {0xE0E0E0, 0x00A0FF}; }
  void curseurFreqDessine(const analyse_bodez::TCurseurFreqBodeZ&) override { note("curseurFreq"); }
  void setPosFIBZ(int p) override { pos = p; }
  QImage* imageMontageZ() override { return &imageMontage; }
  platform::TColor couleurPanelMontageZ() override { return panneau; }
  void montageZDessine() override { note("montageZ"); }
  analyse_bodez::TInfoAcqBodeZ& infoAcq() override { return info; }
  int largeurTexteInfo(const QString&) override { return largeurTexte; }
  int taillePoliceBodeGL() override { return taille; }
  float echAAA() override { return ech; }
  void infoAcqPlacee() override { note("infoAcqPlacee"); }
};

class AffichageBodeZ : public ::testing::Test {
 protected:
  // Must stay declared before a: members are built in declaration order, and a is constructed from
  // h.
  HoteEnregistreur h;
  TAffichageBodeZ a{h};
};

// Ignores position and repetition; where order matters, the tests compare the whole list, or its
// front or back.
bool Contient(const Appels& appels, const std::string& s) {
  return std::find(appels.begin(), appels.end(), s) != appels.end();
}

TEST_F(AffichageBodeZ, SettersGivenTheStoredValuesDoNothing) {
  a.setModesBode(true, true, false, false);
  // The impedance modes are read from the record, as the host's constructor does not set them.
  a.setModesZ(h.d.ModesZ[0], h.d.ModesZ[1], h.d.ModesZ[2], h.d.ModesZ[3], h.d.ModesZ[4]);
  a.setBodeTypeEch(1, 1);
  a.setZTypeEch(1, h.d.typeEchZZ);
  EXPECT_TRUE(h.appels.empty());
}

TEST_F(AffichageBodeZ, WithoutDrawingTheRecordScreenAndCursorsFollowButNothingIsPainted) {
  h.curseurs = true;
  for (bool gl : {false, true}) {
    h.gl = gl;
    h.appels.clear();
    // The final false turns drawing off. The modes differ from the stored ones in both passes,
    // first {false, true, true, true} and then {true, true, true, false}, so the setter cannot
    // return early as it does for unchanged values.
    a.setModesBode(gl, true, true, !gl, false);
    EXPECT_EQ(h.d.ModesBode, (std::array<bool, 4>{gl, true, true, !gl}));
    EXPECT_EQ(h.ecran.modeNyquistE, true);
    EXPECT_EQ(h.ecran.modeBlackE, !gl);
    EXPECT_TRUE(Contient(h.appels, "MAJCurseurs(1)"));
    for (const char* dessin : {"dessineBode", "dessineGL", "MAJCourbesGL"}) EXPECT_FALSE(Contient(h.appels, dessin)) << dessin;
    h.appels.clear();
    a.setModesZ(true, false, gl, true, false, false);
    for (const char* dessin : {"DessineZ", "dessineGL", "MAJCourbesGL"}) EXPECT_FALSE(Contient(h.appels, dessin)) << dessin;
    // The request to recalibrate is recorded even though nothing is painted.
    EXPECT_TRUE(h.d.recalibrerZZ);
  }
}

// Whole lists are compared, so an added, missing or moved call fails. The grid list is generated
// only in OpenGL and receives the mode number; the extremes and the circuit sketch belong to mode
// 4 alone, with the extremes prepared before the grid.
TEST_F(AffichageBodeZ, MAJBodeAndMAJZMakeTheirCallsInOrder) {
  struct Cas {
    bool gl;
    int mode;
    Appels attendu;
  };
  const std::vector<Cas> cas{
      {false, 3, {"edits", "curseurFreq"}},
      {true, 3, {"GenListQuadBodeZ(3)", "edits", "curseurFreq"}},
      {false, 4, {"PrepareZZExtremes(2)", "edits", "curseurFreq", "montageZ"}},
      {true, 4, {"PrepareZZExtremes(2)", "GenListQuadBodeZ(4)", "edits", "curseurFreq", "montageZ"}},
  };
  for (const Cas& c : cas) {
    h.gl = c.gl;
    h.d.modeGeneral = c.mode;
    h.appels.clear();
    if (c.mode == 3) a.MAJBode();
    else a.MAJZ();
    EXPECT_EQ(h.appels, c.attendu) << "gl " << c.gl << " mode " << c.mode;
    // The screen takes the range; the edits show it.
    EXPECT_FLOAT_EQ(h.ecran.fg1BodeZ, 100);
    EXPECT_FLOAT_EQ(h.ecran.fg2BodeZ, 10000);
    EXPECT_TRUE(h.editMin.startsWith(QStringLiteral("   "))) << h.editMin.toStdString();
    EXPECT_TRUE(h.editMax.endsWith(QStringLiteral("Hz"))) << h.editMax.toStdString();
  }
}

TSerieBode Serie(std::vector<float> frequences) {
  TSerieBode s;
  for (float f : frequences) s.VBode.push_back(TEBode{f});
  s.nbVBode = static_cast<std::int32_t>(s.VBode.size());
  // Marker values: the series built in this file have at most six points, so a computed visible
  // part could not give 7 or 8, and finding them later proves that the part was left alone.
  s.kMinB = 7;
  s.kMaxB = 8;
  return s;
}

TEST_F(AffichageBodeZ, EachSeriesGetsThePartInsideTheShownRange) {
  h.d.BodeDispoDo = true;
  h.d.CMB = {Serie({10, 50, 200, 900, 5000, 20000}), Serie({20000, 50000}), Serie({1, 5, 9})};
  // The count is separate from the vector's size and has to be set along with CMB.
  h.d.nbCourbesBode = 3;
  a.MAJBode();
  const TSerieBode& dedans = h.d.CMB[0];
  // First point from 100 Hz on, last up to 10 kHz, from the rule on the points.
  EXPECT_EQ(dedans.kMinB, 2);
  EXPECT_EQ(dedans.kMaxB, 4);
  // The R bounds span all six points, whatever range is shown.
  EXPECT_EQ(dedans.kMinR, 0);
  EXPECT_EQ(dedans.kMaxR, 5);
  // A series wholly above or wholly below the range gets a last index under its first, so a loop
  // from kMinB to kMaxB runs zero times.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(h.d.CMB[i].kMinB, -1) << i;
    EXPECT_EQ(h.d.CMB[i].kMaxB, -2) << i;
  }
}

TEST_F(AffichageBodeZ, DuringASweepMAJBodeKeepsTheVisiblePartsAndShowsTheProgress) {
  h.d.BodeDispoDo = true;
  h.d.CMB = {Serie({10, 200, 5000})};
  h.d.nbCourbesBode = 1;
  h.runBode = true;
  h.freq = 1000.0f;
  // Starting from white, the progress colour found below can only come from this redraw.
  h.imageIBZ.fill(Qt::white);
  a.MAJBode();
  // Still the markers set by Serie: the visible part is not recomputed while the sweep runs.
  EXPECT_EQ(h.d.CMB[0].kMinB, 7);
  EXPECT_EQ(h.d.CMB[0].kMaxB, 8);
  const analyse_bodez::TCurseurFreqBodeZ& c = a.curseurFreq();
  // The second colour given by couleursCurseurFreq, looked for just right of the range's lower
  // end; the current frequency, 1000 Hz, lies well inside the range.
  EXPECT_EQ(PixelImage(h.imageIBZ, c.iibxfbMin + 2, 4), platform::TColor{0x00A0FF});
}

// The first argument picks the choice to change: 1 for zzr, 2 for zr, 3 for sa. If the other
// voltage already holds the chosen channel, it moves to the lowest channel that differs. With zzr
// 2 and zr 1, giving channel 2 to zr sends zzr to 0, not to zr's old channel 1.
TEST_F(AffichageBodeZ, ChoosingTheChannelOfTheOtherVoltageMovesTheOtherOne) {
  struct Cas {
    int zzr, zr, vz, choisie;
    int zzrAttendu, zrAttendu;
  };
  for (const Cas& c : {Cas{2, 1, 2, 2, 0, 2}, Cas{0, 1, 2, 0, 1, 0}, Cas{1, 3, 1, 3, 3, 0}, Cas{3, 0, 1, 0, 0, 1},
                       Cas{0, 1, 1, 2, 2, 1}}) {
    h.zzr = c.zzr;
    h.zr = c.zr;
    a.ChangeVoieZ(c.vz, c.choisie);
    EXPECT_EQ(h.zzr, c.zzrAttendu) << c.zzr << c.zr << c.vz << c.choisie;
    EXPECT_EQ(h.zr, c.zrAttendu) << c.zzr << c.zr << c.vz << c.choisie;
    EXPECT_NE(h.zzr, h.zr);
  }
  a.ChangeVoieZ(3, 1);
  // Unlike the two voltages, this choice is stored shifted: channel 1 becomes 2.
  EXPECT_EQ(h.sa, 2);
  // A channel that does not exist changes nothing.
  a.ChangeVoieZ(1, 7);
  // 2 is the value left by the loop's last case.
  EXPECT_EQ(h.zzr, 2);
}

// phys is the channel itself and tv its place among the active ones. Channel 2 is second in {1,
// 2}, hence tv 1. Channel 3 is inactive, so the first active channel is taken, phys 1 and tv 0.
// With no active channel both become 0.
TEST_F(AffichageBodeZ, TheBodeInputIsAnActiveChannel) {
  struct Cas {
    int nbActives, demandee, phys, tv;
  };
  // Active Bode channels 1 and 2.
  for (const Cas& c : {Cas{2, 2, 2, 1}, Cas{2, 3, 1, 0}, Cas{0, 2, 0, 0}}) {
    h.nbActives = c.nbActives;
    h.appels.clear();
    a.changeVoieEntreeBode(c.demandee);
    EXPECT_EQ(h.entree, c.phys) << c.demandee;
    EXPECT_EQ(h.entreeTv, c.tv) << c.demandee;
    // The buttons are told first, and with the channel finally retained, not the one asked for.
    EXPECT_EQ(h.appels.front(), "boutonsVoiesBode(" + std::to_string(c.phys) + ")");
  }
}

TEST_F(AffichageBodeZ, BeforeAnySweepTheCriticalPointStartsTheRealAxisAtMinus11) {
  a.changePointCritique(true);
  EXPECT_FLOAT_EQ(h.d.ReNyqMin, -1.1f);
  EXPECT_TRUE(h.ecran.voirPointCritiqueE);
  // The screen holds its own copy of the bound, which has to follow the record.
  EXPECT_FLOAT_EQ(h.ecran.ReNyqG1, -1.1f);
  a.changePointCritique(false);
  EXPECT_FLOAT_EQ(h.d.ReNyqMin, -1.0f);
  // After a sweep: the measured minimum, widened to -1.1 while the point is shown.
  h.calibre = true;
  h.d.ReNyqMin1 = -0.4f;
  // The two minima differ so that the last check shows which is used: -0.4 comes from ReNyqMin1,
  // although ReNyqMin2 is lower.
  h.d.ReNyqMin2 = -0.5f;
  a.changePointCritique(true);
  EXPECT_FLOAT_EQ(h.d.ReNyqMin, -1.1f);
  a.changePointCritique(false);
  EXPECT_FLOAT_EQ(h.d.ReNyqMin, -0.4f);
}

TEST_F(AffichageBodeZ, BothModesShareTheFrequencyAxis) {
  h.d.modeGeneral = 4;
  // The first argument is the frequency scale and the second the scale of the mode's own quantity.
  // Setting the frequency scale from either mode must change both screen fields, while the second
  // argument stays with its mode.
  a.setZTypeEch(0, 1);
  EXPECT_EQ(h.ecran.typeEchBodeFreqE, 0);
  EXPECT_EQ(h.ecran.typeEchZFreqE, 0);
  h.d.modeGeneral = 3;
  a.setBodeTypeEch(1, 0);
  EXPECT_EQ(h.ecran.typeEchZFreqE, 1);
  EXPECT_EQ(h.ecran.typeEchBodeGainE, 0);
}

TEST_F(AffichageBodeZ, TheRangeIsRoundedForBothModesAndRedrawn) {
  for (int mode : {3, 4}) {
    h.d.modeGeneral = mode;
    h.appels.clear();
    a.setBodeZEtendueFreq(123, 4567);
    // Bounds come down to two significant digits: 123 gives 120, and 4567 gives 4500 rather than
    // 4600. Checking one Bode and one impedance field shows that both records are written,
    // whichever mode is current.
    EXPECT_FLOAT_EQ(h.d.fBMin, 120);
    EXPECT_FLOAT_EQ(h.d.fZMax, 4500);
    EXPECT_EQ(Contient(h.appels, "montageZ"), mode == 4);
  }
}

TEST_F(AffichageBodeZ, ASliderDragSetsTheRangeRedrawsAndTheReleaseMemorises) {
  h.imageIBZ.fill(Qt::white);
  // The slider has to be laid out first, since the press below aims at the centre of the upper
  // handle's rectangle, which this call computes.
  a.MAJBode();
  const analyse_bodez::TCurseurFreqBodeZ& c = a.curseurFreq();
  const int x = (c.rectfMax.Left + c.rectfMax.Right) / 2;
  a.IPosFreqBodeMouseDown(x, 7);
  ASSERT_EQ(h.souris, analyse_bodez::kSourisIBZHaute);
  h.appels.clear();
  // The image is 159 pixels wide, so 200 pixels further right is beyond its end and the upper
  // bound stops at its limit, 500 kHz.
  a.IPosFreqBodeMouseMove(x + 200);
  EXPECT_FLOAT_EQ(h.d.fBMax, 500000);
  EXPECT_EQ(h.appels.back(), "dessineBode");
  EXPECT_TRUE(Contient(h.appels, "MAJCurseurs(0)"));
  a.IPosFreqBodeMouseUp(true);
  EXPECT_EQ(h.souris, 0);
  EXPECT_EQ(h.appels.back(), "MemoriserReglages");
  // During a run a press starts nothing.
  h.runZ = true;
  // The run is an impedance sweep while the Bode mode is shown, so a sweep of the other mode
  // blocks the slider too.
  a.IPosFreqBodeMouseDown(x, 7);
  EXPECT_EQ(h.souris, 0);
}

// ---- the sweep information

class InfoAcq : public AffichageBodeZ {
 protected:
  // Sets the choice of diagrams in the record and on the screen alike, without going through
  // setModesBode, then lets MAJBode refresh the display before a test reads positions from the
  // screen.
  void Dispose(bool gain, bool phase, bool nyquist, bool black) {
    h.d.ModesBode = {gain, phase, nyquist, black};
    h.ecran.modeGainE = gain;
    h.ecran.modePhaseE = phase;
    h.ecran.modeNyquistE = nyquist;
    h.ecran.modeBlackE = black;
    a.MAJBode();
  }
};

TEST_F(InfoAcq, TheTextFollowsTheFrontAndJumpsLeftOnce) {
  Dispose(true, true, false, false);
  // A reference and not a copy, so the expected positions follow the layout after a later Dispose.
  const TEcranOscillo& e = h.ecran;
  const int w = h.largeurTexte;
  h.info.xeFrontAcqBodeZ = e.xeBodeGainPhaseZ1 + 50;
  a.MAJInfoAcqBodeZ(3);
  EXPECT_EQ(h.info.xeInfoAcqBodeZ, h.info.xeFrontAcqBodeZ + 20);
  EXPECT_EQ(h.info.yeInfoAcqBodeZ, e.yeBodeGain1 + e.mSupBodeGain + 3);
  EXPECT_FALSE(h.info.bascule);
  // Close to the right end: left of the front, and it stays there.
  h.info.xeFrontAcqBodeZ = e.xeBodeGainPhaseZ2 - 30;
  a.MAJInfoAcqBodeZ(3);
  EXPECT_EQ(h.info.xeInfoAcqBodeZ, h.info.xeFrontAcqBodeZ - w - 9);
  EXPECT_TRUE(h.info.bascule);
  // The front returns to where the text would fit on its right, but bascule is still set and keeps
  // it on the left, which avoids flicker from side to side.
  h.info.xeFrontAcqBodeZ = e.xeBodeGainPhaseZ1 + 50;
  a.MAJInfoAcqBodeZ(3);
  EXPECT_EQ(h.info.xeInfoAcqBodeZ, h.info.xeFrontAcqBodeZ - w - 9);
  // Only the phase: under the phase diagram's top.
  Dispose(false, true, false, false);
  a.MAJInfoAcqBodeZ(3);
  EXPECT_EQ(h.info.yeInfoAcqBodeZ, e.yeBodePhase1 + e.mSupBodePhase + 3);
}

TEST_F(InfoAcq, WithOnlyTheBlackDiagramItSitsInItsCorner) {
  Dispose(false, false, false, true);
  a.MAJInfoAcqBodeZ(3);
  EXPECT_EQ(h.info.xeInfoAcqBodeZ, h.ecran.xeBodeBlack1 + h.ecran.mGauBodeBlack + 5);
  EXPECT_EQ(h.info.yeInfoAcqBodeZ, h.ecran.yeBodeBlack1 + h.ecran.mSupBodeBlack + 3);
  // When both diagrams are shown, the Nyquist corner wins over the Black one.
  Dispose(false, false, true, true);
  a.MAJInfoAcqBodeZ(3);
  EXPECT_EQ(h.info.xeInfoAcqBodeZ, h.ecran.xeBodeNyq1 + h.ecran.mGauBodeNyq + 5);
  // Other modes: nothing.
  h.appels.clear();
  a.MAJInfoAcqBodeZ(2);
  EXPECT_TRUE(h.appels.empty());
}

TEST_F(InfoAcq, OnTheOpenGLScreenTheTextIsPlacedInSceneUnits) {
  h.gl = true;
  h.info.sInfoAcqBodeZ = QStringLiteral("12 / 40 (Acquisition)");
  Dispose(true, true, false, false);
  const TEcranOscillo& e = h.ecran;
  // The width is estimated from the character count, at 0.55 of the font size each, then divided
  // by ech to get scene units: 21 characters at size 12 and ech 20 give 6.93.
  const float L = static_cast<float>(h.info.sInfoAcqBodeZ.length()) * h.taille * 0.55f / h.ech;
  h.info.yFrontAcqBodeZGL = e.yBodeZGLGainPhase2 - 0.5f;  // near the left end (y grows leftwards)
  a.MAJInfoAcqBodeZ(3);
  // Subtracting moves to the right here: the gap is 0.3 of a division, 0.3 x 1.25 = 0.375.
  EXPECT_FLOAT_EQ(h.info.yInfoAcqBodeZGL, h.info.yFrontAcqBodeZGL - 0.3f * h.codiv);
  // Lowered from the top margin by one text height, 12 / 20 = 0.6 scene units.
  EXPECT_FLOAT_EQ(h.info.zInfoAcqBodeZGL, e.zBodeGLGain2 - e.mSupBodeGLGain - h.taille / h.ech);
  EXPECT_FALSE(h.info.bascule);
  h.info.yFrontAcqBodeZGL = e.yBodeZGLGainPhase1 + 0.1f;  // near the right end
  a.MAJInfoAcqBodeZ(3);
  // Adding the full width moves the text left, so that it ends at the front instead of starting
  // there.
  EXPECT_FLOAT_EQ(h.info.yInfoAcqBodeZGL, h.info.yFrontAcqBodeZGL + L);
  EXPECT_TRUE(h.info.bascule);
  // The impedance Nyquist diagram alone.
  h.d.modeGeneral = 4;
  h.d.ModesZ = {false, false, false, false, true};
  h.ecran.modeZReZE = h.ecran.modeZImZE = h.ecran.modeZModZE = h.ecran.modeZPhiZE = false;
  h.ecran.modeZNyquistE = true;
  a.MAJZ();
  a.MAJInfoAcqBodeZ(4);
  // The corner gap of 5 pixels used on the GDI screen becomes 5 / 20 = 0.25 scene units.
  EXPECT_FLOAT_EQ(h.info.yInfoAcqBodeZGL, e.yZGLNyq2 - e.mGauZGLNyq - 5 / h.ech);
  EXPECT_FLOAT_EQ(h.info.zInfoAcqBodeZGL, e.zZGLNyq2 - e.mSupZGLNyq - h.taille / h.ech);
}

// ---- the circuit sketch

TEST(MontageZ, BlackOnWhiteOnALightPanelWhiteOnBlackOnADarkOne) {
  testing_support::qtApp();
  struct Cas {
    platform::TColor panneau;
    platform::TColor fond, trait;
  };
  // The switch lies between greys 0x7E and 0x7F: the first still counts as dark, the second as
  // light.
  for (const Cas& c : {Cas{0xF0F0F0, platform::clWhite, platform::clBlack}, Cas{0x7F7F7F, platform::clWhite, platform::clBlack},
                       Cas{0x7E7E7E, platform::clBlack, platform::clWhite}, Cas{0x303030, platform::clBlack, platform::clWhite}}) {
    QImage i(100, 100, QImage::Format_RGB32);
    // Red is neither an expected background nor an expected line colour, so a spot the sketch
    // leaves unpainted fails the checks.
    i.fill(Qt::red);
    {
      // The inner block destroys the canvas, and so ends painting on the image, before its pixels
      // are read.
      platform::TCanvas canvas(&i);
      analyse_bodez::DessineMontageZ(canvas, 100, c.panneau, AssombritCouleur(c.panneau, 10));
    }
    // b = 5: an empty spot right of R, the vertical wire below R, the lower wire.
    EXPECT_EQ(PixelImage(i, 95, 50), c.fond) << std::hex << c.panneau;
    EXPECT_EQ(PixelImage(i, 60, 75), c.trait) << std::hex << c.panneau;
    EXPECT_EQ(PixelImage(i, 90, 85), c.trait) << std::hex << c.panneau;
    // Z filled with the components' colour.
    EXPECT_EQ(PixelImage(i, 27, 12), AssombritCouleur(c.panneau, 10)) << std::hex << c.panneau;
  }
}

}  // namespace
