// The page engine's work on a large page: an A4 print preview (the printed page laid out and
// drawn at 5.7 pixels per millimetre) and a 20-division image at 200 pixels per division (laid
// out and drawn in colour), each against a plain QPainter fill of an image of the same size, in
// the same run, one after the other in every iteration so that both see the same load.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "bench/bench_support.h"
#include "measurements/render/image_geometry.h"
#include "measurements/render/page_drawing.h"
#include "measurements/render/print_geometry.h"
#include "platform/canvas/canvas.h"
#include "tests/measurements/render/page_layout_fixture.h"

namespace {

// A stored sweep of four channels of 2000 points each.
void Balayage(TDonnees& dm) {
  dm.modeGeneral = 0;
  dm.VM.resize(4);
  dm.nbVM = 4;
  dm.VD = {0, 1, 2, 3};
  dm.nbVD = 4;
  for (int c = 0; c < 4; ++c) {
    TVoieMesuree& v = dm.VM[static_cast<std::size_t>(c)];
    v.sEnteteVMX = QStringLiteral("V%1/Voie %1").arg(c);
    v.clVMO = platform::RGBColor(60 * c, 255 - 50 * c, 100);
  }
}

struct Moteur : page_test::MoteurPage {
  QImage support{8, 8, QImage::Format_RGB32};
  platform::TCanvas canvas{&support};
  TMesuresCanvas mesures{canvas};

  Moteur() {
    Balayage(dm);
    ecranOExp.clEcranO = 0x203040;
    presets.preparePDOEnrC(1, 1, -1, 0, true);
    presets.preparePDOImpCAp(1, 1, 1, -1, 0, true);
    canvas.Font.Name = dessin.fontEnrOscX.Name = QStringLiteral("DejaVu Sans");
    options.CLBEnrSensBalX = {{true, true}, {true, true}, {true, true}};
  }
};

void Remplissage(QImage& image, QSize taille) {
  image = QImage(taille, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(image.rect(), Qt::white);
}

void ApercuImpressionA4(benchmark::State& state) {
  Moteur m;
  TParametresImprimante imp;
  imp.impHORZSIZE = 210;
  imp.impVERTSIZE = 297;
  imp.impPixParMmH = imp.impPixParMmV = 600 / 25.4f;
  imp.impPHYSICALOFFSETX = imp.impPHYSICALOFFSETY = 99;
  TOptionsImpression options;
  m.ecranOExp.nbDivVO = 8;
  m.ecranOExp.nbDivHO = 10;
  m.page.ajustePage = true;
  m.ecran.optionCL = 2;
  TEntreesImpression entrees{m.dm, m.ecran, m.ecranOExp, imp, m.options, options, QStringLiteral("Voie 0"), 13,
                             QSize(600, 800), m.mesures};
  QImage page, fond;
  bench_support::TempsApparies temps;
  for (auto _ : state) {
    temps.Mesure(
        [&] {
          PrepareDessinBMEIImpOsc(entrees, m.page, false);
          page = m.dessin.DessineBMEIImpOsc(m.ecran, m.page, m.options, 0.2f);
          benchmark::DoNotOptimize(page.constBits());
        },
        [&] {
          Remplissage(fond, page.size());
          benchmark::DoNotOptimize(fond.constBits());
        });
  }
  temps.Ecrit(state, "page", "remplissage", bench_support::TempsApparies::Rapport::PremierSurSecond);
}

void ImageVingtDivisions(benchmark::State& state) {
  Moteur m;
  m.ecran.nbDivVO = 10;
  m.ecran.nbDivHO = 20;
  m.ecran.optionCL = 2;
  m.options.TBEnrEchelle = 200;
  QImage image, fond;
  bench_support::TempsApparies temps;
  for (auto _ : state) {
    temps.Mesure(
        [&] {
          PrepareDessinBMEIEnrOsc(m.dm, m.ecran, m.options, 15, QSize(800, 600), m.mesures, m.page);
          image = m.dessin.DessineBMEIEnrOsc(0, m.ecran, m.page, m.options);
          benchmark::DoNotOptimize(image.constBits());
        },
        [&] {
          Remplissage(fond, image.size());
          benchmark::DoNotOptimize(fond.constBits());
        });
  }
  temps.Ecrit(state, "image", "remplissage", bench_support::TempsApparies::Rapport::PremierSurSecond);
}

BENCHMARK(ApercuImpressionA4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImageVingtDivisions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
