// The K4 driver's trigger and pretrigger settings, the five command texts and their sending,
// against the simulated K4 unit through the real D2XX library on the fake clock.
#include <QString>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_unit_fixture.h"
#include "tests/support/case_printers.h"

namespace {

using k4_testing::UniteK4Test;

// Fixture for tests that set driver fields or call setters, then compare the command texts the
// driver builds with the ones the simulated unit received. Most setters get false as last
// argument, which rebuilds the texts without applying them. Where a test writes a field directly,
// it must call prepareTousPRX, prepareVAAQ or a setter before reading a text, because a field
// write rebuilds nothing. GoogleTest builds a new fixture for each test and each parameter, so no
// unit state carries over.
class K4TriggerTest : public UniteK4Test {
 protected:
  TTORVAK4& Cree() { return CreeSur(unite); }

  // Sets all three inputs explicitly, switching off the ones not listed, so the result does not
  // depend on which inputs a new driver has active. An empty set leaves no input active.
  static void Actives(TTORVAK4& k4, const std::set<int>& entrees) {
    for (int v = 0; v < 3; ++v) {
      if (entrees.count(v) != 0) {
        k4.activeVoieA(static_cast<std::uint8_t>(v), false);
      } else {
        k4.desactiveVoieA(static_cast<std::uint8_t>(v), false);
      }
    }
  }

