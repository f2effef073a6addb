// What the simulated QL7 costs per simulated second, driven through the QL7 driver as the scope
// drives it, with the simulator in its on-demand time (a read moves simulated time on to the
// moment its block is complete). The reference is one core: the counter cpu_pct_of_core is the
// process's CPU time divided by the simulated time that passed, in per cent.
//   * Free-running at 1 ms/div: 10 ms frames of 10 001 points (1 µs a point), no trigger, frame
//     after frame, on EA2 alone (the sweep a new user starts with) and on four inputs.
//     Goal with EA2: under 10 % of one core.
//   * Waiting for a trigger that never comes: a rising threshold of +1 V on EA0, whose loopback
//     output is stopped (0 V), and of +3 V on EA2 (a 1 V sine): the unit looks for the crossing
//     at every sampling instant. Goal: under 2 % of one core.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <array>
#include <ctime>
#include <vector>

#include "devices/ql7/ql7_driver.h"
#include "platform/library_loader.h"
#include "bench/bench_support.h"

namespace {

using bench_support::TempsProcesseur;

QString CheminSimulateur() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/libql7sim.so");
}

// The simulator's own clock, read through its test export (the driver's library is the same
// loaded object, so this is the unit the driver drives).
struct HorlogeSimulee {
  HorlogeSimulee() {
    ok = bibliotheque.open(CheminSimulateur()) && bibliotheque.bind(temps, "QL7Sim_Temps") &&
         bibliotheque.bind(reinitialise, "QL7Sim_Reinitialise");
  }
  platform::SharedLibrary bibliotheque;
  double (*temps)() = nullptr;
  void (*reinitialise)() = nullptr;
  bool ok = false;
};

// The driver set for a 10 ms frame of 10 001 points a channel on the given inputs.
bool PrepareUnite(TQL7& unite, const std::vector<int>& entrees, int modeDecl) {
  if (!unite.CentraleInstallee) return false;
  for (int c = 0; c < 8; ++c) unite.desactiveVoieA(static_cast<std::uint8_t>(c), false);
  for (int c : entrees) unite.activeVoieA(static_cast<std::uint8_t>(c), false);
  unite.setDurees(0.01, 10000, false);
  unite.setModeDeclenchement(modeDecl, false);
  unite.prepareTousPRX(true);
  unite.TailleTransfertFifo(256);
  return true;
}

void EnLibre(benchmark::State& state, std::vector<int> entrees) {
  HorlogeSimulee horloge;
  if (!horloge.ok) {
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  horloge.reinitialise();
  TQL7 unite(CheminSimulateur(), 0);
  if (!PrepareUnite(unite, entrees, 0)) {
    state.SkipWithError("the simulated unit is not installed");
    return;
  }
  const std::int64_t valeursTrame = unite.nbPts0X * static_cast<std::int64_t>(entrees.size());
  TFifoQL7 fifo{};
  double cpu = 0, simule = 0;
  std::int64_t trames = 0;
  for (auto _ : state) {
    const double t0 = horloge.temps();
    const double c0 = TempsProcesseur();
    for (int k = 0; k < 20; ++k) {
      unite.declencheAcq();
      for (std::int64_t lues = 0; lues < valeursTrame;) {
        const int n = unite.LireFifo(&fifo);
        if (n <= 0) break;
        lues += n;
      }
      unite.arreteAcq();
      ++trames;
    }
    cpu += TempsProcesseur() - c0;
    simule += horloge.temps() - t0;
  }
  state.counters["cpu_pct_of_core"] = simule > 0 ? 100.0 * cpu / simule : -1;
  state.counters["simulated_s"] = simule;
  state.counters["frames"] = static_cast<double>(trames);
  state.counters["inputs"] = static_cast<double>(entrees.size());
}

void SansDeclenchement(benchmark::State& state, int entree, float seuil) {
  HorlogeSimulee horloge;
  if (!horloge.ok) {
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  horloge.reinitialise();
  TQL7 unite(CheminSimulateur(), 0);
  if (!PrepareUnite(unite, {entree}, 1)) {
    state.SkipWithError("the simulated unit is not installed");
    return;
  }
  unite.setVoieSynchro(entree, false);
  unite.setSensDeclSeuil(1, false);
  unite.setSeuilDecl(seuil);
  unite.prepareTousPRX(true);
  TFifoQL7 fifo{};
  double cpu = 0, simule = 0;
  int valeurs = 0;
  unite.declencheAcq();
  for (auto _ : state) {
    const double t0 = horloge.temps();
    const double c0 = TempsProcesseur();
    for (int k = 0; k < 20; ++k) valeurs += std::max(unite.LireFifo(&fifo), 0);
    cpu += TempsProcesseur() - c0;
    simule += horloge.temps() - t0;
  }
  unite.arreteAcq();
  state.counters["cpu_pct_of_core"] = simule > 0 ? 100.0 * cpu / simule : -1;
  state.counters["simulated_s"] = simule;
  state.counters["values_read"] = valeurs;  // 0: the trigger never came
}

BENCHMARK_CAPTURE(EnLibre, EA2, std::vector<int>{2})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EnLibre, EA0_to_EA3, std::vector<int>{0, 1, 2, 3})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SansDeclenchement, EA0_stopped_output, 0, 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SansDeclenchement, EA2_sine_below_threshold, 2, 3.0f)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
