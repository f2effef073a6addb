// What a Bode sweep costs per point beyond settling and measuring: the RC low-pass of the QL7
// simulator (1 kHz) swept from 100 Hz to 10 kHz (69 points) on a clock that only moves when the
// run waits, the diagrams drawn with GDI on an 800 × 600 screen after each attempt and each
// frequency. The CPU time of the whole sweep, less the time spent in the unit (driver and
// simulator: emissions and FIFO reads), is the run's own work: fits, range control, storing,
// display ranges and redraws. Goal: at most 20 ms a point.
// Beside it, in the same run: one point's bare acquisition (one frame of both channels through
// the driver), and a plain three-parameter least-squares sine fit of the same samples.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/bench_support.h"
#include "devices/ql7/ql7_driver.h"
#include "platform/canvas/canvas.h"
#include "platform/library_loader.h"
#include "platform/time_seam.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"
#include "scope/analysis/analysis_screen_ranges.h"
#include "scope/analysis/bode_sweep.h"
#include "scope/display/scope_display.h"
#include "scope/screen/scope_screen.h"

namespace {

using namespace analyse_bodez;
using bench_support::TempsProcesseur;

QString CheminSimulateur() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/libql7sim.so");
}

// The simulator's test exports the bench needs.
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
    const double t0 = TempsProcesseur();
    TQL7::EmissionFrequenceBodeZ(per, f, amp, sa);
    tempsUnite += TempsProcesseur() - t0;
  }
  int LireFifo(TPtrFifoQL7 p) override {
    const double t0 = TempsProcesseur();
    const int n = TQL7::LireFifo(p);
    tempsUnite += TempsProcesseur() - t0;
    return n;
  }
};

// The screen's ranges on the bench's screen model.
class EcranBanc final : public TEcranPlagesBodeZ {
 public:
  explicit EcranBanc(TEcranOscillo& e) : e_(e) {}
  void prepareQuadBodeNyquist(float a, float b, float c, float d) override { e_.prepareQuadBodeNyquist(a, b, c, d); }
  void PrepareQuadBodeHTrGain(float tr1, float tr2, float p1, float p2, float prop, int t) override {
    e_.PrepareQuadBodeHTrGain(tr1, tr2, p1, p2, prop, t);
  }
  void prepareQuadZNyq(float a, float b, float c, float d) override { e_.prepareQuadZNyq(a, b, c, d); }
  void PrepareQuadZHorZ(float a, float b, float c, float d, float e, float f, float g, int t) override {
    e_.PrepareQuadZHorZ(a, b, c, d, e, f, g, t);
  }
  void DimensionneQuadrants(int) override { e_.dimensionnementBode(); }
  void MAJCurseurs(int) override {}
  void NoteCalibrageNyquist() override {}

 private:
  TEcranOscillo& e_;
};

// The run's host: the record, the unit, and an 800 × 600 GDI screen drawn at every redraw.
class HoteBanc final : public THoteBalayageBodeZ {
 public:
  HoteBanc(TCentrale& u, int largeur, int hauteur) : u_(u), image_(largeur, hauteur, QImage::Format_RGB32) {
    dm_.modeGeneral = 3;
    dm_.fBMin = 100;
    dm_.fBMax = 10000;
    dm_.typeEchBodeZFreq = 1;
    dm_.typeEchBodeGain = 1;
    dm_.ModesBode = {true, true, true, true};
    ecranO_.modeGeneralE = 3;
    ecranO_.redimensionnementO(largeur, hauteur);
    ecranO_.dimensionnementBode(true, true, true, true, 1, 1);
    affichage_ = std::make_unique<TAffichageOscillo>(ecranO_, dm_);
    r_.nbVoiesActivesBODE = 2;
    r_.voiesActivesBode = {0, 1, 0, 0};
    r_.nbInitialFrequencesBode = 0;
    r_.UeMaxBodeZ = 10;
  }
  TDonnees& DM1() override { return dm_; }
  TCentrale& unite() override { return u_; }
  TProtocoleSortie& protocole() override { return p_; }
  TAttenteFifo& attente() override { return a_; }
  TEcranPlagesBodeZ& ecranPlages() override { return ecran_; }
  TEtatBalayageBodeZ& balayage() override { return b_; }
  TReglagesBalayage reglages() override { return r_; }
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
  bool modeGL() override { return false; }
  void prepareSeries() override { affichage_->preparePDessinO(); }
  void prepareCBAjouterCourbes() override {}
  void dimensionnePremiereSerie(int, const std::array<float, 4>&) override { ecranO_.dimensionnementBode(); }
  void placeFront(float) override {}
  void infoAcq(const QString& t, int) override { affichage_->sInfoAcqBodeZ = t; }
  void dessineIntervalleFreq(std::optional<float>) override {}
  void MAJSpots(int) override {}
  void MAJCourbesGL() override {}
  void dessine(int) override {
    image_.fill(Qt::black);
    platform::TCanvas c(&image_);
    affichage_->DessineCourbesO(0, c);
    c.SelectClipRgn(std::nullopt);
    affichage_->DessineFrontO(c, 0);
    affichage_->EcritInfoAcqBodeZO(c);
  }
  bool unitePresente() override { return u_.Presente(); }
  void uniteDebranchee() override {}
  int resultatMessage() override { return 3; }
  int messageSortieNonBranchee(int) override { return 3; }
  bool confirmeQuitter() override { return false; }
  void quitterApresRun() override {}
  void captureEcran() override {}

