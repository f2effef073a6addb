// The acquisition loop driving the real K4 driver over the simulated K4, whose bytes a worn cable
// or a busy hub spoils: a frame that goes wrong ends with an error, repeated errors become the
// no-samples code, the loop then checks whether the unit is still there, and message 2 comes
// only when it is gone. No value out of step reaches the record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devices/k4/k4_driver.h"
#include "tests/devices/k4/k4_link_fixture.h"
#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using k4::PanneK4;
using T = PanneK4::Type;

// Codes whose low byte is 0x10 or more: a byte out of step always gives a value above 4095.
constexpr std::array<int, 3> kCodesK4 = {0x5A3, 0x9C7, 0x1E5};
double VoltsK4(int code) { return code * (50.0 / 4096.0) - 25.0; }

// The K4 driver, with faults that the unit starts making at the start of a chosen frame (the
// first frame is 0), counted from the bytes it sends after that start.
class TK4EnPanne final : public TTORVAK4 {
 public:
  TK4EnPanne(const QString& chemin, k4::SimulatedK4& unite) : TTORVAK4(chemin, 0), unite_(unite) {}

  std::vector<std::pair<int, PanneK4>> pannes;  // (frame, fault)
  bool effaceApres = true;                       // faults end with their frame
  int demarrages = 0;

  void declencheAcq() override {
    if (effaceApres) unite_.effacePannes();
    TTORVAK4::declencheAcq();
    for (const auto& [trame, panne] : pannes)
      if (trame == demarrages) unite_.ajoutePanne(panne);
    ++demarrages;
  }

 private:
  k4::SimulatedK4& unite_;
};

class BoucleK4EnPanne : public k4_testing::LiaisonK4Test {
 protected:
  void SetUp() override {
    LiaisonK4Test::SetUp();
    for (int e = 0; e < 3; ++e) {
      const double v = VoltsK4(kCodesK4[static_cast<std::size_t>(e)]);
      unite->setSignal(e, [v](double) { return v; });
    }
    Branche(unite);
    k4 = std::make_unique<TK4EnPanne>(k4_testing::CheminD2XX(), *unite);
    k4->acquisitionUtilisateur = true;
    // Two inputs, 0.1 s in slow mode (2 ms per frame), as the window sets them.
    k4->activeVoieA(0, false);
    k4->activeVoieA(1, false);
    k4->desactiveVoieA(2, false);
    k4->setDurees(0.1, 51, false);
    k4->PrepareIdxTraitPm({0, 1}, k4->idxTraitt);
    testing_support::PrepareEnregistrementBalayage(DM1, 2, k4->nbPts0X, k4->dt0X);
    moteur.unite = k4.get();
    moteur.CnxActifsBalXY = {0, 1};
    moteur.modeBalayage = 1;
  }
  void TearDown() override {
    if (k4) k4.release()->free(true);
    LiaisonK4Test::TearDown();
  }

  // Every point of the frame on show that the unit delivered is its input's value.
  void VerifieEnregistrement() {
    const auto t = static_cast<std::size_t>(DM1.trame);
    const std::int32_t n = DM1.nbPtsTrame1[t];
    for (std::size_t i = 0; i < 2; ++i) {
      const double attendu = VoltsK4(kCodesK4[i]);
      const auto& tv = DM1.VM[i].tvA[t];
      for (std::int32_t k = 0; k < n && k < static_cast<std::int32_t>(tv.size()); ++k)
        ASSERT_NEAR(tv[static_cast<std::size_t>(k)], attendu, 1e-3) << "channel " << i << " point " << k;
    }
  }

  std::shared_ptr<k4::SimulatedK4> unite = std::make_shared<k4::SimulatedK4>("K4000017");
  std::unique_ptr<TK4EnPanne> k4;
  TDonnees DM1;
  testing_support::THoteEnregistreur hote;
  TMoteurAcquisition moteur{DM1, hote};
};

