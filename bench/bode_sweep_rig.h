// What the Bode sweep benchmarks share: the QL7 simulator moved by a clock that only runs when
// the sweep waits, the driver with the CPU time spent inside the unit counted apart, the run's
// host around one screen (GDI or OpenGL, given by the benchmark), a plain three-parameter
// least-squares sine fit, and the measuring loop with its counters.
//
// The RC low-pass of the simulator (1 kHz) is swept from 100 Hz to 10 kHz (69 points). The CPU
// time of the whole sweep, less the time spent in the unit (driver and simulator: emissions and
// FIFO reads), is the run's own work: fits, range control, storing, display ranges and redraws.
// Goal: at most 20 ms a point. Beside it, in the same run: one point's bare acquisition (one
// frame of both channels through the driver), and the plain fit of the same samples.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/bench_support.h"
#include "devices/ql7/ql7_driver.h"
#include "platform/library_loader.h"
#include "platform/time_seam.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"
#include "scope/analysis/analysis_screen_ranges.h"
#include "scope/analysis/bode_sweep.h"
#include "scope/screen/scope_screen.h"

namespace banc_bode {

inline QString CheminSimulateur() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/libql7sim.so");
}

// The screen's ranges on the bench's screen model; each benchmark lays the quadrants out on its
// own screen.
class EcranPlagesBanc : public analyse_bodez::TEcranPlagesBodeZ {
 public:
  explicit EcranPlagesBanc(TEcranOscillo& e) : e_(e) {}
  void prepareQuadBodeNyquist(float a, float b, float c, float d) override { e_.prepareQuadBodeNyquist(a, b, c, d); }
  void PrepareQuadBodeHTrGain(float tr1, float tr2, float p1, float p2, float prop, int t) override {
    e_.PrepareQuadBodeHTrGain(tr1, tr2, p1, p2, prop, t);
  }
  void prepareQuadZNyq(float a, float b, float c, float d) override { e_.prepareQuadZNyq(a, b, c, d); }
  void PrepareQuadZHorZ(float a, float b, float c, float d, float e, float f, float g, int t) override {
    e_.PrepareQuadZHorZ(a, b, c, d, e, f, g, t);
  }
  void MAJCurseurs(int) override {}
  void NoteCalibrageNyquist() override {}

 protected:
  TEcranOscillo& e_;
};

// The simulator's test exports the benchmarks need.
struct Simulateur {
  Simulateur() {
    ok = bibliotheque.open(CheminSimulateur()) && bibliotheque.bind(reinitialise, "QL7Sim_Reinitialise") &&
         bibliotheque.bind(avance, "QL7Sim_AvanceTemps") && bibliotheque.bind(circuit, "QL7Sim_FixeCircuit");
  }
  platform::SharedLibrary bibliotheque;
  void (*reinitialise)() = nullptr;
  void (*avance)(double) = nullptr;
  std::int32_t (*circuit)(std::int32_t, std::int32_t, std::int32_t, double, double) = nullptr;
  bool ok = false;
};

// A clock that stands still until the run sleeps or pumps, moving the simulator with it.
class HorlogeBanc final : public platform::TimeSource {
 public:
  explicit HorlogeBanc(Simulateur& s) : s_(s) {}
  std::int64_t tickCountMs() override { return ms_; }
  std::int64_t performanceCounter() override { return ms_ * 1000; }
  std::int64_t performanceFrequency() override { return 1'000'000; }
  void sleepMs(std::int64_t ms) override { Avance(ms); }
  void processEvents() override { Avance(1); }

 private:
  void Avance(std::int64_t ms) {
    ms_ += ms;
    s_.avance(static_cast<double>(ms) / 1000.0);
  }
  Simulateur& s_;
  std::int64_t ms_ = 1'000'000;
};

// The driver, with the CPU time spent inside the unit counted apart.
class UniteChronometree final : public TQL7 {
 public:
  explicit UniteChronometree(const QString& dll) : TQL7(dll, 0) {}
  double tempsUnite = 0;
  void EmissionFrequenceBodeZ(long double& per, long double& f, long double amp, int sa) override {
    const double t0 = bench_support::TempsProcesseur();
    TQL7::EmissionFrequenceBodeZ(per, f, amp, sa);
    tempsUnite += bench_support::TempsProcesseur() - t0;
  }
  int LireFifo(TPtrFifoQL7 p) override {
    const double t0 = bench_support::TempsProcesseur();
    const int n = TQL7::LireFifo(p);
    tempsUnite += bench_support::TempsProcesseur() - t0;
    return n;
  }
};

