// What several benchmarks share: the process's CPU time, two steps timed in turn, and a sweep
// record of four sines.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <limits>
#include <string>

#include "scope/acquisition/channel_records.h"
#include "scope/acquisition/measurement_record.h"

namespace bench_support {

// The process's CPU time in seconds, every thread included (Qt may hand large fills to its pool).
inline double TempsProcesseur() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Two steps timed one after the other in every iteration, so that both see the same load: the
// sum and the fastest time of each. The fastest is the least disturbed by other work on the
// machine; the ratios compare the fastest of each, and the means beside them.
class TempsApparies {
 public:
  enum class Rapport { PremierSurSecond, SecondSurPremier };

  // Runs `premier`, then `second`, and adds their CPU times.
  template <class Premier, class Second>
  void Mesure(Premier&& premier, Second&& second) {
    const double t0 = TempsProcesseur();
    premier();
    const double t1 = TempsProcesseur();
    second();
    const double t2 = TempsProcesseur();
    Ajoute(0, t1 - t0);
    Ajoute(1, t2 - t1);
  }

  double minimum(int etape) const { return min_[etape]; }

  // Counters in microseconds per step: "<nom>_us" (mean) and "<nom>_min_us" of both steps, then
  // "<a>_over_<b>" of the fastest times and "<a>_over_<b>_mean" of the sums (-1 without a
  // denominator), where a over b is the given ratio.
  void Ecrit(benchmark::State& state, const std::string& nomPremier, const std::string& nomSecond,
             Rapport rapport) const {
    const double n = static_cast<double>(state.iterations());
    state.counters[nomPremier + "_us"] = 1e6 * somme_[0] / n;
    state.counters[nomSecond + "_us"] = 1e6 * somme_[1] / n;
    state.counters[nomPremier + "_min_us"] = 1e6 * min_[0];
    state.counters[nomSecond + "_min_us"] = 1e6 * min_[1];
    const int a = rapport == Rapport::PremierSurSecond ? 0 : 1;
    const int b = 1 - a;
    const std::string nom = (a == 0 ? nomPremier : nomSecond) + "_over_" + (b == 0 ? nomPremier : nomSecond);
    state.counters[nom] = min_[b] > 0 ? min_[a] / min_[b] : -1;
    state.counters[nom + "_mean"] = somme_[b] > 0 ? somme_[a] / somme_[b] : -1;
  }

 private:
  void Ajoute(int etape, double t) {
    somme_[etape] += t;
    min_[etape] = std::min(min_[etape], t);
  }

  double somme_[2] = {0, 0};
  double min_[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
};

// A 1 ms/div sweep record of `voies` channels over 10 ms, `points` points each: channel k carries
// a (k + 1) kHz sine of 3 V with a fast ripple, and is drawn at position k.
// The caller sets what its drawing needs beyond that (colours, scales).
inline void RemplitSinus(TDonnees& dm, int voies, int points) {
  dm.balayageDo = 1e-3;
  dm.dtDo = 1e-2 / (points - 1);
  dm.dureeTotaleDo = 1e-2;
  dm.nbPtsDo = {points, points};
  dm.nbPtsTrame1 = {points, points};
  dm.VM.resize(static_cast<std::size_t>(voies));
  dm.nbVM = voies;
  for (int k = 0; k < voies; ++k) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
    PrepareTrames(v, points - 1, points - 1);
    for (int i = 0; i < points; ++i)
      v.tvA[0][static_cast<std::size_t>(i)] =
          static_cast<float>(3 * std::sin(2 * M_PI * (k + 1) * 1000 * i * dm.dtDo) + 0.3 * std::sin(i * 1.7));
    v.posVD = k;
    dm.VD.push_back(k);
  }
  dm.nbVD = voies;
}

}  // namespace bench_support
