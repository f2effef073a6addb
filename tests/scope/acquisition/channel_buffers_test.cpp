// The measured channels' frame buffers, their inversion and the channel headers.
#include "scope/acquisition/channel_buffers.h"

#include <gtest/gtest.h>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/measurement_record.h"
#include "tests/support/qt_printers.h"

namespace {

// A unit that drops one point in five, as some units keep whole groups of samples.
class UniteFiltrante : public TCentrale {
 public:
  UniteFiltrante() : TCentrale(0) { nbCanauxUt = 4; }
  // Integer division rounds the dropped part down: 1000 points keep 800, 1500 keep 1200, 600 keep
  // 480. The size tests compute their expected values through this method, so its ratio can change
  // without new constants there.
  int filtreNbPts(int n) override { return n - n / 5; }
  QString getIntituleVoie(int v) override { return intitules.value(v); }
  QString getIntituleVoieSimplifie(int v) override { return QStringLiteral("s%1").arg(v); }
  // The displayed number is one more than the channel index, so a title built from the raw index
  // shows up as a failure: channel 1 must read Y[2].
  int idxAffVoies(int v) override { return v + 1; }
  // One caption for each shape the headers must handle: plain, one slash, leading equal signs, two
  // slashes. QStringList::value returns an empty string for an index outside the list.
  QStringList intitules{QStringLiteral("EA0"), QStringLiteral("u/EA1"),
                        QStringLiteral("=====Temp"), QStringLiteral("a/b/c")};
};

// Record 0 stands for channel 1 and record 1 for channel 3; -1 marks an unused slot. The settings
// are indexed by channel, not by record, and differ enough that mixing up the two indexes changes
// the results.
TVoiesPourTrames DeuxVoies() {
  TVoiesPourTrames v;
  v.CnxActifs = {1, 3, -1, -1};
  v.nbCnxActifs = 2;
  v.sens = {1, 0.5f, 1, 0.2f};
  v.inversion = {1, -1, 1, 1};
  return v;
}

TEST(TramesTailles, BothFramesFollowOneSizeRuleInEveryResize) {
  UniteFiltrante u;
  TDonnees DM1;
  DM1.nbPtsDo = {1000, 1000};
  DM1.trame = 1;
  std::vector<std::vector<float>> tvcc;
  PrepareTV1(DM1, u, DeuxVoies(), tvcc);
  ASSERT_EQ(DM1.VM.size(), 2u);
  const auto attendu = static_cast<std::size_t>(u.filtreNbPts(1000) + 1);
  EXPECT_EQ(DM1.VM[0].tvA[0].size(), attendu);
  EXPECT_EQ(DM1.VM[0].tvA[1].size(), attendu);
  EXPECT_EQ(tvcc.size(), 4u);
  // These buffers follow 1500 points rather than the record's 1000 and have no extra element,
  // hence 1200 values. There are four of them although two channels are active.
  EXPECT_EQ(tvcc[0].size(), static_cast<std::size_t>(u.filtreNbPts(1500)));
  // The other frame follows a new count with the same rule: the writer of the last sample of
  // frame 1 finds the same room in frame 0.
  DM1.nbPtsDo[0] = 600;
  // Frame 1 is the current one, so this call brings frame 0 to 480 + 1 = 481 values. The next step
  // swaps the roles and expects frame 1 to reach the same size.
  MAJTV1(DM1, u, DeuxVoies(), tvcc);
  EXPECT_EQ(DM1.VM[1].tvA[0].size(), static_cast<std::size_t>(TailleTampon(u, 600)));
  EXPECT_EQ(DM1.VM[1].tvA[0].size(), static_cast<std::size_t>(u.filtreNbPts(600) + 1));
  DM1.trame = 0;
  DM1.nbPtsDo[1] = 600;
  MAJTV1(DM1, u, DeuxVoies(), tvcc);
  EXPECT_EQ(DM1.VM[1].tvA[1].size(), DM1.VM[1].tvA[0].size());
}

TEST(TramesTailles, RecordsTakeTheirChannelsSettings) {
  UniteFiltrante u;
  TDonnees DM1;
  DM1.nbPtsDo = {10, 10};
  std::vector<std::vector<float>> tvcc;
  TVoiesPourTrames v = DeuxVoies();
  v.clsV[3] = 0x00C08040;
  PrepareTV1(DM1, u, v, tvcc);
  EXPECT_EQ(DM1.VM[1].idxClVM, 3);
  EXPECT_EQ(DM1.VM[1].sEnteteVMX, QStringLiteral("s3"));
  EXPECT_FLOAT_EQ(DM1.VM[1].sensVM, 0.2f);
  EXPECT_EQ(DM1.VM[0].inversionVM, -1);
  EXPECT_EQ(DM1.VM[1].clVMO, 0x00C08040u);
  // Each colour byte keeps three quarters of its value: C0 (192) becomes 90 (144), 80 (128)
  // becomes 60 (96) and 40 (64) becomes 30 (48).
  EXPECT_EQ(DM1.VM[1].clVMG, 0x00906030u);  // 25 % darker
  EXPECT_EQ(DM1.VM[1].posVD, 1);
  EXPECT_EQ(DM1.VD, (TArrayOfInteger{0, 1}));
}

TEST(TramesTailles, NoActiveChannelEmptiesTheRecord) {
  UniteFiltrante u;
  TDonnees DM1;
  // Leftover records make the emptying visible; a call that merely returned early would keep these
  // three.
  DM1.VM.resize(3);
  std::vector<std::vector<float>> tvcc;
  PrepareTV1(DM1, u, TVoiesPourTrames{}, tvcc);
  EXPECT_TRUE(DM1.VM.empty());
  EXPECT_EQ(DM1.nbVM, 0);
}

TEST(TramesTailles, SpectrumRecordsHoldTheSampleCount) {
  UniteFiltrante u;
  TDonnees DM1;
  DM1.modeGeneral = 2;
  DM1.nbEchDo = 512;
  std::vector<std::vector<float>> tvcc;
  TVoiesPourTrames v = DeuxVoies();
  v.posVertSpecUt = {0, -1.5f, 0, 2};
  PrepareTV1(DM1, u, v, tvcc);
  ASSERT_EQ(DM1.VMS.size(), 2u);
  // The unit's point filter does not apply to spectra: 512 samples give 513 values, where
  // filtreNbPts would have left 410.
  EXPECT_EQ(DM1.VMS[0].tvA[1].size(), 513u);
  EXPECT_EQ(DM1.VMS[0].SPAmpl.size(), 512u);
  EXPECT_FLOAT_EQ(DM1.VMS[0].posVertVMS, -1.5f);
  DM1.nbEchDo = 256;
  MAJTV1(DM1, u, v, tvcc);
  EXPECT_EQ(DM1.VMS[1].tvA[1].size(), 257u);  // the frame not being filled
  EXPECT_EQ(DM1.VMS[1].SPPhiX.size(), 256u);
}

TEST(TramesInversion, NegatesTheRecordedSamplesAndTheExtremes) {
  TDonnees DM1;
  DM1.VM.resize(2);
  DM1.VM[1].tvA[1] = {1, 2, 3, -1, 7};
  DM1.VM[1].max = 3;
  DM1.VM[1].min = -1;
  // Frame 1 has four recorded points, so the fifth value, 7, lies beyond them and must keep its
  // sign.
  DM1.nbPtsTrame1 = {0, 4};
  TEtatFiltres f;
  f.dernCC[2] = 0.25f;
  f.ue0[2] = 1.0f;
  InverseValeursVoie(DM1, 1, 1, 2, f);
  EXPECT_EQ(DM1.VM[1].tvA[1], (TArrayOfSingle{-1, -2, -3, 1, 7}));
  // Each extreme changes sign in its own field: max goes from 3 to -3 and min from -1 to 1.
  EXPECT_FLOAT_EQ(DM1.VM[1].max, -3);
  EXPECT_FLOAT_EQ(DM1.VM[1].min, 1);
  EXPECT_FLOAT_EQ(f.dernCC[2], -0.25f);
  EXPECT_FLOAT_EQ(f.ue0[2], -1.0f);
  // A record that does not exist is left alone.
  InverseValeursVoie(DM1, -1, 1, 2, f);
  InverseValeursVoie(DM1, 5, 1, 2, f);
  EXPECT_FLOAT_EQ(f.dernCC[2], -0.25f);
}

TEST(TramesEffacement, ClearsOneFrameOnly) {
  TDonnees DM1;
  DM1.VM.resize(1);
  DM1.VM[0].tvA[0] = {1, 2};
  DM1.VM[0].tvA[1] = {3, 4};
  DM1.VM[0].max = 2;
  EffaceTrame(DM1, 1);
  EXPECT_EQ(DM1.VM[0].tvA[1], (TArrayOfSingle{0, 0}));
  EXPECT_EQ(DM1.VM[0].tvA[0], (TArrayOfSingle{1, 2}));
  // Clearing also resets the extremes, so the old maximum of 2 cannot outlive the samples it came
  // from.
  EXPECT_LT(DM1.VM[0].max, -1e30f);
}

TEST(EntetesVoies, CaptionsAreCutAfterTheFirstSlashAndMarkedAsYOrX) {
  EXPECT_EQ(CoupeApresBarre(QStringLiteral("a/b/c")), QStringLiteral("b/c"));
  EXPECT_EQ(CoupeApresBarre(QStringLiteral("EA0")), QStringLiteral("EA0"));
  EXPECT_EQ(TitreGroupeVoie(QStringLiteral("EA0"), false, 1), QStringLiteral("EA0 ((Y[1]))"));
  EXPECT_EQ(TitreGroupeVoie(QStringLiteral("=====T"), false, 2), QStringLiteral("=====T - Y[2]"));
  EXPECT_EQ(TitreGroupeVoie(QStringLiteral("EA0"), true, 1), QStringLiteral("EA0 ((X))"));
  EXPECT_EQ(TitreGroupeVoie(QStringLiteral("=====T"), true, 1), QStringLiteral("=====T - X"));
}

TEST(EntetesVoies, EveryModesHeaders) {
  UniteFiltrante u;
  u.idxCanauxAUDIOUtilises = {0, 1, 2, 3};
  TEntetesVoies e;
  PrepareEntetesVoies(e, u, 1, 2, 0, 0, 1);
  EXPECT_EQ(e.entetes[1], QStringLiteral("NM//u/EA1"));
  EXPECT_EQ(e.entetes0[1], QStringLiteral("u/EA1"));
  // The title drops everything up to the slash, while entetes0 keeps the whole caption.
  EXPECT_EQ(e.titres[1], QStringLiteral("EA1 ((Y[2]))"));
  EXPECT_EQ(e.titres[2], QStringLiteral("=====Temp - X"));
  EXPECT_EQ(u.IntitulesVoies[3], QStringLiteral("a/b/c"));
  // Bode: the input channel and the others numbered from 0.
  PrepareEntetesVoies(e, u, 3, 0, 1, 0, 0);
  // Here the number is the raw channel index, not idxAffVoies, and a caption with leading equal
  // signs gets the same double brackets as the others.
  EXPECT_EQ(e.titres[1], QStringLiteral("EA1  ((E))"));
  EXPECT_EQ(e.titres[0], QStringLiteral("EA0  ((S[0]))"));
  EXPECT_EQ(e.titres[2], QStringLiteral("=====Temp  ((S[2]))"));
  // Impedance.
  PrepareEntetesVoies(e, u, 4, 0, 0, 2, 3);
  // The last two arguments name the channels that take these fixed titles; their own captions are
  // not used.
  EXPECT_EQ(e.titres[2], QStringLiteral("u[Z+R]"));
  EXPECT_EQ(e.titres[3], QStringLiteral("u[R]"));
}

TEST(EntetesVoies, AChannelWithNoInputGetsADefaultCaption) {
  UniteFiltrante u;
  u.idxCanauxAUDIOUtilises = {0, -1, 2, 3};
  TEntetesVoies e;
  PrepareEntetesVoies(e, u, 0, 0, 0, 0, 1);
  // The unit's own caption would be "u/EA1", so the missing prefix shows that the default was
  // taken.
  EXPECT_EQ(e.entetes0[1], QStringLiteral("EA1"));
  EXPECT_EQ(e.titres[1], QStringLiteral("EA1 ((Y[2]))"));
}

}  // namespace
