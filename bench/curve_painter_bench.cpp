// The scope's curve painter drawing 4 channels of 10 000 points on an 800 x 600 screen (the
// envelope path: about 14 points a pixel column), against a plain QPainter polyline of the same
// points in the same run. Reports frames per second of each; the painter must not be slower.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/canvas/canvas.h"
#include "scope/cursors/coordinate_transforms.h"
#include "scope/display/scope_display.h"

namespace {

constexpr int kVoies = 4;
constexpr int kPoints = 10000;

struct Scene {
  Scene() : affichage(ecran, dm), image(800, 600, QImage::Format_RGB32) {
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.redimensionnementO(800, 600);
    dm.balayageDo = 1e-3;
    dm.dtDo = 1e-2 / (kPoints - 1);
    dm.dureeTotaleDo = 1e-2;
    dm.nbPtsDo = {kPoints, kPoints};
    dm.nbPtsTrame1 = {kPoints, kPoints};
    dm.VM.resize(kVoies);
    dm.nbVM = kVoies;
    const platform::TColor couleurs[kVoies] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    for (int k = 0; k < kVoies; ++k) {
      TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
      PrepareTrames(v, kPoints - 1, kPoints - 1);
      for (int i = 0; i < kPoints; ++i)
        v.tvA[0][static_cast<std::size_t>(i)] =
            static_cast<float>(3 * std::sin(2 * M_PI * (k + 1) * 1000 * i * dm.dtDo) + 0.3 * std::sin(i * 1.7));
      v.clVMO = couleurs[k];
      v.posVD = k;
      dm.VD.push_back(k);
    }
    dm.nbVD = kVoies;
    affichage.preparePDessinO();
    // The same points as screen positions for the reference polyline.
    for (int k = 0; k < kVoies; ++k) {
      QPolygon p(kPoints);
      for (int i = 0; i < kPoints; ++i)
        p[i] = QPoint(xeOsc(static_cast<float>(i * dm.dtDo), ecran, dm),
                      yeOsc(dm.VM[static_cast<std::size_t>(k)].tvA[0][static_cast<std::size_t>(i)],
                            dm.VM[static_cast<std::size_t>(k)], ecran));
      polylignes.push_back(p);
    }
  }
  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  QImage image;
  std::vector<QPolygon> polylignes;
};

Scene& LaScene() {
  static Scene scene;
  return scene;
}

void PeintreOscillo(benchmark::State& state) {
  Scene& s = LaScene();
  for (auto _ : state) {
    platform::TCanvas canvas(&s.image);
    s.affichage.DessineCourbesO(0, canvas, s.ecran, s.dm, s.affichage.pdOX, 1);
    benchmark::DoNotOptimize(s.image.constBits());
  }
  state.counters["images/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["enveloppe"] = s.affichage.modeDessinVMO == 0 ? 1 : 0;
}

void PolyligneQPainter(benchmark::State& state) {
  Scene& s = LaScene();
  const QColor couleurs[kVoies] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  for (auto _ : state) {
    QPainter p(&s.image);
    p.setClipRect(s.ecran.x1eO_, s.ecran.y1eO_, s.ecran.larGO + 1, s.ecran.hauGO + 1);
    for (int k = 0; k < kVoies; ++k) {
      p.setPen(QPen(couleurs[k], 0));
      p.drawPolyline(s.polylignes[static_cast<std::size_t>(k)]);
    }
    benchmark::DoNotOptimize(s.image.constBits());
  }
  state.counters["images/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(PeintreOscillo)->Unit(benchmark::kMillisecond);
BENCHMARK(PolyligneQPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
