// What a Bode sweep costs per point beyond settling and measuring with the OpenGL screen: the
// scene of an 800 × 600 window on the X display, its curve lists, front and spots compiled and
// a frame rendered and swapped after each attempt and each frequency (the sweep, the unit and
// the references: bench/bode_sweep_rig.h). Run it under xvfb-run; without an X display or an
// OpenGL context it skips with a message.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <exception>
#include <memory>

#include "bench/bode_sweep_rig.h"
#include "scope/cursors/gl_converters.h"
#include "scope/display/gl_scene.h"
#include "scope/display/scope_display.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window_state.h"

namespace {

using namespace analyse_bodez;

constexpr int kLar = 800, kHau = 600;

// The screen's ranges on the bench's screen model; the quadrants laid out again by the scene.
class EcranBancGL final : public banc_bode::EcranPlagesBanc {
 public:
  EcranBancGL(TEcranOscillo& e, TSceneGLOscillo& s) : EcranPlagesBanc(e), s_(s) {}
  void DimensionneQuadrants(int) override {
    s_.activeVueEcran();
    s_.MAJListesMode();
  }

 private:
  TSceneGLOscillo& s_;
};

// The run's host with the OpenGL scene of a shown window; pret() tells whether a context was
// made.
class HoteGL final : public banc_bode::HoteBanc {
 public:
  explicit HoteGL(TCentrale& u) : HoteBanc(u) {
    ecranO_.modeGeneralE = 3;
    ecranO_.redimensionnementO(kLar, kHau);
    affichage_ = std::make_unique<TAffichageOscillo>(ecranO_, dm_);
    fenetre_.resize(kLar, kHau);
    scene_ = std::make_unique<TSceneGLOscillo>(ecranO_, dm_, *affichage_, canaux_, &GLLCFin_);
    // Bright series colours, as the window's, so that the curves are lit as on its screen.
    scene_->clsBode = {0x0026FBF9, 0x0085C3FF, 0x0022FF3A, 0x00FFFF00, 0x00FF80FF, 0x008080FF, 0x00FFFFFF};
    try {
      scene_->prepareOpenGL(&fenetre_, kLar, kHau);
    } catch (const std::exception&) {
      scene_.reset();
      return;
    }
    if (!scene_->disponible()) {
      scene_.reset();
      return;
    }
    // A frame is swapped onto the window: it is shown and exposed before the sweep.
    fenetre_.show();
    for (int i = 0; i < 100 && !fenetre_.isExposed(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ecran_ = std::make_unique<EcranBancGL>(ecranO_, *scene_);
    scene_->activeVueEcran();
    // The four Bode diagrams, gain in dB on a logarithmic frequency axis of the sweep's range.
    ecranO_.dimensionnementBodeGL(true, true, true, true, 1, 1, affichage_->etat.coDiv);
    ecranO_.PrepareQuadBodeZV(dm_.fBMin, dm_.fBMax);
    scene_->MAJListesMode();
  }
  bool pret() const { return scene_ != nullptr; }

  TEcranPlagesBodeZ& ecranPlages() override { return *ecran_; }
  bool modeGL() override { return true; }
  void prepareSeries() override { affichage_->preparePDessinO(); }
  void dimensionnePremiereSerie(int mg, const std::array<float, 4>& n) override {
    GLLCFin_ = 0;
    ecranO_.prepareQuadBodeNyquist(n[0], n[1], n[2], n[3]);
    ecranO_.dimensionnementBodeGL(affichage_->etat.coDiv);
    VueActive();
    ecranO_.GenListQuadBodeZ(*scene_->policeBodeGL, *scene_->policeSymbolGL1, scene_->echAAA, mg);
  }
  void placeFront(float f) override {
    EtatVersScene();
    const TConvertisseursGL cv = scene_->Convertisseurs();
    yFront_ = dm_.typeEchBodeZFreq == 1 ? cv.yGLBodeZLog(f) : cv.yGLBodeZLin(f);
    VueActive();
    scene_->MAJFront(yFront_);
  }
  // The text beside the front, over the gain diagram.
  void infoAcq(const QString& t, int) override {
    scene_->sInfoAcqBodeZ = t;
    scene_->yInfoAcqBodeZGL = yFront_ - 0.3f * affichage_->etat.coDiv;
    scene_->zInfoAcqBodeZGL = ecranO_.zBodeGLGain2 - ecranO_.mSupBodeGLGain - 0.3f;
  }
  void MAJSpots(int) override {
    EtatVersScene();
    VueActive();
    scene_->MAJSpotsBode();
  }
  void MAJCourbesGL() override {
    VueActive();
    scene_->MAJCourbesGL();
  }
  void dessine(int) override {
    const double t0 = bench_support::TempsProcesseur();
    EtatVersScene();
    scene_->dessineGL();
    glFinish();
    tempsDessin += bench_support::TempsProcesseur() - t0;
    ++dessins;
  }

 private:
  void VueActive() {
    scene_->activeVueEcran();
    scene_->parametreVueOGLEcran();
  }
  void EtatVersScene() {
    affichage_->etat.numPremCMB = prem_;
    scene_->AcquisitionBodeEnCours = b_.AcquisitionBodeEnCours;
    scene_->nbVoiesActivesBODE = r_.nbVoiesActivesBODE;
    scene_->numFrequenceBodeZ = b_.numFrequenceBodeZ;
    scene_->frontBodeZ_ = front_;
  }

  TEcranOscillo ecranO_;
  std::unique_ptr<TAffichageOscillo> affichage_;
  TEtatCanauxOscillo canaux_;
  QWindow fenetre_;
  int GLLCFin_ = -1;
  std::unique_ptr<TSceneGLOscillo> scene_;
  std::unique_ptr<EcranBancGL> ecran_;
  float yFront_ = 0;
};

void BalayageBodeGL(benchmark::State& state) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  banc_bode::MesureBalayageBode(
      state,
      [](TCentrale& u) -> std::unique_ptr<banc_bode::HoteBanc> {
        auto hote = std::make_unique<HoteGL>(u);
        if (!hote->pret()) return nullptr;
        return hote;
      },
      "no OpenGL context on this display");
}

}  // namespace

BENCHMARK(BalayageBodeGL)->Name("BodeSweep/RC_lowpass_100Hz_10kHz/OpenGL_800x600")->Unit(benchmark::kMillisecond)->Iterations(2);

// The X display when there is one, else the offscreen platform (the benchmark then skips).
int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  qputenv("QT_QPA_PLATFORM", display != nullptr && *display != '\0' ? "xcb" : "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
