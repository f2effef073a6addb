// The OpenGL scene's envelope lists of 4 channels x 10 000 points, compiled and rendered, next
// to two references in the same run: one plain GL line strip a channel through the same points
// (rendered directly, no list), and the GDI painter's envelope on an image of the same size.
// Each is reported in frames per second (one frame: the curves built and drawn, glFinish).
// Needs an X display with OpenGL (run it under xvfb-run); without one it reports an error.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/canvas/canvas.h"
#include "bench/bench_support.h"
#include "scope/display/gl_scene.h"

namespace {

constexpr int kVoies = 4;
constexpr int kPoints = 10000;
constexpr int kLar = 800, kHau = 600;

QGuiApplication& Application() {
  setenv("QT_QPA_PLATFORM", "xcb", 0);
  static int argc = 1;
  static char nom[] = "bench_gl_curve_lists";
  static char* argv[] = {nom, nullptr};
  static QGuiApplication app(argc, argv);
  return app;
}

struct SceneBanc {
  SceneBanc() : affichage(ecran, dm), image(kLar, kHau, QImage::Format_RGB32) {
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.redimensionnementO(kLar, kHau);
    bench_support::RemplitSinus(dm, kVoies, kPoints);
    dm.decalBalDo = 1;
    for (int k = 0; k < kVoies; ++k) {
      canaux.sensX[static_cast<std::size_t>(k)] = 1;
      canaux.coDecalSens[static_cast<std::size_t>(k)] = 1;
      canaux.CnxActifsBalXY[static_cast<std::size_t>(k)] = k;
      canaux.CnxDansVM[static_cast<std::size_t>(k)] = k;
      canaux.clsV[static_cast<std::size_t>(k)] = 0x00FF00u << (4 * k);
    }
    canaux.nbCnxActifsBalXY = kVoies;
    affichage.preparePDessinO();
    affichage.modeDessinVMO = 0;
    affichage.etat.modeBalayage = 1;
    fenetre.resize(kLar, kHau);
    scene = std::make_unique<TSceneGLOscillo>(ecran, dm, affichage, canaux);
    try {
      scene->prepareOpenGL(&fenetre, kLar, kHau);
    } catch (const std::exception&) {
      scene.reset();
    }
  }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  TEtatCanauxOscillo canaux;
  QImage image;
  QWindow fenetre;
  std::unique_ptr<TSceneGLOscillo> scene;
};

SceneBanc& Banc() {
  Application();
  static SceneBanc banc;
  return banc;
}

void Trame(benchmark::State& state, int moyen) {
  SceneBanc& b = Banc();
  if (b.scene == nullptr) {
    state.SkipWithError("no OpenGL context (run under xvfb-run)");
    return;
  }
  const TConvertisseursGL cv = b.scene->Convertisseurs();
  for (auto _ : state) {
    if (moyen == 2) {
      platform::TCanvas canvas(&b.image);
      b.affichage.DessineCourbesO(0, canvas, b.ecran, b.dm, b.affichage.pdOX, 1);
      continue;
    }
    b.scene->activeVueEcran();
    b.scene->regardeEcran();
    if (moyen == 0) {
      b.scene->MAJCourbesGL();
      glCallList(b.scene->gllCourbes[0]);
    } else {
      for (int k = 0; k < kVoies; ++k) {
        const auto& u = b.dm.VM[static_cast<std::size_t>(k)].tvA[0];
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < kPoints; ++i) {
          glNormal3f(-1, 0, 0);
          glVertex3f(ProfondeursCourbesGL[static_cast<std::size_t>(k)],
                     cv.yGL(static_cast<float>(i * b.dm.dtDo)), cv.zGL(u[static_cast<std::size_t>(i)], k));
        }
        glEnd();
      }
    }
    glFinish();
  }
  state.counters["images_par_seconde"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ListesEnveloppeGL(benchmark::State& state) { Trame(state, 0); }
void BM_ReferenceLigneGL(benchmark::State& state) { Trame(state, 1); }
void BM_ReferencePeintreGDI(benchmark::State& state) { Trame(state, 2); }

BENCHMARK(BM_ListesEnveloppeGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceLigneGL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferencePeintreGDI)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