  // Commands the unit received after the first `depuis`.
  std::vector<std::string> Depuis(std::size_t depuis) const {
    // Bound once so that begin and end come from the same container. `depuis` must not exceed the
    // number of commands received, or the range is invalid. The result is a copy, which later
    // sends do not alter.
    const auto& c = unite->commandes();
    return std::vector<std::string>(c.begin() + static_cast<std::ptrdiff_t>(depuis), c.end());
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
};

// ---- Pretrigger ------------------------------------------------------------------------------

struct CasTaux {
  // Also the suffix of the generated test name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* nom;
  float demande;
  // Quarter number 0 to 4, or -1 when the fraction matches no quarter and is kept as asked.
  int idx;
  float taux;
  // 1001 points make 1000 intervals of 1 ms, a sweep of 1 s, so 33 % gives 0.330 s.
  float tPretrig;  // s, with 1001 asked points 1 ms apart
};

// GoogleTest finds this by argument lookup and uses it in failure messages; otherwise it would
// dump the bytes of the struct.
void PrintTo(const CasTaux& c, std::ostream* os) { *os << c.nom; }

class K4TauxTest : public K4TriggerTest, public ::testing::WithParamInterface<CasTaux> {};

TEST_P(K4TauxTest, FractionSnapsToTheQuartersOrIsKept) {
  const CasTaux& cas = GetParam();
  TTORVAK4& k4 = Cree();
  // The expected times hold only for this default sweep, so a changed default stops the test here
  // rather than failing every case on tPretrig.
  ASSERT_EQ(k4.nbPtsAffX, 1001);
  ASSERT_DOUBLE_EQ(k4.dt0X, 0.001);
  // The float argument selects the setting in percent. An int would select the quarter number, so
  // 1.0f and 1 do not mean the same.
  k4.setPretrig(cas.demande, false);
  EXPECT_EQ(k4.idxPretrig, cas.idx);
  EXPECT_FLOAT_EQ(k4.tauxPretrig, cas.taux);
  EXPECT_NEAR(k4.tPretrig, cas.tPretrig, 1e-6);
  // Without trigger the texts carry no pretrigger.
  EXPECT_EQ(k4.nbPtsPretrig, 0);
  EXPECT_EQ(k4.ccO_Pretrig, "O0000");
}

// The distance that still snaps is not the same everywhere: 50.2 goes to 50, while 25.2, equally
// far from its quarter, is kept with index -1. Requests outside 0 to 100 are limited to the nearer
// end, and NaN counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4TauxTest,
    ::testing::Values(CasTaux{"PresqueUnQuart", 24.9f, 1, 25.0f, 0.250f},
                      CasTaux{"PresqueRien", 0.4f, 0, 0.0f, 0.0f},
                      CasTaux{"Tiers", 33.0f, -1, 33.0f, 0.330f},
                      CasTaux{"ProcheDeLaMoitie", 50.2f, 2, 50.0f, 0.500f},
                      CasTaux{"TroisQuarts", 75.0f, 3, 75.0f, 0.750f},
                      CasTaux{"PresqueTout", 99.6f, 4, 100.0f, 1.000f},
                      CasTaux{"TropLoinDuQuart", 25.2f, -1, 25.2f, 0.252f},
                      CasTaux{"AuDelaDeTout", 150.0f, 4, 100.0f, 1.000f},
                      CasTaux{"Negatif", -10.0f, 0, 0.0f, 0.0f},
                      CasTaux{"NonNombre", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(K4TriggerTest, IndexGivesQuartersOfTheSweep) {
  TTORVAK4& k4 = Cree();
  struct {
    int idx;
    int idxRetenu;
    float taux;
    float tPretrig;
  } const cas[] = {{0, 0, 0, 0},        {1, 1, 25, 0.250f},  {3, 3, 75, 0.750f},
                   {4, 4, 100, 1.000f}, {7, 4, 100, 1.000f}, {-1, 0, 0, 0}};
  for (const auto& c : cas) {
    k4.setPretrig(c.idx, false);
    EXPECT_EQ(k4.idxPretrig, c.idxRetenu) << c.idx;
    EXPECT_EQ(k4.tauxPretrig, c.taux) << c.idx;
    EXPECT_NEAR(k4.tPretrig, c.tPretrig, 1e-6) << c.idx;
  }
}

// Follows one sweep through three trigger states. N carries the points of the sweep plus 10, plus
// the hidden frames when there is a trigger; the visible pretrigger is not added to N because it
// is part of the sweep. O carries the visible and hidden pretrigger together.
TEST_F(K4TriggerTest, WithATriggerThePretriggerAndHiddenFramesGoIntoTheTexts) {
  TTORVAK4& k4 = Cree();
  k4.setDurees(1.0, 1001, false);
  ASSERT_EQ(k4.nbPts0X, 1001);
  EXPECT_EQ(k4.ccN_NbPoints, "N03F3");  // 1001 + 10
  EXPECT_EQ(k4.ccO_Pretrig, "O0000");

  k4.setModeDeclenchement(1, false);
  EXPECT_EQ(k4.pretrigCache, 4);
  // Quarter 1, not 1 %: 0.250 s at 1 ms per point gives the 250 points expected below.
  k4.setPretrig(1, false);
  EXPECT_EQ(k4.nbPtsPretrig, 250);
  EXPECT_EQ(k4.ccO_Pretrig, "O00FE");   // 250 + 4
  EXPECT_EQ(k4.ccN_NbPoints, "N03F7");  // 1001 + 4 + 10

  // External trigger: at least one pretrigger point.
  k4.setModeDeclenchement(2, false);
  k4.setPretrig(0, false);
  EXPECT_EQ(k4.ccE_Synchro, "E1020000");
  EXPECT_EQ(k4.nbPtsPretrig, 1);
  // 1 forced point + 4 hidden ones.
  EXPECT_EQ(k4.ccO_Pretrig, "O0005");

  // With the generator output in use there is no trigger at all.
  k4.setModeDeclenchement(1, false);
  k4.setPretrig(2, false);
  // Written directly, so the texts still describe the triggered state until prepareTousPRX
  // rebuilds them. Both E and O must then fall back to their untriggered form, although a trigger
  // mode and a 50 % pretrigger were set.
  k4.emissionUtilisateur[1] = true;
  EXPECT_FALSE(k4.synchroDisponible());
  k4.prepareTousPRX(false);
  EXPECT_EQ(k4.ccE_Synchro, "E0000000");
  EXPECT_EQ(k4.ccO_Pretrig, "O0000");
}

// Modes 1 and 2 set 4 hidden points and mode 0 sets none; all three also clear the two offsets. An
// unknown mode, such as 5 or -1, leaves the three fields as they were.
TEST_F(K4TriggerTest, HiddenPretriggerFollowsTheTriggerMode) {
  TTORVAK4& k4 = Cree();
  struct {
    int mode;
    int avant;
    int attendu;
    int decalage;
  } const cas[] = {{1, 0, 4, 0}, {2, 0, 4, 0}, {0, 4, 0, 0}, {5, 7, 7, 9}, {-1, 3, 3, 9}};
  for (const auto& c : cas) {
    k4.pretrigCache = c.avant;
    // A non-zero start value makes it visible whether the call cleared the offsets or left them
    // alone.
    k4.coDecalPtsRecup = 9;
    k4.coDecalPtsFifo = 9;
    k4.modeDecl = c.mode;
    k4.setPretrigCache();
    EXPECT_EQ(k4.pretrigCache, c.attendu) << c.mode;
    EXPECT_EQ(k4.coDecalPtsRecup, c.decalage) << c.mode;
    EXPECT_EQ(k4.coDecalPtsFifo, c.decalage) << c.mode;
  }
}

// ---- Trigger source and threshold ----------------------------------------------------------

TEST_F(K4TriggerTest, TriggerSourceIsAnActiveInput) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0, 2});
  // Gives input 0 two quantities, so that the global index of a quantity on input 2 differs from
  // the input's position among the active ones.
  k4.VoiesX[0].cap.nbGrPhyX = 2;