 private:
  TCentrale& u_;
  TDonnees dm_;
  TEcranOscillo ecranO_;
  EcranBanc ecran_{ecranO_};
  std::unique_ptr<TAffichageOscillo> affichage_;
  TProtocoleSortie p_;
  TAttenteFifo a_;
  TEtatBalayageBodeZ b_;
  TReglagesBalayage r_;
  QImage image_;
  int prem_ = 0, dern_ = 0, premZ_ = -1, numAcq_ = 0;
  bool nyq_ = false, front_ = true, mem_ = false;
};

// A plain least-squares fit of x ≈ a·cos(kΔ) + b·sin(kΔ) + c: the normal equations solved by
// Cramer's rule. The amplitude.
double AjustementTroisParametres(const std::vector<float>& x, std::size_t n, double delta) {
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

void BalayageBode(benchmark::State& state) {
  Simulateur sim;
  if (!sim.ok) {
    state.SkipWithError("the QL7 simulator library is not next to the benchmark");
    return;
  }
  HorlogeBanc horloge(sim);
  platform::ScopedTimeSource lien(horloge);
  double tempsRun = 0, tempsUnite = 0, tempsAcquisition = 0, tempsAjustement = 0;
  int points = 0, acquisitions = 0;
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
    HoteBanc hote(unite, 800, 600);
    TBalayageBode run(hote);
    const double t0 = TempsProcesseur();
    run.Execute();
    tempsRun += TempsProcesseur() - t0;
    tempsUnite += unite.tempsUnite;
    points += hote.DM1().nbFreqBodeDo;

    // The references: one point's bare acquisition at 1 kHz, and the plain fit of its samples.
    TProtocoleSortie p;
    TAttenteFifo a;
    TPointBodeZ point(unite, p, a);
    TRolesPoint roles;
    roles.voiesActives = {0, 1};
    roles.nbEchantillons = run.Taille().Total();
    TEtatPoint etat;
    point.DebutRun(roles, etat);
    long double T = 1e-3L, f = 1000.0L;
    unite.EmissionFrequenceBodeZ(T, f, etat.X, 1);
    const double t1 = TempsProcesseur();
    point.Acquiert(roles, etat, T, 1000.0, static_cast<double>(f), 13);
    const double t2 = TempsProcesseur();
    const TEchantillonsPoint& e = point.Echantillons();
    amplitude += AjustementTroisParametres(e.tvBodeZ[1], static_cast<std::size_t>(e.n), e.delta) +
                 AjustementTroisParametres(e.tvBodeZ[0], static_cast<std::size_t>(e.n), e.delta);
    const double t3 = TempsProcesseur();
    tempsAcquisition += t2 - t1;
    tempsAjustement += t3 - t2;
    ++acquisitions;
    unite.arreteSA(3);
  }
  benchmark::DoNotOptimize(amplitude);
  const double parPoint = points > 0 ? (tempsRun - tempsUnite) / points : -1;
  state.counters["points"] = static_cast<double>(points) / static_cast<double>(state.iterations());
  state.counters["run_per_point_ms"] = points > 0 ? 1e3 * tempsRun / points : -1;
  state.counters["beyond_measuring_per_point_ms"] = 1e3 * parPoint;
  state.counters["bare_acquisition_ms"] = 1e3 * tempsAcquisition / acquisitions;
  state.counters["plain_fit_two_channels_ms"] = 1e3 * tempsAjustement / acquisitions;
  state.counters["beyond_over_bare_acquisition"] =
      tempsAcquisition > 0 ? parPoint / (tempsAcquisition / acquisitions) : -1;
  state.counters["goal_20ms_met"] = parPoint >= 0 && parPoint <= 0.020 ? 1 : 0;
}

}  // namespace

BENCHMARK(BalayageBode)->Name("BodeSweep/RC_lowpass_100Hz_10kHz/GDI_800x600")->Unit(benchmark::kMillisecond)->Iterations(2);
