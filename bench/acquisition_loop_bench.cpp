// Continuous fast sweeps of the acquisition engine on the QL7 simulator library in its
// on-demand time (samples are there as soon as they are asked for): 4 channels × 10 001 points,
// each frame drawn into an 800 × 600 screen bitmap by the scope's GDI screen (its layers and the
// curve painter). Reports frames per second (of wall time, and of the process's CPU time, which
// a loaded machine does not shrink) and where the frames' time goes, in per cent: the unit (the
// simulator library behind the driver), the curve painter, the rest of the screen's layers,
// letting the window system run after each read (as the engine does), and the engine's own
// work (conversion of the samples, filters, extremes). Goal: 200 frames per second or more, the
// painter under half of the frame. The argument is the channels' input filter: 0 none, 1 the
// 5 Hz high-pass filter.
//
// The painter's share is measured by drawing each frame's curves a second time on a copy of the
// screen, outside the frame's time.
//
// A second benchmark measures what a stopped scope costs: the scope window on the simulated
// QL7, after a short continuous sweep stopped by its button, left to the window system with its
// timers running; it reports the process's CPU time as a share of one core (goal: under 2 %).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "devices/ql7/ql7_driver.h"
#include "devices/unit/active_unit.h"
#include "platform/settings_store.h"
#include "platform/time_seam.h"
#include "scope/acquisition/acquisition_engine.h"
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_window.h"
#include "bench/bench_support.h"
#include "tests/support/acquisition_host_base.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// Seconds on the steady clock (cheap to read: the parts of a frame are timed with it).
double TempsFil() { return Secondes(Horloge::now().time_since_epoch()); }

// The system's time source, with the time spent letting the window system run counted.
class SourceChronometree : public platform::TimeSource {
 public:
  double tEvenements = 0;
  std::int64_t tickCountMs() override { return systeme_.tickCountMs(); }
  std::int64_t performanceCounter() override { return systeme_.performanceCounter(); }
  std::int64_t performanceFrequency() override { return systeme_.performanceFrequency(); }
  void sleepMs(std::int64_t ms) override { systeme_.sleepMs(ms); }
  void processEvents() override {
    const double t0 = TempsFil();
    systeme_.processEvents();
    tEvenements += TempsFil() - t0;
  }

 private:
  platform::SystemTimeSource systeme_;
};

// CPU time of the whole process (every thread), in seconds.
using bench_support::TempsProcesseur;

// The simulated QL7, with the time spent in its operations counted.
class QL7Chronometre : public TQL7 {
 public:
  using TQL7::TQL7;
  double tUnite = 0;
  template <class F>
  auto Compte(F f) {
    const double t0 = TempsFil();
    auto r = f();
    tUnite += TempsFil() - t0;
    return r;
  }
  int LireFifo(TPtrFifoQL7 p) override { return Compte([&] { return TQL7::LireFifo(p); }); }
  void declencheAcq() override { Compte([&] { TQL7::declencheAcq(); return 0; }); }
  void arreteAcq() override { Compte([&] { TQL7::arreteAcq(); return 0; }); }
  void ViderFifo() override { Compte([&] { TQL7::ViderFifo(); return 0; }); }
  int TailleTransfertFifo(int t) override { return Compte([&] { return TQL7::TailleTransfertFifo(t); }); }
  void getDTPretrig() override { Compte([&] { TQL7::getDTPretrig(); return 0; }); }
};

