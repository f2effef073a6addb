// The scope window's and the control bar's controls pressed while a run is under way, over the
// simulated QL7: during a Bode or impedance run, while the generator settles and while the unit
// acquires, the controls that would change the run are off and a general mode chosen is entered
// once the run has ended; during a slow single shot, nothing is memorised before the frame is
// complete.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/ql7/simulator/ql7_simulator_exports.h"
#include "foundation/catalogue.h"
#include "scope/acquisition/measurement_window_link.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/bode_z_window_analysis.h"
#include "shell/control_bar.h"
#include "shell/dialogs_window.h"
#include "shell/message_window.h"
#include "tests/scope/acquisition/recording_measurement_window.h"
#include "tests/scope/window/running_window_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace {

using testing_support::FenetreEnMarcheTest;

const analyse_bodez::TEtatBalayageBodeZ& EtatDuRun(TFicheOscillo_QL7_001& f) {
  return static_cast<TAnalyseBodeZFenetre&>(*f.analyseBodeZ).hote.balayage;
}

bool RunEnCours(TFicheOscillo_QL7_001& f) {
  const auto& r = EtatDuRun(f);
  return r.AcquisitionBodeEnCours || r.AcquisitionZEnCours;
}

// The two states of a run in which a user acts: the generator emits the point's sine and the
// circuit settles (the unit neither acquires nor waits), or the unit acquires the point.
enum class TEtatRun { Stabilisation, Acquisition };

const char* NomEtat(TEtatRun e) { return e == TEtatRun::Stabilisation ? "settling" : "acquiring"; }

