/*
 * Calls the engine's timer handlers by hand, one tick at a time, so no test waits for real time.
 * TimerPresenceQL7XTimer serves the start, presence and sensor timers and is told which one
 * ticked; TimerABTimer runs the fade of the window. A test sets the state of unit, host and
 * engine, ticks, then reads the two journals and MinuterieActive. The start timer and the presence
 * watchdog hand over to one another as the unit goes and comes back.
 */
#include <gtest/gtest.h>

#include "tests/scope/acquisition/scripted_unit.h"

namespace {

using testing_support::TBancAcquisition;

struct CasSurveillance {
  const char* nom;
  // The unit's answer during the tick; `avant` is what the engine believed before it. The two
  // together make a return, a loss or no change.
  bool presente;
  bool avant;
  // Starting value of aecAuDeb_. When the unit returns, true hands over to the start timer, while
  // false has the tick itself reset the unit and restart its outputs.
  bool aecAuDeb;
  std::vector<std::string> hote;   // expected host calls in order (timers left out)
  std::vector<std::string> unite;  // expected unit calls in order
  bool presenceApres;              // watchdog enabled afterwards
  bool demarrageApres;             // start timer enabled afterwards
};

class Surveillance : public ::testing::TestWithParam<CasSurveillance> {};

TEST_P(Surveillance, SuitLaTableDesEtats) {
  const CasSurveillance& c = GetParam();
  TBancAcquisition b;
  b.unite.presenceParDefaut = c.presente;
  b.unite.CentralePresente = c.avant;
  // This value comes back as the argument of prepareTousPRXSA(2), prepareInterfaceSA(2) and
  // declencheSA(2) in the table.
  b.unite.SAx = 2;
  b.moteur.aecAuDeb_ = c.aecAuDeb;
  b.moteur.ActiveMinuterie(TMinuterie::PresenceQL7X, true);
  // On beforehand just for the loss of a present unit, so that row shows the tick switching it
  // off. In the other rows it starts off, and finding it on means the tick armed it.
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, !c.presente && c.avant);
  b.hote.journal.clear();
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::PresenceQL7X);
  std::vector<std::string> hote;
  // Timer changes also reach the host's journal; they are left out here because the timers' final
  // states are checked below.
  for (const auto& e : b.hote.journal)
    if (e.rfind("timer", 0) != 0) hote.push_back(e);
  EXPECT_EQ(hote, c.hote);
  EXPECT_EQ(b.unite.journal, c.unite);
  EXPECT_EQ(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X), c.presenceApres);
  EXPECT_EQ(b.moteur.MinuterieActive(TMinuterie::AcquisitionX), c.demarrageApres);
  EXPECT_EQ(b.unite.CentralePresente, c.presente);
}