// The run's host without its screen: the record set for a Bode sweep of 100 Hz to 10 kHz on a
// logarithmic axis with its four diagrams, the unit, and the requests nobody makes. A
// benchmark's host adds the screen: what sizes the quadrants, places the front, updates the
// spots and lists and draws.
class HoteBanc : public analyse_bodez::THoteBalayageBodeZ {
 public:
  explicit HoteBanc(TCentrale& u) : u_(u) {
    dm_.modeGeneral = 3;
    dm_.fBMin = 100;
    dm_.fBMax = 10000;
    dm_.typeEchBodeZFreq = 1;
    dm_.typeEchBodeGain = 1;
    dm_.ModesBode = {true, true, true, true};
    r_.nbVoiesActivesBODE = 2;
    r_.voiesActivesBode = {0, 1, 0, 0};
    r_.nbInitialFrequencesBode = 0;
    r_.UeMaxBodeZ = 10;
  }
  TDonnees& DM1() override { return dm_; }
  TCentrale& unite() override { return u_; }
  TProtocoleSortie& protocole() override { return p_; }
  TAttenteFifo& attente() override { return a_; }
  analyse_bodez::TEtatBalayageBodeZ& balayage() override { return b_; }
  analyse_bodez::TReglagesBalayage reglages() override { return r_; }
  int& numPremCMB() override { return prem_; }
  int& numDernCMB() override { return dern_; }
  int& numPremCMZ() override { return premZ_; }
  int& numAcquisitionBodeZ() override { return numAcq_; }
  bool& PremierCalibrageNyqFait() override { return nyq_; }
  bool& frontBodeZ_() override { return front_; }
  bool& seriesMemorisees(int) override { return mem_; }
  platform::TColor couleurSerie(int) override { return platform::clWhite; }
  std::array<float, 2> axeFrequences() override { return {dm_.fBMin, dm_.fBMax}; }
  void pompe() override { platform::ProcessMessages(); }
  void boutonsDebutRun(int) override {}
  void boutonsFinRun(int, bool, bool) override {}
  void captionBarre(const QString&) override {}
  void prepareCBAjouterCourbes() override {}
  void dessineIntervalleFreq(std::optional<float>) override {}
  bool unitePresente() override { return u_.Presente(); }
  void uniteDebranchee() override {}
  int resultatMessage() override { return 3; }
  int messageSortieNonBranchee(int) override { return 3; }
  bool confirmeQuitter() override { return false; }
  void quitterApresRun() override {}
  void captureEcran() override {}

  // The CPU time of the redraws (dessine) and their number, which the screen's host counts.
  double tempsDessin = 0;
  int dessins = 0;

 protected:
  TCentrale& u_;
  TDonnees dm_;
  TProtocoleSortie p_;
  TAttenteFifo a_;
  analyse_bodez::TEtatBalayageBodeZ b_;
  analyse_bodez::TReglagesBalayage r_;
  int prem_ = 0, dern_ = 0, premZ_ = -1, numAcq_ = 0;
  bool nyq_ = false, front_ = true, mem_ = false;
};

