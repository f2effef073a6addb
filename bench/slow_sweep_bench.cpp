// A slow sweep of 4 channels x 10 000 points arriving in 157 reads (256 words a read) on an
// 800 x 600 screen. Reports the time per read of the slow frame's strip redraw (the background
// strip copied back, the new piece drawn behind the front, the strip shown) against the
// reference of the same run: the whole curve layer redrawn by the scope's painter after each
// read (background copied, every point received so far drawn, the layer shown). The strip must
// be faster.
//
// A third benchmark reports the slow XY frame's cost per read against the frame length (1 000
// and 10 000 points): it draws every point received so far again after each read. The ratios
// (strip / whole layer, and XY of 10 000 / XY of 1 000 points, per read) are printed at the end.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"
#include "scope/display/slow_sweep_painter.h"

namespace {

constexpr int kVoies = 4;
constexpr int kPointsParLecture = 256 / kVoies;

struct SceneLente {
  explicit SceneLente(int points, int modeGeneral) : affichage(ecran, dm), gdi(affichage), dessin(affichage, gdi) {
    ecran.nbDivHO = 10;
    ecran.nbDivVO = 8;
    ecran.clEcranO = 0x00201810;
    ecran.redimensionnementO(800, 600);
    dm.modeGeneral = modeGeneral;
    dm.dtDo = 1.0 / points;
    dm.balayageDo = 0.1;  // 100 ms a division: a one-second slow sweep
    dm.dureeTotaleDo = 1.0;
    dm.nbPtsDo = {points, points};
    dm.nbPtsTrame1 = {points, points};
    dm.VM.resize(kVoies);
    dm.nbVM = kVoies;
    const platform::TColor couleurs[kVoies] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    for (int k = 0; k < kVoies; ++k) {
      TVoieMesuree& v = dm.VM[static_cast<std::size_t>(k)];
      PrepareTrames(v, points, points);
      for (int i = 0; i < points; ++i)
        v.tvA[0][static_cast<std::size_t>(i)] =
            static_cast<float>(3 * std::sin(2 * M_PI * (k + 1) * 3 * i * dm.dtDo) + 0.2 * std::sin(i * 1.7));
      v.clVMO = couleurs[k];
      dm.VD.push_back(k);
    }
    dm.nbVD = kVoies;
    dm.VoieAbsDo = 0;
    affichage.etat.CnxActifsBalXY = {0, 1, 2, 3};
    affichage.etat.clsV.assign(couleurs, couleurs + kVoies);
    affichage.preparePDessinO();
    gdi.dessinEffacementEcran();
    for (std::int64_t debut = 0; debut < points; debut += kPointsParLecture)
      lectures.push_back({debut, std::min<std::int64_t>(debut + kPointsParLecture, points) - 1, debut == 0, false});
  }
  TEcranOscillo ecran;
  TDonnees dm;
  TAffichageOscillo affichage;
  TEcranGDI gdi;
  TDessinLent dessin;
  std::vector<TLectureLente> lectures;
};

SceneLente& Balayage() {
  static SceneLente s(10000, mgBalayage);
  return s;
}

// Per read: seconds of one read, from the reads of the whole frame.
void CompteLectures(benchmark::State& state, std::size_t lectures) {
  state.counters["s/lecture"] = benchmark::Counter(static_cast<double>(state.iterations() * lectures),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["lectures"] = static_cast<double>(lectures);
}

void BandeDeLaTrameLente(benchmark::State& state) {
  SceneLente& s = Balayage();
  s.dessin.debutTrame();
  for (auto _ : state) {
    for (const TLectureLente& l : s.lectures) {
      const QRect bande = s.dessin.dessineLecture(l);
      benchmark::DoNotOptimize(bande);
    }
    benchmark::DoNotOptimize(s.gdi.iEcran.constBits());
  }
  CompteLectures(state, s.lectures.size());
  state.counters["enveloppe"] = s.affichage.modeDessinVMO == 0 ? 1 : 0;
}

// The reference: after each read, the curve layer redrawn whole from the background with every
// point received so far, and shown.
void CoucheEntiereApresChaqueLecture(benchmark::State& state) {
  SceneLente& s = Balayage();
  for (auto _ : state) {
    for (const TLectureLente& l : s.lectures) {
      s.dm.nbPtsTrame1[0] = static_cast<std::int32_t>(l.dernier + 1);
      s.gdi.bmEcranX = s.gdi.bmEcran0X.copy();
      {
        platform::TCanvas calque(&s.gdi.bmEcranX);
        s.affichage.DessineCourbesO(0, calque);
      }
      s.gdi.iEcran = s.gdi.bmEcranX.copy();
    }
    benchmark::DoNotOptimize(s.gdi.iEcran.constBits());
  }
  s.dm.nbPtsTrame1[0] = static_cast<std::int32_t>(s.dm.nbPtsDo[0]);
  CompteLectures(state, s.lectures.size());
}

// The slow XY frame per read, against the frame length.
void FigureXYLente(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  SceneLente s(points, mgXY);
  s.dessin.debutTrame();
  for (auto _ : state) {
    for (const TLectureLente& l : s.lectures) s.dessin.dessineLectureXY(l.dernier);
    benchmark::DoNotOptimize(s.gdi.iEcran.constBits());
  }
  CompteLectures(state, s.lectures.size());
}

BENCHMARK(BandeDeLaTrameLente)->Unit(benchmark::kMillisecond);
BENCHMARK(CoucheEntiereApresChaqueLecture)->Unit(benchmark::kMillisecond);
BENCHMARK(FigureXYLente)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Keeps the time per read of every run so that the ratios can be printed at the end.
class RapportParLecture : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const auto c = r.counters.find("s/lecture");
      if (r.run_type == Run::RT_Iteration && r.iterations > 0 && c != r.counters.end())
        parLecture_[r.benchmark_name()] = c->second.value;
    }
  }
  void ratios() const {
    const auto ratio = [this](const char* nom, const char* reference, const char* legende) {
      const auto t = parLecture_.find(nom), ref = parLecture_.find(reference);
      if (t == parLecture_.end() || ref == parLecture_.end() || ref->second <= 0) return;
      std::printf("%s: %.4fx (%.3g s against %.3g s a read)\n", legende, t->second / ref->second, t->second,
                  ref->second);
    };
    ratio("BandeDeLaTrameLente", "CoucheEntiereApresChaqueLecture",
          "slow sweep strip / whole curve layer, per read (must stay below 1)");
    ratio("FigureXYLente/10000", "FigureXYLente/1000", "slow XY per read, 10 000 / 1 000 points");
    const auto bande = parLecture_.find("BandeDeLaTrameLente");
    const auto couche = parLecture_.find("CoucheEntiereApresChaqueLecture");
    if (bande != parLecture_.end() && couche != parLecture_.end())
      std::printf("strip faster than the whole layer: %s\n", bande->second < couche->second ? "yes" : "NO");
  }

 private:
  std::map<std::string, double> parLecture_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RapportParLecture rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  rapport.ratios();
  benchmark::Shutdown();
  return 0;
}