// Both returns stop the watchdog, close the message and enable the software again. An absent unit
// gives message 2 whether it was just lost or already missing, and the watchdog stays on to ask
// again.
INSTANTIATE_TEST_SUITE_P(
    Table, Surveillance,
    ::testing::Values(
        CasSurveillance{"RetourAvecRedemarrage", true, false, true,
                        {"fermeMessage", "ActiveLogiciel(1,1)"},
                        {"Presente=1", "RecupereCalibration", "MAJCalibrage"}, false, true},
        CasSurveillance{"RetourSansRedemarrage", true, false, false,
                        {"fermeMessage", "ActiveLogiciel(1,1)"},
                        {"Presente=1", "RecupereCalibration", "MAJCalibrage", "Reset",
                         "prepareTousPRX(0)", "prepareTousPRXSA(2)", "prepareInterfacePourAcq",
                         "prepareInterfaceSA(2)", "ReprepareEmission(0)", "declencheSA(2)"},
                        false, false},
        CasSurveillance{"PerteALInstant", false, true, false, {"message 2"}, {"Presente=0"}, true, false},
        CasSurveillance{"ToujoursAbsente", false, false, false, {"message 2"}, {"Presente=0"}, true, false},
        CasSurveillance{"Presente", true, true, false, {}, {"Presente=1"}, true, false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(MinuteriesOscillo, RienPendantLaMiseEnAttente) {
  TBancAcquisition b;
  b.moteur.ActiveMinuterie(TMinuterie::PresenceQL7X, true);
  b.moteur.StandByTimers(true);
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  // The handler is called directly, so it must itself drop ticks during standby; a timer reported
  // as off is not enough.
  for (TMinuterie t : {TMinuterie::AcquisitionX, TMinuterie::PresenceQL7X, TMinuterie::Capteurs})
    b.moteur.TimerPresenceQL7XTimer(t);
  EXPECT_TRUE(b.unite.journal.empty());
  b.moteur.StandByTimers(false);
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  // Leaving standby brings back the timer that was on before, and does not start one that was off.
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
}

TEST(MinuteriesOscillo, SansPiloteLeDemarrageRepeteLeMessage501) {
  TBancAcquisition b;
  b.unite.CentraleInstallee = false;
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
  EXPECT_EQ(b.hote.Compte("message 501"), 2u);
  // The timer stays on, so the next tick tries again: two ticks, two messages.
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
}

TEST(MinuteriesOscillo, DemarrageUniteAbsenteArmeLaSurveillance) {
  TBancAcquisition b;
  b.unite.presenceParDefaut = false;
  // Continuous mode would trigger an acquisition if the unit were there, so the zero counts below
  // come from its absence alone.
  b.moteur.ModePermanent = true;
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
  EXPECT_TRUE(b.moteur.MinuterieActive(TMinuterie::PresenceQL7X));
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
  EXPECT_EQ(b.unite.Compte("declencheAcq"), 0u);
  EXPECT_EQ(b.unite.Compte("Reset"), 0u);
}

TEST(MinuteriesOscillo, DemandeDeQuitterEnAttenteServieParLaSurveillance) {
  TBancAcquisition b;
  b.moteur.protocole.typeSortieMP = TCodeSortie::Quitter;
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::PresenceQL7X);
  EXPECT_EQ(b.hote.Compte("confirmeQuitter"), 1u);
  // A refused request is cleared, otherwise the next tick would ask the user again. The timers
  // must not be left in standby either.
  EXPECT_EQ(b.moteur.protocole.typeSortieMP, TCodeSortie::Aucun);
  EXPECT_FALSE(b.moteur.TimersEnStandBy);
  b.hote.quitterConfirme = true;
  // The first tick consumed the request, so it has to be raised again.
  b.moteur.protocole.typeSortieMP = TCodeSortie::Quitter;
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::PresenceQL7X);
  EXPECT_EQ(b.hote.Compte("eteindre"), 1u);
}

TEST(MinuteriesOscillo, UniteAbandonneeFinitLAcquisition) {
  TBancAcquisition b;
  b.hote.abandon = true;
  b.moteur.ModePermanent = true;
  b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  b.moteur.TimerPresenceQL7XTimer(TMinuterie::PresenceQL7X);
  EXPECT_FALSE(b.moteur.ModePermanent);
  EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
  // The arguments say that the software is disabled but quitting stays possible.
  EXPECT_EQ(b.hote.Compte("ActiveLogiciel(0,1)"), 1u);
  EXPECT_EQ(b.unite.Compte("Presente=1"), 0u);
}

TEST(MinuteriesOscillo, FonduEntrantEnOnzeTops) {
  TBancAcquisition b;
  b.moteur.fondusActifs = true;
  b.moteur.AlphaBlendValue = 0;
  b.moteur.AlphaBlend = true;
  b.moteur.sensFondu = 1;
  b.moteur.ActiveMinuterie(TMinuterie::AB, true);
  int tops = 0;
  // The limit of 50 ends the loop if the timer never switches itself off; the check on 11 then
  // fails instead of the test hanging.
  while (b.moteur.MinuterieActive(TMinuterie::AB) && tops < 50) {
    b.moteur.TimerABTimer();
    ++tops;
  }
  EXPECT_EQ(tops, 11);
  EXPECT_EQ(b.moteur.AlphaBlendValue, 255);
  EXPECT_FALSE(b.moteur.AlphaBlend);
  // A fade in runs with 1, a fade out with -1, and 0 means that none is under way.
  EXPECT_EQ(b.moteur.sensFondu, 0);
}


// The sensor poll rebuilds the channel headers only when the unit answers and its sensors
// changed.
TEST(MinuteriesOscillo, SondeDesCapteurs) {
  struct Cas {
    const char* nom;
    bool presente;
    bool change;
    std::size_t detections;
    std::size_t entetes;
  };
  // The absent unit has changed sensors too, so its zero detections show that presence is tested
  // before the sensors are.
  for (const Cas& c : {Cas{"Changement", true, true, 1, 1}, Cas{"SansChangement", true, false, 1, 0},
                       Cas{"UniteAbsente", false, true, 0, 0}}) {
    SCOPED_TRACE(c.nom);
    TBancAcquisition b;
    b.unite.presenceParDefaut = c.presente;
    b.hote.capteursChanges = c.change;
    b.moteur.TimerPresenceQL7XTimer(TMinuterie::Capteurs);
    EXPECT_EQ(b.hote.Compte("detectionCapteurs"), c.detections);
    EXPECT_EQ(b.hote.Compte("prepareEntetesVoies"), c.entetes);
  }
}

// While the program starts up, no tick of the three shared timers does anything.
TEST(MinuteriesOscillo, RienPendantLeDemarrageDuProgramme) {
  // The bench is put together by hand below because the engine needs this host. The engine is
  // given the record and the host when it is constructed, so both are declared before it.
  struct HoteDemarrage : testing_support::THoteEnregistreur {
    bool demarrageEnCours() override { return true; }
  };
  testing_support::TCentraleScriptee u;
  testing_support::THorlogeScriptee horloge(u);
  TDonnees dm;
  testing_support::PrepareEnregistrementBalayage(dm, 2, 100, 1e-4);
  HoteDemarrage hote;
  TMoteurAcquisition m(dm, hote);
  m.unite = &u;
  m.CnxActifsBalXY = {0, 1};
  // Continuous mode with a unit marked absent would normally give these ticks work, so the empty
  // journals are due to the startup state.
  m.ModePermanent = true;
  u.CentralePresente = false;
  for (TMinuterie t : {TMinuterie::AcquisitionX, TMinuterie::PresenceQL7X, TMinuterie::Capteurs})
    m.TimerPresenceQL7XTimer(t);
  EXPECT_TRUE(u.journal.empty());
  EXPECT_TRUE(hote.journal.empty());
}

// The start timer with the unit present: the unit is reset, both outputs named, the outputs and
// the time base sent again; a continuous scope then acquires, a single-shot one waits for its
// button. While the unit still acquires the tick does nothing.
TEST(MinuteriesOscillo, DemarrageUnitePresente) {
  for (const bool permanent : {true, false}) {
    SCOPED_TRACE(permanent ? "permanent" : "monocoup");
    TBancAcquisition b;
    b.moteur.ModePermanent = permanent;
    b.moteur.aecAuDeb_ = false;
    b.unite.SAx = 0;
    b.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
    // Ends the continuous acquisition from within, since it runs inside the tick and the call
    // would not otherwise return. The single-shot round triggers nothing and does not need it.
    b.horloge.aLecture(0, 1, [&] {
      b.moteur.ModePermanent = false;
      b.moteur.protocole.LeveDrapeau(TDrapeauEFDT::sortieNormaleMP);
    });
    b.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
    EXPECT_FALSE(b.moteur.MinuterieActive(TMinuterie::AcquisitionX));
    EXPECT_EQ(b.unite.journal.at(0), "Presente=1");
    EXPECT_EQ(b.unite.journal.at(1), "Reset");
    // SAx was 0 before the tick, so the value 3 for both outputs was set by it.
    EXPECT_EQ(b.unite.SAx, 3);
    EXPECT_EQ(b.hote.Compte("MAJEmission(14)"), 1u);
    EXPECT_EQ(b.hote.Compte("setBalayageX"), 1u);
    EXPECT_EQ(b.unite.Compte("declencheAcq"), permanent ? 1u : 0u);
    // Stays true after the continuous round although the hook has switched ModePermanent off by
    // then.
    EXPECT_EQ(b.moteur.aecAuDeb_, permanent);
  }
  TBancAcquisition occupee;
  occupee.unite.acqPeriodiqueEnCours = true;
  occupee.moteur.ActiveMinuterie(TMinuterie::AcquisitionX, true);
  occupee.moteur.TimerPresenceQL7XTimer(TMinuterie::AcquisitionX);
  // A busy unit is not even asked whether it is present, and the timer stays on for a later try.
  EXPECT_TRUE(occupee.unite.journal.empty());
  EXPECT_TRUE(occupee.moteur.MinuterieActive(TMinuterie::AcquisitionX));
}

TEST(MinuteriesOscillo, FonduSortantEnOnzeTopsCacheLaFenetre) {
  TBancAcquisition b;
  b.moteur.fondusActifs = true;
  b.moteur.AlphaBlendValue = 255;
  b.moteur.AlphaBlend = true;
  b.moteur.sensFondu = -1;
  b.moteur.ActiveMinuterie(TMinuterie::AB, true);
  int tops = 0;
  while (b.moteur.MinuterieActive(TMinuterie::AB) && tops < 50) {
    b.moteur.TimerABTimer();
    ++tops;
  }
  EXPECT_EQ(tops, 11);
  EXPECT_EQ(b.moteur.AlphaBlendValue, 0);
  EXPECT_EQ(b.hote.Compte("cacheFenetre"), 1u);
  // Ten steps of 25 take 255 down to 5, and the eleventh tick stops at 0 rather than going below.
  EXPECT_EQ(b.hote.Compte("opacite 5"), 1u);
  EXPECT_EQ(b.moteur.sensFondu, 0);
  // Without fades the timer only switches itself off.
  TBancAcquisition sans;
  sans.moteur.sensFondu = 1;
  sans.moteur.AlphaBlendValue = 0;
  sans.moteur.ActiveMinuterie(TMinuterie::AB, true);
  sans.moteur.TimerABTimer();
  EXPECT_FALSE(sans.moteur.MinuterieActive(TMinuterie::AB));
  // The value stays at 0 although sensFondu asked for a fade in.
  EXPECT_EQ(sans.moteur.AlphaBlendValue, 0);
}

}  // namespace
