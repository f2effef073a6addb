// The acquisition loop driving the real Telmar driver and library over the simulated Telmar
// board, whose sample stream a worn cable spoils: a frame out of step ends with a unit error (not
// with the sound card's interrupted stream), the single shot takes its frame again, and a board
// gone silent leads to the presence check and message 2. No value out of step reaches the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/devices/telmar/telmar_driver_fixture.h"
#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using telmar_driver_testing::TelmarDriverTest;

// Low bytes never below 0x10, high bytes never above 0x0F: one byte out of step shows at once as
// a value beyond 12 bits.
std::uint16_t CodeTemoinBoucle(int, int point) {
  return static_cast<std::uint16_t>(0x100 * (point % 16) + 0x10 + point % 0xF0);
}

// The Telmar driver, with a fault armed on the board just before a chosen start (the first
// start is 0).
class TTelmarEnPanne final : public TTORVATELMAR {
 public:
  explicit TTelmarEnPanne(const QString& chemin) : TTORVATELMAR(chemin, 0) {}
  std::vector<std::pair<int, std::function<void()>>> pannes;
  int demarrages = 0;
  void declencheAcq() override {
    for (const auto& [trame, panne] : pannes)
      if (trame == demarrages) panne();
    ++demarrages;
    TTORVATELMAR::declencheAcq();
  }
};

class BoucleTelmarEnPanne : public TelmarDriverTest {
 protected:
  void SetUp() override {
    TelmarDriverTest::SetUp();
    brancheCarte();
    carte->setSignal(CodeTemoinBoucle);
    telmar = new TTelmarEnPanne(telmar_driver_testing::kBibliothequeTelmar);
    unite = telmar;
    telmar->acquisitionUtilisateur = true;
    telmar->RecupereCalibration();
    telmar->setDurees(0.1, 500, false);
    testing_support::PrepareEnregistrementBalayage(DM1, 1, telmar->nbPts0X, telmar->dt0X);
    moteur.unite = telmar;
    moteur.CnxActifsBalXY = {0};
    telmar->PrepareIdxTraitPm(moteur.CnxActifsBalXY, telmar->idxTraitt);
    moteur.modeBalayage = 1;
  }

  // Every point of the frame on show is the board's sample at that point.
  void VerifieEnregistrement() {
    const auto t = static_cast<std::size_t>(DM1.trame);
    const auto& tv = DM1.VM[0].tvA[t];
    const TCapteur& cap = telmar->VoiesX[static_cast<std::size_t>(telmar->VoiesRDesCanaux[0])].cap;
    for (std::int32_t k = 0; k < DM1.nbPtsTrame1[t] && k < static_cast<std::int32_t>(tv.size()); ++k) {
      const double attendu = cap.a[0] * telmar->Ux(telmar->OrdreTraitt[0], CodeTemoinBoucle(0, k)) + cap.b[0];
      ASSERT_NEAR(tv[static_cast<std::size_t>(k)], attendu, 1e-4) << "point " << k;
    }
  }

  TTelmarEnPanne* telmar = nullptr;
  TDonnees DM1;
  testing_support::THoteEnregistreur hote;
  TMoteurAcquisition moteur{DM1, hote};
};

TEST_F(BoucleTelmarEnPanne, SansPanneLeMonocoupDonneLesEchantillonsDeLaCarte) {
  moteur.acquisition();
  const auto t = static_cast<std::size_t>(DM1.trame);
  EXPECT_EQ(DM1.nbPtsTrame1[t], DM1.nbPtsDo[t]);
  EXPECT_EQ(telmar->demarrages, 1);
  EXPECT_EQ(hote.Compte("message 2 " + telmar->nomCentrale.toStdString()), 0u);
  VerifieEnregistrement();
}

struct CasPanneTelmar {
  const char* nom;
  std::function<void(telmar_driver_testing::SimulatedTelmarBoard&)> panne;
};
std::ostream& operator<<(std::ostream& os, const CasPanneTelmar& c) { return os << c.nom; }

class BoucleTelmarPanneDUneTrame : public BoucleTelmarEnPanne,
                                   public ::testing::WithParamInterface<CasPanneTelmar> {};

// A frame out of step is a unit error: the single shot takes its frame again and shows the good
// one; the loop does not take it for the sound card's interrupted stream (which switches the
// continuous mode and the channels off).
TEST_P(BoucleTelmarPanneDUneTrame, LaTrameHorsPasEstRepriseSansValeurDecalee) {
  telmar->pannes = {{0, [this] { GetParam().panne(*carte); }}};
  moteur.acquisition();
  EXPECT_EQ(hote.Compte("fluxAudioInterrompu"), 0u);
  EXPECT_EQ(telmar->demarrages, 2);
  const auto t = static_cast<std::size_t>(DM1.trame);
  EXPECT_EQ(DM1.nbPtsTrame1[t], DM1.nbPtsDo[t]);
  EXPECT_EQ(hote.Compte("message 2 " + telmar->nomCentrale.toStdString()), 0u);
  VerifieEnregistrement();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, BoucleTelmarPanneDUneTrame,
    ::testing::Values(
        CasPanneTelmar{"OctetPerdu", [](auto& c) { c.dropByte(301); }},
        CasPanneTelmar{"OctetDouble", [](auto& c) { c.duplicateByte(301); }},
        CasPanneTelmar{"OctetAjoute", [](auto& c) { c.insertByte(300, 0x33); }}),
    [](const auto& info) { return std::string(info.param.nom); });

// A board that stops sending for good: the wait for samples runs out (PasDEchantillons), the presence
// check finds no unit, and message 2 names it.
TEST_F(BoucleTelmarEnPanne, UneCarteMuetteDonneLeMessage2) {
  telmar->pannes = {{0, [this] { carte->goSilent(); }}};
  moteur.ModePermanent = true;
  moteur.acquisition();
  EXPECT_EQ(moteur.protocole.typeSortieMP, TCodeSortie::PasDEchantillons);
  EXPECT_EQ(hote.Compte("message 2 " + telmar->nomCentrale.toStdString()), 1u);
  EXPECT_EQ(hote.Compte("fluxAudioInterrompu"), 0u);
  EXPECT_TRUE(moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  VerifieEnregistrement();
}

// Frames out of step again and again: after the repeated errors the loop checks the presence;
// the board answers, and the loop goes on.
TEST_F(BoucleTelmarEnPanne, DesTramesHorsPasRepeteesFontVerifierLaPresence) {
  for (int t = 0; t < kErreursUniteMax; ++t) telmar->pannes.push_back({t, [this] { carte->dropByte(301); }});
  moteur.acquisition();
  EXPECT_EQ(telmar->demarrages, kErreursUniteMax + 1);
  EXPECT_EQ(hote.Compte("corrigeAliasing"), 1u);  // the board answered the presence check
  EXPECT_EQ(hote.Compte("message 2 " + telmar->nomCentrale.toStdString()), 0u);
  const auto t = static_cast<std::size_t>(DM1.trame);
  EXPECT_EQ(DM1.nbPtsTrame1[t], DM1.nbPtsDo[t]);
  VerifieEnregistrement();
}

}  // namespace
