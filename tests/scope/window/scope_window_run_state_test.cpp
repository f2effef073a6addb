// The scope window over the simulated QL7 shows what its loop does: the continuous and
// single-shot buttons and the trigger light follow the loop through a unit change requested
// while a sweep waits for its trigger, and through stored settings applied during a sweep.
#include <gtest/gtest.h>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_instrument_windows.h"
#include "tests/devices/ql7/simulator_library.h"
#include "tests/scope/window/scope_window_fixture.h"

namespace {

// What the trigger light shows, read from its picture: square 0 is the one shown, square k + 1
// holds the image of state k.
enum class TLumiere { Eteinte, Verte, Rouge, Jaune, Inconnue };

TLumiere LumiereDe(const TFicheOscillo_QL7_001& f) {
  const QImage& bande = f.ILedTrig->Picture;
  const int w = bande.height();
  if (w <= 0 || bande.width() < 5 * w) return TLumiere::Inconnue;
  const auto centre = [&](int carre) { return bande.pixel(carre * w + w / 2, w / 2); };
  const QRgb montre = centre(0);
  if (montre == centre(1)) return TLumiere::Eteinte;
  if (montre == centre(2)) return TLumiere::Verte;
  if (montre == centre(3)) return TLumiere::Rouge;
  if (montre == centre(4)) return TLumiere::Jaune;
  return TLumiere::Inconnue;
}

const char* Nom(TLumiere l) {
  switch (l) {
    case TLumiere::Eteinte: return "off";
    case TLumiere::Verte: return "green";
    case TLumiere::Rouge: return "red";
    case TLumiere::Jaune: return "yellow";
    default: return "unknown";
  }
}

// The buttons and the light at one moment.
struct TEtatVu {
  bool permanentEnfonce = false;
  bool monocoupActif = false;
  bool monocoupEnfonce = false;
  TLumiere lumiere = TLumiere::Inconnue;
};

TEtatVu Vu(const TFicheOscillo_QL7_001& f) {
  return {f.SBModePermanent->Down(), f.SBMonocoup->isEnabled(), f.SBMonocoup->Down(), LumiereDe(f)};
}

class EtatDeMarche : public testing_support::FenetreOscilloTest {
 protected:
  // The scope window as the control bar builds it, reset, with continuous mode off.
  TFicheOscillo_QL7_001& Prepare() {
    EXPECT_TRUE(sim.Charge()) << sim.erreur;
    CreeQL7();
    fenetres_ = std::make_unique<TFenetresOscillo>(*store);
    EXPECT_TRUE(fenetres_->CreeOscilloscope(unite));
    TFicheOscillo_QL7_001& f = *fenetres_->Oscilloscope();
    f.RAZ();
    f.SBModePermanent->setDown(false);
    f.Changements(f.SBModePermanent);
    f.setBalayageX(9);
    return f;
  }
  static void Clic(TFicheOscillo_QL7_001& f, TSpeedButtonWidget* b, bool enfonce) {
    b->setDown(enfonce);
    f.Changements(b);
  }
  // Ends a loop that a failed expectation would leave running.
  void Secours(TFicheOscillo_QL7_001& f, int ms) {
    temps.clock.after(ms, [&f] {
      if (!f.aec) return;
      f.acquisitionX->moteur.ModePermanent = false;
      f.acquisitionX->moteur.protocole.PosteCode(1);
    });
  }
  void TearDown() override {
    fenetres_.reset();  // the window goes before its unit
    FenetreOscilloTest::TearDown();
  }
  static bool Allumee(TLumiere l) { return l == TLumiere::Verte || l == TLumiere::Rouge || l == TLumiere::Jaune; }
  testing_support::SimulateurQL7 sim;
  std::unique_ptr<TFenetresOscillo> fenetres_;
};

TEST_F(EtatDeMarche, AUnitChangeDuringASweepWaitingForItsTriggerEndsTheLoopFirst) {
  TFicheOscillo_QL7_001& f = Prepare();
  // Channel 0 stays at -1 V: the threshold at 0 V, rising, never comes.
  sim.QL7Sim_FixeSignal(0, QL7SIM_CONTINU, 0.0, 0.0, 0.0, -1.0);
  ASSERT_EQ(f.TypeDecl, 1);
  TEtatVu pendant;
  bool attendait = false, parLaBoucle = false;
  temps.clock.after(150, [&] {
    pendant = Vu(f);
    attendait = unite->attenteDeclenchement;
    // What the control bar does for a click on another unit.
    parLaBoucle = fenetres_->DemandeChangementCentrale();
  });
  Secours(f, 8000);
  Clic(f, f.SBModePermanent, true);

  EXPECT_TRUE(attendait);
  EXPECT_TRUE(pendant.permanentEnfonce);
  EXPECT_EQ(pendant.lumiere, TLumiere::Rouge) << Nom(pendant.lumiere);
  EXPECT_TRUE(parLaBoucle);
  // The loop has left: nothing waits, nothing is lit, nothing looks pressed.
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(unite->attenteDeclenchement);
  const TEtatVu apres = Vu(f);
  EXPECT_EQ(apres.lumiere, TLumiere::Eteinte) << Nom(apres.lumiere);
  EXPECT_FALSE(apres.permanentEnfonce);
  EXPECT_TRUE(apres.monocoupActif);
  EXPECT_FALSE(fenetres_->ModePermanentOscillo());
  EXPECT_TRUE(f.AModepermanent);

  // The change abandoned: continuous mode back, and its loop started by the acquisition timer.
  fenetres_->SuspendMinuteriesOscillo(true);
  fenetres_->SuspendMinuteriesOscillo(false);
  fenetres_->RestaureModePermanent();
  EXPECT_TRUE(fenetres_->ModePermanentOscillo());
  EXPECT_TRUE(f.SBModePermanent->Down());
  EXPECT_FALSE(f.SBMonocoup->isEnabled());
  fenetres_->DemarreAcquisitionOscillo();
  EXPECT_TRUE(f.TimerAcquisitionX.Actif());
}

TEST_F(EtatDeMarche, WithNoLoopRunningContinuousModeIsPutAsideForTheChange) {
  TFicheOscillo_QL7_001& f = Prepare();
  f.ModePermanent = true;  // its start timer has not ticked yet
  f.TimerAcquisitionX.Demarre();
  EXPECT_FALSE(fenetres_->DemandeChangementCentrale());
  EXPECT_FALSE(fenetres_->ModePermanentOscillo());
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
  fenetres_->RestaureModePermanent();
  EXPECT_TRUE(fenetres_->ModePermanentOscillo());
}

// Continuous mode is on and its loop is left to the start timer (after the program's start-up
// or a unit change). The trigger type chosen in that moment is applied at once: the loop that
// the timer starts runs with it, as the button shows.
TEST_F(EtatDeMarche, ATriggerTypeChosenBeforeTheLoopStartsIsTheOneItRunsWith) {
  TFicheOscillo_QL7_001& f = Prepare();
  // Channel 0 stays at -1 V: the threshold at 0 V, rising, never comes.
  sim.QL7Sim_FixeSignal(0, QL7SIM_CONTINU, 0.0, 0.0, 0.0, -1.0);
  ASSERT_EQ(f.TypeDecl, 1);
  f.ModePermanent = true;
  f.SBModePermanent->setDown(true);
  f.TimerAcquisitionX.Demarre();
  Clic(f, f.SBSynchroAuto, true);
  EXPECT_EQ(f.TypeDecl, 3);

  bool enCours = false, autoEnfonce = false;
  int typeFenetre = -1, typeBoucle = -1;
  temps.clock.after(1000, [&] {
    enCours = f.aec;
    autoEnfonce = f.SBSynchroAuto->Down();
    typeFenetre = f.TypeDecl;
    typeBoucle = f.acquisitionX->moteur.TypeDecl;
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 8000);
  temps.clock.advanceMs(f.TimerAcquisitionX.Intervalle());
  f.TimerAcquisitionX.Verifie();  // the start timer ticks; its loop runs until the stop above

  EXPECT_TRUE(enCours);
  EXPECT_TRUE(autoEnfonce);
  EXPECT_EQ(typeFenetre, 3);
  EXPECT_EQ(typeBoucle, 3);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.SBModePermanent->Down());
}

// A request that starts the loop while the start timer is pending (the sweep mode chosen again)
// is that start: the timer does not tick under the running loop.
TEST_F(EtatDeMarche, ALoopStartedByARequestTakesThePendingStart) {
  TFicheOscillo_QL7_001& f = Prepare();
  sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  f.ModePermanent = true;
  f.SBModePermanent->setDown(true);
  f.TimerAcquisitionX.Demarre();
  bool enCours = false, minuterie = true;
  temps.clock.after(1000, [&] {
    enCours = f.aec;
    minuterie = f.TimerAcquisitionX.Actif();
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 8000);
  Clic(f, f.SBBalayage, true);
  EXPECT_TRUE(enCours);
  EXPECT_FALSE(minuterie);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.TimerAcquisitionX.Actif());
}

TEST_F(EtatDeMarche, StoredSettingsAppliedDuringASweepKeepTheButtonsAndTheLightTrue) {
  TFicheOscillo_QL7_001& f = Prepare();
  sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  // An entry stored while the scope was stopped, then continuous mode switched on by its button
  // (which stores the running state).
  f.setBalayageX(10);
  f.MemoriserReglages();
  TEtatVu pendant, apresPrecedent;
  bool entreeEnMarche = false;
  temps.clock.after(400, [&] {
    pendant = Vu(f);
    entreeEnMarche = f.historiqueO.reglagesO[0].RModePermanent;
    f.SBReglagePrecedent->Click();  // the entry stored while stopped
  });
  Secours(f, 8000);
  Clic(f, f.SBModePermanent, true);
  apresPrecedent = Vu(f);

  EXPECT_TRUE(entreeEnMarche);
  EXPECT_TRUE(pendant.permanentEnfonce);
  EXPECT_FALSE(pendant.monocoupActif);
  EXPECT_TRUE(Allumee(pendant.lumiere)) << Nom(pendant.lumiere);
  // The applied entry stopped the sweep: the loop ended, and the window says so.
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(apresPrecedent.permanentEnfonce);
  EXPECT_TRUE(apresPrecedent.monocoupActif);
  EXPECT_EQ(apresPrecedent.lumiere, TLumiere::Eteinte) << Nom(apresPrecedent.lumiere);

  // The next entry (stored running) starts the sweep again.
  TEtatVu apresSuivant;
  bool enCours = false;
  temps.clock.after(400, [&] {
    apresSuivant = Vu(f);
    enCours = f.aec;
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 8000);
  f.SBReglageSuivant->Click();
  EXPECT_TRUE(enCours);
  EXPECT_TRUE(apresSuivant.permanentEnfonce);
  EXPECT_FALSE(apresSuivant.monocoupActif);
  EXPECT_TRUE(Allumee(apresSuivant.lumiere)) << Nom(apresSuivant.lumiere);
  const TEtatVu fin = Vu(f);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(fin.permanentEnfonce);
  EXPECT_TRUE(fin.monocoupActif);
  EXPECT_EQ(fin.lumiere, TLumiere::Eteinte) << Nom(fin.lumiere);
}

}  // namespace
