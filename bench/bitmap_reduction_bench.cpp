// The box-average reduction of a 4000 x 3000 page by 4 (the image-saving preview's work),
// against Qt's smooth scaling of the same page to the same size, in the same run, one after the
// other in every iteration so that both see the same load. Times are the process's CPU time of
// one reduction; the ratio compares the fastest of each, and the mean ratio is given beside it.
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/bench_support.h"
#include "measurements/render/bitmap_resampling.h"

namespace {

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
  bench_support::TempsApparies temps;
  for (auto _ : state) {
    temps.Mesure(
        [&] {
          reduitBitmap(page, reduit, 4.0f, drapeaux);
          benchmark::DoNotOptimize(reduit.constBits());
        },
        [&] {
          qt = page.scaled(reduit.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
          benchmark::DoNotOptimize(qt.constBits());
        });
  }
  temps.Ecrit(state, "reduit", "qt_smooth", bench_support::TempsApparies::Rapport::SecondSurPremier);
}

BENCHMARK(ReductionContreQtSmooth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
