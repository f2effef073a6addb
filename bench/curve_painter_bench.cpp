// The scope's curve painter drawing 4 channels on an 800 x 600 screen, against a plain QPainter
// polyline through the same points, in the same run, one after the other in every iteration so
// that both see the same load:
//   * 10 000 points a channel: the envelope path (about 14 points a pixel column); goal: at
//     least 5 times fewer microseconds than the polyline;
//   * 500 points a channel: the trace path; goal: not slower than the polyline.
// Times are the process's CPU time (every thread: Qt may hand large fills to its pool) of one
// drawing; the ratio compares the fastest drawing of each, the least disturbed by other work on
// the machine, and the mean ratio is given beside it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/canvas/canvas.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"
#include "bench/bench_support.h"

namespace {

constexpr int kVoies = 4;


// Four sines of 1 to 4 kHz over 10 ms, with a fast ripple, on an 800 x 600 screen.
struct Scene {
  explicit Scene(int points) : affichage(ecran, dm), image(800, 600, QImage::Format_RGB32) {
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.redimensionnementO(800, 600);
    bench_support::RemplitSinus(dm, kVoies, points);
    const platform::TColor couleurs[kVoies] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    for (int k = 0; k < kVoies; ++k) dm.VM[static_cast<std::size_t>(k)].clVMO = couleurs[k];
    affichage.preparePDessinO();
    // The same points as screen positions for the reference polyline.
    for (int k = 0; k < kVoies; ++k) {
      QPolygon p(points);
      for (int i = 0; i < points; ++i)
        p[i] = QPoint(xeOsc(static_cast<float>(i * dm.dtDo), ecran, dm),
                      yeOsc(dm.VM[static_cast<std::size_t>(k)].tvA[0][static_cast<std::size_t>(i)],
                            dm.VM[static_cast<std::size_t>(k)], ecran));
      polylignes.push_back(p);
    }
  }

  void Peintre() {
    platform::TCanvas canvas(&image);
    affichage.DessineCourbesO(0, canvas, ecran, dm, affichage.pdOX, 1);
  }

  void Polyligne() {
    static const QColor couleurs[kVoies] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QPainter p(&image);
    p.setClipRect(ecran.x1eO_, ecran.y1eO_, ecran.larGO + 1, ecran.hauGO + 1);
    for (int k = 0; k < kVoies; ++k) {
      p.setPen(QPen(couleurs[k], 0));
      p.drawPolyline(polylignes[static_cast<std::size_t>(k)]);
    }
  }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  QImage image;
  std::vector<QPolygon> polylignes;
};

// Painter and polyline in turn; counters in microseconds of CPU time per drawing.
void PeintreContrePolyligne(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  bench_support::TempsApparies temps;
  for (auto _ : state) {
    temps.Mesure(
        [&] {
          scene.Peintre();
          benchmark::DoNotOptimize(scene.image.constBits());
        },
        [&] {
          scene.Polyligne();
          benchmark::DoNotOptimize(scene.image.constBits());
        });
  }
  temps.Ecrit(state, "painter", "polyline", bench_support::TempsApparies::Rapport::SecondSurPremier);
  state.counters["envelope"] = scene.affichage.modeDessinVMO == 0 ? 1 : 0;
}

BENCHMARK(PeintreContrePolyligne)->ArgName("points")->Arg(10000)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
