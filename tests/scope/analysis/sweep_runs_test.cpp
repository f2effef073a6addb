// The Bode and impedance runs on the QL7 simulator and the fake clock: their acquisition size,
// what they do with earlier series, the requests they serve (stops, quit, capture, pause, an
// unplugged unit, an unwired output, refused durations, an exception), their progress text and
// front, and whole sweeps of the simulator's circuits checked against the circuits' responses.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "devices/ql7/simulator/simulated_circuits_table.h"
#include "devices/unit/acquisition_unit.h"
#include "foundation/catalogue.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/acquisition/fifo_polling.h"
#include "scope/analysis/analysis_screen_ranges.h"
#include "scope/analysis/bode_sweep.h"
#include "scope/analysis/impedance_sweep.h"
#include "tests/scope/analysis/simulated_bench.h"

namespace balayages_test {

using namespace analyse_bodez;
using testing_support::HorlogeSimulee;
using testing_support::QL7Note;

// The simulated unit with the faults a scenario asks for.
class UniteScenario final : public QL7Note {
 public:
  using QL7Note::QL7Note;
  // Frequencies (nominal, Hz) and what the output really played, in order.
  std::vector<std::pair<double, double>> emissions;

  bool sansDonnees = false;      // the FIFO stays empty (output not wired)
  bool refuseDurees = false;     // the unit refuses the acquisition durations
  bool exceptionEmission = false;
  int reinitialisations = 0;

  void Reset() override {
    ++reinitialisations;
    QL7Note::Reset();
  }
  void EmissionFrequenceBodeZ(long double& per, long double& f, long double amp, int sa) override {
    if (exceptionEmission) throw std::runtime_error("emission");
    const double nominale = static_cast<double>(f);
    QL7Note::EmissionFrequenceBodeZ(per, f, amp, sa);
    // What the simulated output really plays.
    emissions.emplace_back(nominale, s_.QL7Sim_FrequenceSortieCircuit(sa));
    pasSortie[static_cast<float>(nominale)] = dtSA[sa];
  }
  // The output's sample period and the acquisition's at each nominal frequency, s.
  std::map<float, double> pasSortie, pasAcquisition;
  int LireFifo(TPtrFifoQL7 p) override { return sansDonnees ? 0 : QL7Note::LireFifo(p); }
  using TQL7::setDurees;
  void setDurees(double d, std::int64_t n, bool applique) override {
    if (refuseDurees) {
      dureeTotale0X = -1;
      return;
    }
    QL7Note::setDurees(d, n, applique);
    if (!emissions.empty()) pasAcquisition[static_cast<float>(emissions.back().first)] = dt0X;
  }
};

class EcranNul final : public TEcranPlagesBodeZ {
 public:
  void prepareQuadBodeNyquist(float, float, float, float) override {}
  void PrepareQuadBodeHTrGain(float, float, float, float, float, int) override {}
  void prepareQuadZNyq(float, float, float, float) override {}
  void PrepareQuadZHorZ(float, float, float, float, float, float, float, int) override {}
  void DimensionneQuadrants(int) override {}
  void MAJCurseurs(int) override {}
  void NoteCalibrageNyquist() override {}
};

// The window as the runs see it, recording what they ask and answering as a scenario says.
class HoteScenario final : public THoteBalayageBodeZ {
 public:
  TDonnees dm;
  TCentrale* u = nullptr;
  TProtocoleSortie p;
  TAttenteFifo a;
  EcranNul ecran;
  TEtatBalayageBodeZ b;
  TReglagesBalayage r;
  int premCMB = 0, dernCMB = 0, premCMZ = -1, numAcq = 0;
  bool nyq = false, front = true, memB = true, memZ = true;
  bool gl = false;

  // What the run did.
  int debuts = 0, fins = 0;
  bool finDispo = false, finEffacer = false;
  std::vector<QString> captions, infos;
  std::vector<float> fronts;
  std::vector<std::array<float, 4>> premieres;
  int captures = 0, debranchements = 0, messages203 = 0, quitter = 0, spots = 0, courbesGL = 0;
  bool enCoursPendantEssai = false;

  // What the scenario does: before each attempt (frequency k, attempt e); answers.
  std::function<void(HoteScenario&, int k, int e)> avantEssai;
  std::deque<int> reponses203;
  int sondagesMessage2 = 0;
  std::function<int(HoteScenario&)> reponseMessage2 = [](HoteScenario&) { return 3; };
  bool confirme = false;
  int pompes = 0;
  std::function<void(HoteScenario&)> aChaquePompe;
  std::function<void(HoteScenario&, int mg)> aChaqueSpot;

  TDonnees& DM1() override { return dm; }
  TCentrale& unite() override { return *u; }
  TProtocoleSortie& protocole() override { return p; }
  TAttenteFifo& attente() override { return a; }
  TEcranPlagesBodeZ& ecranPlages() override { return ecran; }
  TEtatBalayageBodeZ& balayage() override { return b; }
  TReglagesBalayage reglages() override { return r; }
  int& numPremCMB() override { return premCMB; }
  int& numDernCMB() override { return dernCMB; }
  int& numPremCMZ() override { return premCMZ; }
  int& numAcquisitionBodeZ() override { return numAcq; }
  bool& PremierCalibrageNyqFait() override { return nyq; }
  bool& frontBodeZ_() override { return front; }
  bool& seriesMemorisees(int mg) override { return mg == 3 ? memB : memZ; }
  platform::TColor couleurSerie(int k) override { return static_cast<platform::TColor>(k % 7); }
  std::array<float, 2> axeFrequences() override { return {dm.fBMin, dm.fBMax}; }
  void pompe() override {
    ++pompes;
    platform::ProcessMessages();
    if (aChaquePompe) aChaquePompe(*this);
  }
  void boutonsDebutRun(int) override { ++debuts; }
  void boutonsFinRun(int, bool dispo, bool effacer) override {
    ++fins;
    finDispo = dispo;
    finEffacer = effacer;
  }
  void captionBarre(const QString& t) override { captions.push_back(t); }
  bool modeGL() override { return gl; }
  void prepareSeries() override {}
  void prepareCBAjouterCourbes() override {}
  void dimensionnePremiereSerie(int, const std::array<float, 4>& n) override { premieres.push_back(n); }
  void placeFront(float f) override { fronts.push_back(f); }
  void infoAcq(const QString& t, int) override {
    infos.push_back(t);
    enCoursPendantEssai = b.AcquisitionBodeEnCours || b.AcquisitionZEnCours;
  }
  void dessineIntervalleFreq(std::optional<float>) override {}
  void MAJSpots(int mg) override {
    ++spots;
    if (aChaqueSpot) aChaqueSpot(*this, mg);
  }
  void MAJCourbesGL() override { ++courbesGL; }
  void dessine(int) override {
    // The attempt's first drawing: the scenario acts now.
    if (avantEssai && !infos.empty() && infos.size() != dernierEssai_) {
      dernierEssai_ = infos.size();
      avantEssai(*this, b.numFrequenceBodeZ, EssaiAffiche());
    }
  }
  bool unitePresente() override { return u->Presente(); }
  void uniteDebranchee() override { ++debranchements; }
  int resultatMessage() override {
    ++sondagesMessage2;
    return reponseMessage2(*this);
  }
  int messageSortieNonBranchee(int) override {
    ++messages203;
    if (reponses203.empty()) return 3;
    const int rep = reponses203.front();
    reponses203.pop_front();
    return rep;
  }
  bool confirmeQuitter() override { return confirme; }
  void quitterApresRun() override { ++quitter; }
  void captureEcran() override { ++captures; }