// The scope window built by the program's windows under a control bar, over the simulated QL7,
// ready for a run of an analyser on the simulator's circuits (the RC low-pass for Bode, the
// capacitor behind 100 Ω for the impedance) with a generator that settles for two seconds.
class RunsSousLaBarre : public FenetreEnMarcheTest {
 protected:
  void SetUp() override {
    FenetreEnMarcheTest::SetUp();
    Programme().FicheMessageNonConnexion = &message;
    // A unit the bar's detection finds, so that it asks nothing.
    fabrique.Declare(4, true);
    InitialiseTextesUI();
    // A message of a run that went wrong is answered "abandon", so that the test fails instead
    // of waiting for a user.
    QObject::connect(&abandon, &QTimer::timeout, [this] {
      if (!message.isVisible()) return;
      message.ModalResult = 3;
      message.done(3);
    });
    abandon.start(200);
  }
  void TearDown() override {
    LieFenetreMesures(nullptr);
    if (barre != nullptr) barre->QL7 = uniteBarre_;
    // The windows read the bar's settings to the end: they go first, as in the program.
    LibereFenetres();
    barre.reset();
    FenetreEnMarcheTest::TearDown();
    InitialiseTextesUI();
  }
  TFicheOscillo_QL7_001& PrepareSousLaBarre() {
    EXPECT_TRUE(sim.Charge()) << sim.erreur;
    CreeQL7();
    fenetres_ = std::make_unique<testing_support::FenetresOscilloGBF>(*store);
    // The bar comes first: the scope window reaches it from its creation on.
    barre = std::make_unique<TPelmorax>(TContexteBarre{
        *store, fabrique, {dossierBarre.filePath(QStringLiteral("a")), dossierBarre.filePath(QStringLiteral("b"))},
        *fenetres_, dossierBarre.filePath(QStringLiteral("bus"))});
    EXPECT_TRUE(fenetres_->CreeOscilloscope(unite));
    // The bar drives the scope's unit, as in the program (the one its detection made waits
    // aside); the start-up is over: the front panel acts.
    uniteBarre_ = barre->QL7;
    barre->QL7 = unite;
    barre->fenetreOscillo = true;
    barre->configurationEnCours = false;
    TFicheOscillo_QL7_001& f = *fenetres_->Oscilloscope();
    f.RAZ();
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
    f.setBalayageX(9);
    f.acquisitionX->ActiveLogiciel(true, true);
    return f;
  }
  TFicheOscillo_QL7_001& PrepareRun(int mode) {
    TFicheOscillo_QL7_001& f = PrepareSousLaBarre();
    EntreAnalyseurLent(f, mode);
    return f;
  }
  // The analyser entered, its generator settling for two seconds at each point.
  void EntreAnalyseurLent(TFicheOscillo_QL7_001& f, int mode) {
    EntreAnalyseur(f, mode);
    f.dureeTempoBodeZ = 2.0f;
  }
  // Whether the run is in that state, past its first frequency.
  bool DansLEtat(TFicheOscillo_QL7_001& f, TEtatRun etat) {
    const auto& r = EtatDuRun(f);
    if (!RunEnCours(f) || !r.AcquisitionFequenceEnCours || r.numFrequenceBodeZ < 1) return false;
    const TCentrale& u = *f.QL7;
    if (etat == TEtatRun::Acquisition) return u.acqPeriodiqueEnCours;
    return !u.acqPeriodiqueEnCours && !u.attenteDeclenchement;
  }
  // Presses the start button (a single shot, or a run of an analyser); `action` runs once, the
  // first time `moment` holds while the acquisition runs (checked every millisecond). False when
  // it never held.
  bool Pendant(TFicheOscillo_QL7_001& f, const std::function<bool()>& moment, const std::function<void()>& action,
               int secours = 600000) {
    bool vu = false, lance = false;
    std::function<void()> sonde = [&] {
      // The button's press lets the window system run before the acquisition starts.
      lance = lance || f.aec;
      if (lance && !f.aec) return;
      if (!lance || !moment()) {
        temps.clock.after(1, sonde);
        return;
      }
      vu = true;
      action();
    };
    temps.clock.after(1, sonde);
    Secours(f, secours);
    f.SBMonocoup->Click();
    return vu;
  }
  // A run whose `pendant` runs once, the first time the run is in that state; the run is stopped
  // with its button `arret` ms later when it still runs.
  bool Run(TFicheOscillo_QL7_001& f, TEtatRun etat, const std::function<void()>& pendant, int arret = 3000) {
    return Pendant(f, [&] { return DansLEtat(f, etat); }, [&] {
      pendant();
      temps.clock.after(arret, [&f] {
        if (f.aec && RunEnCours(f)) f.SBMonocoup->Click();  // the stop
      });
    });
  }
  // A single shot's frame being recorded: samples arrived, the frame not complete yet.
  static bool TrameEnregistree(TFicheOscillo_QL7_001& f) {
    const TMoteurAcquisition& m = f.acquisitionX->moteur;
    return m.TransfertEstCommence && !m.trameComplete && !f.QL7->attenteDeclenchement;
  }

  shell_testing::EtatShellGuard etat;
  QTemporaryDir dossierBarre;
  shell_testing::FabriqueFactice fabrique;
  TFicheMessageNonConnexion message;
  QTimer abandon;
  std::unique_ptr<TPelmorax> barre;
  TCentrale* uniteBarre_ = nullptr;
};

struct TCasRun {
  const char* nom;
  int mode;
  TEtatRun etat;
};
void PrintTo(const TCasRun& c, std::ostream* os) { *os << c.nom; }

const TCasRun kCasRuns[] = {
    {"BodeSettling", mgBode, TEtatRun::Stabilisation},
    {"BodeAcquiring", mgBode, TEtatRun::Acquisition},
    {"ImpedanceSettling", mgZ, TEtatRun::Stabilisation},
    {"ImpedanceAcquiring", mgZ, TEtatRun::Acquisition},
};

// ---- The controls a run takes away ---------------------------------------------------------------

// One control: its name for the messages, and whether it is on now.
struct TControleVu {
  std::string nom;
  std::function<bool()> actif;
};

