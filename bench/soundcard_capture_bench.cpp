// The sound card's capture path against its budget of 5 % of one core: one second of a 44.1 kHz
// stereo stream (20 buffers of 50 ms from a scripted simulated microphone) goes through the media
// graph, the grabber's hand-over, the unit's buffer procedure and resampling, while a sweep of
// 1001 points every 100 µs reads the FIFO on two inputs as the scope does. The share of one core
// is the process's CPU time (every thread: the engine's streaming threads too) per second of
// stream. The benchmark's clock is moved by hand, so the FIFO's pacing costs no waiting.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>
#include <ctime>

#include "devices/audio/soundcard_unit.h"
#include "devices/unit/active_unit.h"
#include "platform/media/audio_grabber_block.h"
#include "platform/media/graph.h"
#include "platform/media/simulated_microphones.h"
#include "platform/time_seam.h"

namespace {

constexpr double kBudgetPourcent = 5.0;

// A clock that moves only when told to.
class HorlogeManuelle final : public platform::TimeSource {
 public:
  std::int64_t tickCountMs() override { return ns_ / 1'000'000; }
  std::int64_t performanceCounter() override { return ns_; }
  std::int64_t performanceFrequency() override { return 1'000'000'000; }
  void sleepMs(std::int64_t ms) override { ns_ += ms > 0 ? ms * 1'000'000 : 0; }
  void processEvents() override {}
  void avanceMs(std::int64_t ms) { ns_ += ms * 1'000'000; }

 private:
  std::int64_t ns_ = 1'000'000'000;
};

double gPourcent = -1;

void CaptureUneSeconde(benchmark::State& state) {
  HorlogeManuelle horloge;
  platform::ScopedTimeSource garde(horloge);
  media::MicrophoneSimule micro;
  micro.rythme = media::RythmeSimule::Script;
  media::ConfigureMicrophonesSimules({micro});
  auto* unite = new TPmAUDIO(QString(), 0);
  TCentrale* champ = unite;
  PublieReferenceCentraleActive(&champ);
  unite->activeVoieA(1, false);
  unite->setDurees(0.1, 1001, false);
  TExtracteurAudio& extracteur = *unite->pFLUXAudio->ExtracteursAudio[0];
  TFifoQL7 fifo{};
  std::int64_t mots = 0;
  const std::clock_t debut = std::clock();
  for (auto _ : state) {
    unite->declencheAcq();
    for (int b = 0; b < 20; ++b) {
      media::PousseTamponSimule(media::IdMicrophoneSimule(0), 2205);
      if (!extracteur.AttendTampon(10000)) {
        state.SkipWithError("no buffer from the graph");
        break;
      }
      extracteur.ServeTamponEnAttente();
      horloge.avanceMs(50);
      for (int n = unite->LireFifo(&fifo); n > 0; n = unite->LireFifo(&fifo)) mots += n;
    }
    unite->arreteAcq();
  }
  const double cpu = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
  gPourcent = state.iterations() > 0 ? 100.0 * cpu / static_cast<double>(state.iterations()) : -1;
  state.counters["pct_coeur"] = gPourcent;
  state.counters["mots_fifo_par_s"] =
      static_cast<double>(mots) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  PublieReferenceCentraleActive(nullptr);
  unite->free(true);
  media::RetireMicrophonesSimules();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::RegisterBenchmark("CarteSon/UneSecondeStereo44k1", CaptureUneSeconde)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\ncapture path: %.2f %% of one core per second of stream (budget %.0f %%)\n",
              gPourcent, kBudgetPourcent);
  benchmark::Shutdown();
  return 0;
}