  // The attempt number the last progress text shows (1 ..).
  int EssaiAffiche() const {
    const QString& t = b.sInfoAcqBodeZ0;
    const int fin = t.lastIndexOf(QLatin1Char(')'));
    int debut = fin - 1;
    while (debut > 0 && t.at(debut - 1).isDigit()) --debut;
    return t.mid(debut, fin - debut).toInt();
  }

 private:
  std::size_t dernierEssai_ = 0;
};

// The bench: the QL7 driver on the simulator, EA0 the loopback of output 1, the circuit on EA1.
class BancBalayage {
 public:
  explicit BancBalayage(int genre = QL7SIM_CIRCUIT_PASSE_BAS, double r = 1000.0,
                        double valeur = 1.0 / (2e3 * std::numbers::pi) / 1000.0) {
    InitialiseTextesUI();
    if (!sim.Charge()) {
      erreur = sim.erreur;
      return;
    }
    sim.QL7Sim_Reinitialise();
    unite.reset(new UniteScenario(testing_support::CheminSimulateurQL7(), sim));
    for (int v = 0; v < 8; ++v) {
      if (v < 2) unite->activeVoieA(static_cast<std::uint8_t>(v), false);
      else unite->desactiveVoieA(static_cast<std::uint8_t>(v), false);
    }
    unite->determine_tSkipEmission();
    unite->SABodeUtilisee = 1;
    unite->acqPeriodiqueEnCours = true;
    sim.QL7Sim_FixeCircuit(1, genre, 1, r, valeur);
    hote.u = unite.get();
    hote.r.nbVoiesActivesBODE = 2;
    hote.r.voiesActivesBode = {0, 1, 0, 0};
    hote.r.voieEntreeBode_Phys = 0;
    hote.r.VoieZZR = 0;
    hote.r.VoieZR = 1;
    hote.r.VoieZSA_ = 1;
    hote.r.RModeZ = static_cast<float>(r);
    hote.r.UeMaxBodeZ = 10.0f;
    hote.r.intMinFreq = 1.0f;
    hote.r.nbInitialFrequencesBode = 0;
    // A short linear list by default: 1000 to 1005 Hz, 1 Hz apart.
    Plage(1000, 1005);
  }
  ~BancBalayage() {
    if (unite) unite->arreteSA(3);
  }
  void Plage(float fmin, float fmax) {
    hote.dm.fBMin = fmin;
    hote.dm.fBMax = fmax;
  }
  // As the loop starts a run: no request left from before.
  void Bode() {
    hote.p.sortieBoucleX = false;
    hote.p.EffaceCodes();
    hote.dm.modeGeneral = 3;
    TBalayageBode run(hote);
    run.Execute();
  }
  void Z() {
    hote.p.sortieBoucleX = false;
    hote.p.EffaceCodes();
    hote.dm.modeGeneral = 4;
    TBalayageZ run(hote);
    run.Execute();
  }
  void Run(bool impedance) { impedance ? Z() : Bode(); }
  int NbCourbes(bool impedance) const { return impedance ? hote.dm.nbCourbesZ : hote.dm.nbCourbesBode; }
  int NbFreqDo(bool impedance) const { return impedance ? hote.dm.nbFreqZDo : hote.dm.nbFreqBodeDo; }
  int Err(bool impedance, int serie, int k) const {
    return impedance ? hote.dm.CMZ[static_cast<std::size_t>(serie)].VZ[static_cast<std::size_t>(k)].err
                     : hote.dm.CMB[static_cast<std::size_t>(serie)].VBode[static_cast<std::size_t>(k)].err;
  }
  int Points(bool impedance, int serie) const {
    return impedance ? static_cast<int>(hote.dm.CMZ[static_cast<std::size_t>(serie)].VZ.size())
                     : static_cast<int>(hote.dm.CMB[static_cast<std::size_t>(serie)].VBode.size());
  }

  std::string erreur;
  testing_support::SimulateurQL7 sim;
  testing_support::FakeTimeGuard temps;
  HorlogeSimulee horloge{temps.clock, sim};
  platform::ScopedTimeSource lien{horloge};
  struct Liberee {
    void operator()(UniteScenario* u) const { u->free(true); }
  };
  std::unique_ptr<UniteScenario, Liberee> unite;
  HoteScenario hote;
};

#define BANC_PRET(banc) ASSERT_TRUE((banc).erreur.empty()) << (banc).erreur

// ---- Set-up -----------------------------------------------------------------------------------

struct CasTaille {
  double fBMin;
  std::int64_t parPeriode, periodes, total;
};

TEST(TailleDuRun, TheQL7BudgetGivesWholePeriodsOfAtMostAMillionthSecondSamples) {
  BancBalayage banc;
  BANC_PRET(banc);
  ASSERT_EQ(banc.unite->nbPtsPourBODEZ, 3600);
  for (const CasTaille& c : {CasTaille{100.0, 277, 12, 3324}, CasTaille{2000.0, 144, 25, 3600}}) {
    const TTailleAcquisition t = TailleAcquisition(c.fBMin, banc.unite->nbPtsPourBODEZ);
    EXPECT_EQ(t.echantillonsParPeriode, c.parPeriode) << c.fBMin;
    EXPECT_EQ(t.periodes, c.periodes) << c.fBMin;
    EXPECT_EQ(t.Total(), c.total) << c.fBMin;
  }
  // Nothing to acquire gives nothing, not a division by zero.
  EXPECT_EQ(TailleAcquisition(0.0, 3600).Total(), 0);
  EXPECT_EQ(TailleAcquisition(100.0, 0).Total(), 0);
}

TEST(RunBode, OnlyTheInputChannelActiveDoesNothingButGiveTheButtonsBack) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.hote.r.nbVoiesActivesBODE = 1;
  banc.hote.dm.nbCourbesBode = 0;
  banc.Bode();
  EXPECT_TRUE(banc.unite->emissions.empty());
  EXPECT_EQ(banc.hote.dm.nbCourbesBode, 0);
  EXPECT_EQ(banc.hote.debuts, 1);
  EXPECT_EQ(banc.hote.fins, 1);
  // The run's flag is down again: the slider takes presses.
  EXPECT_FALSE(banc.hote.b.AcquisitionBodeEnCours);
  EXPECT_FALSE(banc.hote.finDispo);
}

