// The box-average reduction of a 4000 x 3000 page by 4 (the image-saving preview's work),
// against Qt's smooth scaling of the same page to the same size, in the same run, one after the
// other in every iteration so that both see the same load. Times are the process's CPU time of
// one reduction; the ratio compares the fastest of each, and the mean ratio is given beside it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <limits>

#include "bench/bench_support.h"
#include "measurements/render/bitmap_resampling.h"

namespace {

using bench_support::TempsProcesseur;

// A page of gradients and fine stripes, so that every box sums different bytes.
QImage Page() {
  QImage page(4000, 3000, QImage::Format_RGB888);
  for (int y = 0; y < page.height(); ++y) {
    uchar* p = page.scanLine(y);
    for (int x = 0; x < page.width(); ++x, p += 3) {
      p[0] = static_cast<uchar>(x * 255 / 3999);
      p[1] = static_cast<uchar>(y * 255 / 2999);
      p[2] = static_cast<uchar>(((x / 3 + y / 5) % 2) * 200);
    }
  }
  return page;
}

void ReductionContreQtSmooth(benchmark::State& state) {
  const QImage page = Page();
  TDrapeauxApercu drapeaux;
  QImage reduit, qt;
  double sommeReduit = 0, sommeQt = 0;
  double minReduit = std::numeric_limits<double>::infinity(), minQt = minReduit;
  for (auto _ : state) {
    const double t0 = TempsProcesseur();
    reduitBitmap(page, reduit, 4.0f, drapeaux);
    benchmark::DoNotOptimize(reduit.constBits());
    const double t1 = TempsProcesseur();
    qt = page.scaled(reduit.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(qt.constBits());
    const double t2 = TempsProcesseur();
    sommeReduit += t1 - t0;
    sommeQt += t2 - t1;
    minReduit = std::min(minReduit, t1 - t0);
    minQt = std::min(minQt, t2 - t1);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["reduit_ms"] = 1e3 * sommeReduit / n;
  state.counters["qt_smooth_ms"] = 1e3 * sommeQt / n;
  state.counters["reduit_min_ms"] = 1e3 * minReduit;
  state.counters["qt_smooth_min_ms"] = 1e3 * minQt;
  state.counters["qt_over_reduit"] = minReduit > 0 ? minQt / minReduit : -1;
  state.counters["qt_over_reduit_mean"] = sommeReduit > 0 ? sommeQt / sommeReduit : -1;
}

BENCHMARK(ReductionContreQtSmooth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
