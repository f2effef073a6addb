// What the stored series carry besides their samples: the removal of a series as one step, the
// diagram settings of the Bode, impedance and XY modes, the channel lists of the combos, and the
// legends (first placement, image-window lists, shown legends).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/numerics.h"
#include "measurements/render/image_geometry.h"
#include "measurements/render/legend_layout.h"
#include "measurements/render/text_metrics.h"
#include "measurements/window/diagram_settings.h"
#include "measurements/window/series_deletion.h"
#include "measurements/window/series_legends.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_tables.h"
#include "tests/measurements/window/stored_series_records.h"
#include "tests/support/diagram_settings_base.h"
#include "tests/support/qt_test_app.h"

namespace reglages_legendes_test {

using series_test::Balayage;
using series_test::Bode;

// A screen on which every point counts as inside the plot.
void SansLimite(TEcranOscillo& e) {
  e.dimensionnementOX(800, 600, 2, 2);
  e.mGauO = -1000000;
  e.larGO = 2000000;
  e.mSupO = -1000000;
  e.hauGO = 2000000;
}

struct HoteDiagrammesFaux : testing_support::HoteDiagrammesVide {
  int dessins = 0, premierPlan = 0, gain = 0, modZ = 0, axes = 0;
  void Dessine() override { ++dessins; }
  void fenetreSousModeAuPremierPlan() override { ++premierPlan; }
  void presseSBBodeGain() override { ++gain; }
  void presseSBZModZ() override { ++modZ; }
  void MAJCbAxes() override { ++axes; }
};

// ---- Removal ----------------------------------------------------------------------------------

TEST(SeriesRemoval, AFailingStepLeavesTheRecordAsItWas) {
  TDonnees d = Balayage(3, 10, 0.01);
  d.VD = {0, 7, 2};  // an entry that names no series
  TListesEnr l;
  PrepareCLBDesLegendes(d, l);
  const std::size_t items = l.CLBEnrLegendes.size();
  const std::optional<int> etape = SupprimeVM(d, l, 1);
  ASSERT_TRUE(etape.has_value());
  EXPECT_EQ(d.nbVM, 3);
  EXPECT_EQ(d.VM.size(), 3u);
  EXPECT_EQ(d.VM[1].sEnteteVMX, QStringLiteral("U1"));
  EXPECT_EQ(d.VD, (TArrayOfInteger{0, 7, 2}));
  EXPECT_EQ(l.CLBEnrLegendes.size(), items);
  EXPECT_TRUE(SupprimeVM(d, l, 5).has_value()) << "no series 5";
  EXPECT_TRUE(SupprimeVM(d, l, -1).has_value());
}

TEST(SeriesRemoval, BodeAndImpedanceLegendsMoveWithTheirSeries) {
  TDonnees b = Bode({5, 6, 7});
  for (std::size_t k = 0; k < 3; ++k) b.CMB[k].legendes[0].xFL[1] = 100.0 * static_cast<double>(k + 1);
  TListesEnr l;
  PrepareCLBDesLegendes(b, l);
  ASSERT_FALSE(SupprimeVM(b, l, 0).has_value());
  EXPECT_EQ(b.CMB[0].nbVBode, 6);
  EXPECT_DOUBLE_EQ(b.CMB[0].legendes[0].xFL[1], 200.0);
  EXPECT_DOUBLE_EQ(b.CMB[1].legendes[0].xFL[1], 300.0);
  EXPECT_EQ(b.CDB, (TArrayOfInteger{0, 1}));

  TDonnees z;
  z.modeGeneral = 4;
  z.ZDispoDo = true;
  z.nbCourbesZ = 2;
  z.CMZ.resize(2);
  z.CMZ[1].legendes[4].yCL[0] = 42;
  z.CDZ = {0, 1};
  z.nbCDZ = 2;
  ASSERT_FALSE(SupprimeVM(z, l, 0).has_value());
  EXPECT_FLOAT_EQ(z.CMZ[0].legendes[4].yCL[0], 42);
  EXPECT_EQ(z.CMZ[0].posCDZ, 0);
}

TEST(SeriesRemoval, DeletingASpectrumRecomputesItsSignalTicksWithoutAZeroScale) {
  TDonnees d;
  d.modeGeneral = 2;
  d.spectreDispoDo = true;
  d.nbVMS = 2;
  d.VMS.resize(2);
  d.VMS[0].normeC = 3;
  d.VMS[1].normeC = 0;
  d.SSD_ = {true, false};
  d.nbSSD = 1;
  d.ModeSpectre = 1;
  d.normeCComDo = 3;
  d.CDS = {0, 1};
  d.nbCDS = 2;
  TListesEnr l;
  ASSERT_FALSE(SupprimeVM(d, l, 0).has_value());
  EXPECT_EQ(d.SSD_, (std::vector<bool>{false}));
  EXPECT_EQ(d.nbSSD, 0);
  EXPECT_EQ(d.ModeSpectre, 0);
  EXPECT_FLOAT_EQ(d.normeCComDo, 1);
  BasculeSignalSpectre(d, 0);  // a spectrum whose own scale is 0
  EXPECT_EQ(d.ModeSpectre, 1);
  EXPECT_GT(d.normeCComDo, 0);
}

TEST(SeriesRemoval, ImpedanceFrequencyLimitsNeverInvertedNorEmpty) {
  TDonnees z;
  z.modeGeneral = 4;
  TEcranOscillo e;
  e.fg1BodeZ = 20;
  e.fg2BodeZ = 2000;
  testing_support::HoteDiagrammesVide h;
  TReglagesDiagrammes r(z, e, h);
  r.MAJLimitesFrequences();  // no series left
  EXPECT_FLOAT_EQ(e.fg1BodeZ, 20);
  EXPECT_FLOAT_EQ(e.fg2BodeZ, 2000);
  z.nbCourbesZ = 1;
  z.CMZ.resize(1);
  z.CMZ[0].frMinVM = z.CMZ[0].frMaxVM = 500;
  r.MAJLimitesFrequences();
  EXPECT_LT(e.fg1BodeZ, 500);
  EXPECT_GT(e.fg2BodeZ, 500);
  z.nbCourbesZ = 2;
  z.CMZ.resize(2);
  z.CMZ[1].frMinVM = 100;
  z.CMZ[1].frMaxVM = 10000;
  r.MAJLimitesFrequences();
  EXPECT_FLOAT_EQ(e.fg1BodeZ, 100);
  EXPECT_FLOAT_EQ(e.fg2BodeZ, 10000);
}

// ---- Diagram settings -------------------------------------------------------------------------

TEST(DiagramSettings, AtLeastOneBodeAndOneImpedanceDiagramAndEveryCombination) {
  testing_support::qtApp();
  TDonnees d = Bode({10});
  TEcranOscillo e;
  e.dimensionnementOX(800, 600, 2, 2);
  e.fg1BodeZ = 10;
  e.fg2BodeZ = 1000;
  HoteDiagrammesFaux h;
  TReglagesDiagrammes r(d, e, h);
  d.ModesBode = {true, false, false, false};
  EXPECT_TRUE(r.setModesBodeExp({false, false, false, false}));
  EXPECT_EQ(d.ModesBode, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(h.gain, 1);
  EXPECT_EQ(h.dessins, 1);
  for (int m = 1; m < 16; ++m) {
    const std::array<bool, 4> modes{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0};
    r.setModesBodeExp(modes);
    EXPECT_EQ(d.ModesBode, modes) << m;
  }
  d.ModesZ = {true, false, false, false, false};
  EXPECT_TRUE(r.setModesZExp({false, false, false, false, false}));
  EXPECT_EQ(d.ModesZ, (std::array<bool, 5>{false, false, true, false, false})) << "|Z| alone";
  EXPECT_EQ(h.modZ, 1);
  EXPECT_TRUE(d.recalibrerZZ);
  for (int m = 1; m < 32; ++m) {
    const std::array<bool, 5> modes{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0, (m & 16) != 0};
    r.setModesZExp(modes);
    EXPECT_EQ(d.ModesZ, modes) << m;
  }
}

// A diagram chosen while the record asks for its Nyquist axes again: the real part, noise beside
// a capacitor's imaginary part, gets an axis half as wide as the imaginary one, about its middle.
TEST(DiagramSettings, TheImpedanceNyquistAxesAreAtLeastHalfAsWideAsEachOther) {
  testing_support::qtApp();
  TDonnees d = series_test::ImpedancesDeCondensateurs(1);
  d.recalibrerNyqZ = true;
  TEcranOscillo e;
  e.dimensionnementOX(800, 600, 2, 2);
  e.fg1BodeZ = 100;
  e.fg2BodeZ = 10000;
  HoteDiagrammesFaux h;
  TReglagesDiagrammes r(d, e, h);
  ASSERT_TRUE(r.setModesZExp({false, false, true, false, true}));
  // Im from the series' -1591.5 Ω to the start value's -1 Ω; Re ±0.5 Ω widened about 0.
  const float im = e.ImNyqZ2Ut - e.ImNyqZ1Ut;
  EXPECT_NEAR(im, 1590.5f, 1.0f);
  EXPECT_FLOAT_EQ(e.ReNyqZ2Ut - e.ReNyqZ1Ut, 0.5f * im) << e.ReNyqZ1Ut << " .. " << e.ReNyqZ2Ut;
  EXPECT_FLOAT_EQ(e.ReNyqZ1Ut + e.ReNyqZ2Ut, 0.0f);
}

TEST(DiagramSettings, ScaleTypesChangeOnlyWhenNewAndTheFrequencyScaleIsShared) {
  testing_support::qtApp();
  TDonnees d = Bode({10});
  TEcranOscillo e;
  TEcranOscillo image;
  e.dimensionnementOX(800, 600, 2, 2);
  e.fg1BodeZ = 10;
  e.fg2BodeZ = 1000;
  HoteDiagrammesFaux h;
  TReglagesDiagrammes r(d, e, h);
  r.autresEcrans = {&image};
  d.typeEchBodeGain = 1;
  d.typeEchBodeZFreq = 0;
  EXPECT_FALSE(r.setBodeTypeEchExp(0, 1)) << "the dB button pressed again";
  EXPECT_EQ(h.dessins, 0);
  EXPECT_TRUE(r.setBodeTypeEchExp(1, 1));
  EXPECT_EQ(d.typeEchBodeGlobal, 3);
  EXPECT_EQ(h.dessins, 1);
  for (const TEcranOscillo* s : {&e, &image}) EXPECT_EQ(s->typeEchZFreqE, 1);
  // In impedance mode the logarithmic frequency scale stays.
  d.modeGeneral = 4;
  EXPECT_FALSE(r.setZTypeEchExp(d.typeEchBodeZFreq, d.typeEchZZ));
  EXPECT_EQ(e.typeEchZFreqE, 1);
  EXPECT_TRUE(r.setZTypeEchExp(d.typeEchBodeZFreq, 1));
  EXPECT_EQ(d.typeEchZGlobal, 1 + 2);
  EXPECT_EQ(e.typeEchZZE, 1);
}

TEST(DiagramSettings, PointsInsideTheDrawnFrequencyRange) {
  TDonnees d = Bode({5, 40});
  TEcranOscillo e;
  e.fg1BodeZ = 100;  // the first series ends below: 10 Hz to 18 Hz
  e.fg2BodeZ = 1000;
  rechercheLimitesFreqDessinees(d, e);
  EXPECT_EQ(d.CMB[0].kMinB, 5);
  EXPECT_EQ(d.CMB[0].kMaxB, 4);
  EXPECT_EQ(d.CMB[1].kMinB, 20);   // 10 × 10^(20/20) = 100 Hz
  EXPECT_EQ(d.CMB[1].kMaxB, 39);   // the last point, 10 × 10^(39/20) ≈ 891 Hz
  d.CMB[1].VBode[20].fr2 = NAN;
  rechercheLimitesFreqDessinees(d, e);
  EXPECT_EQ(d.CMB[1].kMinB, 21) << "a frequency that is not a number is passed over";
}

TEST(DiagramSettings, AbscissaAndGraduatedAxisLists) {
  TDonnees d = Balayage(3, 10, 0.01);
  d.VM[1].sEnteteVMX = QStringLiteral("NM//U1a");
  d.VM[0].sensVM = 2;
  d.VM[0].decalVM = 4;
  d.VM[0].idxSensibVM = 99;  // an index of another unit's table is never read
  d.VoieAbsDo = 2;
  const TListeCombo abs = ListeVoiesAbscisse(d);
  EXPECT_EQ(abs.items.size(), 3u);
  EXPECT_EQ(abs.selection, 2);
  EXPECT_EQ(TexteItemAbscisse(abs.items[1]), QStringLiteral("U1a"));
  d.voieQuadrilleeBal = 1;
  const TListeCombo axes = ListeAxes(d);
  ASSERT_EQ(axes.items.size(), 3u);
  EXPECT_EQ(axes.items[0], QStringLiteral("U0 - ") + FormateNombre(4, 4, 0.5) + QStringLiteral("V/div"));
  EXPECT_EQ(axes.selection, 1);
  TDonnees xy = Balayage(2, 10, 0.01);
  xy.modeGeneral = 1;
  EXPECT_EQ(ListeAxes(xy).items.size(), 1u);
  EXPECT_EQ(ListeAxes(xy).voies, (std::vector<int>{1}));
  EXPECT_TRUE(ListeAxes(Bode({3})).items.empty());
}

TEST(DiagramSettings, ChoosingTheAbscissa) {
  TDonnees d = Balayage(1, 10, 0.01);
  TEcranOscillo e;
  HoteDiagrammesFaux h;
  TReglagesDiagrammes r(d, e, h);
  TListesEnr l;
  PrepareCLBDesLegendes(d, l);
  d.VoieAbsDo = 0;
  r.setVoieAbscisse(0, l);
  EXPECT_EQ(h.premierPlan, 1) << "one channel: only the tool window comes up";
  EXPECT_EQ(h.dessins, 0);

  TDonnees xy = Balayage(3, 10, 0.01);
  xy.modeGeneral = 1;
  TReglagesDiagrammes rx(xy, e, h);
  TListesEnr lx;
  PrepareCLBDesLegendes(xy, lx);
  EXPECT_FALSE(lx.CLBEnrLegendes[0].actif);
  rx.setVoieAbscisse(2, lx);
  EXPECT_EQ(xy.VoieAbsDo, 2);
  EXPECT_EQ(rx.AncVoieAbsDo, 0);
  EXPECT_TRUE(lx.CLBEnrLegendes[0].actif);
  EXPECT_FALSE(lx.CLBEnrLegendes[2].actif);
  EXPECT_EQ(xy.LDX, (TArrayOfInteger{0, 1}));
  EXPECT_EQ(h.axes, 1);
  rx.setVoieAbscisse(2, lx);  // the same channel again
  EXPECT_FALSE(lx.CLBEnrLegendes[2].actif);
  rx.setVoieAbscisse(7, lx);  // no such channel
  EXPECT_EQ(xy.VoieAbsDo, 2);
}

// ---- Legends ----------------------------------------------------------------------------------

TEST(SeriesLegends, SweepArrowsSpreadOverTheDurationWithLabelsOneDivisionLater) {
  TDonnees d = Balayage(2, 10000, 0.01);
  d.idxBalayageDo = 9;  // 1 ms a division
  d.VM[0].tvA[0].assign(10000, 0.5f);
  d.VM[1].tvA[0].assign(10000, -0.25f);
  d.VM[1].tvA[0][1515] = 0;
  d.VM[0].sensVM = 1;
  TEcranOscillo e;
  SansLimite(e);
  e.nbDivHO = 10;
  PreparePosLegendesX(d, e);
  const double pas = std::min(0.01 / (11 * 1.4), 0.01 / 3);
  EXPECT_NEAR(pas, 0.000649, 1e-6);
  for (int i = 0; i < 2; ++i) {
    const TLegende& l = d.VM[static_cast<std::size_t>(i)].legende;
    EXPECT_NEAR(l.tFL, pas / 3 + (i + 1) * pas, 1e-9) << i;
    EXPECT_NEAR(l.tCL, l.tFL + TempsParDivision(9), 1e-9);
    EXPECT_EQ(l.numPtL, static_cast<int>(std::lround(l.tFL / d.dtDo)));
  }
  EXPECT_NEAR(d.VM[0].legende.tFL, 0.000866, 1e-6);
  EXPECT_NEAR(d.VM[1].legende.tFL, 0.001515, 1e-6);
  EXPECT_FLOAT_EQ(d.VM[0].legende.UCL, 0.5f + 0.5f) << "half a division above";
  EXPECT_FLOAT_EQ(d.VM[1].legende.UFL, 0);
  EXPECT_FLOAT_EQ(d.VM[1].legende.UCL, 0) << "a sample of 0 gives sign 0";
}

// Three channels of one signal (three frames of it memorised): their labels, laid out on saved
// images of several sizes from the places given on the graph, cover none of the others, and each
// stays on the page.
TEST(SeriesLegends, TheSweepLabelsOfCurvesThatRunAlikeStayApartOnTheImage) {
  testing_support::qtApp();
  TDonnees d = Balayage(3, 2000, 0.02);
  d.idxBalayageDo = 8;  // 2 ms a division
  for (int k = 0; k < 3; ++k) {
    TVoieMesuree& v = d.VM[static_cast<std::size_t>(k)];
    v.sEnteteVMX = QStringLiteral("NM//u[EA1_M] (%1)").arg(k + 1);
    v.sensVM = 1;
    v.decalVM = 1;
    v.dessinee = true;
    for (std::size_t i = 0; i < v.tvA[0].size(); ++i) v.tvA[0][i] = static_cast<float>(2 * std::sin(2 * M_PI * i / 500.0));
  }
  TEcranOscillo graphe;
  graphe.dimensionnementOX(8, 10, 55.0f, 55.0f);
  PreparePosLegendesX(d, graphe);
  for (const float ppd : {40.0f, 55.0f, 90.0f}) {
    SCOPED_TRACE(ppd);
    TEcranOscillo image;
    image.dimensionnementOX(8, 10, ppd, ppd);
    TMiseEnPage page;
    page.coRedEnrOsc = 1;
    page.larEnrOsc = page.larDApEnr = image.larTO;
    page.hauEnrOsc = page.hauDApEnr = image.hauTO;
    QImage feuille(1, 1, QImage::Format_RGB32);
    platform::TCanvas canvas(&feuille);
    TMesuresCanvas mesures(canvas);
    mesures.hauteurPolice(HauteurPolicePage(ppd, 15));
    TDonnees dm = d;
    DisposeLegendes(dm, image, page, mesures, TPageLegendes::Image);
    std::vector<QRect> boites;
    for (const TVoieMesuree& v : dm.VM) {
      const TRect& r = v.legende.rectBMEI;
      boites.emplace_back(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
      EXPECT_TRUE(QRect(0, 0, page.larEnrOsc, page.hauEnrOsc).contains(boites.back())) << boites.size();
    }
    for (std::size_t i = 0; i < boites.size(); ++i)
      for (std::size_t j = i + 1; j < boites.size(); ++j)
        EXPECT_FALSE(boites[i].intersects(boites[j])) << "the labels of channels " << i << " and " << j << " overlap";
  }
}

TEST(SeriesLegends, TheSearchForASampleOnTheScreen) {
  TDonnees d = Balayage(1, 1000, 0.01);
  TEcranOscillo e;
  e.zoomO = 1;
  e.ppdOh = e.ppdOv = 50;
  e.mGauO = -1000000;
  e.larGO = 2000000;  // every column counts; the rows decide
  d.VM[0].sensVM = 1;
  const float dehors = 1e6f;
  const int haut = yeOsc(0, d.VM[0], e);
  e.mSupO = haut - 5;
  e.hauGO = 10;
  ASSERT_GT(std::abs(yeOsc(dehors, d.VM[0], e) - haut), 10);
  // On the screen only after the aimed sample: forward to the first one there.
  std::vector<float>& u = d.VM[0].tvA[0];
  const double pas = std::min(0.01 / ((e.nbDivHO + 1) * 1.4), 0.01 / 2);
  const int vise = static_cast<int>(std::lround((pas / 3 + pas) / d.dtDo));
  u.assign(1000, dehors);
  for (int i = vise + 7; i < 1000; ++i) u[static_cast<std::size_t>(i)] = 0;
  PreparePosLegendesX(d, e);
  EXPECT_EQ(d.VM[0].legende.numPtL, vise + 7);
  EXPECT_NEAR(d.VM[0].legende.tFL, (vise + 7) * d.dtDo, 1e-12);
  // Only before it: the forward search finds nothing, the backward one the last sample there.
  u.assign(1000, dehors);
  for (int i = 0; i <= vise - 4; ++i) u[static_cast<std::size_t>(i)] = 0;
  PreparePosLegendesX(d, e);
  EXPECT_EQ(d.VM[0].legende.numPtL, vise - 4);
  // Nowhere: the former values stay.
  d.VM[0].legende.UCL = 123;
  u.assign(1000, dehors);
  PreparePosLegendesX(d, e);
  EXPECT_FLOAT_EQ(d.VM[0].legende.UCL, 123);
}

TEST(SeriesLegends, XYLabelsADivisionUpAndHalfADivisionAcrossAwayFromZero) {
  TDonnees d = Balayage(2, 100, 0.01);
  d.modeGeneral = 1;
  d.VM[0].tvA[0].assign(100, -2.0f);  // the abscissa
  d.VM[1].tvA[0].assign(100, 3.0f);
  d.VM[0].sensVM = 4;
  d.VM[1].sensVM = 0.5f;
  TEcranOscillo e;
  SansLimite(e);
  PreparePosLegendesX(d, e);
  for (const TVoieMesuree& v : d.VM) {
    EXPECT_FLOAT_EQ(v.legende.UCLXYx, v.legende.UFLXYx - 4 / 2.0f);
    EXPECT_FLOAT_EQ(v.legende.UCLXYy, v.legende.UFLXYy + std::copysign(v.sensVM, v.legende.UFLXYy));
  }
  EXPECT_FLOAT_EQ(d.VM[1].legende.UCLXYy, 3.5f);
  EXPECT_NEAR(d.VM[1].legende.tFLXY, 2 * 0.01 / 3, 1e-12);
}

TEST(SeriesLegends, BodeArrowsInSlicesOfTheFrequencyRange) {
  struct Cas {
    int series;
    int m;
  };
  for (const Cas c : {Cas{3, 5}, Cas{7, 7}}) {
    TDonnees d = Bode(std::vector<int>(static_cast<std::size_t>(c.series), 81));  // 10 Hz .. 100 kHz
    TEcranOscillo e;
    e.fg1BodeZ = 10;
    e.fg2BodeZ = 100000;
    e.Trg1 = 0;
    e.Trg2 = 2;
    e.gg1 = -40;
    e.gg2 = 10;
    PreparePosLegendesX(d, e);
    const double s = 4.0 / c.m;
    for (int i = 0; i < c.series; ++i) {
      const TLegendeB& g = d.CMB[static_cast<std::size_t>(i)].legendes[0];
      const double fT = 10 * std::pow(10.0, (i + 0.5) * s);
      const int j = g.numPtL[1];
      EXPECT_GE(g.xFL[1], fT * 0.9999) << i;
      if (j > 0) {
        EXPECT_LT(d.CMB[static_cast<std::size_t>(i)].VBode[static_cast<std::size_t>(j - 1)].fr2, fT) << i;
      }
      EXPECT_NEAR(g.xCL[1] / g.xFL[1], std::pow(10.0, s / 4), 1e-4);
      EXPECT_NEAR(g.yCL[3], g.yFL[3] + 5, 1e-4);
      const TLegendeB& p = d.CMB[static_cast<std::size_t>(i)].legendes[1];
      EXPECT_EQ(p.numPtL[1], j);
      EXPECT_FLOAT_EQ(p.xCL[1], g.xCL[3]);
    }
    if (c.series == 3) {
      EXPECT_NEAR(10 * std::pow(10.0, 0.5 * s), 25.1, 0.1);
      EXPECT_NEAR(d.CMB[2].legendes[0].xFL[1], 1000, 1000 * 0.06);
    }
  }
}

// A capacitor's impedance series on the logarithmic |Z| axis: each of the real-part, imaginary-part
// and modulus legends points at its own curve (the decimal logarithm of its absolute value, as the
// curves are drawn) with its label a tenth of the axis above, so that the three stand apart; a real
// part of zero, which the axis cannot show, is pointed at at the axis's bottom.
TEST(SeriesLegends, ImpedanceLegendsPointAtTheirOwnCurvesOnTheLogarithmicAxis) {
  TDonnees d;
  d.modeGeneral = 4;
  TSerieZ s;
  for (int i = 0; i < 41; ++i) {
    TEZ p;
    p.fr2 = 100.0f * std::pow(10.0f, i / 20.0f);
    p.ImZ = -1.0f / (2 * 3.14159265f * p.fr2 * 1e-6f);
    p.ReZ = i % 2 == 0 ? 0.0f : 0.05f;  // noise about zero
    p.ZZ = std::hypot(p.ReZ, p.ImZ);
    p.LogZZ = std::log10(p.ZZ);
    p.LogAbsReZ = std::log10(std::fabs(p.ReZ));
    p.LogAbsImZ = std::log10(std::fabs(p.ImZ));
    s.VZ.push_back(p);
  }
  s.nbVZ = 41;
  s.kMinB = 0;
  s.kMaxB_ = 40;
  d.CMZ.push_back(s);
  d.nbCourbesZ = 1;
  d.CDZ = {0};
  d.nbCDZ = 1;
  TEcranOscillo e;
  e.fg1BodeZ = 100;
  e.fg2BodeZ = 10000;
  e.Z1Ut = -2000;
  e.Z2Ut = 2000;
  e.LogZ1Ut = -2;
  e.LogZ2Ut = 4;
  for (int f = 0; f <= 1; ++f) {
    SCOPED_TRACE(f == 0 ? "linear frequency" : "logarithmic frequency");
    const std::size_t b = static_cast<std::size_t>(f + 2);  // the logarithmic |Z| axis
    PreparePosLegendesX(d, e);
    const auto& l = d.CMZ[0].legendes;
    // Each legend at the point it aims at.
    auto point = [&](int k) -> const TEZ& {
      const int j = l[static_cast<std::size_t>(k)].numPtL[b];
      EXPECT_GE(j, 0);
      return d.CMZ[0].VZ[static_cast<std::size_t>(std::max(j, 0))];
    };
    const int j = l[0].numPtL[b];
    ASSERT_GE(j, 0);
    const TEZ& p = point(0);
    const float reel = std::isfinite(p.LogAbsReZ) ? p.LogAbsReZ : e.LogZ1Ut;
    EXPECT_FLOAT_EQ(static_cast<float>(l[0].yFL[b]), reel);
    EXPECT_FLOAT_EQ(static_cast<float>(l[1].yFL[b]), point(1).LogAbsImZ);
    EXPECT_FLOAT_EQ(static_cast<float>(l[2].yFL[b]), point(2).LogZZ);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(l[static_cast<std::size_t>(k)].yCL[b], l[static_cast<std::size_t>(k)].yFL[b] + 0.6, 1e-4) << k;
    EXPECT_GT(std::fabs(l[0].yCL[b] - l[1].yCL[b]), 0.5f);
    // The point of zero real part.
    TEZ& zero = d.CMZ[0].VZ[static_cast<std::size_t>(j)];
    zero.ReZ = 0;
    zero.LogAbsReZ = -std::numeric_limits<float>::infinity();
    PreparePosLegendesX(d, e);
    EXPECT_FLOAT_EQ(static_cast<float>(d.CMZ[0].legendes[0].yFL[b]), e.LogZ1Ut);
  }
}

// Two sweeps of one inductor (its real part about zero, its imaginary part its modulus, small
// beside the range at the low frequencies): each series' real-part, imaginary-part and modulus
// labels, and the two series' Nyquist labels at their tenth points, laid out on saved images of
// several sizes from the places given on the graph, cover none of the others of their diagram, on
// the linear and the logarithmic |Z| axis.
TEST(SeriesLegends, TheImpedanceLabelsOfCurvesThatRunAlikeStayApartOnTheImage) {
  testing_support::qtApp();
  TDonnees d;
  d.modeGeneral = 4;
  for (int k = 0; k < 2; ++k) {
    TSerieZ s;
    for (int i = 0; i < 41; ++i) {
      TEZ p;
      p.fr2 = 100.0f * std::pow(10.0f, i / 20.0f);
      p.ReZ = 0.02f * static_cast<float>((i % 3) - 1);
      p.ImZ = 2 * 3.14159265f * p.fr2 * 0.01f;
      p.ZZ = std::hypot(p.ReZ, p.ImZ);
      p.LogZZ = std::log10(p.ZZ);
      p.LogAbsReZ = std::log10(std::fabs(p.ReZ));
      p.LogAbsImZ = std::log10(std::fabs(p.ImZ));
      p.PhiZ = std::atan2(p.ImZ, p.ReZ);
      s.VZ.push_back(p);
    }
    s.nbVZ = 41;
    s.kMinB = 0;
    s.kMaxB_ = 40;
    s.sEnteteCMZ = s.sEnteteBase = QStringLiteral("Acq%1").arg(k + 1);
    d.CMZ.push_back(s);
    d.CDZ.push_back(k);
  }
  d.nbCourbesZ = d.nbCDZ = 2;
  d.typeEchBodeZFreq = 1;
  // A screen of the impedance diagrams, all five shown.
  auto prepare = [](TEcranOscillo& e, int largeur, int zLog) {
    e.nbDivHO = 10;
    e.codivE = 1;
    e.coPhaseE = 1;
    e.setModeGeneralE(mgZ);
    e.redimensionnementO(largeur, largeur * 3 / 4);
    e.PrepareQuadBodeZV(100, 10000);
    e.PrepareQuadZHorZ(0, 650, -2, 3, 1.5f, 1.6f, 0.5f, zLog);
    e.prepareQuadZNyq(-1, 5, 0, 650);
    e.dimensionnementZ(true, true, true, true, true, 1, zLog);
  };
  TEcranOscillo graphe;
  prepare(graphe, 800, 0);
  PreparePosLegendesX(d, graphe);

  for (const int zLog : {0, 1}) {
    d.typeEchZZ = zLog;
    for (const int largeur : {600, 800, 1200}) {
      SCOPED_TRACE(testing::Message() << (zLog ? "logarithmic" : "linear") << " |Z|, " << largeur << " pixels");
      TEcranOscillo image;
      prepare(image, largeur, zLog);
      TMiseEnPage page;
      page.coRedEnrOsc = 1;
      page.larEnrOsc = page.larDApEnr = image.larTO;
      page.hauEnrOsc = page.hauDApEnr = image.hauTO;
      QImage feuille(1, 1, QImage::Format_RGB32);
      platform::TCanvas canvas(&feuille);
      TMesuresCanvas mesures(canvas);
      mesures.hauteurPolice(HauteurPolicePage(image.ppdOv, 15));
      TDonnees dm = d;
      DisposeLegendes(dm, image, page, mesures, TPageLegendes::Image);
      for (const std::vector<std::size_t>& diagramme : {std::vector<std::size_t>{0, 1, 2}, {4}}) {
        std::vector<QRect> boites;
        for (const TSerieZ& s : dm.CMZ)
          for (const std::size_t k : diagramme) {
            const TRect& r = s.legendes[k].rectBMEI;
            boites.emplace_back(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
          }
        for (std::size_t i = 0; i < boites.size(); ++i)
          for (std::size_t j = i + 1; j < boites.size(); ++j)
            EXPECT_FALSE(boites[i].intersects(boites[j]))
                << "diagram " << diagramme.front() << ": labels " << i << " and " << j << " overlap";
      }
    }
  }
}

TEST(SeriesLegends, NyquistAndBlackArrowsAimAtTheTenthPointAtMost) {
  TDonnees d = Bode({5, 30, 0});
  d.nbCourbesBode = 3;
  TEcranOscillo e;
  e.fg1BodeZ = 10;
  e.fg2BodeZ = 1000;
  d.CMB[2].legendes[2].numPtL[0] = 77;
  PreparePosLegendesX(d, e);
  EXPECT_EQ(d.CMB[0].legendes[2].numPtL[0], 4);
  EXPECT_EQ(d.CMB[0].legendes[3].numPtL[0], 4);
  EXPECT_EQ(d.CMB[1].legendes[2].numPtL[0], 10);
  EXPECT_DOUBLE_EQ(d.CMB[1].legendes[3].xFL[0], d.CMB[1].VBode[10].phi);
  EXPECT_EQ(d.CMB[2].legendes[2].numPtL[0], 77) << "a series without points is passed over";
}

TEST(SeriesLegends, ListsKeepTheirMarksBySeriesAndUncheckingRenumbersTheShownLegends) {
  TDonnees d = Balayage(3, 10, 0.01);
  TListesEnr l;
  PrepareCLBDesLegendes(d, l);
  ASSERT_EQ(l.CLBEnrLegendes.size(), 3u);
  l.CLBEnrLegendes[1].coche = false;
  MAJLD(d, l);
  EXPECT_EQ(d.LDX, (TArrayOfInteger{0, 2}));
  EXPECT_EQ(d.nbLDX, 2);
  EXPECT_EQ(d.VM[2].legende.posLD, 1);
  // Series 0 no longer drawn: the lists are rebuilt and series 1 keeps its mark.
  d.VD = {1, 2};
  d.nbVD = 2;
  PrepareCLBDesLegendes(d, l);
  ASSERT_EQ(l.CLBEnrLegendes.size(), 2u);
  EXPECT_EQ(l.CLBEnrLegendes[0].serie, 1);
  EXPECT_FALSE(l.CLBEnrLegendes[0].coche);
  EXPECT_TRUE(l.CLBEnrLegendes[1].coche);
  EXPECT_TRUE(l.CLBEnrSensBalX[0].actif) << "the sweep item in sweep mode";
  d.modeGeneral = 1;
  d.VoieAbsDo = 2;
  PrepareCLBDesLegendes(d, l);
  EXPECT_FALSE(l.CLBEnrSensBalX[0].actif);
  EXPECT_FALSE(l.CLBEnrLegendes[1].actif) << "no legend for the abscissa in XY";
  // A drawn list that names no series is passed over.
  d.VD = {1, 9};
  PrepareCLBDesLegendes(d, l);
  MAJLD(d, l);
  EXPECT_EQ(l.CLBEnrLegendes.size(), 1u);
}

}  // namespace reglages_legendes_test