// Impedance channels outside the unit's four (a stored settings text's) measure nothing: the run
// gives the buttons back and leaves the record as it was.
TEST(RunZ, ChannelsOutsideTheFourDoNothingButGiveTheButtonsBack) {
  for (const auto& [zr, r] : {std::pair{7, 1}, std::pair{0, -1}, std::pair{4, 0}}) {
    BancBalayage banc;
    BANC_PRET(banc);
    banc.hote.r.VoieZZR = zr;
    banc.hote.r.VoieZR = r;
    banc.Z();
    EXPECT_TRUE(banc.unite->emissions.empty()) << zr << " " << r;
    EXPECT_EQ(banc.hote.dm.nbCourbesZ, 0) << zr << " " << r;
    EXPECT_EQ(banc.hote.fins, 1) << zr << " " << r;
    EXPECT_FALSE(banc.hote.b.AcquisitionZEnCours);
  }
}

TEST(RunBode, ARunUnderWayIsNotEnteredAgain) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.hote.b.AcquisitionZEnCours = true;
  banc.Bode();
  EXPECT_EQ(banc.hote.debuts, 0);
  EXPECT_TRUE(banc.unite->emissions.empty());
}

// ---- Earlier series ---------------------------------------------------------------------------

struct CasEffacement {
  bool impedance;
  int effacement;
  int anterieures;
};
std::ostream& operator<<(std::ostream& os, const CasEffacement& c) {
  return os << (c.impedance ? "Z" : "Bode") << (c.effacement < 0 ? "Moins" : "") << std::abs(c.effacement) << "_"
            << c.anterieures;
}

class Effacement : public ::testing::TestWithParam<CasEffacement> {};

TEST_P(Effacement, EarlierSeriesAreErasedReplacedOrKept) {
  const CasEffacement& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1002);
  banc.hote.r.EffacementAcqsBode = banc.hote.r.EffacementAcqsZ = 2;
  for (int i = 0; i < c.anterieures; ++i) banc.Run(c.impedance);
  ASSERT_EQ(banc.NbCourbes(c.impedance), c.anterieures);
  banc.hote.r.EffacementAcqsBode = banc.hote.r.EffacementAcqsZ = c.effacement;
  banc.Run(c.impedance);
  // One output channel: one new series per run in both modes.
  int attendu = 1;
  if (c.effacement == 1) attendu = std::max(c.anterieures, 1);
  // A choice the three buttons never give (a stored settings text's) keeps the earlier series.
  if (c.effacement != 0 && c.effacement != 1) attendu = c.anterieures + 1;
  EXPECT_EQ(banc.NbCourbes(c.impedance), attendu);
  EXPECT_EQ(banc.NbFreqDo(c.impedance), 3);
  EXPECT_EQ(banc.hote.numAcq, c.anterieures + 1);
  const int premier = c.impedance ? banc.hote.premCMZ : banc.hote.premCMB;
  EXPECT_EQ(premier, attendu - 1);
  // The run's series is the last one, named after the run.
  const QString nom = c.impedance ? banc.hote.dm.CMZ.back().sEnteteCMZ : banc.hote.dm.CMB.back().sEnteteCMB;
  EXPECT_EQ(nom, QStringLiteral("Acq") + QString::number(c.anterieures + 1));
  // The first series of a measurement lays the quadrants out; the Nyquist diagram of the
  // impedance from −2R to 2R.
  const bool premiereSerie = premier == 0;
  const std::size_t runs = static_cast<std::size_t>(c.anterieures + 1);
  EXPECT_EQ(banc.hote.premieres.empty(), false);
  if (premiereSerie) {
    const float R = banc.hote.r.RModeZ;
    const std::array<float, 4> n = c.impedance ? std::array<float, 4>{-2 * R, 2 * R, -2 * R, 2 * R}
                                               : std::array<float, 4>{-1, 1, -1, 1};
    EXPECT_EQ(banc.hote.premieres.back(), n);
  }
  EXPECT_LE(banc.hote.premieres.size(), runs);
  EXPECT_EQ(banc.hote.fins, static_cast<int>(runs));
  EXPECT_EQ(banc.hote.finEffacer, premier >= 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, Effacement,
                         ::testing::Values(CasEffacement{false, 0, 0}, CasEffacement{false, 0, 1},
                                           CasEffacement{false, 0, 2}, CasEffacement{false, 1, 0},
                                           CasEffacement{false, 1, 1}, CasEffacement{false, 1, 2},
                                           CasEffacement{false, 2, 0}, CasEffacement{false, 2, 1},
                                           CasEffacement{false, 2, 2}, CasEffacement{true, 0, 0},
                                           CasEffacement{true, 0, 1}, CasEffacement{true, 0, 2},
                                           CasEffacement{true, 1, 0}, CasEffacement{true, 1, 1},
                                           CasEffacement{true, 1, 2}, CasEffacement{true, 2, 0},
                                           CasEffacement{true, 2, 1}, CasEffacement{true, 2, 2},
                                           CasEffacement{false, 3, 1}, CasEffacement{true, 3, 0},
                                           CasEffacement{true, 3, 1}, CasEffacement{true, -1, 1}),
                         [](const auto& info) {
                           std::ostringstream os;
                           os << info.param;
                           return os.str();
                         });

