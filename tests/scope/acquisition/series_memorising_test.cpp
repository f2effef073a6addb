/*
 * Checks how TMemorisationSeries copies the live record DM1 into the record fenetre.dm2 of the
 * measurement window, by replacing the stored series or by appending to them. A test fills DM1
 * through balayage, Spectre, Bode or by hand, adjusts the fields it is about, calls memorise() and
 * then reads dm2, the flags in drapeaux and the calls logged by the window and the host. The
 * filling helpers overwrite fields of DM1, so adjustments to DM1 come after them. The bench keeps
 * dm2 and the flags between two stores, which is what the appending tests build on.
 */
#include "scope/acquisition/series_memorising.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include "tests/scope/acquisition/recording_measurement_window.h"
#include "tests/support/qt_printers.h"

namespace {

// About 0.157. When stored series are appended, the phase bounds are expected to reach at least
// this far on either side of zero.
constexpr float kPiSur20 = static_cast<float>(std::numbers::pi / 20);

// Logs the host callbacks as text in call order, so that one list comparison checks which calls
// came, in what order, and that no other came.
class THoteEnregistreur : public THoteMemorisation {
 public:
  QStringList appels;
  // The level goes into the text because the impedance test expects level 1 twice and level 2
  // once, in a fixed order.
  void PrepareZZExtremes(TDonnees& /*dm*/, int niveau) override {
    appels << QStringLiteral("PrepareZZExtremes(%1)").arg(niveau);
  }
  void MAJTousExtremesZ2(TDonnees& /*dm*/) override { appels << QStringLiteral("MAJTousExtremesZ2"); }
  void courbesMemorisees() override { appels << QStringLiteral("courbesMemorisees"); }
  void rienAMemoriser() override { appels << QStringLiteral("rienAMemoriser"); }
};

// The value of sample k of channel c in frame f: every frame and channel distinct.
float Echantillon(int c, int f, int k) { return static_cast<float>(1000 * c + 100 * f + k) / 1000.0f; }

// A scope that has swept n channels (physical channels 3, 2, 1, 0 in series order) over 8
// points; the last complete frame is frame 1.
struct TBanc {
  // The live record, source of a store; the stored copy is fenetre.dm2.
  TDonnees DM1;
  TEcranOscillo EcranO;
  TSourceMemorisation source;
  TDrapeauxMemorisation drapeaux;
  TFenetreMesuresEnregistreuse fenetre;
  THoteEnregistreur hote;

  // DM1 starts from a fresh record on each call, while dm2, the flags and the channel choices of
  // source survive, so a second call stands for a new sweep after a store. n must be 1 to 4, since
  // the physical channel 3 - i is used as an index.
  void balayage(int n, int modeGeneral = 0) {
    DM1 = TDonnees{};
    DM1.modeGeneral = modeGeneral;
    DM1.BalXYDispoDo = true;
    DM1.nbVM = n;
    DM1.VM.resize(static_cast<std::size_t>(n));
    DM1.nbPtsDo = {8, 8};
    DM1.nbPtsTrame1 = {8, 8};  // both frames acquired
    // Frame 0 is the current one and frame 1 the one to store, so a store that took the current
    // frame would show up in the sample values.
    DM1.trame = 0;
    DM1.trameAMemo = 1;
    DM1.dureeTotaleDo = 0.01;
    // -1 marks a channel without a series. With n = 2 the loop then sets channel 3 to series 0 and
    // channel 2 to series 1, and channels 1 and 0 stay inactive.
    source.CnxDansVM = {-1, -1, -1, -1};
    for (int i = 0; i < n; ++i) {
      TVoieMesuree& v = DM1.VM[static_cast<std::size_t>(i)];
      for (int f = 0; f < 2; ++f) {
        // Nine samples for a frame of 8 points: the extra one lets the tests see that the copy is
        // cut to the point count.
        v.tvA[static_cast<std::size_t>(f)].resize(9);
        for (int k = 0; k < 9; ++k) v.tvA[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] = Echantillon(i, f, k);
      }
      v.max = 1.5f;
      v.sEnteteVMX = QStringLiteral("EA%1").arg(3 - i);
      const int c = 3 - i;
      source.CnxActifsBalXY[static_cast<std::size_t>(i)] = c;
      source.CnxDansVM[static_cast<std::size_t>(c)] = i;
      // A different position per channel, 1.5 for channel 3 down to 0 for channel 0, so that a
      // mix-up of series index and physical channel is noticed.
      source.posVertX[static_cast<std::size_t>(c)] = 0.5f * static_cast<float>(c);
      source.sensX[static_cast<std::size_t>(c)] = 0.2f;
    }
  }

