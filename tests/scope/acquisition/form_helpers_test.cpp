/*
 * Tests four helpers that work on plain state without running an acquisition: the settings
 * history, the Bode and impedance frequency zoom, the recalculation after a sampling change, and
 * the spectrum's frequency axis. Each test fills the public fields a helper reads, calls it and
 * compares the derived fields. The order of calls matters for the zoom, where zoomPlus and
 * zoomMoins give the next value and setZoomFreqBodeZ applies it. The aliasing tests use a unit
 * whose overrides record what corrigeAliasing asks of it.
 */
#include <gtest/gtest.h>

#include <QString>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/bode_frequency_zoom.h"
#include "scope/acquisition/sampling_corrections.h"
#include "foundation/settings_history.h"
#include "tests/support/qt_printers.h"

namespace {

// ---- settings history

using Historique = THistoriqueReglages<int>;

// Only the first nbReglagesMemorisesO entries count as history; index 0 is the newest.
std::vector<int> Contenu(const Historique& h) {
  return {h.reglagesO.begin(), h.reglagesO.begin() + h.nbReglagesMemorisesO};
}

TEST(HistoriqueReglages, FullHistoryDropsTheOldest) {
  Historique h(3);
  for (int r = 1; r <= 4; ++r) h.MemoriserReglages(r);
  EXPECT_EQ(Contenu(h), (std::vector<int>{4, 3, 2}));
  EXPECT_TRUE(h.reglagePrecedentActif);
  EXPECT_FALSE(h.reglageSuivantActif);
}

// Saving drops the entries newer than the applied one and puts the new one in front: with index 2,
// 5 and 4 go, 9 is added and the index returns to 0.
TEST(HistoriqueReglages, AfterSteppingBackTwiceTheNewerEntriesGo) {
  Historique h(10);
  for (int r = 1; r <= 5; ++r) h.MemoriserReglages(r);  // 5 4 3 2 1
  h.idxReglagesCourantsO = 2;                           // entry "3" applied
  h.MemoriserReglages(9);
  EXPECT_EQ(Contenu(h), (std::vector<int>{9, 3, 2, 1}));
  EXPECT_EQ(h.idxReglagesCourantsO, 0);
}

// The same rule at index 1 removes just the 3. A history with a single entry has nothing to step
// back to.
TEST(HistoriqueReglages, SteppedBackOnceOverwritesTheNewest) {
  Historique h(10);
  for (int r = 1; r <= 3; ++r) h.MemoriserReglages(r);
  h.idxReglagesCourantsO = 1;
  h.MemoriserReglages(7);
  EXPECT_EQ(Contenu(h), (std::vector<int>{7, 2, 1}));
  Historique un(10);
  un.MemoriserReglages(1);
  EXPECT_FALSE(un.reglagePrecedentActif);
}

// ---- Bode and impedance frequency zoom

struct CasZoom {
  float zoom;
  bool plus, moins;
};

class ZoomFreq : public testing::TestWithParam<CasZoom> {};

// The strip's width excludes both bounds: 211 - 10 - 1 = 200. At zoom 1.5 the margin is 100
// columns, at 5 it is 800. The plus button goes off at 5 and the minus button at 1.
TEST_P(ZoomFreq, ButtonsFollowTheZoom) {
  TZoomFreqBodeZ z;
  z.iiBZx01 = 10;
  z.iiBZx02 = 211;  // a strip of 200 columns
  z.setZoomFreqBodeZ(GetParam().zoom);
  EXPECT_EQ(z.zoomPlusActif, GetParam().plus);
  EXPECT_EQ(z.zoomMoinsActif, GetParam().moins);
  EXPECT_EQ(z.margeIBZ, static_cast<int>(200 * (GetParam().zoom - 1)));
}

INSTANTIATE_TEST_SUITE_P(Cas, ZoomFreq,
                         testing::Values(CasZoom{1, true, false}, CasZoom{1.5f, true, true},
                                         CasZoom{4.5f, true, true}, CasZoom{5, false, true}),
                         [](const testing::TestParamInfo<CasZoom>& i) {
                           // Multiplied by ten because a test name cannot contain a decimal point:
                           // 1.5 becomes z15.
                           return "z" + std::to_string(static_cast<int>(i.param.zoom * 10));
                         });

TEST(ZoomFreqBodeZ, StepsAndClampedPosition) {
  TZoomFreqBodeZ z;
  z.iiBZx01 = 0;
  z.iiBZx02 = 101;  // 100 columns
  z.setZoomFreqBodeZ(1);
  EXPECT_EQ(z.posFIBZ, 0);
  EXPECT_EQ(z.texteZoom, QStringLiteral("1,0"));  // two digits kept
  float zoom = 1;
  // Eight steps of 0.5 lead from 1 to 5, where the inactive plus button ends the loop; the bound
  // of 10 only stops a runaway.
  for (int i = 0; i < 10; ++i) {
    const TZoomFreqBodeZ avant = z;
    if (!z.zoomPlusActif) break;
    zoom = z.zoomPlus();
    z.setZoomFreqBodeZ(zoom);
    EXPECT_FLOAT_EQ(zoom - avant.zoomEchFIBZ, 0.5f);
  }
  EXPECT_FLOAT_EQ(zoom, 5);
  EXPECT_EQ(z.margeIBZ, 400);
  z.posFIBZ = 350;
  z.setZoomFreqBodeZ(5);  // re-applied: the position within the margin stays
  EXPECT_EQ(z.posFIBZ, 350);
  z.setZoomFreqBodeZ(z.zoomMoins());  // 4.5: margin 350
  // The position must stay below the margin, so 350 becomes 349 when the margin shrinks to 350.
  // With no margin at zoom 1 it is 0, not -1.
  EXPECT_EQ(z.posFIBZ, 349);
  EXPECT_EQ(z.texteZoom, QStringLiteral("4,5"));
  z.setZoomFreqBodeZ(1);
  EXPECT_EQ(z.posFIBZ, 0);
}

// ---- aliasing correction

class UniteAliasing : public TCentrale {
 public:
  UniteAliasing() : TCentrale(0) {}
  using TCentrale::setPretrig;
  // Stands for the unit's answer whether it changed its sampling; false makes corrigeAliasing
  // leave the frame's values alone.
  bool ElimineAliasing() override { return corrige; }
  void prepareTousPRX(bool) override { ++preparations; }
  void setPretrig(float taux, bool) override { dernierTaux = taux; }
  bool corrige = true;
  int preparations = 0;
  float dernierTaux = -1;
};

// Remanence of 0.2 s at 1e-4 s is 2000 points, times four channels 8000, hence the cap. The 40000
// words of a frame then take (40000 - 1) / 256 + 1 = 157 reads, and 256 words give 64 points per
// channel.
TEST(CorrectionAliasing, SlowSweepFourChannels) {
  UniteAliasing u;
  u.dt0X = 1e-4;
  u.nbPts0X = 10000;
  u.dureeTotale0X = 1.0;
  u.tRemanence = 0.2;
  u.nbVoiesSignaux = 4;
  TDonnees dm;
  dm.trame = 0;
  TTrameBalayage w;
  w.modeBalayage = 0;
  w.tauxPretrigApp = 10;
  corrigeAliasing(u, dm, w);
  EXPECT_EQ(dm.nbPtsDo[1], 10000);  // the frame to be filled next
  EXPECT_EQ(dm.nbPtsDo[0], 0);
  EXPECT_DOUBLE_EQ(dm.dtDo, 1e-4);
  EXPECT_EQ(u.NbPtsFifo, 256);  // 8000 capped
  EXPECT_EQ(w.nbToursTrame, 157);
  EXPECT_EQ(w.nbPtsPA, 999);
  EXPECT_EQ(u.nbPtsPretrig, 999);
  EXPECT_EQ(u.taRAMAcqMaxBalXY, 40000);
  EXPECT_EQ(w.nbPtsGLLC, 64);
  EXPECT_EQ(u.preparations, 1);
  EXPECT_FLOAT_EQ(u.dernierTaux, u.tauxPretrig);
}

TEST(CorrectionAliasing, NothingWhenTheUnitKeptItsSampling) {
  UniteAliasing u;
  u.corrige = false;
  u.tauxPretrig = 12;
  TDonnees dm;
  dm.dtDo = 5;
  TTrameBalayage w;
  corrigeAliasing(u, dm, w);
  EXPECT_EQ(dm.dtDo, 5);
  EXPECT_EQ(u.preparations, 0);
  EXPECT_FLOAT_EQ(u.dernierTaux, 12);  // the pretrigger is always set again
}

// A 0.01 s sweep holds 1000 steps of 1e-5 s, so the frame gets 1000 points and not the unit's
// 100000. Its duration counts the 999 intervals between them. Frame 1 is current, so frame 0 is
// filled.
TEST(CorrectionAliasing, FastSweepKeepsTheSweepDuration) {
  UniteAliasing u;
  u.dt0X = 1e-5;
  u.nbPts0X = 100000;
  u.nbVoiesSignaux = 2;
  u.nbPtsR = 1001;
  TDonnees dm;
  dm.trame = 1;
  TTrameBalayage w;
  w.tBalayage = 0.01;
  int pretrig = -1;
  // Starting from -1, the 0 checked below proves that the callback ran.
  w.MAJValeursPretrig = [&](int f) { pretrig = f; };
  corrigeAliasing(u, dm, w);
  EXPECT_EQ(dm.nbPtsDo[0], 1000);
  EXPECT_NEAR(dm.dureeTotaleDo, 999e-5, 1e-12);
  EXPECT_EQ(pretrig, 0);
  EXPECT_EQ(u.NbPtsFifo, 256);
  EXPECT_EQ(w.nbToursTrame, (1000 * 2 - 1) / 256 + 1);
  EXPECT_EQ(dm.ptFront, 1000);
}

// ---- spectrum frequency axis

TEST(AxeFrequencesSpectre, LinearDivisions) {
  TDonnees dm;
  dm.freqEchDo = 44000;           // Nyquist 22 000 Hz
  dm.idxEchFreqSPEC_LIN_Do = 5;   // 2000 Hz per division
  prepareAxeFreqSPEC(dm, 10);
  // Eleven divisions of 2000 Hz would just reach 22 000 Hz; the 10 asked for are too few and
  // become 12, ending at 24 000. The 16 asked for next already suffice and are kept.
  EXPECT_EQ(dm.FreqParDivSPEC_LIN_Do, 2000);
  EXPECT_EQ(dm.nbDivFreq_SPEC_LIN_ACC_Do, 12);
  EXPECT_EQ(dm.freqSPEC_LIN_Acc2_Do_, 24000);
  prepareAxeFreqSPEC(dm, 16);
  EXPECT_EQ(dm.nbDivFreq_SPEC_LIN_ACC_Do, 16);
}

TEST(AxeFrequencesSpectre, LogarithmicAxis) {
  TDonnees dm;
  dm.freqEchDo = 44000;
  dm.idxResSpectreDo = 2;  // starts at 1 Hz
  dm.idxEchFreqSPEC_LOG_Do = 3;
  prepareAxeFreqSPEC(dm, 10);
  EXPECT_EQ(dm.idxFreqSPEC_LOG_Acc1_Do_, 9);          // 1 Hz: 9 x 0 + 1 + 8
  EXPECT_EQ(dm.idxFreqSPEC_LOG_Acc2_Do_, 9 * 4 + 2 + 8);  // 22 000 Hz on the 2e4 step
  // Nine steps make a decade. Indexes 9 to 46 are 38 steps with both ends included, or 4.2
  // decades, of which 4 are whole.
  EXPECT_FLOAT_EQ(dm.nbDecadesFreqSPEC_ACC_Do_, 38.0f / 9);
  EXPECT_EQ(dm.nbDecadesFreqSPEC_OFF_Do_, 4);
  EXPECT_FLOAT_EQ(dm.freqSPEC_LOG_Aff1_Do_, 1);
  EXPECT_FLOAT_EQ(dm.freqSPEC_LOG_Aff2_Do_, 22000);
  // 30 Hz lies exactly on a step, so converting to an index and back loses nothing.
  EXPECT_EQ(freqSpecVersIdx(IndexSpecVersFreq(30)), 30);
}

}  // namespace