// ---- Requests during a run --------------------------------------------------------------------

struct CasArret {
  const char* nom;
  bool impedance;
  TCodeSortie code;  // posted before the first attempt of frequency k
  int k;
  int garde;      // points the run keeps (0: its series removed)
};
std::ostream& operator<<(std::ostream& os, const CasArret& c) { return os << c.nom; }

class Arret : public ::testing::TestWithParam<CasArret> {};

TEST_P(Arret, AStopKeepsTheFinishedPointsOrRemovesTheRunsSeries) {
  const CasArret& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1008);
  banc.hote.avantEssai = [&c](HoteScenario& h, int k, int e) {
    if (k == c.k && e == 1) h.p.PosteCode(c.code);
  };
  banc.Run(c.impedance);
  EXPECT_EQ(banc.NbFreqDo(c.impedance), std::max(c.garde, c.k - (c.code == TCodeSortie::ArretPermanent ? 0 : 1)));
  if (c.garde > 0) {
    ASSERT_EQ(banc.NbCourbes(c.impedance), 1);
    EXPECT_EQ(banc.Points(c.impedance, 0), c.garde);
    for (int k = 0; k < c.garde; ++k) EXPECT_EQ(banc.Err(c.impedance, 0, k), 0) << k;
  } else {
    EXPECT_EQ(banc.NbCourbes(c.impedance), 0);
    EXPECT_FALSE(c.impedance ? banc.hote.dm.ZDispoDo : banc.hote.dm.BodeDispoDo);
  }
  // The code is left for the loop.
  EXPECT_EQ(banc.hote.p.typeSortieMP, c.code);
  EXPECT_TRUE(banc.hote.p.sortieBoucleX);
  EXPECT_EQ(banc.hote.fins, 1);
  EXPECT_EQ(banc.hote.finDispo, c.garde > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Arret,
    ::testing::Values(CasArret{"bode_code1_fifth", false, TCodeSortie::ArretPermanent, 4, 4},
                      CasArret{"bode_code100_fifth", false, TCodeSortie::ArretBode, 4, 3},
                      CasArret{"bode_code1_third", false, TCodeSortie::ArretPermanent, 2, 0},
                      CasArret{"bode_mode_change_fifth", false, TCodeSortie::ModeGeneral, 4, 4},
                      CasArret{"bode_unit_change_fifth", false, TCodeSortie::ChangementCentrale, 4, 4},
                      CasArret{"z_unit_change_fifth", true, TCodeSortie::ChangementCentrale, 4, 4},
                      CasArret{"z_code101_fifth", true, TCodeSortie::ArretZ, 4, 3},
                      CasArret{"z_code101_fourth", true, TCodeSortie::ArretZ, 3, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RunBode, AStopAtTheFifthFrequencyMarksTheFourthNotMeasured) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1008);
  banc.hote.avantEssai = [](HoteScenario& h, int k, int e) {
    if (k == 4 && e == 1) h.p.PosteCode(TCodeSortie::ArretBode);
  };
  banc.Bode();
  // The step back leaves the fourth point out of the three kept; it was marked first.
  EXPECT_EQ(banc.hote.dm.nbFreqBodeDo, 3);
  EXPECT_EQ(banc.hote.b.numFrequenceBodeZ, 2);
}

struct CasQuitCapture {
  const char* nom;
  bool impedance;
  TCodeSortie code;
  bool confirme;
};
std::ostream& operator<<(std::ostream& os, const CasQuitCapture& c) { return os << c.nom; }

class QuitterCapturer : public ::testing::TestWithParam<CasQuitCapture> {};

TEST_P(QuitterCapturer, ARefusedQuitOrACaptureLosesOnlyThatFrequency) {
  const CasQuitCapture& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1005);
  banc.hote.confirme = c.confirme;
  banc.hote.avantEssai = [&c](HoteScenario& h, int k, int e) {
    if (k == 2 && e == 1) h.p.PosteCode(c.code);
  };
  banc.Run(c.impedance);
  const int n = static_cast<int>(banc.hote.b.frequences.size());
  if (c.code == TCodeSortie::Quitter && c.confirme) {
    // The run ends; the program ends once the run has returned.
    EXPECT_EQ(banc.hote.quitter, 1);
    EXPECT_EQ(banc.NbFreqDo(c.impedance), 2);
    EXPECT_EQ(banc.NbCourbes(c.impedance), 0);
    EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::Quitter);
  } else {
    EXPECT_EQ(banc.hote.quitter, 0);
    EXPECT_EQ(banc.hote.captures, c.code == TCodeSortie::Capture ? 1 : 0);
    // The run went on to the end; the interrupted attempt was not fitted: that frequency is
    // not measured, the others are.
    EXPECT_EQ(banc.NbFreqDo(c.impedance), n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(banc.Err(c.impedance, 0, k), k == 2 ? 2 : 0) << k;
    EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::Aucun);
    EXPECT_FALSE(banc.hote.p.sortieBoucleX);
  }
  EXPECT_EQ(banc.hote.fins, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuitterCapturer,
    ::testing::Values(CasQuitCapture{"bode_quit_refused", false, TCodeSortie::Quitter, false},
                      CasQuitCapture{"bode_quit_confirmed", false, TCodeSortie::Quitter, true},
                      CasQuitCapture{"bode_capture", false, TCodeSortie::Capture, false},
                      CasQuitCapture{"z_quit_refused", true, TCodeSortie::Quitter, false},
                      CasQuitCapture{"z_capture", true, TCodeSortie::Capture, false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(RunBode, ACaptureWithAnotherRequestBehindItLeavesThatRequestToEndTheRun) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.hote.avantEssai = [](HoteScenario& h, int k, int e) {
    if (k == 3 && e == 1) {
      h.p.PosteCode(TCodeSortie::Capture);
      h.p.PosteCode(TCodeSortie::ArretPermanent);
    }
  };
  banc.Bode();
  EXPECT_EQ(banc.hote.captures, 1);
  EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::ArretPermanent);
  EXPECT_EQ(banc.hote.dm.nbFreqBodeDo, 3);
}

struct CasDebranche {
  const char* nom;
  bool impedance;
  bool revient;  // the unit answers again (else the user gives up)
};
std::ostream& operator<<(std::ostream& os, const CasDebranche& c) { return os << c.nom; }

class Debranchement : public ::testing::TestWithParam<CasDebranche> {};

TEST_P(Debranchement, AnUnpluggedUnitShowsMessage2PollsAndDropsTheRunsSeries) {
  const CasDebranche& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1002);
  // One earlier series, which stays.
  banc.hote.r.EffacementAcqsBode = banc.hote.r.EffacementAcqsZ = 2;
  banc.Run(c.impedance);
  ASSERT_EQ(banc.NbCourbes(c.impedance), 1);
  banc.Plage(1000, 1008);
  testing_support::SimulateurQL7* sim = &banc.sim;
  banc.hote.avantEssai = [sim](HoteScenario&, int k, int e) {
    if (k == 5 && e == 1) sim->QL7Sim_Branche(0);
  };
  banc.hote.reponseMessage2 = [&c, sim](HoteScenario& h) {
    if (h.sondagesMessage2 < 5) return 0;
    if (c.revient) {
      sim->QL7Sim_Branche(1);
      return 0;
    }
    return 3;
  };
  const std::int64_t t0 = platform::GetTickCount();
  banc.Run(c.impedance);
  EXPECT_EQ(banc.hote.debranchements, 1);
  EXPECT_GE(banc.hote.sondagesMessage2, 5);
  // Every poll waits 20 ms on the clock.
  EXPECT_GE(platform::GetTickCount() - t0, 20 * banc.hote.sondagesMessage2);
  // The run's series is dropped, whatever its length; the earlier one stays.
  EXPECT_EQ(banc.NbCourbes(c.impedance), 1);
  EXPECT_EQ(banc.NbFreqDo(c.impedance), 0);
  EXPECT_TRUE(c.impedance ? banc.hote.dm.ZDispoDo : banc.hote.dm.BodeDispoDo);
  EXPECT_EQ(banc.hote.fins, 2);
}

