// Seeded rounds of the Telmar driver over a board whose sample stream is damaged at random: a
// byte late, lost, doubled or preceded by a stray byte. Whatever happens, no call waits beyond
// its bound, no value beyond 12 bits is handed over, a frame that ends complete holds exactly the
// board's samples, and a stream that was only late is never altered.
#include <random>
#include <string>
#include <vector>

#include "tests/devices/telmar/telmar_driver_fixture.h"

namespace telmar_driver_testing {
namespace {

// Low bytes never below 0x10, high bytes never above 0x0F: one byte out of step shows at once as
// a value beyond 12 bits.
std::uint16_t CodeTemoin(int, int point) {
  return static_cast<std::uint16_t>(0x100 * (point % 16) + 0x10 + point % 0xF0);
}

enum class Panne { Retard, Perte, Doublon, Insertion };

using TelmarFaultRounds = TelmarDriverTest;

TEST_F(TelmarFaultRounds, ADamagedStreamNeverGivesWrongSamplesOrEndlessCalls) {
  std::mt19937 hasard(20261212);
  constexpr int kTours = 24;
  // The longest a call may wait: the reading's time-out (1.5 s) plus one late byte's pause.
  constexpr std::int64_t kAttenteMaxMs = 1500 + 50;
  int completes = 0;
  int rompus = 0;
  for (int tour = 0; tour < kTours; ++tour) {
    SCOPED_TRACE("tour " + std::to_string(tour));
    brancheCarte();
    TTORVATELMAR& u = construit();
    u.RecupereCalibration();
    u.setDurees(0.1, 1000, false);
    u.prepareInterfacePourAcq(false);
    u.TailleTransfertFifo(u.NbPtsFifo);
    ASSERT_EQ(u.modeRecuperation, 1);
    carte->setSignal(CodeTemoin);

    const auto panne = static_cast<Panne>(hasard() % 4);
    const std::size_t rang = 2 + hasard() % static_cast<std::size_t>(2 * u.nbPts0X);
    switch (panne) {
      case Panne::Retard:
        carte->delayByte(rang, static_cast<std::int64_t>(hasard() % 2500));
        break;
      case Panne::Perte:
        carte->dropByte(rang);
        break;
      case Panne::Doublon:
        carte->duplicateByte(rang);
        break;
      case Panne::Insertion:
        carte->insertByte(rang, static_cast<std::uint8_t>(hasard() % 256));
        break;
    }
    u.declencheAcq();
    TFifoQL7 fifo{};
    std::vector<int> valeurs;
    int dernier = 0;
    for (int appel = 0; appel < 40 && valeurs.size() < static_cast<std::size_t>(u.nbPts0X);
         ++appel) {
      const auto avant = time.clock.tickCountMs();
      dernier = u.LireFifo(&fifo);
      EXPECT_LE(time.clock.tickCountMs() - avant, kAttenteMaxMs);
      if (dernier < 0) break;
      for (int k = 0; k < dernier; ++k) valeurs.push_back(fifo[static_cast<std::size_t>(k)] >> 4);
    }
    for (int v : valeurs) {
      ASSERT_LE(v, 4095);
    }
    const bool complete = valeurs.size() == static_cast<std::size_t>(u.nbPts0X);
    if (complete || panne == Panne::Retard) {
      for (std::size_t k = 0; k < valeurs.size(); ++k) {
        ASSERT_EQ(valeurs[k], CodeTemoin(0, static_cast<int>(k))) << k;
      }
    }
    if (!complete) {
      EXPECT_LT(dernier, 0);
    }
    completes += complete ? 1 : 0;
    rompus += dernier == TTORVATELMAR::kFifoErreurTelmar ? 1 : 0;
    u.arreteAcq();
    u.free(true);
    unite = nullptr;
    unites->unplugAll();
  }
  // The rounds went both ways: frames that survived their fault, streams found out of step.
  EXPECT_GT(completes, 0);
  EXPECT_GT(rompus, 0);
}

}  // namespace
}  // namespace telmar_driver_testing
