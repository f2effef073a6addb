// What a Bode sweep costs per point beyond settling and measuring, with the diagrams drawn with
// GDI on an 800 × 600 screen after each attempt and each frequency (the sweep, the unit and the
// references: bench/bode_sweep_rig.h). The OpenGL screen's counterpart is
// bench/bode_sweep_gl_bench.cpp.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "bench/bode_sweep_rig.h"
#include "platform/canvas/canvas.h"
#include "scope/display/scope_display.h"
#include "scope/screen/scope_screen.h"

namespace {

using namespace analyse_bodez;

// The screen's ranges on the bench's screen model.
class EcranBanc final : public banc_bode::EcranPlagesBanc {
 public:
  using EcranPlagesBanc::EcranPlagesBanc;
  void DimensionneQuadrants(int) override { e_.dimensionnementBode(); }
};

// The run's host with a GDI screen drawn at every redraw.
class HoteGDI final : public banc_bode::HoteBanc {
 public:
  HoteGDI(TCentrale& u, int largeur, int hauteur) : HoteBanc(u), image_(largeur, hauteur, QImage::Format_RGB32) {
    ecranO_.modeGeneralE = 3;
    ecranO_.redimensionnementO(largeur, hauteur);
    // The four Bode diagrams, gain in dB on a logarithmic frequency axis of the sweep's range.
    ecranO_.dimensionnementBode(true, true, true, true, 1, 1);
    ecranO_.PrepareQuadBodeZV(dm_.fBMin, dm_.fBMax);
    ecranO_.dimensionnementBode();
    affichage_ = std::make_unique<TAffichageOscillo>(ecranO_, dm_);
  }
  TEcranPlagesBodeZ& ecranPlages() override { return ecran_; }
  bool modeGL() override { return false; }
  void prepareSeries() override { affichage_->preparePDessinO(); }
  void dimensionnePremiereSerie(int, const std::array<float, 4>&) override { ecranO_.dimensionnementBode(); }
  void placeFront(float) override {}
  void infoAcq(const QString& t, int) override { affichage_->sInfoAcqBodeZ = t; }
  void MAJSpots(int) override {}
  void MAJCourbesGL() override {}
  void dessine(int) override {
    const double t0 = bench_support::TempsProcesseur();
    {
      image_.fill(Qt::black);
      platform::TCanvas c(&image_);
      affichage_->DessineCourbesO(0, c);
      c.SelectClipRgn(std::nullopt);
      affichage_->DessineFrontO(c, 0);
      affichage_->EcritInfoAcqBodeZO(c);
    }
    tempsDessin += bench_support::TempsProcesseur() - t0;
    ++dessins;
  }

 private:
  TEcranOscillo ecranO_;
  EcranBanc ecran_{ecranO_};
  std::unique_ptr<TAffichageOscillo> affichage_;
  QImage image_;
};

void BalayageBode(benchmark::State& state) {
  banc_bode::MesureBalayageBode(state, [](TCentrale& u) { return std::make_unique<HoteGDI>(u, 800, 600); });
}

}  // namespace

BENCHMARK(BalayageBode)->Name("BodeSweep/RC_lowpass_100Hz_10kHz/GDI_800x600")->Unit(benchmark::kMillisecond)->Iterations(2);