INSTANTIATE_TEST_SUITE_P(Runs, Debranchement,
                         ::testing::Values(CasDebranche{"bode_given_up", false, false},
                                           CasDebranche{"bode_back", false, true},
                                           CasDebranche{"z_given_up", true, false},
                                           CasDebranche{"z_back", true, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(RunZ, AFailedFirstRunLeavesNoSeriesBehind) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.hote.avantEssai = [](HoteScenario& h, int k, int e) {
    if (k == 1 && e == 1) h.p.PosteCode(TCodeSortie::ArretZ);
  };
  banc.Z();
  EXPECT_EQ(banc.hote.dm.nbCourbesZ, 0);
  EXPECT_EQ(banc.hote.dm.nbCDZ, 0);
  EXPECT_FALSE(banc.hote.dm.ZDispoDo);
  // The next run starts a measurement of its own.
  banc.hote.avantEssai = nullptr;
  banc.hote.r.EffacementAcqsZ = 1;
  banc.Plage(1000, 1002);
  banc.Z();
  EXPECT_EQ(banc.hote.dm.nbCourbesZ, 1);
  EXPECT_EQ(banc.hote.premCMZ, 0);
}

struct CasNonBranchee {
  const char* nom;
  bool impedance;
  int reponse;
};
std::ostream& operator<<(std::ostream& os, const CasNonBranchee& c) { return os << c.nom; }

class SortieNonBranchee : public ::testing::TestWithParam<CasNonBranchee> {};

TEST_P(SortieNonBranchee, Message203RetryGivesTheFrequencyUpAndGoesOnAbandonEndsTheRun) {
  const CasNonBranchee& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1005);
  banc.hote.reponses203 = {c.reponse};
  UniteScenario* u = banc.unite.get();
  banc.hote.avantEssai = [u](HoteScenario&, int k, int e) {
    if (e == 1) u->sansDonnees = k == 3;
  };
  banc.Run(c.impedance);
  EXPECT_EQ(banc.hote.messages203, 1);
  EXPECT_EQ(banc.hote.debranchements, 0);
  const int n = static_cast<int>(banc.hote.b.frequences.size());
  if (c.reponse == 20967) {
    EXPECT_EQ(banc.NbFreqDo(c.impedance), n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(banc.Err(c.impedance, 0, k), k == 3 ? 100 : 0) << k;
    EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::Aucun);
  } else {
    EXPECT_EQ(banc.NbFreqDo(c.impedance), 3);
    EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::PointBodeZ);
    EXPECT_TRUE(banc.hote.p.sortieBoucleX);
  }
  // Either way the run gives the buttons back once.
  EXPECT_EQ(banc.hote.fins, 1);
  EXPECT_FALSE(banc.hote.b.AcquisitionBodeEnCours || banc.hote.b.AcquisitionZEnCours);
}

INSTANTIATE_TEST_SUITE_P(Runs, SortieNonBranchee,
                         ::testing::Values(CasNonBranchee{"bode_retry", false, 20967},
                                           CasNonBranchee{"bode_abandon", false, 3},
                                           CasNonBranchee{"z_retry", true, 20967},
                                           CasNonBranchee{"z_abandon", true, 3}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(RunBode, RefusedDurationsGiveTheFrequencyUpWithoutTheUnwiredMessage) {
  BancBalayage banc;
  BANC_PRET(banc);
  UniteScenario* u = banc.unite.get();
  banc.hote.avantEssai = [u](HoteScenario&, int k, int e) {
    if (e == 1) u->refuseDurees = k == 2;
  };
  banc.Bode();
  EXPECT_EQ(banc.hote.messages203, 0);
  const int n = static_cast<int>(banc.hote.b.frequences.size());
  EXPECT_EQ(banc.hote.dm.nbFreqBodeDo, n);
  for (int k = 0; k < n; ++k) EXPECT_EQ(banc.Err(false, 0, k), k == 2 ? 100 : 0) << k;
  EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::Aucun);
}

TEST(RunBode, AnExceptionInEveryAttemptShowsErreurAndTwentyAttemptsLeaveTheFrequencyUnmeasured) {
  BancBalayage banc;
  BANC_PRET(banc);
  UniteScenario* u = banc.unite.get();
  std::vector<int> essais;
  banc.hote.avantEssai = [u, &essais](HoteScenario&, int k, int e) {
    u->exceptionEmission = k == 1;
    if (k == 1) essais.push_back(e);
  };
  banc.Bode();
  ASSERT_FALSE(banc.hote.captions.empty());
  EXPECT_EQ(banc.hote.captions.front(), QStringLiteral("erreur"));
  ASSERT_EQ(essais.size(), 20u);
  EXPECT_EQ(essais.back(), 20);
  const int n = static_cast<int>(banc.hote.b.frequences.size());
  EXPECT_EQ(banc.hote.dm.nbFreqBodeDo, n);
  for (int k = 0; k < n; ++k) EXPECT_EQ(banc.Err(false, 0, k), k == 1 ? 2 : 0) << k;
}

class ExceptionHorsEssai : public ::testing::TestWithParam<bool> {};

// An exception between attempts (here from the spots of the third point) ends the run: the bar
// shows "erreur", the run's state is cleared and the buttons come back once.
TEST_P(ExceptionHorsEssai, EndsTheRunAndStillGivesTheButtonsBack) {
  const bool impedance = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.hote.gl = true;
  banc.hote.aChaqueSpot = [](HoteScenario& h, int) {
    if (h.b.numFrequenceBodeZ == 2) throw std::runtime_error("spots");
  };
  banc.Run(impedance);
  ASSERT_FALSE(banc.hote.captions.empty());
  EXPECT_EQ(banc.hote.captions.back(), QStringLiteral("erreur"));
  EXPECT_EQ(banc.hote.debuts, 1);
  EXPECT_EQ(banc.hote.fins, 1);
  EXPECT_FALSE(banc.hote.b.AcquisitionBodeEnCours || banc.hote.b.AcquisitionZEnCours);
  EXPECT_FALSE(banc.hote.b.AcquisitionFequenceEnCours);
  // The run did not go past the frequency that threw.
  EXPECT_EQ(banc.hote.b.numFrequenceBodeZ, 2);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExceptionHorsEssai, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "z" : "bode"); });

