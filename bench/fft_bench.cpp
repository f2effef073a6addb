// Our radix-2 transform against FFTW (estimate plan) on the same split real/imaginary data,
// at the sizes of the spectrum display. Both transform in place and start every iteration from
// the same data (the copy is timed separately and reported). Prints the time ratio per size.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/fft.h"

namespace {

constexpr int kTailles[] = {1024, 4096, 65536, 131072};

struct Donnees {
  explicit Donnees(int n) : re(n), im(n), travailRe(n), travailIm(n) {
    std::mt19937 gen(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int k = 0; k < n; ++k) {
      re[k] = d(gen);
      im[k] = d(gen);
    }
  }
  void restaure() {
    std::memcpy(travailRe.data(), re.data(), re.size() * sizeof(double));
    std::memcpy(travailIm.data(), im.data(), im.size() * sizeof(double));
  }
  TNvector re, im, travailRe, travailIm;
};

void Copie(benchmark::State& state) {
  Donnees d(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    d.restaure();
    benchmark::DoNotOptimize(d.travailRe.data());
    benchmark::DoNotOptimize(d.travailIm.data());
    benchmark::ClobberMemory();
  }
}

void Pelmorax(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Donnees d(n);
  int ordre = 0, erreur = 0;
  DetermineOrdreFFT(n, ordre, erreur);
  TNvector sinus, cosinus;
  PrepareTablesFFT(n, sinus, cosinus);
  for (auto _ : state) {
    d.restaure();
    CalculeFFT(ordre, n, false, d.travailRe, d.travailIm, sinus, cosinus);
    benchmark::DoNotOptimize(d.travailRe.data());
    benchmark::DoNotOptimize(d.travailIm.data());
    benchmark::ClobberMemory();
  }
}

void FFTW(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Donnees d(n);
  fftw_iodim dim{n, 1, 1};
  // Split arrays, in place; FFTW's forward sign is exp(-2πi kn/N), like ours.
  fftw_plan plan =
      fftw_plan_guru_split_dft(1, &dim, 0, nullptr, d.travailRe.data(), d.travailIm.data(),
                               d.travailRe.data(), d.travailIm.data(), FFTW_ESTIMATE);
  for (auto _ : state) {
    d.restaure();
    fftw_execute_split_dft(plan, d.travailRe.data(), d.travailIm.data(), d.travailRe.data(),
                           d.travailIm.data());
    benchmark::DoNotOptimize(d.travailRe.data());
    benchmark::DoNotOptimize(d.travailIm.data());
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(plan);
}

// Keeps the time per iteration of every run, by name, for the summary.
class Releve : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        temps[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> temps;  // in the runs' time unit (microseconds here)
};

std::string nomDuBanc(const char* famille, int n) {
  char nom[64];
  std::snprintf(nom, sizeof nom, "%s/%d", famille, n);
  return nom;
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : kTailles) {
    benchmark::RegisterBenchmark(nomDuBanc("Copie", n).c_str(), Copie)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(nomDuBanc("Pelmorax", n).c_str(), Pelmorax)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(nomDuBanc("FFTW", n).c_str(), FFTW)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  Releve releve;
  benchmark::RunSpecifiedBenchmarks(&releve);

  std::printf("\n%8s %12s %12s %12s %10s %18s\n", "N", "ours (us)", "FFTW (us)", "copy (us)",
              "ratio", "ratio without copy");
  for (int n : kTailles) {
    // Runs are named "<family>/<N>/<N>" (the name given, then the argument).
    auto trouve = [&](const char* famille) {
      const std::string prefixe = nomDuBanc(famille, n) + "/";
      for (const auto& [cle, t] : releve.temps)
        if (cle.rfind(prefixe, 0) == 0) return t;
      return -1.0;
    };
    const double nous = trouve("Pelmorax"), fftw = trouve("FFTW"), copie = trouve("Copie");
    if (nous < 0 || fftw <= 0) continue;
    const double sansCopie = fftw - copie > 0 ? (nous - copie) / (fftw - copie) : 0.0;
    std::printf("%8d %12.2f %12.2f %12.2f %10.2f %18.2f\n", n, nous, fftw, copie, nous / fftw,
                sansCopie);
  }
  benchmark::Shutdown();
  return 0;
}
