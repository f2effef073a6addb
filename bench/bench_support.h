// What several benchmarks share: the process's CPU time, and a sweep record of four sines.
#pragma once

#include <cmath>
#include <cstddef>
#include <ctime>

#include "scope/acquisition/channel_records.h"
#include "scope/acquisition/measurement_record.h"

namespace bench_support {

// The process's CPU time in seconds, every thread included (Qt may hand large fills to its pool).
inline double TempsProcesseur() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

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