TEST(RunZ, ThePauseHoldsTheRunAfterTheFrequencyUntilItIsCleared) {
  BancBalayage banc;
  BANC_PRET(banc);
  int kPause = -1;
  int pompesAvant = 0;
  banc.hote.avantEssai = [&](HoteScenario& h, int k, int e) {
    if (k == 2 && e == 1) {
      h.b.bloqueSuite = true;
      kPause = k;
      pompesAvant = h.pompes;
    }
  };
  std::vector<int> frequencesPendantPause;
  banc.hote.aChaquePompe = [&](HoteScenario& h) {
    if (!h.b.bloqueSuite) return;
    frequencesPendantPause.push_back(h.b.numFrequenceBodeZ);
    if (h.pompes - pompesAvant >= 10) h.b.bloqueSuite = false;
  };
  banc.Z();
  ASSERT_EQ(kPause, 2);
  // Held after storing frequency 2, with 100 ms sleeps, then on to the end.
  ASSERT_GE(frequencesPendantPause.size(), 10u);
  for (const int k : frequencesPendantPause) EXPECT_EQ(k, 2);
  EXPECT_EQ(banc.hote.dm.CMZ[0].VZ[2].err, 0);
  EXPECT_EQ(banc.hote.dm.nbFreqZDo, static_cast<int>(banc.hote.b.frequences.size()));
}

// ---- Progress text and front -----------------------------------------------------------------

TEST(ProgressionDuRun, TheTextCarriesTheCalibrationSeparatorAtTheFirstFrequencyOnly) {
  InitialiseTextesUI();
  ASSERT_FALSE(TextesUI[719].isEmpty());
  const QString f = TexteFrequence(1000.0);
  EXPECT_EQ(TexteProgression(f, 0, 2), f + QStringLiteral(" (1") + TextesUI[719] + QStringLiteral("3)"));
  EXPECT_EQ(TexteProgression(f, 4, 0), f + QStringLiteral(" (5-1)"));
  EXPECT_TRUE(f.endsWith(QStringLiteral("Hz")));
}

struct CasTexte {
  const char* nom;
  bool impedance;
  double tempo;
  const char* suffixe;  // shown after the progress text; "" none
};
std::ostream& operator<<(std::ostream& os, const CasTexte& c) { return os << c.nom; }

class TexteDuRun : public ::testing::TestWithParam<CasTexte> {};

TEST_P(TexteDuRun, TheTextShowsEachAttemptAndTheSettlingOnlyWhenItIsLong) {
  const CasTexte& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 1002);
  banc.hote.r.dureeTempoBodeZ = c.tempo;
  banc.Run(c.impedance);
  ASSERT_FALSE(banc.hote.infos.empty());
  const QString suffixe = QString::fromUtf8(c.suffixe);
  const QString autre = c.impedance ? QStringLiteral("(Acquisition)") : QStringLiteral("(Temporisation)");
  bool vuSuffixe = false;
  for (const QString& t : banc.hote.infos) {
    EXPECT_FALSE(t.contains(autre)) << t.toStdString();
    if (!suffixe.isEmpty() && t.endsWith(suffixe)) vuSuffixe = true;
    if (suffixe.isEmpty()) {
      EXPECT_TRUE(t.endsWith(QLatin1Char(')'))) << t.toStdString();
    }
    // The first frequency's texts carry the calibration separator; later ones "-".
    const bool premiere = t.contains(QStringLiteral(" (1") + TextesUI[719]);
    const bool suivante = t.contains(QRegularExpression(QStringLiteral(" \\([2-9]-[0-9]+\\)")));
    EXPECT_TRUE(premiere != suivante) << t.toStdString();
  }
  EXPECT_EQ(vuSuffixe, !suffixe.isEmpty());
  // The run was flagged while it measured; it is not any more.
  EXPECT_TRUE(banc.hote.enCoursPendantEssai);
  EXPECT_FALSE(banc.hote.b.AcquisitionBodeEnCours || banc.hote.b.AcquisitionZEnCours);
  // After the last frequency the front leaves the axis.
  ASSERT_FALSE(banc.hote.fronts.empty());
  EXPECT_FLOAT_EQ(banc.hote.fronts.back(), c.impedance ? 0.01f : 1e-6f);
  // Before it, the front followed the list.
  EXPECT_FLOAT_EQ(banc.hote.fronts[0], static_cast<float>(banc.hote.b.frequences[0].fr2));
}

