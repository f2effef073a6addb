// The measurements of a sweep frame (period search, mean and RMS, absolute and relative phases)
// of 4 channels of 10 000 points, timed against the FFT of the same frame (4 transforms of
// 16384 points, the frame's samples padded with zeros) in the same run. Prints the ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "scope/acquisition/channel_measurements.h"
#include "scope/measures/spectrum.h"

namespace {

constexpr int kVoies = 4;
constexpr int kPoints = 10000;
// A power of two, 2^14, large enough for the 10 001 values that Voie returns; 8192 would cut the
// frame short.
constexpr int kTailleFFT = 16384;

// Sine, square, triangle and a noisy sine of the same period (237.3 samples), shifted.
std::vector<float> Voie(int i) {
  // One slot more than the samples: the loop stops at kPoints, so the last value stays 0.
  std::vector<float> y(kPoints + 1, 0.0f);
  // The fixed seed gives the same noise on every run, so timings compare like with like.
  std::mt19937 gen(11);
  std::normal_distribution<double> bruit(0.0, 0.02);
  for (int j = 0; j < kPoints; ++j) {
    const double theta = 2.0 * std::numbers::pi * j / 237.3 + 0.4 * i;
    // Position within the period, in [0, 1); theta is never negative here, so fmod needs no
    // correction.
    const double t = std::fmod(theta / (2.0 * std::numbers::pi), 1.0);
    double v = 0;
    switch (i) {
      case 0:
        v = std::sin(theta);
        break;
      case 1:
        v = t < 0.5 ? 1.0 : -1.0;
        break;
      case 2:
        // Rises from -1 at t = 0 to 1 at t = 0.5, then falls back: t = 0.75 gives 3 - 3 = 0.
        v = t < 0.5 ? -1.0 + 4.0 * t : 3.0 - 4.0 * t;
        break;
      default:
        v = std::sin(theta) + bruit(gen);
        break;
    }
    y[static_cast<std::size_t>(j)] = static_cast<float>(2.0 * v);
  }
  return y;
}

TDonnees Trame() {
  TDonnees dm;
  dm.modeGeneral = 0;
  dm.trame = 0;
  dm.nbPtsDo = {kPoints, 0};
  dm.dtDo = 1e-5;
  // 10 000 samples span 9 999 intervals, hence 0.09999 s.
  dm.dureeTotaleDo = (kPoints - 1) * 1e-5;
  dm.VM.resize(kVoies);
  dm.nbVM = kVoies;
  for (int i = 0; i < kVoies; ++i) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(i)];
    v.tvA[0] = Voie(i);
    // The end() - 1 bound leaves out the extra zero slot, which is not a sample.
    v.max = *std::max_element(v.tvA[0].begin(), v.tvA[0].end() - 1);
    v.min = *std::min_element(v.tvA[0].begin(), v.tvA[0].end() - 1);
    v.sensVM = 1.0f;
  }
  return dm;
}

void Mesures(benchmark::State& state) {
  TDonnees dm = Trame();
  TContexteMesures ctx;
  ctx.nbPts0XMax = 50001;
  ctx.dt0X = 1e-5;
  for (auto _ : state) {
    recherchePeriodesVM(dm, ctx);
    calculeMoyenneEtEfficace(dm);
    calculePhasesBrutes(dm, ctx, dm.trame);
    calculePhasesRelatives(dm, ctx);
    benchmark::DoNotOptimize(dm.VM[3].phaseRel);
  }
  // Checked once after the timed loop, on the results of the last iteration, so the test costs no
  // measured time.
  for (const TVoieMesuree& v : dm.VM)
    if (v.ErreurRP != 0) state.SkipWithError("a channel has no period");
}

void FFT(benchmark::State& state) {
  TDonnees dm = Trame();
  TTransformeeSpectre fft;
  // Prepared before the loop, so the setup is not counted against the transforms.
  fft.prepare(kTailleFFT);
  TNvector ampl, phi;
  for (auto _ : state) {
    for (const TVoieMesuree& v : dm.VM) {
      fft.calcule(v.tvA[0], ampl, phi);
      benchmark::DoNotOptimize(ampl.data());
    }
  }
}

// Stores the times before passing the runs on to the normal console table. Aggregates are left
// out, and with repetitions the last one overwrites the earlier ones.
class Releve : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        temps[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> temps;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Mesures/4x10000", Mesures)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FFT/4x16384", FFT)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);
  // The keys must match the registered names exactly. A benchmark that was filtered out reads as
  // 0, since operator[] inserts it, and the summary is then skipped.
  const double mesures = releve.temps["Mesures/4x10000"], fft = releve.temps["FFT/4x16384"];
  if (mesures > 0 && fft > 0)
    std::printf("\nmeasurements %.1f us, FFT %.1f us, ratio measurements/FFT %.2f\n", mesures, fft,
                mesures / fft);
  benchmark::Shutdown();
  return 0;
}