// A plain least-squares fit of x ≈ a·cos(kΔ) + b·sin(kΔ) + c: the normal equations solved by
// Cramer's rule. The amplitude.
inline double AjustementTroisParametres(const std::vector<float>& x, std::size_t n, double delta) {
  double s[3][3] = {}, v[3] = {};
  for (std::size_t k = 0; k < n; ++k) {
    const double f[3] = {std::cos(delta * static_cast<double>(k)), std::sin(delta * static_cast<double>(k)), 1.0};
    for (int i = 0; i < 3; ++i) {
      v[i] += f[i] * x[k];
      for (int j = 0; j < 3; ++j) s[i][j] += f[i] * f[j];
    }
  }
  const auto det = [](const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const double d = det(s);
  double a = 0, b = 0;
  for (int col = 0; col < 2; ++col) {
    double m[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = j == col ? v[i] : s[i][j];
    (col == 0 ? a : b) = d != 0 ? det(m) / d : 0;
  }
  return std::hypot(a, b);
}

// The host of one iteration's sweep, made on the unit of that iteration; nullptr when its screen
// cannot be made.
using FabriqueHote = std::function<std::unique_ptr<HoteBanc>(TCentrale&)>;

// Sweeps the RC low-pass once an iteration with the host the factory makes, then takes one
// point's bare acquisition at 1 kHz and the plain fit of its samples; the counters per point.
// Skips with sansEcran when the factory makes no host.
inline void MesureBalayageBode(benchmark::State& state, const FabriqueHote& fabrique, const char* sansEcran = "no screen") {
  using bench_support::TempsProcesseur;
  Simulateur sim;
  if (!sim.ok) {
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  HorlogeBanc horloge(sim);
  platform::ScopedTimeSource lien(horloge);
  double tempsRun = 0, tempsUnite = 0, tempsAcquisition = 0, tempsAjustement = 0, tempsDessin = 0;
  int points = 0, acquisitions = 0, dessins = 0;
  double amplitude = 0;
  for (auto _ : state) {
    sim.reinitialise();
    sim.circuit(1, 1, 1, 1000.0, 1.0 / (2e3 * std::numbers::pi) / 1000.0);
    struct Liberee {
      void operator()(UniteChronometree* u) const { u->free(true); }
    };
    std::unique_ptr<UniteChronometree, Liberee> possedee(new UniteChronometree(CheminSimulateur()));
    UniteChronometree& unite = *possedee;
    if (!unite.CentraleInstallee) {
      state.SkipWithError("the driver did not find the simulated unit");
      return;
    }
    for (int v = 0; v < 8; ++v) {
      if (v < 2) unite.activeVoieA(static_cast<std::uint8_t>(v), false);
      else unite.desactiveVoieA(static_cast<std::uint8_t>(v), false);
    }
    unite.determine_tSkipEmission();
    unite.SABodeUtilisee = 1;
    unite.acqPeriodiqueEnCours = true;
    std::unique_ptr<HoteBanc> hote = fabrique(unite);
    if (hote == nullptr) {
      state.SkipWithError(sansEcran);
      return;
    }
    analyse_bodez::TBalayageBode run(*hote);
    const double t0 = TempsProcesseur();
    run.Execute();
    tempsRun += TempsProcesseur() - t0;
    tempsUnite += unite.tempsUnite;
    tempsDessin += hote->tempsDessin;
    dessins += hote->dessins;
    points += hote->DM1().nbFreqBodeDo;

    // The references: one point's bare acquisition at 1 kHz, and the plain fit of its samples.
    TProtocoleSortie p;
    TAttenteFifo a;
    analyse_bodez::TPointBodeZ point(unite, p, a);
    analyse_bodez::TRolesPoint roles;
    roles.voiesActives = {0, 1};
    roles.nbEchantillons = run.Taille().Total();
    analyse_bodez::TEtatPoint etat;
    point.DebutRun(roles, etat);
    long double T = 1e-3L, f = 1000.0L;
    unite.EmissionFrequenceBodeZ(T, f, etat.X, 1);
    const double t1 = TempsProcesseur();
    point.Acquiert(roles, etat, T, 1000.0, static_cast<double>(f), 13);
    const double t2 = TempsProcesseur();
    const analyse_bodez::TEchantillonsPoint& e = point.Echantillons();
    amplitude += AjustementTroisParametres(e.tvBodeZ[1], static_cast<std::size_t>(e.n), e.delta) +
                 AjustementTroisParametres(e.tvBodeZ[0], static_cast<std::size_t>(e.n), e.delta);
    const double t3 = TempsProcesseur();
    tempsAcquisition += t2 - t1;
    tempsAjustement += t3 - t2;
    ++acquisitions;
    unite.arreteSA(3);
  }
  benchmark::DoNotOptimize(amplitude);
  if (acquisitions == 0) return;
  const double parPoint = points > 0 ? (tempsRun - tempsUnite) / points : -1;
  state.counters["points"] = static_cast<double>(points) / static_cast<double>(state.iterations());
  state.counters["run_per_point_ms"] = points > 0 ? 1e3 * tempsRun / points : -1;
  state.counters["beyond_measuring_per_point_ms"] = 1e3 * parPoint;
  // Of the run's own work: the redraws, per point and per redraw.
  state.counters["redraws_per_point"] = points > 0 ? static_cast<double>(dessins) / points : -1;
  state.counters["redraws_per_point_ms"] = points > 0 ? 1e3 * tempsDessin / points : -1;
  state.counters["redraw_ms"] = dessins > 0 ? 1e3 * tempsDessin / dessins : -1;
  state.counters["bare_acquisition_ms"] = 1e3 * tempsAcquisition / acquisitions;
  state.counters["plain_fit_two_channels_ms"] = 1e3 * tempsAjustement / acquisitions;
  state.counters["beyond_over_bare_acquisition"] =
      tempsAcquisition > 0 ? parPoint / (tempsAcquisition / acquisitions) : -1;
  state.counters["goal_20ms_met"] = parPoint >= 0 && parPoint <= 0.020 ? 1 : 0;
}

}  // namespace banc_bode