TEST_F(BoucleK4EnPanne, SansPanneLeMonocoupDonneLaTrameEntiere) {
  moteur.acquisition();
  const auto t = static_cast<std::size_t>(DM1.trame);
  EXPECT_EQ(DM1.nbPtsTrame1[t], DM1.nbPtsDo[t]);
  EXPECT_EQ(moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_EQ(hote.Compte("message 2"), 0u);
  EXPECT_EQ(k4->demarrages, 1);
  VerifieEnregistrement();
}

// A fault in one frame only: that frame ends with an error before any value of it reached the
// record, and the single shot takes its frame again; the unit is still there, so there is no
// message, and the frame on show is the good one, whole.
struct CasPanneTrame {
  const char* nom;
  PanneK4 panne;
};
std::ostream& operator<<(std::ostream& os, const CasPanneTrame& c) { return os << c.nom; }

class BoucleK4PanneDUneTrame : public BoucleK4EnPanne,
                              public ::testing::WithParamInterface<CasPanneTrame> {};

TEST_P(BoucleK4PanneDUneTrame, LaTrameEnErreurEstRepriseSansValeurDecalee) {
  k4->pannes = {{0, GetParam().panne}};
  moteur.acquisition();
  EXPECT_EQ(k4->demarrages, 2);
  const auto t = static_cast<std::size_t>(DM1.trame);
  EXPECT_EQ(DM1.nbPtsTrame1[t], DM1.nbPtsDo[t]);
  EXPECT_EQ(moteur.erreursUniteConsecutives, 0);
  EXPECT_EQ(moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_EQ(hote.Compte("message 2"), 0u);
  EXPECT_EQ(hote.Compte("message 2 " + k4->nomCentrale.toStdString()), 0u);
  VerifieEnregistrement();
}

// Byte 2k of the samples is the low byte of a value, 2k + 1 its high byte.
INSTANTIATE_TEST_SUITE_P(
    Cas, BoucleK4PanneDUneTrame,
    ::testing::Values(CasPanneTrame{"OctetHautPerdu", {T::Perte, 41, 0, 0}},
                      CasPanneTrame{"OctetDouble", {T::Doublon, 41, 0, 0}},
                      CasPanneTrame{"OctetAjoute", {T::Insertion, 40, 0, 0x33}},
                      CasPanneTrame{"SilenceAuMilieuDUneValeur", {T::Silence, 41, 0, 0}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Stops the continuous mode once a frame after the failing ones is complete.
class THoteArretApresReprise : public testing_support::THoteEnregistreur {
 public:
  TMoteurAcquisition* moteur = nullptr;
  const TK4EnPanne* k4 = nullptr;
  int trameReprise = 0;
  void apresPompe() override {
    if (moteur == nullptr || !moteur->ModePermanent) return;
    if ((k4->demarrages > trameReprise && moteur->trameComplete) || k4->demarrages > 10) {
      moteur->ModePermanent = false;
      moteur->protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
    }
  }
};

// In continuous mode a unit that loses a byte of several frames in a row is failing: after the
// repeated errors the loop checks its presence; it answers, so the loop goes on and the next
// good frame comes whole.
TEST_F(BoucleK4EnPanne, DesErreursRepeteesFontVerifierLaPresenceEtLaBoucleReprend) {
  THoteArretApresReprise h;
  TMoteurAcquisition m(DM1, h);
  m.unite = k4.get();
  m.CnxActifsBalXY = {0, 1};
  m.ModePermanent = true;
  h.moteur = &m;
  h.k4 = k4.get();
  h.trameReprise = kErreursUniteMax;
  for (int t = 0; t < kErreursUniteMax; ++t) k4->pannes.push_back({t, {T::Perte, 41, 0, 0}});
  m.acquisition();
  EXPECT_EQ(k4->demarrages, kErreursUniteMax + 1);
  EXPECT_EQ(h.Compte("corrigeAliasing"), 1u);  // the unit answered the presence check
  EXPECT_EQ(h.Compte("message 2 " + k4->nomCentrale.toStdString()), 0u);
  EXPECT_EQ(m.protocole.typeSortieMP, TCodeSortie::Aucun);
  const auto t = static_cast<std::size_t>(DM1.trame);
  EXPECT_EQ(DM1.nbPtsTrame1[t], DM1.nbPtsDo[t]);
  VerifieEnregistrement();
}

// Units that stop answering in the middle of a frame, for good: the wait for samples runs out
// (PasDEchantillons), the presence check finds no unit, and message 2 names it.
struct CasUniteDisparue {
  const char* nom;
  PanneK4 panne;
};
std::ostream& operator<<(std::ostream& os, const CasUniteDisparue& c) { return os << c.nom; }

class BoucleK4UniteDisparue : public BoucleK4EnPanne,
                              public ::testing::WithParamInterface<CasUniteDisparue> {};

TEST_P(BoucleK4UniteDisparue, Message2EtAucuneValeurDecalee) {
  k4->effaceApres = false;
  k4->pannes = {{0, GetParam().panne}};
  moteur.ModePermanent = true;
  moteur.acquisition();
  EXPECT_EQ(moteur.protocole.typeSortieMP, TCodeSortie::PasDEchantillons);
  EXPECT_EQ(hote.Compte("message 2 " + k4->nomCentrale.toStdString()), 1u);
  EXPECT_LE(k4->demarrages, kErreursUniteMax);
  EXPECT_TRUE(moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  VerifieEnregistrement();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BoucleK4UniteDisparue,
    ::testing::Values(CasUniteDisparue{"SilenceEntreDeuxValeurs", {T::Silence, 40, 0, 0}},
                      CasUniteDisparue{"SilenceAuMilieuDUneValeur", {T::Silence, 41, 0, 0}},
                      CasUniteDisparue{"OctetsAuCompteGouttes", {T::Goutte, 40, 3000, 0}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