class HoteBanc : public testing_support::HoteAcquisitionVide {
 public:
  HoteBanc(TAffichageOscillo& a, TEcranGDI& e) : aff(a), ecran(e) {}
  TAffichageOscillo& aff;
  TEcranGDI& ecran;
  TMoteurAcquisition* moteur = nullptr;
  int trames = 0;
  int tramesVoulues = 0;
  double tEcran = 0;        // the screen: layers and painter
  double tPeintre = 0;      // the painter alone, drawn again on a copy
  double tHors = 0;         // time of that second drawing, outside the frames
  double tHorsCpu = 0;      // and its CPU time
  QImage copie;
  void dessinNormalEcran(bool avecBase) override {
    const double t0 = TempsFil();
    ecran.dessinNormalEcran(avecBase);
    tEcran += TempsFil() - t0;
    // The painter alone, on a copy of the screen's background.
    const double cpuHors0 = TempsProcesseur();
    const double c0 = TempsFil();
    copie = ecran.bmEcran0X.copy();
    {
      platform::TCanvas canvas(&copie);
      canvas.SelectClipRgn(aff.EcranO.rgnEcran);
      const double p0 = TempsFil();
      aff.DessineCourbesO(aff.DM1.trameADess, canvas);
      tPeintre += TempsFil() - p0;
    }
    tHors += TempsFil() - c0;
    tHorsCpu += TempsProcesseur() - cpuHors0;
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
  for (int c : canaux) moteur.filtre[static_cast<std::size_t>(c)] = static_cast<int>(state.range(0));

  SourceChronometree source;
  platform::ScopedTimeSource avecSource(source);
  double tTotal = 0, tUnite = 0, tEcran = 0, tPeintre = 0, tEvenements = 0, tProcesseur = 0;
  int trames = 0;
  for (auto _ : state) {
    hote.trames = 0;
    hote.tramesVoulues = 100;
    hote.tEcran = hote.tPeintre = hote.tHors = hote.tHorsCpu = 0;
    unite.tUnite = 0;
    source.tEvenements = 0;
    moteur.ModePermanent = true;
    const double cpu0 = TempsProcesseur();
    const auto t0 = Horloge::now();
    moteur.acquisition();
    tTotal += Secondes(Horloge::now() - t0) - hote.tHors;
    tProcesseur += TempsProcesseur() - cpu0 - hote.tHorsCpu;
    tUnite += unite.tUnite;
    tEcran += hote.tEcran;
    tPeintre += hote.tPeintre;
    tEvenements += source.tEvenements;
    trames += hote.trames;
  }
  state.counters["frames_per_s"] = trames / tTotal;
  // On a loaded machine the process does not get a whole core: frames per second of its own
  // CPU time.
  state.counters["frames_per_cpu_s"] = tProcesseur > 0 ? trames / tProcesseur : -1;
  // Shares of the frames' time.
  state.counters["unit_pct"] = 100.0 * tUnite / tTotal;
  state.counters["painter_pct"] = 100.0 * tPeintre / tTotal;
  state.counters["layers_pct"] = 100.0 * (tEcran - tPeintre) / tTotal;
  state.counters["events_pct"] = 100.0 * tEvenements / tTotal;
  state.counters["engine_pct"] = 100.0 * (tTotal - tUnite - tEcran - tEvenements) / tTotal;
  state.counters["points_per_channel"] = static_cast<double>(n);
}
BENCHMARK(BalayagePermanent)->ArgName("filter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void OscilloscopeArrete(benchmark::State& state) {
  const QString chemin = QCoreApplication::applicationDirPath() + QStringLiteral("/libql7sim.so");
  QTemporaryDir dossier;
  platform::SettingsStore reglages(dossier.filePath(QStringLiteral("reglages.ini")));
  TCentrale* unite = new TQL7(chemin, 0);
  if (!unite->CentraleInstallee) {
    unite->free(true);
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  TCentrale* champCentrale = unite;
  PublieReferenceCentraleActive(&champCentrale);
  TReglagesBarre barre = ReglagesBarreSansBarre();
  TLienBarreOscillo lien;
  lien.reglages = &reglages;
  lien.barre = &barre;
  double cpu = 0, duree = 0;
  int trames = 0;
  {
    TFicheOscillo_QL7_001 fenetre(unite, lien);
    fenetre.show();
    fenetre.activationCanalX(0, true);
    fenetre.activationCanalX(1, true);
    // Free run at 1 ms/div, so that frames come at once.
    fenetre.changeTypeDecl(0);
    unite->setModeDeclenchement(0, false);
    fenetre.setBalayageX(9);
    // A short continuous sweep, stopped by its button as a user stops it.
    QTimer::singleShot(300, [&fenetre] {
      fenetre.SBModePermanent->setDown(false);
      fenetre.Changements(fenetre.SBModePermanent);
    });
    fenetre.SBModePermanent->setDown(true);
    fenetre.Changements(fenetre.SBModePermanent);
    trames = fenetre.acquisitionX->moteur.nbTramesAcq;
    for (auto _ : state) {
      QEventLoop boucle;
      QTimer::singleShot(3000, &boucle, &QEventLoop::quit);
      const double cpu0 = TempsProcesseur();
      const auto t0 = Horloge::now();
      boucle.exec();
      duree += Secondes(Horloge::now() - t0);
      cpu += TempsProcesseur() - cpu0;
    }
    state.counters["running"] = fenetre.aec || fenetre.ModePermanent ? 1 : 0;
  }
  PublieReferenceCentraleActive(nullptr);
  unite->free(true);
  state.counters["frames_before_stop"] = trames;
  state.counters["stopped_cpu_pct_of_core"] = duree > 0 ? 100.0 * cpu / duree : -1;
}
BENCHMARK(OscilloscopeArrete)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
