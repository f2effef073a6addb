// The slow sweep of the K4 through the acquisition loop, the real driver and the simulated unit
// carrying a sine: every frame of the record is the sine, point after point, with no jump where
// one hand-over of the unit's values ends and the next begins, and with the trigger it starts at
// the trigger.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_link_fixture.h"
#include "tests/scope/acquisition/scripted_unit.h"

namespace {

constexpr double kAmplitude = 3.0;  // volts
constexpr double kFrequence = 10.0;  // hertz

// Stops the continuous mode once enough frames are complete.
class THoteTrames : public testing_support::THoteEnregistreur {
 public:
  TMoteurAcquisition* moteur = nullptr;
  int tramesCompletes = 0;
  int tramesVoulues = 3;
  bool completePrecedente = false;
  void apresPompe() override {
    if (moteur == nullptr || !moteur->ModePermanent) return;
    if (moteur->trameComplete && !completePrecedente) ++tramesCompletes;
    completePrecedente = moteur->trameComplete;
    if (tramesCompletes >= tramesVoulues) {
      moteur->ModePermanent = false;
      moteur->protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
    }
  }
};

struct CasBalayageLent {
  const char* nom;
  int modeDecl;  // 0 none, 1 threshold
  double duree;  // seconds of the frame
  int nbPts;
  bool deuxVoies;
};
std::ostream& operator<<(std::ostream& os, const CasBalayageLent& c) { return os << c.nom; }

class BalayageLentK4 : public k4_testing::LiaisonK4Test,
                      public ::testing::WithParamInterface<CasBalayageLent> {
 protected:
  void SetUp() override {
    LiaisonK4Test::SetUp();
    unite->setSignal(0, [](double t) { return kAmplitude * std::sin(2 * std::numbers::pi * kFrequence * t); });
    unite->setSignal(1, [](double) { return 1.0; });
    Branche(unite);
    k4 = std::make_unique<TTORVAK4>(k4_testing::CheminD2XX(), 0);
    k4->acquisitionUtilisateur = true;
  }
  void TearDown() override {
    if (k4) k4.release()->free(true);
    LiaisonK4Test::TearDown();
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
  std::unique_ptr<TTORVAK4> k4;
  TDonnees DM1;
};

TEST_P(BalayageLentK4, ChaqueTrameEstLeSinusSansSaut) {
  const CasBalayageLent& c = GetParam();
  // The settings as the window gives them, sent to the unit.
  k4->activeVoieA(0, true);
  if (c.deuxVoies)
    k4->activeVoieA(1, true);
  else
    k4->desactiveVoieA(1, true);
  k4->desactiveVoieA(2, true);
  k4->setDurees(c.duree, c.nbPts, true);
  ASSERT_EQ(k4->modeAcq, 1) << "not the slow mode";
  const std::vector<int> canaux = c.deuxVoies ? std::vector<int>{0, 1} : std::vector<int>{0};
  k4->PrepareIdxTraitPm(canaux, k4->idxTraitt);
  if (c.modeDecl == 1) {
    k4->setVoieSynchro(0, true);
    k4->setSeuilDecl(0.0f);
  }
  k4->setModeDeclenchement(c.modeDecl, true);
  testing_support::PrepareEnregistrementBalayage(DM1, static_cast<int>(canaux.size()), k4->nbPts0X, k4->dt0X);

  THoteTrames hote;
  TMoteurAcquisition moteur(DM1, hote);
  moteur.unite = k4.get();
  moteur.CnxActifsBalXY = canaux;
  moteur.modeBalayage = 0;  // the slow sweep: each read drawn as it comes
  moteur.ModePermanent = true;
  hote.moteur = &moteur;
  moteur.acquisition();
  ASSERT_GE(hote.tramesCompletes, 2);

  // The frame last completed: between two points the sine moves by at most its slope times the
  // sample period, plus a code's step on each side.
  const auto t = static_cast<std::size_t>(DM1.trameAMemo);
  const std::int64_t n = DM1.nbPtsDo[t];
  ASSERT_EQ(DM1.nbPtsTrame1[t], n);
  const auto& tv = DM1.VM[0].tvA[t];
  ASSERT_GE(static_cast<std::int64_t>(tv.size()), n);
  const double pasMax = 2 * std::numbers::pi * kFrequence * kAmplitude * k4->dt0X + 2 * 50.0 / 4096.0;
  double plusGrand = 0;
  std::int64_t ou = -1;
  for (std::int64_t k = 1; k < n; ++k) {
    const double saut = std::abs(tv[static_cast<std::size_t>(k)] - tv[static_cast<std::size_t>(k - 1)]);
    if (saut > plusGrand) {
      plusGrand = saut;
      ou = k;
    }
  }
  EXPECT_LE(plusGrand, pasMax) << "a jump of " << plusGrand << " V at point " << ou << " of " << n;
  // And the sine has its amplitude.
  float haut = -1e9f, bas = 1e9f;
  for (std::int64_t k = 0; k < n; ++k) {
    haut = std::max(haut, tv[static_cast<std::size_t>(k)]);
    bas = std::min(bas, tv[static_cast<std::size_t>(k)]);
  }
  EXPECT_NEAR(haut, kAmplitude, 0.1);
  EXPECT_NEAR(bas, -kAmplitude, 0.1);
  // With the trigger, the trace starts at the trigger: the sine on the level (0 V), rising.
  // The simulated sine starts at 0 V with every acquisition, so the sample at the crossing sits
  // exactly on the level's code.
  if (c.modeDecl == 1) {
    EXPECT_NEAR(tv[0], 0.0, 50.0 / 4096.0) << "the trace does not start at the trigger";
    EXPECT_GT(tv[1], tv[0]);
  }
  if (c.deuxVoies) {
    const auto& tv1 = DM1.VM[1].tvA[t];
    for (std::int64_t k = 0; k < n; ++k) ASSERT_NEAR(tv1[static_cast<std::size_t>(k)], 1.0, 0.03) << "point " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BalayageLentK4,
    ::testing::Values(CasBalayageLent{"SansDeclenchement", 0, 0.5, 501, false},
                      CasBalayageLent{"AuSeuil", 1, 0.5, 501, false},
                      CasBalayageLent{"AuSeuilDeuxVoies", 1, 0.5, 501, true},
                      CasBalayageLent{"AuSeuilLongue", 1, 1.0, 1001, false}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