INSTANTIATE_TEST_SUITE_P(Runs, TexteDuRun,
                         ::testing::Values(CasTexte{"bode_short", false, 0.5, ""},
                                           CasTexte{"bode_long", false, 0.6, "(Acquisition)"},
                                           CasTexte{"z_short", true, 0.5, ""},
                                           CasTexte{"z_long", true, 0.6, "(Temporisation)"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(ProgressionDuRun, TheAttemptShownNeverExceedsTwenty) {
  BancBalayage banc;
  BANC_PRET(banc);
  UniteScenario* u = banc.unite.get();
  int plusGrand = 0;
  banc.hote.avantEssai = [u, &plusGrand](HoteScenario&, int k, int e) {
    u->exceptionEmission = k == 0;
    plusGrand = std::max(plusGrand, e);
  };
  banc.Bode();
  EXPECT_EQ(plusGrand, 20);
}

// ---- The OpenGL screen during a run ------------------------------------------------------------

struct CasEcran {
  const char* nom;
  bool impedance, gl;
};
std::ostream& operator<<(std::ostream& os, const CasEcran& c) { return os << c.nom; }

class EcranDuRun : public ::testing::TestWithParam<CasEcran> {};

// The valid points stored in the run's first series (a place not reached yet holds no frequency).
int PointsValides(const HoteScenario& h, bool impedance) {
  int n = 0;
  if (impedance) {
    if (!h.dm.CMZ.empty())
      for (const TEZ& p : h.dm.CMZ[0].VZ) n += p.err == 0 && p.fr2 > 0;
  } else if (!h.dm.CMB.empty()) {
    for (const TEBode& p : h.dm.CMB[0].VBode) n += p.err == 0 && p.fr2 > 0;
  }
  return n;
}

// On the OpenGL screen each accepted point, once the first series can be drawn, brings the spots
// of its mode, drawn from the series that has just grown by that point, and the curve lists; the
// front's leaving the axis rebuilds the lists once more. The GDI screen asks for neither.
TEST_P(EcranDuRun, EachAcceptedPointUpdatesTheSpotsAndTheCurveListsOnlyOnTheOpenGLScreen) {
  const CasEcran& c = GetParam();
  BancBalayage banc;
  BANC_PRET(banc);
  banc.hote.gl = c.gl;
  std::vector<int> validesAuxSpots, modes;
  const bool impedance = c.impedance;
  banc.hote.aChaqueSpot = [&validesAuxSpots, &modes, impedance](HoteScenario& h, int mg) {
    validesAuxSpots.push_back(PointsValides(h, impedance));
    modes.push_back(mg);
  };
  banc.Run(c.impedance);
  const int valides = PointsValides(banc.hote, c.impedance);
  ASSERT_EQ(valides, banc.NbFreqDo(c.impedance));
  ASSERT_GE(valides, 3);
  if (!c.gl) {
    EXPECT_EQ(banc.hote.spots, 0);
    EXPECT_EQ(banc.hote.courbesGL, 0);
    return;
  }
  // A first series is drawn from its third point on.
  constexpr int kPremierPointDessine = 3;
  const int dessines = valides - kPremierPointDessine + 1;
  EXPECT_EQ(banc.hote.spots, dessines);
  EXPECT_EQ(banc.hote.courbesGL, dessines + 1);
  std::vector<int> attendus;
  for (int k = kPremierPointDessine; k <= valides; ++k) attendus.push_back(k);
  EXPECT_EQ(validesAuxSpots, attendus);
  EXPECT_EQ(modes, std::vector<int>(static_cast<std::size_t>(dessines), c.impedance ? mgZ : mgBode));
}

INSTANTIATE_TEST_SUITE_P(Runs, EcranDuRun,
                         ::testing::Values(CasEcran{"bode_gdi", false, false}, CasEcran{"bode_gl", false, true},
                                           CasEcran{"z_gdi", true, false}, CasEcran{"z_gl", true, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The list grown during a run ----------------------------------------------------------------

// The circuit turned from a low-pass into a high-pass at the fourth frequency: the gain's jump
// between the third and fourth points lays finer frequencies between them. The run measures the
// grown list to its new end, the series growing with it, each point stored as the run reaches
// it.
TEST(ListeDuRun, TheRunFollowsTheListAsInsertionsGrowIt) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(1000, 2000);
  const double R = 1000.0, C = 1.0 / (2e3 * std::numbers::pi) / 1000.0;
  testing_support::SimulateurQL7* sim = &banc.sim;
  bool change = false;
  std::size_t initiale = 0;
  banc.hote.avantEssai = [sim, &change, &initiale, R, C](HoteScenario& h, int k, int) {
    if (initiale == 0) initiale = h.b.frequences.size();
    if (k == 3 && !change) change = sim->QL7Sim_FixeCircuit(1, QL7SIM_CIRCUIT_PASSE_HAUT, 1, R, C) == 1;
  };
  // At each accepted point: the list's length and the series' length and valid points.
  struct Vu {
    std::size_t liste, serie;
    int valides, k;
  };
  std::vector<Vu> vus;
  banc.hote.gl = true;
  banc.hote.aChaqueSpot = [&vus](HoteScenario& h, int) {
    vus.push_back({h.b.frequences.size(), h.dm.CMB[0].VBode.size(), PointsValides(h, false), h.b.numFrequenceBodeZ});
  };
  banc.Bode();
  ASSERT_TRUE(change);
  ASSERT_GT(initiale, 4u);
  const TDonnees& dm = banc.hote.dm;
  const std::vector<TEFreqBodeZAcq>& liste = banc.hote.b.frequences;
  ASSERT_GT(liste.size(), initiale) << "no frequency was laid in";
  // The list stays in order, the series as long as the list, every frequency measured.
  for (std::size_t k = 1; k < liste.size(); ++k) EXPECT_GT(liste[k].fr2, liste[k - 1].fr2) << k;
  EXPECT_EQ(dm.nbFreqBodeAAcq, static_cast<int>(liste.size()));
  EXPECT_EQ(dm.nbFreqBodeDo, static_cast<int>(liste.size()));
  ASSERT_EQ(dm.CMB[0].VBode.size(), liste.size());
  EXPECT_EQ(PointsValides(banc.hote, false), static_cast<int>(liste.size()));
  EXPECT_FLOAT_EQ(dm.CMB[0].VBode.back().fr2, liste.back().fr2);
  // While the run went on: the series as long as the list at every point, the list growing
  // once, and the point just stored the one at the run's frequency.
  ASSERT_FALSE(vus.empty());
  std::size_t croissances = 0;
  for (std::size_t i = 0; i < vus.size(); ++i) {
    EXPECT_EQ(vus[i].serie, vus[i].liste) << i;
    EXPECT_EQ(dm.CMB[0].VBode[static_cast<std::size_t>(vus[i].k)].err, 0) << i;
    if (i > 0 && vus[i].liste > vus[i - 1].liste) ++croissances;
  }
  EXPECT_EQ(vus.front().liste, initiale);
  EXPECT_GE(croissances, 1u);
  EXPECT_EQ(vus.back().liste, liste.size());
}

// ---- Whole sweeps of the simulator's circuits -------------------------------------------------

TEST(SweepOfCircuits, TheRCLowPassGivesItsGainAndPhaseAtEveryPlayedFrequency) {
  BancBalayage banc;
  BANC_PRET(banc);
  banc.Plage(100, 10000);
  const double R = 1000.0, C = 1.0 / (2e3 * std::numbers::pi) / 1000.0;
  banc.Bode();
  const TDonnees& dm = banc.hote.dm;
  ASSERT_EQ(dm.nbCourbesBode, 1);
  EXPECT_EQ(dm.nbFreqBodeDo, 69);
  // Nothing was laid into the list.
  EXPECT_EQ(dm.nbFreqBodeAAcq, 69);
  EXPECT_EQ(static_cast<int>(banc.hote.b.frequences.size()), 69);
  // The frequency each point was played at: the last emission of its nominal frequency.
  std::map<float, double> jouee;
  for (const auto& [nominale, emise] : banc.unite->emissions) jouee[static_cast<float>(nominale)] = emise;
  const TSerieBode& s = dm.CMB[0];
  ASSERT_EQ(s.VBode.size(), 69u);
  int valides = 0;
  for (const TEBode& p : s.VBode) {
    if (p.err != 0) continue;
    ++valides;
    ASSERT_TRUE(jouee.count(p.fr2)) << p.fr2;
    const double f = jouee[p.fr2];
    const std::complex<double> h = ql7sim::TransfertCircuitSimule(QL7SIM_CIRCUIT_PASSE_BAS, f, R, C);
    EXPECT_NEAR(p.tr, std::abs(h), p.ictr) << f;
    // The phase of the circuit itself, within the 2e-3 rad a sweep must meet: EA0 and the
    // circuit see the same held output, so nothing of the simulator is taken off.
    EXPECT_NEAR(p.phi, std::arg(h), 2e-3) << f;
    // No offset was added to the unwrapped phase.
    EXPECT_EQ(p.phi, p.phiATZ) << f;
  }
  EXPECT_EQ(valides, 69);
  EXPECT_TRUE(dm.BodeDispoDo);
  EXPECT_EQ(banc.hote.p.typeSortieMP, TCodeSortie::Aucun);
}

struct CasCharge {
  const char* nom;
  int genre;
  double valeur;
  double reference = 100.0;  // the reference resistor, ohms
};
std::ostream& operator<<(std::ostream& os, const CasCharge& c) { return os << c.nom; }

class SweepImpedance : public ::testing::TestWithParam<CasCharge> {};

// The load's impedance from 100 Hz to 10 kHz: its parts within their uncertainty, its modulus
// within 0.5 % and its phase within 5 mrad of the load's (EA0 and the bench see the same held
// output: a circuit driven ahead of the loopback read 3.5 % high on the capacitor at 10 kHz and
// -0.129 rad for 47 ohms behind 470 ohms).
TEST_P(SweepImpedance, TheLoadsImpedanceWithinItsUncertaintyAndWithTheRightSigns) {
  const CasCharge& c = GetParam();
  const double R = c.reference;
  BancBalayage banc(c.genre, R, c.valeur);
  BANC_PRET(banc);
  banc.Plage(100, 10000);
  banc.Z();
  const TDonnees& dm = banc.hote.dm;
  ASSERT_EQ(dm.nbCourbesZ, 1);
  std::map<float, double> jouee;
  for (const auto& [nominale, emise] : banc.unite->emissions) jouee[static_cast<float>(nominale)] = emise;
  const TSerieZ& s = dm.CMZ[0];
  ASSERT_GE(dm.nbFreqZDo, 60);
  int valides = 0;
  for (int k = 0; k < dm.nbFreqZDo; ++k) {
    const TEZ& p = s.VZ[static_cast<std::size_t>(k)];
    if (p.err != 0) continue;
    ++valides;
    ASSERT_TRUE(jouee.count(p.fr2)) << p.fr2;
    // The load's impedance from the bench's response H = R/(R + Z).
    const std::complex<double> Z =
        R * (1.0 / ql7sim::TransfertCircuitSimule(c.genre, jouee[p.fr2], R, c.valeur) - 1.0);
    const double tolerance = std::abs(R + Z) * (p.ictr / p.tr + 2e-3);
    EXPECT_NEAR(p.ReZ, Z.real(), tolerance) << jouee[p.fr2];
    EXPECT_NEAR(p.ImZ, Z.imag(), tolerance) << jouee[p.fr2];
    EXPECT_NEAR(p.ZZ, std::abs(Z), 5e-3 * std::abs(Z)) << jouee[p.fr2];
    EXPECT_NEAR(p.PhiZ, std::arg(Z), 5e-3) << jouee[p.fr2];
    if (c.genre != QL7SIM_CIRCUIT_BANC_R) {
      EXPECT_EQ(p.ImZ > 0, Z.imag() > 0) << jouee[p.fr2];
      EXPECT_EQ(p.PhiZ > 0, Z.imag() > 0) << jouee[p.fr2];
    }
  }
  EXPECT_GE(valides, 60);
}

INSTANTIATE_TEST_SUITE_P(Loads, SweepImpedance,
                         ::testing::Values(CasCharge{"resistor_100_ohms", QL7SIM_CIRCUIT_BANC_R, 100.0},
                                           CasCharge{"capacitor_1_uF", QL7SIM_CIRCUIT_BANC_C, 1e-6},
                                           CasCharge{"inductor_10_mH", QL7SIM_CIRCUIT_BANC_L, 10e-3},
                                           CasCharge{"resistor_47_ohms_on_470", QL7SIM_CIRCUIT_BANC_R, 47.0, 470.0},
                                           CasCharge{"capacitor_100_nF_on_470", QL7SIM_CIRCUIT_BANC_C, 100e-9, 470.0},
                                           CasCharge{"inductor_47_mH_on_470", QL7SIM_CIRCUIT_BANC_L, 47e-3, 470.0}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace balayages_test
