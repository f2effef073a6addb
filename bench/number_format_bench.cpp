// The formatter against the C library's "%.3g" on the same values: FormateNombre in modes 4 and
// 6 (the read-outs and the scale labels) builds a QString each call, snprintf writes into a
// stack buffer. The values spread over fifteen decades with both signs. Prints the time ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/numbers.h"

namespace {

const std::vector<long double>& Valeurs() {
  static const std::vector<long double> valeurs = [] {
    std::mt19937 gen(1234);
    std::uniform_real_distribution<double> exposant(-9.0, 6.0);
    std::uniform_int_distribution<int> signe(0, 1);
    std::vector<long double> v(1024);
    for (long double& x : v) x = std::pow(10.0L, exposant(gen)) * (signe(gen) != 0 ? -1 : 1);
    return v;
  }();
  return valeurs;
}

void Snprintf3g(benchmark::State& state) {
  const auto& valeurs = Valeurs();
  std::size_t i = 0;
  char tampon[32];
  for (auto _ : state) {
    const int n = std::snprintf(tampon, sizeof tampon, "%.3g", static_cast<double>(valeurs[i]));
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(tampon);
    i = (i + 1) % valeurs.size();
  }
}

void FormateNombreMode(benchmark::State& state, int a, int mode) {
  SeparateurDecimal = QLatin1Char(',');
  const auto& valeurs = Valeurs();
  std::size_t i = 0;
  for (auto _ : state) {
    QString texte = FormateNombre(a, mode, valeurs[i]);
    benchmark::DoNotOptimize(texte);
    i = (i + 1) % valeurs.size();
  }
}

void FormateNombreMode4(benchmark::State& state) { FormateNombreMode(state, 3, 4); }
void FormateNombreMode6(benchmark::State& state) { FormateNombreMode(state, 2, 6); }

BENCHMARK(Snprintf3g);
BENCHMARK(FormateNombreMode4);
BENCHMARK(FormateNombreMode6);

// Keeps the time per iteration of every run so that the ratios can be printed at the end.
class RapportAvecRatios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        temps_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  void ratios() const {
    const auto reference = temps_.find("Snprintf3g");
    if (reference == temps_.end() || reference->second <= 0) return;
    for (const char* nom : {"FormateNombreMode4", "FormateNombreMode6"}) {
      const auto t = temps_.find(nom);
      if (t == temps_.end()) continue;
      std::printf("%s / snprintf(\"%%.3g\"): %.2fx\n", nom, t->second / reference->second);
    }
  }

 private:
  std::map<std::string, double> temps_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RapportAvecRatios rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  rapport.ratios();
  benchmark::Shutdown();
  return 0;
}
