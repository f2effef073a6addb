/*
 * Feeds the record checks a sound record, then records with one thing broken, and compares the
 * text they return. An empty QString means no fault; otherwise the text says where the fault lies.
 * EnregistrementBalayage builds the sound record, and the parameterised test lets a case's
 * function damage it before VerifieListesIndex runs. Drawn lists and series point at one another,
 * so both sides must change together. Other tests cover a new record, frame lengths and the
 * one-frame stored form.
 */
#include "scope/acquisition/measurement_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "scope/acquisition/record_checks.h"
#include "tests/support/qt_printers.h"

namespace {

// A scope record of the sweep mode: three channels of 100 samples in two frames, channels 0 and
// 2 drawn, the legend of channel 2 drawn; two spectra, two Bode series and one impedance series
// all drawn.
TDonnees EnregistrementBalayage() {
  TDonnees dm;
  dm.nbPtsDo = {100, 100};
  dm.VM.resize(3);
  dm.nbVM = 3;
  for (auto& v : dm.VM) PrepareTrames(v, 100, 100);
  // VD gives the channel at a drawing position and posVD leads back: VD[1] is 2, so VM[2].posVD
  // must be 1. Channel 1 is not drawn and carries -1.
  dm.VD = {0, 2};
  dm.nbVD = 2;
  dm.VM[0].posVD = 0;
  dm.VM[1].posVD = -1;
  dm.VM[1].dessinee = false;
  dm.VM[2].posVD = 1;
  // An LDX entry is a position in VD, not a channel number: 1 leads to VD[1], hence channel 2.
  dm.LDX = {1};
  dm.nbLDX = 1;
  dm.VMS.resize(2);
  dm.nbVMS = 2;
  // Number and position differ here: CDS[0] is 1, so VMS[1].posVD is 0.
  dm.CDS = {1, 0};
  dm.nbCDS = 2;
  dm.VMS[1].posVD = 0;
  dm.VMS[0].posVD = 1;
  dm.CMB.resize(2);
  dm.nbCourbesBode = 2;
  dm.CDB = {0, 1};
  dm.nbCDB = 2;
  // CMB[0].posCDB and CMZ[0].posCDZ keep their initial value, which has to be 0 for this record to
  // pass.
  dm.CMB[1].posCDB = 1;
  dm.CMZ.resize(1);
  dm.nbCourbesZ = 1;
  dm.CDZ = {0};
  dm.nbCDZ = 1;
  return dm;
}

TEST(MesureEnregistrement, NewRecordHasNoSeriesAndConsistentLists) {
  const TDonnees dm;
  EXPECT_EQ(dm.nbVM, 0);
  EXPECT_EQ(dm.nbVMS, 0);
  EXPECT_EQ(dm.nbCourbesBode, 0);
  EXPECT_EQ(dm.nbCourbesZ, 0);
  EXPECT_TRUE(dm.VD.empty() && dm.CDS.empty() && dm.CDB.empty() && dm.CDZ.empty());
  EXPECT_FALSE(dm.BalXYDispoDo || dm.spectreDispoDo || dm.BodeDispoDo || dm.ZDispoDo);
  EXPECT_EQ(dm.FreqFond, -1.0f);
  EXPECT_EQ(dm.PerFond, -1.0f);
  EXPECT_EQ(dm.perPts, -1.0f);
  EXPECT_EQ(VerifieListesIndex(dm), QString());
  EXPECT_EQ(VerifieEnregistrementStocke(dm), QString());
}

TEST(MesureEnregistrement, ConsistentRecordPassesTheChecks) {
  const TDonnees dm = EnregistrementBalayage();
  EXPECT_EQ(VerifieListesIndex(dm), QString());
  EXPECT_EQ(VerifieTrames(dm), QString());
}

struct CasListe {
  std::string nom;
  std::function<void(TDonnees&)> abime;
  QString debut;  // start of the expected fault text
};

class MesureListesIndex : public testing::TestWithParam<CasListe> {};

TEST_P(MesureListesIndex, FaultIsFound) {
  TDonnees dm = EnregistrementBalayage();
  GetParam().abime(dm);
  const QString e = VerifieListesIndex(dm);
  EXPECT_TRUE(e.startsWith(GetParam().debut)) << e.toStdString();
}

// The bound is the count, not the array size: with nbVM at 2, VD[1] = 2 is a fault although VM
// still holds three channels. LDX is bounded by the two drawn channels, so position 2 is outside.
INSTANTIATE_TEST_SUITE_P(
    Cas, MesureListesIndex,
    testing::Values(
        CasListe{"VDBeyondSeries", [](TDonnees& d) { d.VD[1] = 3; }, "VD[1] = 3 outside"},
        CasListe{"VDOnUncountedSeries", [](TDonnees& d) { d.nbVM = 2; }, "VD[1] = 2 outside"},
        CasListe{"PosVDWrong", [](TDonnees& d) { d.VM[2].posVD = 0; }, "VD[1] = 2 whose back index is 0"},
        CasListe{"VDCountTooLarge", [](TDonnees& d) { d.nbVD = 3; }, "VD: count 3"},
        CasListe{"LDXBeyondDrawn", [](TDonnees& d) { d.LDX[0] = 2; }, "LDX[0] = 2 outside"},
        CasListe{"CDSPosWrong", [](TDonnees& d) { d.VMS[0].posVD = 0; }, "CDS[1] = 0 whose"},
        CasListe{"CDBBeyondSeries", [](TDonnees& d) { d.nbCourbesBode = 1; }, "CDB[1] = 1 outside"},
        CasListe{"CDZPosWrong", [](TDonnees& d) { d.CMZ[0].posCDZ = 4; }, "CDZ[0] = 0 whose back index is 4"},
        CasListe{"SeriesCountBeyondArray", [](TDonnees& d) { d.nbCourbesZ = 2; }, "CDZ: 2 series"}),
    [](const testing::TestParamInfo<CasListe>& i) { return i.param.nom; });

TEST(MesureEnregistrement, StoredRecordHoldsFrameZeroOnly) {
  TDonnees scope = EnregistrementBalayage();
  scope.trame = 0;
  scope.trameAMemo = 1;
  scope.trameADess = 1;
  // Written to frame 1 alone, so finding 2.5 in the stored frame 0 proves which frame was copied.
  scope.VM[0].tvA[1][5] = 2.5f;
  // The stored form of the last complete frame.
  TDonnees stocke;
  // The second count is 0 because a stored record leaves frame 1 empty.
  stocke.nbPtsDo = {scope.nbPtsDo[scope.trameAMemo], 0};
  stocke.VM.resize(1);
  stocke.nbVM = 1;
  stocke.VM[0].tvA[0].assign(scope.VM[0].tvA[scope.trameAMemo].begin(),
                             scope.VM[0].tvA[scope.trameAMemo].begin() + stocke.nbPtsDo[0]);
  EXPECT_EQ(VerifieEnregistrementStocke(stocke), QString());
  EXPECT_EQ(stocke.VM[0].tvA[0][5], 2.5f);

  // Each damaged record starts from the sound one, so a single fault is there to be reported.
  TDonnees avecTrame1 = stocke;
  avecTrame1.VM[0].tvA[1].assign(3, 0.0f);
  EXPECT_EQ(VerifieEnregistrementStocke(avecTrame1), QStringLiteral("VM[0]: frame 1 holds samples"));
  TDonnees mauvaiseTrame = stocke;
  mauvaiseTrame.trameADess = 1;
  EXPECT_EQ(VerifieEnregistrementStocke(mauvaiseTrame), QStringLiteral("trameADess = 1"));
  TDonnees tropLong = stocke;
  tropLong.VM[0].tvA[0].push_back(0);
  EXPECT_EQ(VerifieEnregistrementStocke(tropLong), QStringLiteral("VM[0]: 101 samples, 100 counted"));
  // The scope's own record with its two frames is not a stored record.
  EXPECT_FALSE(VerifieEnregistrementStocke(scope).isEmpty());
}

TEST(MesureEnregistrement, FrameChecks) {
  TDonnees dm = EnregistrementBalayage();
  dm.trameADess = 2;
  EXPECT_EQ(VerifieTrames(dm), QStringLiteral("frame index 2"));
  // A valid index again, leaving the length as the fault: 200 points counted, 100 held.
  dm.trameADess = 1;
  dm.nbPtsDo[1] = 200;
  EXPECT_EQ(VerifieTrames(dm), QStringLiteral("VM[0]: frame 1 shorter than 200"));
}

TEST(MesureEnregistrement, RecordsAreHandedByReference) {
  // The record is big; the checks take it by const reference.
  static_assert(std::is_same_v<decltype(&VerifieListesIndex), QString (*)(const TDonnees&)>);
  static_assert(std::is_same_v<decltype(&VerifieEnregistrementStocke), QString (*)(const TDonnees&)>);
  TDonnees dm = EnregistrementBalayage();
  const TDonnees& ref = dm;
  EXPECT_EQ(&ref.VM[0], &dm.VM[0]);
}

}  // namespace
