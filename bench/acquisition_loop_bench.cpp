// Continuous fast sweeps of the acquisition engine on the QL7 simulator library in its
// on-demand time (samples are there as soon as they are asked for): 4 channels × 10 000 points,
// each frame drawn into an 800 × 600 screen bitmap by the scope's GDI painter. Reports frames
// per second and the share of the frame time spent outside the unit and the painter (the loop's
// own overhead). Goal: 60 frames per second or more, overhead below 10 %.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>

#include "devices/ql7/ql7_driver.h"
#include "scope/acquisition/acquisition_engine.h"
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// The simulated QL7, with the time spent in its operations counted.
class QL7Chronometre : public TQL7 {
 public:
  using TQL7::TQL7;
  double tUnite = 0;
  template <class F>
  auto Compte(F f) {
    const auto t0 = Horloge::now();
    auto r = f();
    tUnite += Secondes(Horloge::now() - t0);
    return r;
  }
  int LireFifo(TPtrFifoQL7 p) override { return Compte([&] { return TQL7::LireFifo(p); }); }
  void declencheAcq() override { Compte([&] { TQL7::declencheAcq(); return 0; }); }
  void arreteAcq() override { Compte([&] { TQL7::arreteAcq(); return 0; }); }
  void ViderFifo() override { Compte([&] { TQL7::ViderFifo(); return 0; }); }
  int TailleTransfertFifo(int t) override { return Compte([&] { return TQL7::TailleTransfertFifo(t); }); }
  void getDTPretrig() override { Compte([&] { TQL7::getDTPretrig(); return 0; }); }
};

class HoteBanc : public THoteAcquisition {
 public:
  HoteBanc(TAffichageOscillo& a, TEcranGDI& e) : aff(a), ecran(e) {}
  TAffichageOscillo& aff;
  TEcranGDI& ecran;
  TMoteurAcquisition* moteur = nullptr;
  int trames = 0;
  int tramesVoulues = 0;
  double tPeintre = 0;
  void dessinNormalEcran(bool avecBase) override {
    const auto t0 = Horloge::now();
    ecran.dessinNormalEcran(avecBase);
    tPeintre += Secondes(Horloge::now() - t0);
    if (++trames >= tramesVoulues && moteur->ModePermanent) {
      moteur->ModePermanent = false;
      moteur->protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
    }
  }
};

void BalayagePermanent(benchmark::State& state) {
  const QString chemin = QCoreApplication::applicationDirPath() + QStringLiteral("/libql7sim.so");
  QL7Chronometre unite(chemin, 0);
  if (!unite.CentraleInstallee) {
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  std::vector<int> canaux{0, 1, 2, 3};
  for (int c : canaux) unite.activeVoieA(static_cast<std::uint8_t>(c), false);
  unite.setDurees(0.01, 10000, false);
  unite.setModeDeclenchement(0, false);
  unite.prepareTousPRX(true);
  unite.PrepareIdxTraitPm(canaux, unite.idxTraitt);

  TEcranOscillo ecranO;
  ecranO.nbDivHO = 10;
  ecranO.nbDivVO = 8;
  ecranO.redimensionnementO(800, 600);
  TDonnees dm;
  dm.modeGeneral = 0;
  const std::int64_t n = unite.nbPts0X;
  dm.nbPtsDo = {n, n};
  dm.dtDo = unite.dt0X;
  dm.dureeTotaleDo = unite.dureeTotale0X;
  dm.balayageDo = unite.dureeTotale0X / 10;
  dm.VM.resize(canaux.size());
  dm.nbVM = static_cast<int>(canaux.size());
  for (std::size_t i = 0; i < canaux.size(); ++i) {
    PrepareTrames(dm.VM[i], n, n);
    dm.VM[i].clVMO = 0x00FF00u << (i % 2);
    dm.VD.push_back(static_cast<int>(i));
  }
  dm.nbVD = dm.nbVM;
  TAffichageOscillo aff(ecranO, dm);
  aff.preparePDessinO();
  TEcranGDI ecran(aff);
  HoteBanc hote(aff, ecran);
  TMoteurAcquisition moteur(dm, hote);
  hote.moteur = &moteur;
  moteur.unite = &unite;
  moteur.CnxActifsBalXY = canaux;
  moteur.modeBalayage = 1;

  double tTotal = 0, tUnite = 0, tPeintre = 0;
  int trames = 0;
  for (auto _ : state) {
    hote.trames = 0;
    hote.tramesVoulues = 30;
    hote.tPeintre = 0;
    unite.tUnite = 0;
    moteur.ModePermanent = true;
    const auto t0 = Horloge::now();
    moteur.acquisition();
    tTotal += Secondes(Horloge::now() - t0);
    tUnite += unite.tUnite;
    tPeintre += hote.tPeintre;
    trames += hote.trames;
  }
  state.counters["frames_per_s"] = trames / tTotal;
  state.counters["overhead_pct"] = 100.0 * (tTotal - tUnite - tPeintre) / tTotal;
  state.counters["unit_pct"] = 100.0 * tUnite / tTotal;
  state.counters["painter_pct"] = 100.0 * tPeintre / tTotal;
  state.counters["points_per_channel"] = static_cast<double>(n);
}
BENCHMARK(BalayagePermanent)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