  const std::size_t avant = unite->commandes().size();
  EXPECT_EQ(k4.setVoieSynchro(2, 1, false), 2);
  // Position among the active inputs 0 and 2, not the input number.
  EXPECT_EQ(k4.voieSynchroVA, 1);
  EXPECT_EQ(k4.GrPhysSynchroX, 1);
  EXPECT_EQ(k4.idxgrSynchro, 3);  // two quantities of input 0, then quantity 1
  // Sent although applique is false.
  EXPECT_EQ(Depuis(avant).front(), "V00040F0F0F");
  EXPECT_TRUE(k4.CentralePretePourAcq);

  EXPECT_EQ(k4.setVoieSynchro(1, 5, false), 0);  // not active: the first active input
  EXPECT_EQ(k4.voieSynchro, 0);
  EXPECT_EQ(k4.voieSynchroVA, 0);
  EXPECT_EQ(k4.GrPhysSynchroX, 1);  // limited to 1
  EXPECT_EQ(k4.idxgrSynchro, 0);

  EXPECT_EQ(k4.setVoieSynchro(2, -3, false), 2);
  EXPECT_EQ(k4.GrPhysSynchroX, 0);
  EXPECT_EQ(k4.idxgrSynchro, 2);

  Actives(k4, {});
  EXPECT_EQ(k4.setVoieSynchro(2, 1, false), 0);
  EXPECT_EQ(k4.voieSynchro, 0);
  EXPECT_EQ(k4.voieSynchroVA, 0);
  EXPECT_EQ(k4.GrPhysSynchroX, 0);
  EXPECT_EQ(k4.idxgrSynchro, 0);
}

struct CasSeuil {
  const char* nom;
  int voie;
  int capteur;
  float demande;
  float retenu;
  // One volt is 4096 / 50 = 81.92 codes and 0 V is code 2048. So 1 V gives 2129.92, rounded to
  // 2130, and the upper limit of 23.75 V gives 3993.6, rounded to 3994.
  int code;  // through the simulated unit's calibration: 4096 codes over -25 .. +25 V
};

void PrintTo(const CasSeuil& c, std::ostream* os) { *os << c.nom; }

class K4SeuilTest : public K4TriggerTest, public ::testing::WithParamInterface<CasSeuil> {};

TEST_P(K4SeuilTest, ThresholdIsLimitedAndCoded) {
  const CasSeuil& cas = GetParam();
  TTORVAK4& k4 = Cree();
  // Start values that no accepted request in the list produces, so a refused one is recognised by
  // 7 and 77 still being there.
  k4.USeuilDecl = k4.vSeuilDecl = k4.VSeuilDeclNom = 7.0f;
  k4.VNESeuilDecl = 77;
  // Cases use -1, 3 and 5 as channels; without this check the cast would index outside the three
  // inputs.
  if (cas.voie >= 0 && cas.voie < 3)
    k4.VoiesX[static_cast<std::size_t>(cas.voie)].cap.CodeCapteur = cas.capteur;
  // Set directly because setVoieSynchro replaces a channel that is not active by an active one,
  // and the out-of-range cases would never reach setSeuilDecl.
  k4.voieSynchro = cas.voie;
  k4.setSeuilDecl(cas.demande);
  EXPECT_FLOAT_EQ(k4.USeuilDecl, cas.retenu);
  EXPECT_FLOAT_EQ(k4.vSeuilDecl, cas.retenu);
  EXPECT_FLOAT_EQ(k4.VSeuilDeclNom, cas.retenu);
  EXPECT_EQ(k4.VNESeuilDecl, cas.code);
}

// Requests are limited to ±23.75 V, and NaN ends at the upper limit. With a sensor on the input,
// or a channel outside 0 to 2, nothing changes: neither the three voltages nor the code.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4SeuilTest,
    ::testing::Values(
        CasSeuil{"Zero", 0, 0, 0.0f, 0.0f, 2048}, CasSeuil{"UnVolt", 2, 0, 1.0f, 1.0f, 2130},
        CasSeuil{"TropHaut", 1, 0, 30.0f, 23.75f, 3994},
        CasSeuil{"TropBas", 0, 0, -30.0f, -23.75f, 102},
        CasSeuil{"NonNombre", 0, 0, std::numeric_limits<float>::quiet_NaN(), 23.75f, 3994},
        CasSeuil{"Capteur", 0, 5, 1.0f, 7.0f, 77}, CasSeuil{"EntreeAbsente", 3, 0, 1.0f, 7.0f, 77},
        CasSeuil{"VoieCapteur", 5, 0, 1.0f, 7.0f, 77}, CasSeuil{"Negative", -1, 0, 1.0f, 7.0f, 77}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Texts -------------------------------------------------------------------------------------

struct CasE {
  const char* nom;
  int mode;
  int sens;
  int voie;
  int grPhys;
  // -1 means the conversion is inverted, which swaps the rising and falling trigger only when
  // quantity 1 is the source.
  int sensConv;
  bool presente;
  int code;
  // For a threshold: E, then 2 for rising or 3 for falling, 02, three hex digits of threshold code
  // and the channel code of the input. Code 0x123 on input 1 gives E2021232, since inputs 0, 1 and
  // 2 have channel codes 0, 2 and 4.
  const char* attendu;
};

void PrintTo(const CasE& c, std::ostream* os) { *os << c.nom; }

class K4TexteETest : public K4TriggerTest, public ::testing::WithParamInterface<CasE> {};

TEST_P(K4TexteETest, TriggerText) {
  const CasE& cas = GetParam();
  TTORVAK4& k4 = Cree();
  Actives(k4, {0, 1, 2});
  k4.VNESeuilDecl = cas.code;
  k4.VoiesX[static_cast<std::size_t>(cas.voie)].sensConv = cas.sensConv;
  k4.setVoieSynchro(cas.voie, cas.grPhys, false);
  k4.CentralePresente = cas.presente;
  k4.setSensDeclSeuil(cas.sens, false);
  // Cleared after the other setters so that the mark checked at the end comes from
  // setModeDeclenchement alone. Without a trigger the text was already E0000000, so that case must
  // stay unmarked.
  k4.ccE_SynchroMod = false;
  k4.setModeDeclenchement(cas.mode, false);
  EXPECT_EQ(k4.ccE_Synchro, cas.attendu);
  EXPECT_EQ(k4.ccE_SynchroMod, std::string(cas.attendu) != "E0000000");
}

// With the unit absent the text carries mid-scale code 800, not the 0x123 held in VNESeuilDecl.
// Short codes are padded to three digits: 0x5 becomes 005.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4TexteETest,
    ::testing::Values(CasE{"Seuil", 1, 0, 2, 0, 1, true, 0x800, "E2028004"},
                      CasE{"SeuilDescendant", 1, 1, 2, 0, 1, true, 0x800, "E3028004"},
                      CasE{"SeuilEntree1", 1, 0, 1, 0, 1, true, 0x123, "E2021232"},
                      CasE{"SeuilEntree0", 1, 0, 0, 0, 1, true, 0xFFF, "E202FFF0"},
                      CasE{"ConversionInverse", 1, 0, 2, 1, -1, true, 0x800, "E3028004"},
                      CasE{"ConversionInverseDescendant", 1, 1, 2, 1, -1, true, 0x800, "E2028004"},
                      CasE{"InverseSurLaPremiereGrandeur", 1, 0, 2, 0, -1, true, 0x800, "E2028004"},
                      CasE{"UniteAbsente", 1, 0, 2, 0, 1, false, 0x123, "E2028004"},
                      CasE{"PetitCode", 1, 0, 2, 0, 1, true, 0x5, "E2020054"},
                      CasE{"Externe", 2, 0, 2, 0, 1, true, 0x800, "E1020000"},
                      CasE{"SansDeclenchement", 0, 0, 2, 0, 1, true, 0x800, "E0000000"}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasV {
  const char* nom;
  std::set<int> entrees;
  bool generateur;
  bool acquisition;
  // V and five two-digit slots, with 0F in the unused ones. Inputs 0, 1 and 2 are coded 00, 02 and
  // 04; the generator takes 08 in the first slot and moves the inputs one slot along.
  const char* attendu;
};

void PrintTo(const CasV& c, std::ostream* os) { *os << c.nom; }

class K4TexteVTest : public K4TriggerTest, public ::testing::WithParamInterface<CasV> {};

TEST_P(K4TexteVTest, InputsText) {
  const CasV& cas = GetParam();
  TTORVAK4& k4 = Cree();
  Actives(k4, cas.entrees);
  k4.emissionUtilisateur[1] = cas.generateur;
  k4.acquisitionUtilisateur = cas.acquisition;
  k4.prepareVAAQ();
  EXPECT_EQ(k4.ccV_VoiesAAcq, cas.attendu);
  // Rebuilt unchanged: not marked.
  k4.ccV_VoiesAAcqMod = false;
  k4.prepareVAAQ();
  EXPECT_FALSE(k4.ccV_VoiesAAcqMod);
}

// Switching acquisition off removes the inputs but not the generator. No active input and no
// acquisition give the same text.
INSTANTIATE_TEST_SUITE_P(
    Cas, K4TexteVTest,
    ::testing::Values(CasV{"DeuxEntrees", {0, 2}, false, true, "V00040F0F0F"},
                      CasV{"DeuxEntreesEtGenerateur", {0, 2}, true, true, "V0800040F0F"},
                      CasV{"TroisEntrees", {0, 1, 2}, false, true, "V0002040F0F"},
                      CasV{"TroisEntreesEtGenerateur", {0, 1, 2}, true, true, "V080002040F"},
                      CasV{"SansAcquisition", {0, 1}, false, false, "V0F0F0F0F0F"},
                      CasV{"GenerateurSansAcquisition", {0, 1}, true, false, "V080F0F0F0F"},
                      CasV{"AucuneEntree", {}, false, true, "V0F0F0F0F0F"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(K4TriggerTest, SensorChannelsHaveTheirOwnCodesInTheInputsText) {
  TTORVAK4& k4 = Cree();
  // Channels 5, 7 and 4 become 02, 08 and 01, in the order of this list and not sorted. The count
  // on the next line has to match the entries to be coded.
  k4.VoiesActivesX = {5, 7, 4};
  k4.nbVoiesActivesX = 3;
  k4.prepareVAAQ();
  EXPECT_EQ(k4.ccV_VoiesAAcq, "V0208010F0F");
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);
}

struct CasP {
  const char* nom;
  int modeAcq;
  double dt;
  int valeursParInstant;
  const char* attendu;
  char carDecl;
};

void PrintTo(const CasP& c, std::ostream* os) { *os << c.nom; }

class K4TextePTest : public K4TriggerTest, public ::testing::WithParamInterface<CasP> {};

// In mode 1 the text is the period in ms less one, so 1 s gives 999 = 03E7, and the number of
// values per instant plays no part. In mode 0 the period is divided among the values of an instant
// and written as 65536 less the number of 50 ns ticks: 100 µs is 2000 ticks, giving F830.
TEST_P(K4TextePTest, PeriodText) {
  const CasP& cas = GetParam();
  TTORVAK4& k4 = Cree();
  k4.modeAcq = cas.modeAcq;
  k4.dt0X = cas.dt;
  k4.nbVoiesActivesES = cas.valeursParInstant;
  k4.prepareTousPRX(false);
  EXPECT_EQ(k4.ccP_TempsEch, cas.attendu);
  EXPECT_EQ(k4.carDecl, QLatin1Char(cas.carDecl));
}

INSTANTIATE_TEST_SUITE_P(Cas, K4TextePTest,
                         ::testing::Values(CasP{"LentUneMilliseconde", 1, 0.001, 1, "P0000", 'G'},
                                           CasP{"LentTroisMillisecondes", 1, 0.003, 3, "P0002",
                                                'G'},
                                           CasP{"LentUneSeconde", 1, 1.0, 1, "P03E7", 'G'},
                                           CasP{"LentLong", 1, 100.0, 1, "P1869F", 'G'},
                                           CasP{"LentSousLaMilliseconde", 1, 1e-5, 0, "P0000", 'G'},
                                           CasP{"Rapide", 0, 1e-4, 1, "PF830", 'F'},
                                           CasP{"RapideTroisValeurs", 0, 3e-4, 3, "PF830", 'F'},
                                           CasP{"RapideAucuneValeur", 0, 1e-5, 0, "PFF38", 'F'},
                                           CasP{"RapideTropLent", 0, 0.01, 1, "P0000", 'F'},
                                           CasP{"RapideLimite", 0, 3.2768e-3, 1, "P0000", 'F'}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Has no name field, so GoogleTest numbers these cases and PrintTo shows the fields instead.
struct CasTransfert {
  std::set<int> entrees;
  // 64-bit, because one case exceeds the range of int to check that the results are limited and do
  // not wrap.
  std::int64_t nbPts;
  int nbValTVx;
  int nbPtsR;
};

void PrintTo(const CasTransfert& c, std::ostream* os) {
  testing_support::PrintFields(os, "entrees", c.entrees, "nbPts", c.nbPts, "nbValTVx", c.nbValTVx,
                               "nbPtsR", c.nbPtsR);
}

class K4TransfertTest : public K4TriggerTest, public ::testing::WithParamInterface<CasTransfert> {};

TEST_P(K4TransfertTest, ValuesPerTransferAreWholeFifoBlocks) {
  const CasTransfert& cas = GetParam();
  TTORVAK4& k4 = Cree();
  Actives(k4, cas.entrees);
  k4.nbPts0X = cas.nbPts;
  k4.prepareTousPRX(false);
  EXPECT_EQ(k4.nbValTVx, cas.nbValTVx);
  EXPECT_EQ(k4.nbPtsR, cas.nbPtsR);
}

// Points times active inputs, rounded up to a multiple of 256: 100 points on three inputs are 300
// values, hence 512. When rounding added values, nbPtsR is the whole quotient plus one, 512 / 3
// giving 171 and 256 / 1 giving 257; an exact fit adds nothing. No active input counts as one.
INSTANTIATE_TEST_SUITE_P(Cas, K4TransfertTest,
                         ::testing::Values(CasTransfert{{0}, 101, 256, 257},
                                           CasTransfert{{0}, 256, 256, 256},
                                           CasTransfert{{0, 1}, 128, 256, 128},
                                           CasTransfert{{0, 1, 2}, 100, 512, 171},
                                           CasTransfert{{}, 512, 512, 512},
                                           CasTransfert{{},
                                                        3'600'000'001,
                                                        std::numeric_limits<int>::max(),
                                                        std::numeric_limits<int>::max()}));

TEST_F(K4TriggerTest, RebuildingTheTextsRefreshesTheSignalInputs) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {1, 2});
  // No input has number 9, so any entry that is not rewritten shows up. Active inputs must come
  // first, each with its position in the second list, and -1 fills the rest.
  k4.VoiesActivesSignaux = {9, 9, 9};
  k4.idxTraitME = {9, 9, 9};
  k4.prepareTousPRX(false);
  EXPECT_EQ(k4.VoiesActivesSignaux, (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(k4.idxTraitME, (std::vector<int>{0, 1, -1}));
}

// ---- Sending -----------------------------------------------------------------------------------

TEST_F(K4TriggerTest, SendingGoesInOrderAndOnlyForMarkedTexts) {
  TTORVAK4& k4 = Cree();
  Actives(k4, {0, 1});
  k4.setDurees(0.5, 1001, false);
  k4.CentralePretePourAcq = false;

  std::size_t avant = unite->commandes().size();
  EXPECT_TRUE(k4.prepareInterfacePourAcq(true));
  // P0001 is a 2 ms period, so 0.5 s holds 251 points rather than the 1001 asked, and N is 251 +
  // 10 = 0105.
  EXPECT_EQ(Depuis(avant),
            (std::vector<std::string>{"V00020F0F0F", "P0001", "N0105", "E0000000", "O0000"}));
  EXPECT_TRUE(k4.CentralePretePourAcq);
  EXPECT_FALSE(k4.ccV_VoiesAAcqMod || k4.ccP_TempsEchMod || k4.ccN_NbPointsMod ||
               k4.ccE_SynchroMod || k4.ccO_PretrigMod);
  EXPECT_TRUE(k4.ccA_VoieMod);  // the A text is never sent

  avant = unite->commandes().size();
  // Marked by hand with the text unchanged: the mark alone decides what is sent.
  k4.ccN_NbPointsMod = true;
  EXPECT_TRUE(k4.prepareInterfacePourAcq(false));
  EXPECT_EQ(Depuis(avant), (std::vector<std::string>{"N0105"}));

  // A rebuild marks what changed, and always O.
  k4.setSensDeclSeuil(1, false);
  EXPECT_FALSE(k4.ccE_SynchroMod);  // no trigger: the E text does not change
  EXPECT_TRUE(k4.ccO_PretrigMod);
  k4.setModeDeclenchement(2, false);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  avant = unite->commandes().size();
  EXPECT_TRUE(k4.prepareInterfacePourAcq(false));
  // The trigger adds 4 hidden points to N, 265 = 0109, and the external mode forces one visible
  // point, so O is 1 + 4. V and P did not change and are not sent again.
  EXPECT_EQ(Depuis(avant), (std::vector<std::string>{"N0109", "E1020000", "O0005"}));
}

TEST_F(K4TriggerTest, AppliedSettingsAreSentAtOnce) {
  TTORVAK4& k4 = Cree();
  const std::size_t avant = unite->commandes().size();
  k4.setModeDeclenchement(1, true);
  EXPECT_TRUE(k4.CentralePretePourAcq);
  const std::vector<std::string> envoyes = Depuis(avant);
  // Must stop the test on failure, since the next lines index the list.
  ASSERT_EQ(envoyes.size(), 5u);
  // The defaults show here: input 0 as source and mid-scale code 800 as threshold.
  EXPECT_EQ(envoyes[3], "E2028000");
  EXPECT_EQ(envoyes[4], "O0004");
}

TEST_F(K4TriggerTest, ASilentUnitStopsTheSendingAtTheFirstText) {
  TTORVAK4& k4 = Cree();
  // Silenced only after the driver has been created, so the creation still meets a unit that
  // answers.
  unite->setMuette(true);
  k4.CentralePretePourAcq = false;
  const std::int64_t debut = Maintenant();
  EXPECT_FALSE(k4.prepareInterfacePourAcq(true));
  EXPECT_GE(Maintenant() - debut, 1000);
  // Five texts each waiting at least 1000 would take 5000 or more, so this bound proves that
  // sending stops after the first failure. The clock is the fake one, so the test does not really
  // wait.
  EXPECT_LT(Maintenant() - debut, 3000);
  EXPECT_FALSE(k4.CentralePretePourAcq);
  // All five marks survive, even that of the text that was tried, so a later
  // prepareInterfacePourAcq(false) still has them to send.
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod && k4.ccP_TempsEchMod && k4.ccN_NbPointsMod &&
              k4.ccE_SynchroMod && k4.ccO_PretrigMod);

  // Applied settings mark the unit ready whatever the sending gave.
  k4.setSensDeclSeuil(1, true);
  EXPECT_TRUE(k4.CentralePretePourAcq);
  EXPECT_TRUE(k4.ccV_VoiesAAcqMod);
}

}  // namespace
