// One drag step of the left time cursor on the GDI scope screen (its old place taken off from
// the curve layer, the cursors drawn again, the time read-out written) against a full redraw of
// the same screen (background, 4 channels of 10 000 points, marks, cursors and read-outs), on an
// 800 x 600 screen, in the same run, one after the other in every iteration so that both see the
// same load. Goal: the drag step is the cheaper one (drag_over_redraw below 1).
// Times are the process's CPU time of one step; the ratio compares the fastest of each, the
// least disturbed by other work on the machine, and the mean ratio is given beside it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>
#include <ctime>

#include "scope/cursors/coordinate_transforms.h"
#include "scope/cursors/cursor_kinds.h"
#include "scope/cursors/gdi_pointer.h"
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"
#include "bench/bench_support.h"

namespace {

constexpr int kVoies = 4;
constexpr int kPoints = 10000;

// Four sines of 1 to 4 kHz over 10 ms on an 800 x 600 screen, the four cursors shown.
struct Ecran {
  Ecran() : affichage(ecran, dm), gdi(affichage) {
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.redimensionnementO(800, 600);
    dm.modeGeneral = mgBalayage;
    bench_support::RemplitSinus(dm, kVoies, kPoints);
    dm.decalBalDo = 1;
    const platform::TColor couleurs[kVoies] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    for (int k = 0; k < kVoies; ++k) {
      TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
      v.clVMO = couleurs[k];
      v.sensVM = 1;
      v.decalVM = 1;
    }
    affichage.etat.CnxDansVM = {0, 1, 2, 3};
    affichage.preparePDessinO();
    TCurseursOscillo& c = affichage.curseurs;
    c.curseursVisibles = true;
    c.yCVHaut = ecran.y1eO_ + 1, c.yCVbas = ecran.y2eO_, c.xCHMin = ecran.x1eO_ + 1, c.xCHMax = ecran.x2eO_;
    c.incertT = 2e-5f;
    c.t0O = 2e-3, c.tFinO = 8e-3, c.UMinOY = -2, c.UMaxOY = 2;
    c.DeltaTO = c.tFinO - c.t0O;
    TCurseursTemps::Textes(c);
    gdi.dessinNormalEcran(true);
  }

  // The left time cursor moved to time t.
  void PasDeGlissement(double t) {
    TCurseursOscillo& c = affichage.curseurs;
    const float ancienne = c.xCurVMin[0];
    c.t0O = t;
    c.DeltaTO = c.tFinO - c.t0O;
    TCurseursTemps::Textes(c);
    RepeintGlissementCalque(gdi, affichage, kCurseurVMin, ancienne);
  }

  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  TEcranGDI gdi;
};

// Drag step and full redraw in turn; counters in microseconds of CPU time per step.
void GlissementContreRedessin(benchmark::State& state) {
  Ecran e;
  bench_support::TempsApparies temps;
  int pas = 0;
  for (auto _ : state) {
    temps.Mesure(
        [&] {
          e.PasDeGlissement(1e-3 + 1e-5 * (pas++ % 200));
          benchmark::DoNotOptimize(e.gdi.bmEcran1.constBits());
        },
        [&] {
          e.gdi.dessinNormalEcran(false);
          benchmark::DoNotOptimize(e.gdi.bmEcran1.constBits());
        });
  }
  temps.Ecrit(state, "drag", "redraw", bench_support::TempsApparies::Rapport::PremierSurSecond);
  if (!(temps.minimum(0) < temps.minimum(1))) state.SkipWithError("the drag step is not cheaper than a full redraw");
}

BENCHMARK(GlissementContreRedessin)->Unit(benchmark::kMillisecond);

}  // namespace