  void memorise() {
    // The storing object lives for one call only. What a later store knows of an earlier one is in
    // the bench members passed by reference, including the memorisee marks on the series of DM1.
    TMemorisationSeries(DM1, EcranO, source, drapeaux, fenetre, hote).MEMORISESERIES();
  }
};

// ---- Sweep and XY ------------------------------------------------------------------------------

TEST(MemorisationBalayage, ReplacingStoresTheSeriesOfTheLastCompleteFrameFromIndexZero) {
  // The store starts with six series, more than any n tried here, so leftovers of the replaced set
  // would show in the counts and vector sizes.
  for (int n = 1; n <= 4; ++n) {
    TBanc b;
    b.fenetre.dm2.nbVM = 6;  // an earlier stored set, replaced
    b.fenetre.dm2.VM.resize(6);
    b.fenetre.dm2.nbVD = 6;
    b.balayage(n);
    b.memorise();
    const TDonnees& DM2 = b.fenetre.dm2;
    SCOPED_TRACE(n);
    EXPECT_EQ(DM2.nbVM, n);
    EXPECT_EQ(DM2.nbVD, n);
    EXPECT_EQ(DM2.ANbVM, 0);
    EXPECT_EQ(DM2.AnbVD, 0);
    EXPECT_EQ(DM2.dernVMMAJ, -1);
    ASSERT_EQ(DM2.VM.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(DM2.VD.size(), static_cast<std::size_t>(n));
    // Only one frame is kept: it goes to slot 0 with its 8 points, slot 1 is empty, and ptFront is
    // the last valid index, 8 - 1 = 7.
    EXPECT_EQ(DM2.nbPtsDo[0], 8);
    EXPECT_EQ(DM2.nbPtsDo[1], 0);
    EXPECT_EQ(DM2.ptFront, 7);
    for (int k = 0; k < n; ++k) {
      const TVoieMesuree& v = DM2.VM[static_cast<std::size_t>(k)];
      EXPECT_EQ(DM2.VD[static_cast<std::size_t>(k)], k);
      EXPECT_EQ(v.posVD, k);
      EXPECT_EQ(v.sEnteteBase, QStringLiteral("EA%1").arg(3 - k));
      EXPECT_FLOAT_EQ(v.posVertVM, 0.5f * static_cast<float>(3 - k));
      ASSERT_EQ(v.tvA[0].size(), 8u);
      EXPECT_TRUE(v.tvA[1].empty());
      // For series 1, point 5, the expected value is (1000 + 100 + 5) / 1000 = 1.105; the same
      // point of frame 0 would be 1.005.
      for (int p = 0; p < 8; ++p) EXPECT_FLOAT_EQ(v.tvA[0][static_cast<std::size_t>(p)], Echantillon(k, 1, p));
    }
    EXPECT_TRUE(b.drapeaux.seriesBalXYMemorisees);
    EXPECT_TRUE(DM2.BalXYDispoDo);
  }
}

TEST(MemorisationBalayage, AppendingPutsTheNewSeriesBehindTheStoredOnes) {
  TBanc b;
  b.balayage(3);
  b.memorise();
  b.balayage(2);
  b.source.CanalAbsPhys = 2;  // series 1 of the new block
  b.drapeaux.AjouterLesCourbesBALXY = true;
  // Drops the calls of the first store, so the lists compared below hold those of the append
  // alone.
  b.fenetre.appels.clear();
  b.memorise();
  const TDonnees& DM2 = b.fenetre.dm2;
  EXPECT_EQ(DM2.nbVM, 5);
  // ANbVM is the number of series before the append, and so also the index of the first new one: 3
  // old + 2 new = 5.
  EXPECT_EQ(DM2.ANbVM, 3);
  EXPECT_EQ(DM2.nbVD, 5);
  EXPECT_EQ(DM2.AnbVD, 3);
  ASSERT_EQ(DM2.VD.size(), 5u);
  EXPECT_EQ(DM2.VD[3], 3);
  EXPECT_EQ(DM2.VD[4], 4);
  EXPECT_EQ(DM2.VoieAbsDo, 3 + 1);
  // The earlier series keep their samples; the new ones start at index 3.
  EXPECT_FLOAT_EQ(DM2.VM[2].tvA[0][5], Echantillon(2, 1, 5));
  EXPECT_FLOAT_EQ(DM2.VM[4].tvA[0][5], Echantillon(1, 1, 5));
  EXPECT_EQ(b.fenetre.appelsDe("preparePDO"),
            QStringList({"preparePDOEnrC(1,1,0,3,1)", "preparePDOExpX(0,3,1)", "preparePDOIni(0,3,1)",
                         "preparePDOImpCAp(1,1,1,0,3,1)"}));
  EXPECT_EQ(b.fenetre.appelsDe("MAJEntetesX"), QStringList({"MAJEntetesX(3)"}));
}

// The grid and abscissa channels of the record point into the new block; a channel that is
// none or not active gives the first new series.
TEST(MemorisationBalayage, GridChannelThatIsNoneOrInactiveGivesTheFirstNewSeries) {
  struct Cas {
    const char* nom;
    int canal;
    // Relative to the new block; the checks add the two series already stored.
    int attendu;  // index in the new block
  };
  // Channel 0 has an entry in CnxDansVM, but it is -1; channel 7 lies past the four entries. Both
  // must fall back to series 0 of the new block, and channel 2 maps to series 1, giving 2 + 1 = 3.
  for (const Cas& c : {Cas{"none", -1, 0}, Cas{"inactive", 0, 0}, Cas{"beyond the channels", 7, 0},
                       Cas{"active, second series", 2, 1}}) {
    TBanc b;
    b.balayage(2);  // channels 3 and 2 active, 1 and 0 not
    // This first store moves the new block to index 2. With an empty store, a forgotten offset
    // would give the same result as a correct one.
    b.memorise();
    b.balayage(2);
    b.drapeaux.AjouterLesCourbesBALXY = true;
    b.source.canalQuadrilleeBalPhys = c.canal;
    b.source.canalQuadrilleeXYPhys = c.canal;
    b.source.CanalAbsPhys = c.canal;
    b.memorise();
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(b.fenetre.dm2.voieQuadrilleeBal, 2 + c.attendu);
    EXPECT_EQ(b.fenetre.dm2.voieQuadrilleeXY, 2 + c.attendu);
    EXPECT_EQ(b.fenetre.dm2.VoieAbsDo, 2 + c.attendu);
  }
}

TEST(MemorisationBalayage, StoredUnitFollowsTheSeriesMaximum) {
  struct Cas {
    float max;
    float mult;
    const char* unite;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The sign does not matter between µV and mV: 0.0005 and -0.0005 give the same unit, as do 0.5
  // and -0.5. It does matter for V: 2 gives V but -2 gives mV. The value 1 already belongs to V,
  // and a maximum that is not a number gives µV.
  for (const Cas& c : {Cas{0.0005f, 1000000, "µV"}, Cas{-0.0005f, 1000000, "µV"}, Cas{nan, 1000000, "µV"},
                       Cas{0.5f, 1000, "mV"}, Cas{-0.5f, 1000, "mV"}, Cas{-2, 1000, "mV"}, Cas{2, 1, "V"},
                       Cas{1, 1, "V"}}) {
    TBanc b;
    b.balayage(1);
    b.DM1.VM[0].max = c.max;
    b.memorise();
    SCOPED_TRACE(c.max);
    EXPECT_FLOAT_EQ(b.fenetre.dm2.VM[0].multVM, c.mult);
    EXPECT_EQ(b.fenetre.dm2.VM[0].sUniteVM, QString::fromUtf8(c.unite));
  }
}

TEST(MemorisationBalayage, TheStoredRecordOwnsItsCopies) {
  TBanc b;
  b.balayage(2);
  b.memorise();
  // Slot 1 of the live series is where stored slot 0 came from, so a shared buffer would turn the
  // expected 0.103 into 99.
  b.DM1.VM[0].tvA[1][3] = 99;
  b.DM1.VM[0].sEnteteVMX = QStringLiteral("changed");
  b.DM1.VM.clear();
  EXPECT_FLOAT_EQ(b.fenetre.dm2.VM[0].tvA[0][3], Echantillon(0, 1, 3));
  EXPECT_EQ(b.fenetre.dm2.VM[0].sEnteteVMX, QStringLiteral("EA3"));
}

// A store without acquired data of the mode stores nothing: no series of zeros for a sweep
// whose frames never triggered (the waiting frames still offer the store button), and the
// stored curves, their availability and the measurement window stay as they were; the scope
// is told, so that it says so.
TEST(MemorisationSansDonnees, NothingAcquiredStoresNothingAndSaysSo) {
  struct Cas {
    const char* nom;
    int mode;
    std::function<void(TDonnees&)> prepare;
  };
  // Each case removes one condition only. The never-triggered cases leave BalXYDispoDo true and
  // zero the point counts; the new time base case does the reverse. In the last three, the sweep
  // made by balayage is still available, but must not count for another mode.
  const Cas cas[] = {
      {"sweepNeverTriggered", 0, [](TDonnees& d) { d.nbPtsTrame1 = {0, 0}; }},
      {"xyNeverTriggered", 1, [](TDonnees& d) { d.nbPtsTrame1 = {0, 0}; }},
      {"sweepAfterANewTimeBase", 0, [](TDonnees& d) { d.BalXYDispoDo = false; }},
      {"noSpectrum", 2, [](TDonnees& d) { d.spectreDispoDo = false; }},
      {"noBodeSweep", 3, [](TDonnees& d) { d.BodeDispoDo = false; }},
      {"noImpedanceSweep", 4, [](TDonnees& d) { d.ZDispoDo = false; }}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TBanc b;
    b.balayage(2, c.mode);
    c.prepare(b.DM1);
    TDonnees& DM2 = b.fenetre.dm2;
    // Recognisable values are planted in the stored record and the window state beforehand, so
    // that a partial store, or a reset before the data check, is caught.
    DM2.nbVM = 3;
    DM2.VM.resize(3);
    DM2.VM[0].tvA[0] = {0.5f, 0.7f};
    DM2.BalXYDispoDo = DM2.spectreDispoDo = DM2.BodeDispoDo = DM2.ZDispoDo = true;
    DM2.heureAcq = 123.0;
    b.fenetre.etat_.MAJTableauFaite = true;
    b.fenetre.etat_.idxClX = 4;
    b.memorise();
    // The whole list is compared, so courbesMemorisees must not be called either.
    EXPECT_EQ(b.hote.appels, QStringList{QStringLiteral("rienAMemoriser")});
    EXPECT_EQ(DM2.nbVM, 3);
    ASSERT_EQ(DM2.VM.size(), 3u);
    EXPECT_EQ(DM2.VM[0].tvA[0], (TArrayOfSingle{0.5f, 0.7f}));
    EXPECT_TRUE(DM2.BalXYDispoDo && DM2.spectreDispoDo && DM2.BodeDispoDo && DM2.ZDispoDo);
    EXPECT_EQ(DM2.heureAcq, 123.0);
    EXPECT_TRUE(b.fenetre.etat_.MAJTableauFaite);
    EXPECT_EQ(b.fenetre.etat_.idxClX, 4);
    EXPECT_TRUE(b.fenetre.appels.isEmpty());
    EXPECT_FALSE(b.drapeaux.seriesBalXYMemorisees || b.drapeaux.seriesSpectreMemorisees ||
                 b.drapeaux.seriesBodeMemorisees || b.drapeaux.seriesZMemorisees);
  }
}

// The frame to memorise is what counts: a sweep whose new frame waits for its trigger still
// stores the last frame acquired.
TEST(MemorisationSansDonnees, TheFrameToMemoriseIsTheOneThatMustHoldSamples) {
  // Both frame indexes are tried, so a test on a fixed slot or on the sum of the two counts would
  // fail. With memo = 0 the counts are first {8, 0}, which can be stored, then {0, 8}, which
  // cannot.
  for (const int memo : {0, 1}) {
    SCOPED_TRACE(memo);
    TBanc b;
    b.balayage(1);
    b.DM1.trameAMemo = memo;
    b.DM1.nbPtsTrame1 = {0, 0};
    b.DM1.nbPtsTrame1[static_cast<std::size_t>(memo)] = 8;
    b.DM1.nbPtsTrame1[static_cast<std::size_t>(1 - memo)] = 0;
    EXPECT_TRUE(DonneesAMemoriser(b.DM1));
    b.memorise();
    EXPECT_EQ(b.hote.appels.filter("rienAMemoriser").size(), 0);
    EXPECT_EQ(b.fenetre.dm2.nbVM, 1);
    b.DM1.nbPtsTrame1[static_cast<std::size_t>(memo)] = 0;
    b.DM1.nbPtsTrame1[static_cast<std::size_t>(1 - memo)] = 8;
    EXPECT_FALSE(DonneesAMemoriser(b.DM1));
  }
}

// ---- Spectrum -----------------------------------------------------------------------------------

void Spectre(TBanc& b, int n, int typeSpectre, int nbF, int modeDessin) {
  // The source vectors are one element longer than what a store keeps: 5 samples for nbPtsDoS = 4,
  // 7 bins for nbEchDo = 6, nbF + 1 harmonics for nbF. The tests can thus check where the copy
  // ends.
  b.DM1 = TDonnees{};
  b.DM1.modeGeneral = 2;
  b.DM1.spectreDispoDo = true;
  b.DM1.modeSpectre2 = 1;
  b.DM1.TypeSpectre = typeSpectre;
  b.DM1.ModeDessinSpectre = modeDessin;
  b.DM1.nbPtsDoS = 4;
  b.DM1.nbEchDo = 6;
  b.DM1.nbF = nbF;
  b.DM1.trameAMemo = 0;
  b.DM1.nbVMS = n;
  b.DM1.VMS.resize(static_cast<std::size_t>(n));
  b.DM1.SSD_.assign(static_cast<std::size_t>(n), true);
  for (int j = 0; j < n; ++j) {
    TVoieMesureeSpectre& v = b.DM1.VMS[static_cast<std::size_t>(j)];
    v.tvA[0] = {1, 2, 3, 4, 5};
    // The norms 0.5, 1.5 and 2.5 rise with the index; the common norm test relies on 2.5 being the
    // largest of three.
    v.normeC = 0.5f + static_cast<float>(j);
    v.SPAmpl.assign(7, 0.25 * (j + 1));
    v.SPPhiX.assign(7, -0.5);
    b.source.CnxActifsSpectre[static_cast<std::size_t>(j)] = j;
  }
  b.DM1.amplF.resize(static_cast<std::size_t>(nbF + 1));
  b.DM1.phiF.resize(static_cast<std::size_t>(nbF + 1));
  for (int h = 0; h <= nbF; ++h) {
    b.DM1.amplF[static_cast<std::size_t>(h)] = 10.0 + h;
    b.DM1.phiF[static_cast<std::size_t>(h)] = -1.0 * h;
  }
}

// With nbF = 10 the source holds harmonics 0 to 10, and the last, of amplitude 20, must be left
// out. The bins are filled in the source as well, yet must be empty in the store for this type of
// spectrum.
TEST(MemorisationSpectre, FourierSeriesKeepsHarmonicsZeroToNbFMinusOne) {
  TBanc b;
  Spectre(b, 1, 1, 10, 0);
  b.memorise();
  const TDonnees& DM2 = b.fenetre.dm2;
  ASSERT_EQ(DM2.amplF.size(), 10u);
  ASSERT_EQ(DM2.phiF.size(), 10u);
  EXPECT_EQ(DM2.amplFdB.size(), 10u);
  for (std::size_t h = 0; h < 10; ++h) {
    EXPECT_DOUBLE_EQ(DM2.amplF[h], b.DM1.amplF[h]);
    EXPECT_DOUBLE_EQ(DM2.phiF[h], b.DM1.phiF[h]);
  }
  EXPECT_TRUE(DM2.VMS[0].SPAmpl.empty());
  EXPECT_TRUE(DM2.VMS[0].SPPhiX.empty());
  EXPECT_TRUE(b.drapeaux.seriesSpectreMemorisees);
}

TEST(MemorisationSpectre, FftKeepsTheBinsOfEverySeriesAndNoFourierSeries) {
  TBanc b;
  // Left from an earlier store; an FFT store must clear it, and must not take the four harmonics
  // that Spectre puts in the source either.
  b.fenetre.dm2.amplF = {1, 2, 3};
  Spectre(b, 2, 0, 3, 1);
  b.memorise();
  const TDonnees& DM2 = b.fenetre.dm2;
  EXPECT_TRUE(DM2.amplF.empty());
  EXPECT_TRUE(DM2.amplFdB.empty());
  EXPECT_TRUE(DM2.phiF.empty());
  for (std::size_t j = 0; j < 2; ++j) {
    ASSERT_EQ(DM2.VMS[j].SPAmpl.size(), 6u);
    EXPECT_DOUBLE_EQ(DM2.VMS[j].SPAmpl[5], b.DM1.VMS[j].SPAmpl[5]);
    EXPECT_EQ(DM2.VMS[j].tvA[0], std::vector<float>({1, 2, 3, 4}));
    EXPECT_TRUE(DM2.VMS[j].tvA[1].empty());
  }
}

TEST(MemorisationSpectre, StoredUnitFollowsTheNorm) {
  struct Cas {
    float norme;
    float mult;
    const char* unite;
  };
  // The limits belong to the larger unit: 0.001 is already mV and 1 is already V. A norm that is
  // not a number gives µV.
  for (const Cas& c : {Cas{0.0009f, 1000000, "µV"}, Cas{0.001f, 1000, "mV"}, Cas{0.5f, 1000, "mV"},
                       Cas{1, 1, "V"}, Cas{2, 1, "V"}, Cas{std::numeric_limits<float>::quiet_NaN(), 1000000, "µV"}}) {
    TBanc b;
    Spectre(b, 1, 0, 1, 0);
    b.DM1.VMS[0].normeC = c.norme;
    b.memorise();
    SCOPED_TRACE(c.norme);
    EXPECT_FLOAT_EQ(b.fenetre.dm2.VMS[0].multVMS, c.mult);
    EXPECT_EQ(b.fenetre.dm2.VMS[0].sUniteVMS, QString::fromUtf8(c.unite));
  }
}

TEST(MemorisationSpectre, TwoStoredSpectraAreDrawnAsCurves) {
  TBanc b;
  Spectre(b, 1, 0, 1, 0);
  b.memorise();
  EXPECT_EQ(b.fenetre.dm2.ModeDessinSpectre, 0);
  EXPECT_EQ(b.drapeaux.numAcqSpectreMemorisee, 1);
  b.drapeaux.AjouterLesCourbesSpec_ = true;
  // The same spectrum is stored again without a new acquisition and still counts as a second one,
  // unlike a Bode series, which is added once per sweep.
  b.memorise();
  const TDonnees& DM2 = b.fenetre.dm2;
  EXPECT_EQ(DM2.ModeDessinSpectre, 1);
  EXPECT_EQ(DM2.nbVMS, 2);
  EXPECT_EQ(DM2.ANbVMS, 1);
  EXPECT_EQ(DM2.nbSSD, 2);
  EXPECT_EQ(DM2.CDS, std::vector<std::int32_t>({0, 1}));
  EXPECT_EQ(DM2.VMS[1].posVD, 1);
  EXPECT_EQ(b.drapeaux.numAcqSpectreMemorisee, 2);
}

TEST(MemorisationSpectre, CommonNormIsTheLargestOfTheDrawnSeriesWithTheirSignal) {
  struct Cas {
    const char* nom;
    int n;
    bool ssd;
    float attendue;
  };
  // Series norms are 0.5, 1.5, 2.5 (see Spectre).
  for (const Cas& c : {Cas{"no series", 0, true, 1.0f}, Cas{"three with their signal", 3, true, 2.5f},
                       Cas{"three without", 3, false, 0.0f}}) {
    TBanc b;
    Spectre(b, c.n, 0, 1, 0);
    // A value that no case expects, so the common norm must be computed from the series and not
    // copied from the live record.
    b.DM1.normeCComDo = 7;
    b.DM1.SSD_.assign(static_cast<std::size_t>(c.n), c.ssd);
    b.memorise();
    SCOPED_TRACE(c.nom);
    EXPECT_FLOAT_EQ(b.fenetre.dm2.normeCComDo, c.attendue);
    EXPECT_EQ(b.fenetre.dm2.ModeSpectre, c.n > 0 && c.ssd ? 1 : 0);
  }
}

// ---- Bode and impedance --------------------------------------------------------------------------

TSerieBode SerieBode(float fMin, float fMax, float phiMin, float phiMax) {
  // The extremes are set directly and do not follow from the three points at 100, 200 and 300, so
  // the range tests depend on these fields alone.
  TSerieBode s;
  s.nbVBode = 3;
  s.VBode.resize(3);
  for (int k = 0; k < 3; ++k) s.VBode[static_cast<std::size_t>(k)].fr2 = 100.0f * static_cast<float>(k + 1);
  s.frMinVM = fMin;
  s.frMaxVM = fMax;
  s.phiMinVM = phiMin;
  s.phiMaxVM = phiMax;
  s.dbMinVM = -3;
  s.dbMaxVM = 1;
  s.trMinVM = 0.5f;
  s.trMaxVM = 1;
  s.TrReMinVM = -0.01f;
  s.TrReMaxVM = 0.01f;
  s.TrImMinVM = -0.02f;
  s.TrImMaxVM = 0.02f;
  s.sEnteteBase = QStringLiteral("Bode EA1");
  return s;
}

// Only the Bode fields of DM1 are set. The series run from 200 to 2000 and from 200 to 3000,
// inside the screen range of 100 to 10000, so after a plain store the screen bounds remain.
void Bode(TBanc& b, int n) {
  b.DM1.modeGeneral = 3;
  b.DM1.BodeDispoDo = true;
  b.DM1.nbCourbesBode = n;
  b.DM1.CMB.clear();
  for (int i = 0; i < n; ++i) b.DM1.CMB.push_back(SerieBode(200, 2000 + 1000.0f * static_cast<float>(i), -0.01f, 0.01f));
  b.EcranO.fg1BodeZ = 100;
  b.EcranO.fg2BodeZ = 10000;
  b.EcranO.phaseG1 = -0.05f;
  b.EcranO.phaseG2 = 0.05f;
  b.EcranO.ReNyqG1 = b.EcranO.ImagNyqG1 = -0.01f;
  b.EcranO.ReNyqG2 = b.EcranO.ImagNyqG2 = 0.01f;
}

TEST(MemorisationBode, StoredSeriesAreMarkedAndTheirHeaderBeginsWithNM) {
  TBanc b;
  Bode(b, 2);
  b.memorise();
  const TDonnees& DM2 = b.fenetre.dm2;
  ASSERT_EQ(DM2.nbCourbesBode, 2);
  ASSERT_EQ(DM2.CMB.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(DM2.CMB[i].sEnteteBase.startsWith("NM//"));
    EXPECT_EQ(DM2.CMB[i].sEnteteCMB, "NM//Bode EA1");
    // The last valid index, for 3 points.
    EXPECT_EQ(DM2.CMB[i].kMaxB, 2);
    EXPECT_EQ(DM2.CMB[i].VBode.size(), 3u);
    EXPECT_EQ(DM2.CDB[i], static_cast<int>(i));
    // The store marks the live series too; a later append uses this mark to skip what it has
    // already taken.
    EXPECT_TRUE(b.DM1.CMB[i].memorisee);
  }
  // Replacing: the frequency range widened by the series, the others as the scope shows them.
  EXPECT_FLOAT_EQ(b.fenetre.ecranExp.fg1BodeZ, 100);
  EXPECT_FLOAT_EQ(b.fenetre.ecranExp.fg2BodeZ, 10000);
  // On replacing, the phase keeps the screen's -0.05 and is not widened to the minimal span of
  // -0.157 that applies to an append.
  EXPECT_FLOAT_EQ(b.fenetre.ecranExp.phaseG1, -0.05f);
  EXPECT_EQ(b.fenetre.etat_.fMaxBodeOExpGain, b.fenetre.ecranExp.fg2BodeZ);
  EXPECT_FLOAT_EQ(b.fenetre.ecranImp.fg2BodeZ, b.fenetre.ecranExp.fg2BodeZ);
  EXPECT_TRUE(b.drapeaux.seriesBodeMemorisees);
}

TEST(MemorisationBode, AppendingTwiceWithoutANewSweepAddsNothingButPreparesAgain) {
  TBanc b;
  Bode(b, 1);
  b.memorise();
  // Series 0 is already marked by the first store, so the next append takes only this one, which
  // lands at index 1.
  b.DM1.CMB.push_back(SerieBode(50, 20000, -0.01f, 0.01f));  // a new sweep of a second channel
  b.DM1.nbCourbesBode = 2;
  b.drapeaux.AjouterLesCourbesBode = true;
  b.memorise();
  EXPECT_EQ(b.fenetre.dm2.nbCourbesBode, 2);
  EXPECT_EQ(b.fenetre.dm2.ANBCourbesBode, 1);
  EXPECT_FLOAT_EQ(b.fenetre.dm2.CMB[1].frMinVM, 50);
  b.fenetre.appels.clear();
  b.memorise();
  EXPECT_EQ(b.fenetre.dm2.nbCourbesBode, 2);
  // With nothing to add, the previous count catches up with the current one, so the new block is
  // empty; the preparation still runs, from index 2.
  EXPECT_EQ(b.fenetre.dm2.ANBCourbesBode, 2);
  EXPECT_EQ(b.fenetre.appelsDe("preparePDOExpX"), QStringList({"preparePDOExpX(3,2,1)"}));
  // Appending folds the ranges over every stored series and widens them by the scope's.
  EXPECT_FLOAT_EQ(b.fenetre.ecranExp.fg1BodeZ, 50);
  EXPECT_FLOAT_EQ(b.fenetre.ecranExp.fg2BodeZ, 20000);
}

TEST(MemorisationBode, AppendedPhaseAndNyquistRangesCoverTheirMinimalSpan) {
  TBanc b;
  Bode(b, 1);
  // The screen is narrowed to the ±0.01 of the series, so neither can supply the expected bounds;
  // only the minimal span can.
  b.EcranO.phaseG1 = -0.01f;
  b.EcranO.phaseG2 = 0.01f;
  b.memorise();
  // Without clearing the mark the append would find no new series.
  b.DM1.CMB[0].memorisee = false;  // a new sweep
  b.drapeaux.AjouterLesCourbesBode = true;
  b.memorise();
  const TEcranOscillo& e = b.fenetre.ecranExp;
  EXPECT_LE(e.phaseG1, -kPiSur20);
  EXPECT_GE(e.phaseG2, kPiSur20);
  for (float bas : {e.ReNyqG1, e.ImagNyqG1}) EXPECT_LE(bas, -0.05f);
  for (float haut : {e.ReNyqG2, e.ImagNyqG2}) EXPECT_GE(haut, 0.05f);
}

TEST(MemorisationBode, ARangeThatIsNotANumberKeepsTheScreensBound) {
  TBanc b;
  Bode(b, 1);
  // A bound taken over from this value would make the stored range itself not a number.
  b.DM1.CMB[0].frMinVM = std::numeric_limits<float>::quiet_NaN();
  b.memorise();
  EXPECT_FLOAT_EQ(b.fenetre.ecranExp.fg1BodeZ, 100);
}

TEST(MemorisationZ, AppendingRebuildsTheImpedanceExtremesOfTheStoredRecord) {
  TBanc b;
  b.DM1.modeGeneral = 4;
  b.DM1.ZDispoDo = true;
  b.DM1.nbCourbesZ = 1;
  TSerieZ z;
  z.nbVZ = 2;
  z.VZ.resize(2);
  z.ZZMinVM = 10;
  z.ZZMaxVM = 5000;
  z.PhiZMinVM = -1;
  z.PhiZMaxVM = 0.01f;
  z.sEnteteBase = QStringLiteral("Z");
  b.DM1.CMZ = {z};
  b.memorise();
  EXPECT_EQ(b.fenetre.dm2.CMZ[0].sEnteteCMZ, "NM//Z");
  EXPECT_EQ(b.fenetre.dm2.CMZ[0].kMaxB_, 1);
  // Makes the live series count as new; its changed maximum of 9000 then joins the stored 5000.
  b.DM1.CMZ[0].memorisee = false;
  b.DM1.CMZ[0].ZZMaxVM = 9000;
  b.drapeaux.AjouterLesCourbesZ = true;
  b.hote.appels.clear();
  b.memorise();
  const TDonnees& DM2 = b.fenetre.dm2;
  EXPECT_EQ(DM2.nbCourbesZ, 2);
  // The extremes cover both stored series: the larger of 5000 and 9000, and the common minimum of
  // 10.
  EXPECT_FLOAT_EQ(DM2.ZZMax1, 9000);
  EXPECT_FLOAT_EQ(DM2.ZZMin1, 10);
  EXPECT_FLOAT_EQ(DM2.ZZMax2, DM2.ZZMax1);
  // -1 already lies beyond -0.157 and stays, while the maximum of 0.01 is raised to 0.157.
  EXPECT_FLOAT_EQ(DM2.PhiZMin1, -1);
  EXPECT_FLOAT_EQ(DM2.PhiZMax1, kPiSur20);
  EXPECT_EQ(b.hote.appels, QStringList({"PrepareZZExtremes(1)", "MAJTousExtremesZ2", "PrepareZZExtremes(1)",
                                        "PrepareZZExtremes(2)", "courbesMemorisees"}));
  EXPECT_TRUE(b.drapeaux.seriesZMemorisees);
}

}  // namespace