class ControlesPendantUnRun : public RunsSousLaBarre, public ::testing::WithParamInterface<TCasRun> {
 protected:
  // The scope's controls that would change the run, of the analyser's panel and channels.
  std::vector<TControleVu> ControlesDuRun(TFicheOscillo_QL7_001& f, int mode) {
    std::vector<TControleVu> c{
        {"EditBodeFreqMin", [&f] { return f.EditBodeFreqMin->isEnabled(); }},
        {"EditBodeFreqmax", [&f] { return f.EditBodeFreqmax->isEnabled(); }},
        {"SBZoomFreqBodeZPlus", [&f] { return f.SBZoomFreqBodeZPlus->isEnabled(); }},
    };
    if (mode == mgBode) {
      c.push_back({"SBModeDiff[1]", [&f] { return f.SBModeDiff[1]->isEnabled(); }});
      c.push_back({"SBVoiesActives[2]", [&f] { return f.SBVoiesActives[2]->isEnabled(); }});
      c.push_back({"SBBodeVoiesEn[1]", [&f] { return f.SBBodeVoiesEn[1]->isEnabled(); }});
      c.push_back({"TBLimitationUe", [&f] { return f.TBLimitationUe->isEnabled(); }});
    } else {
      c.push_back({"SBZChxResMult[1]", [&f] { return f.SBZChxResMult[1]->isEnabled(); }});
      c.push_back({"SBZChxResA[1]", [&f] { return f.SBZChxResA[1]->isEnabled(); }});
      c.push_back({"SBZEAiZ[2]", [&f] { return f.SBZEAiZ[2]->isEnabled(); }});
      c.push_back({"TBLimitationUeZ", [&f] { return f.TBLimitationUeZ->isEnabled(); }});
    }
    return c;
  }
  // The bar's buttons that a run takes away, and those it leaves.
  std::vector<TControleVu> BoutonsBarre(bool pendantLeRun) {
    std::vector<TControleVu> c;
    const auto bouton = [](QToolButton* b) { return [b] { return b->isEnabled(); }; };
    if (pendantLeRun) {
      c.push_back({"SBpleinEcran", bouton(barre->SBpleinEcran)});
      c.push_back({"SBTQuitter", bouton(barre->SBTQuitter)});
      c.push_back({"SBTCaptureEcran", bouton(barre->SBTCaptureEcran)});
      return c;
    }
    for (QToolButton* b : {barre->SBTNouveau, barre->SBTConfig, barre->SBTOptions,
                           barre->SBTInfo, barre->SBVoirOscillo, barre->SBCacherOscillo, barre->SBTGererMesuresX})
      c.push_back({b->objectName().toStdString(), bouton(b)});
    return c;
  }
};

// Every control that would change the run is off from its start to its end, whether the
// generator settles or the unit acquires, and on again afterwards; on the control bar only the
// full screen, quit and the screen capture (which the run serves) stay on. Pressed then, the differential input, the bar's start-up
// settings and its measurement window change nothing and the run goes on.
TEST_P(ControlesPendantUnRun, ThoseThatWouldChangeTheRunAreOffUntilItEnds) {
  const TCasRun cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareRun(cas.mode);
  // Curves stored already: the measurement window may be opened.
  f.AGererMesures->setEnabled(true);
  barre->SBTGererMesuresX->setEnabled(true);
  const std::vector<TControleVu> scope = ControlesDuRun(f, cas.mode);
  const std::vector<TControleVu> ote = BoutonsBarre(false);
  const std::vector<TControleVu> laisse = BoutonsBarre(true);
  for (const auto* liste : {&scope, &ote, &laisse})
    for (const TControleVu& c : *liste) ASSERT_TRUE(c.actif()) << c.nom << " off before the run";
  const bool diffAvant = f.SBModeDiff[1]->Down();

  std::vector<std::string> allumes, eteints;
  bool enCoursApres = false;
  const bool vu = Run(f, cas.etat, [&] {
    for (const auto* liste : {&scope, &ote})
      for (const TControleVu& c : *liste)
        if (c.actif()) allumes.push_back(c.nom);
    for (const TControleVu& c : laisse)
      if (!c.actif()) eteints.push_back(c.nom);
    if (cas.mode == mgBode) f.SBModeDiff[1]->Click();
    barre->SBTNouveau->click();
    barre->SBTGererMesuresX->click();
    f.acquisitionX->versFenetre();
    temps.clock.after(200, [&] { enCoursApres = RunEnCours(f); });
  });
  ASSERT_TRUE(vu) << "the run was never " << NomEtat(cas.etat);
  EXPECT_TRUE(allumes.empty()) << "on during the run: " << testing::PrintToString(allumes);
  EXPECT_TRUE(eteints.empty()) << "off during the run: " << testing::PrintToString(eteints);
  EXPECT_TRUE(enCoursApres) << "the run ended after the presses";
  EXPECT_EQ(f.SBModeDiff[1]->Down(), diffAvant);
  EXPECT_EQ(f.DM1.modeGeneral, cas.mode);
  ASSERT_FALSE(f.aec);
  for (const auto* liste : {&scope, &ote, &laisse})
    for (const TControleVu& c : *liste) EXPECT_TRUE(c.actif()) << c.nom << " off after the run";
}

INSTANTIATE_TEST_SUITE_P(Runs, ControlesPendantUnRun, ::testing::ValuesIn(kCasRuns),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- A general mode chosen during a run ------------------------------------------------------------

struct TCasModeRun {
  const char* nom;
  int analyseur;
  TEtatRun etat;
  int cible;
  bool permanentAvant;  // continuous acquisition on before the analyser was chosen
};
void PrintTo(const TCasModeRun& c, std::ostream* os) { *os << c.nom; }

class ModePendantUnRun : public RunsSousLaBarre, public ::testing::WithParamInterface<TCasModeRun> {};

TSpeedButtonWidget* BoutonMode(TFicheOscillo_QL7_001& f, int mode) {
  switch (mode) {
    case mgBalayage: return f.SBBalayage;
    case mgXY: return f.SBXY;
    case mgSpectre: return f.SBSpectre;
    case mgBode: return f.SBBode;
    default: return f.SBZ;
  }
}

// The mode button clicked once while the run settles or acquires: the run ends there, its
// generator output stopped, and the window enters the mode chosen, its start button a single-shot
// button again; with continuous acquisition on before the analyser, the acquisition goes on in the
// new mode.
TEST_P(ModePendantUnRun, TheRunEndsAndTheModeChosenIsEntered) {
  const TCasModeRun cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareSousLaBarre();
  // The frequencies the generator outputs play (0 when stopped) before the analyser, which the
  // modes other than the analysers give back; between runs an analyser plays none.
  const auto frequences = [this] {
    return std::array<double, 2>{sim.QL7Sim_FrequenceSortieCircuit(1), sim.QL7Sim_FrequenceSortieCircuit(2)};
  };
  const std::array<double, 2> sortiesAvant = frequences();
  const std::array<double, 2> sortiesAttendues = cas.cible <= mgSpectre ? sortiesAvant : std::array<double, 2>{};
  if (cas.permanentAvant) {
    // Continuous mode chosen, then the analyser from the running sweep.
    temps.clock.after(300, [&] { BoutonMode(f, cas.analyseur)->Click(); });
    Secours(f, 20000);
    Clic(f, f.SBModePermanent, true);
    ASSERT_FALSE(f.aec);
    ASSERT_EQ(f.DM1.modeGeneral, cas.analyseur);
  }
  EntreAnalyseurLent(f, cas.analyseur);

  // What the window shows once the run has ended.
  struct TVu {
    bool vu = false;
    int mode = -1;
    std::array<double, 2> sorties{};
    QString legende;
    bool permanent = false, permanentEnfonce = false, permanentActif = false, enMarche = false;
  } fin;
  const auto regarde = [&] {
    fin.vu = true;
    fin.mode = f.DM1.modeGeneral;
    fin.sorties = frequences();
    fin.legende = f.SBMonocoup->Caption;
    fin.permanent = f.acquisitionX->moteur.ModePermanent;
    fin.permanentEnfonce = f.SBModePermanent->Down();
    fin.permanentActif = f.SBModePermanent->isEnabled();
    fin.enMarche = f.aec;
  };
  bool enCoursApres = false, tramesApres = false;
  std::function<void()> apres = [&] {
    if (RunEnCours(f)) {
      temps.clock.after(1, apres);
      return;
    }
    // The acquisition going on in the new mode: a few frames, then stopped.
    regarde();
    temps.clock.after(1500, [&] {
      if (!f.aec || !f.acquisitionX->moteur.ModePermanent) return;
      tramesApres = f.DM1.BalXYDispoDo;
      Clic(f, f.SBModePermanent, false);
    });
  };
  const bool vu = Run(f, cas.etat, [&] {
    BoutonMode(f, cas.cible)->Click();
    temps.clock.after(1, apres);
    temps.clock.after(1000, [&] { enCoursApres = RunEnCours(f); });
  }, 60000);
  ASSERT_TRUE(vu) << "the run was never " << NomEtat(cas.etat);
  ASSERT_FALSE(f.aec);
  // A single shot's call has ended with the run, nothing pumped since.
  if (!fin.vu) regarde();
  EXPECT_FALSE(enCoursApres) << "the run went on after the click";
  EXPECT_EQ(fin.mode, cas.cible) << "the mode reached when the run ended";
  EXPECT_EQ(fin.sorties, sortiesAttendues) << "the generator outputs after the run";
  EXPECT_EQ(fin.legende, cas.cible <= mgSpectre ? TextesUI[115] : TextesUI[677]) << "the start button after the run";
  EXPECT_EQ(fin.permanent, cas.permanentAvant);
  EXPECT_EQ(fin.permanentEnfonce, cas.permanentAvant);
  if (cas.permanentAvant) {
    EXPECT_TRUE(fin.enMarche) << "no acquisition in the new mode";
    EXPECT_TRUE(tramesApres) << "no frame in the new mode";
  }
  EXPECT_EQ(fin.permanentActif, cas.cible <= mgSpectre);
  EXPECT_EQ(f.DM1.modeGeneral, cas.cible);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModePendantUnRun,
    ::testing::Values(TCasModeRun{"BodeSettlingToContinuousSweep", mgBode, TEtatRun::Stabilisation, mgBalayage, true},
                      TCasModeRun{"BodeAcquiringToXY", mgBode, TEtatRun::Acquisition, mgXY, false},
                      TCasModeRun{"ImpedanceSettlingToSpectrum", mgZ, TEtatRun::Stabilisation, mgSpectre, false},
                      TCasModeRun{"ImpedanceAcquiringToContinuousSweep", mgZ, TEtatRun::Acquisition, mgBalayage, true},
                      TCasModeRun{"BodeSettlingToImpedance", mgBode, TEtatRun::Stabilisation, mgZ, false}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---- Memorising during a slow single shot ---------------------------------------------------------

struct TCasMonocoupLent {
  const char* nom;
  int mode;
};
void PrintTo(const TCasMonocoupLent& c, std::ostream* os) { *os << c.nom; }

class MemoriserMonocoupLent : public RunsSousLaBarre, public ::testing::WithParamInterface<TCasMonocoupLent> {};

// A slow single shot (half a second a division) taken after another: while its trace is drawn
// the memorise button is off, so that a press stores nothing; once the frame is complete it is on
// again and stores the whole frame, no zeros after the samples drawn.
TEST_P(MemoriserMonocoupLent, NothingIsMemorisedBeforeTheFrameIsComplete) {
  const TCasMonocoupLent cas = GetParam();
  TFenetreMesuresEnregistreuse mesures;
  LieFenetreMesures(&mesures);
  TFicheOscillo_QL7_001& f = Prepare();
  for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 20.0, 0.0, 1.0);
  f.acquisitionX->ActiveLogiciel(true, false);
  if (cas.mode == mgXY) f.SBXY->Click();
  ASSERT_EQ(f.DM1.modeGeneral, cas.mode);
  f.setBalayageX(1);  // 0.5 s a division
  ASSERT_EQ(f.baseTemps.modeBalayage, 0) << "not a slow sweep";
  Secours(f, 60000);
  f.SBMonocoup->Click();
  ASSERT_FALSE(f.aec);
  ASSERT_TRUE(f.SBMemoriser->isEnabled()) << "nothing to memorise after the first single shot";

  const int appelsAvant = static_cast<int>(mesures.appels.size());
  bool actifPendant = true;
  int appelsPendant = -1;
  const bool vu = Pendant(
      f,
      [&] {
        const auto t = static_cast<std::size_t>(f.DM1.trame);
        return TrameEnregistree(f) && f.DM1.nbPtsTrame1[t] >= f.DM1.nbPtsDo[t] / 3;
      },
      [&] {
        actifPendant = f.SBMemoriser->isEnabled();
        f.SBMemoriser->Click();
        appelsPendant = static_cast<int>(mesures.appels.size());
      },
      60000);
  ASSERT_TRUE(vu) << "the single shot was never caught half-way";
  EXPECT_FALSE(actifPendant) << "the memorise button on while the frame was drawn";
  EXPECT_EQ(appelsPendant, appelsAvant) << "something memorised during the frame";
  ASSERT_FALSE(f.aec);
  ASSERT_TRUE(f.SBMemoriser->isEnabled()) << "the memorise button off after the frame";
  f.SBMemoriser->Click();
  ASSERT_GT(mesures.dm2.nbVM, 0) << "nothing memorised after the frame";
  const std::vector<float>& v = mesures.dm2.VM[0].tvA[0];
  const auto n = static_cast<std::size_t>(mesures.dm2.nbPtsDo[0]);
  ASSERT_GE(v.size(), n);
  ASSERT_GT(n, 100u);
  int nuls = 0;
  for (std::size_t j = n - n / 5; j < n; ++j) nuls += v[j] == 0.0f;
  EXPECT_LT(nuls, static_cast<int>(n / 50)) << "the stored frame ends in zeros";
}

INSTANTIATE_TEST_SUITE_P(Modes, MemoriserMonocoupLent,
                         ::testing::Values(TCasMonocoupLent{"Sweep", mgBalayage}, TCasMonocoupLent{"XY", mgXY}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- Requests deferred to the end of a fast single shot ------------------------------------------

// A control of channel 0 pressed while a fast single shot records its frame, and what the window
// holds once the frame is complete.
struct TCasMonocoupRapide {
  const char* nom;
  void (*presse)(TFicheOscillo_QL7_001& f);
  bool (*applique)(TFicheOscillo_QL7_001& f);
};
void PrintTo(const TCasMonocoupRapide& c, std::ostream* os) { *os << c.nom; }

class MonocoupRapide : public RunsSousLaBarre, public ::testing::WithParamInterface<TCasMonocoupRapide> {};

// The request waits for the frame being recorded and is applied once it is complete, as in a
// continuous sweep (the frame taken is not lost).
TEST_P(MonocoupRapide, ARequestMadeDuringTheFrameIsAppliedAfterIt) {
  const TCasMonocoupRapide cas = GetParam();
  TFicheOscillo_QL7_001& f = Prepare();
  for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  f.acquisitionX->ActiveLogiciel(true, true);
  f.setBalayageX(6);  // 10 ms a division: a frame of 100 ms
  ASSERT_EQ(f.baseTemps.modeBalayage, 1) << "not a fast sweep";
  ASSERT_TRUE(f.SBVoiesActives[0]->Down());
  ASSERT_FALSE(cas.applique(f));
  bool pendant = true;
  const bool vu = Pendant(f, [&] { return TrameEnregistree(f); }, [&] {
    cas.presse(f);
    pendant = cas.applique(f);
  }, 20000);
  ASSERT_TRUE(vu) << "the frame was never caught being recorded";
  EXPECT_FALSE(pendant) << "applied during the frame";
  EXPECT_TRUE(cas.applique(f)) << "not applied after the frame";
  EXPECT_TRUE(f.DM1.BalXYDispoDo) << "the frame was lost";
  EXPECT_FALSE(f.aec);
}

INSTANTIATE_TEST_SUITE_P(
    Controles, MonocoupRapide,
    ::testing::Values(
        TCasMonocoupRapide{"Sensitivity", [](TFicheOscillo_QL7_001& f) { f.sbSens[0][2]->Click(); },
                           [](TFicheOscillo_QL7_001& f) { return f.idxSensCAOsc[0] == 2; }},
        TCasMonocoupRapide{"PositionButton", [](TFicheOscillo_QL7_001& f) { f.bbPos1DH[0]->Click(); },
                           [](TFicheOscillo_QL7_001& f) { return f.posVertX[0] > 0.5f; }},
        TCasMonocoupRapide{"Inversion", [](TFicheOscillo_QL7_001& f) {
                             f.SBInversion[0]->setDown(true);
                             f.Changements(f.SBInversion[0]);
                           },
                           [](TFicheOscillo_QL7_001& f) { return f.inversion[0] == -1; }},
        TCasMonocoupRapide{"VernierSwitch", [](TFicheOscillo_QL7_001& f) {
                             f.SBDecal[0]->setDown(true);
                             f.Changements(f.SBDecal[0]);
                           },
                           [](TFicheOscillo_QL7_001& f) { return f.decalSensActif[0]; }}),
    [](const auto& i) { return std::string(i.param.nom); });

// Quit pressed on the control bar while a fast single shot records its frame: the confirmation
// comes once the frame is complete (answered no here, the single shot ends as usual).
class QuitterMonocoupRapide : public RunsSousLaBarre {};

TEST_F(QuitterMonocoupRapide, TheConfirmationComesOnceTheFrameIsComplete) {
  TFicheOscillo_QL7_001& f = PrepareSousLaBarre();
  for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  f.setBalayageX(6);
  ASSERT_EQ(f.baseTemps.modeBalayage, 1) << "not a fast sweep";
  TFicheDialoguesX::TServices services;
  services.confirme = [](const QString&) { return true; };
  TFicheDialoguesX dialogues(services);
  FicheDialoguesX() = &dialogues;
  // The question, when it comes, is answered no.
  int questions = 0;
  bool trameCompleteALaQuestion = false;
  QTimer reponse;
  QObject::connect(&reponse, &QTimer::timeout, [&] {
    if (!dialogues.isVisible()) return;
    ++questions;
    trameCompleteALaQuestion = f.acquisitionX->moteur.trameComplete;
    dialogues.done(2);
  });
  reponse.start(50);
  const bool vu = Pendant(f, [&] { return TrameEnregistree(f); }, [&] { barre->SBTQuitter->click(); }, 20000);
  FicheDialoguesX() = nullptr;
  ASSERT_TRUE(vu) << "the frame was never caught being recorded";
  EXPECT_EQ(questions, 1) << "the quit was not asked";
  EXPECT_TRUE(trameCompleteALaQuestion);
  EXPECT_TRUE(f.DM1.BalXYDispoDo) << "the frame was lost";
  EXPECT_FALSE(f.aec);
}

// ---- The settings history during a single-shot spectrum -----------------------------------------

// "Previous setting" pressed while a single-shot spectrum gathers its frame: the older setting is
// applied (the shot ends there, as for any request that leaves the frame).
TEST_F(RunsSousLaBarre, ThePreviousSettingChosenDuringASingleShotSpectrumIsApplied) {
  TFicheOscillo_QL7_001& f = PrepareSousLaBarre();
  for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  // A resolution of 1 Hz: a frame of a second.
  Clic(f, f.SBResSpec[2], true);
  ASSERT_GT(f.DM1.dureeSpecDo_, 0.5);
  Clic(f, f.sbSens[0][1], true);
  Clic(f, f.sbSens[0][3], true);
  ASSERT_EQ(f.idxSensCASpectre[0], 3);
  ASSERT_TRUE(f.SBReglagePrecedent->isEnabled());
  const bool vu = Pendant(f, [&] { return f.acquisitionX->moteur.TransfertEstCommence && !f.QL7->attenteDeclenchement; },
                         [&] { f.SBReglagePrecedent->Click(); }, 60000);
  ASSERT_TRUE(vu) << "the spectrum's frame was never caught";
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(f.DM1.modeGeneral, mgSpectre);
  EXPECT_EQ(f.idxSensCASpectre[0], 1) << "the previous setting was not applied";
}

}  // namespace
