// The scope window over the simulated QL7 shows what its loop does: the continuous and
// single-shot buttons and the trigger light follow the loop through a unit change requested
// while a sweep waits for its trigger, and through stored settings applied during a sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "devices/unit/acquisition_unit.h"
#include "generator/generator_window.h"
#include "scope/acquisition/scope_window_acquisition.h"
#include "scope/window/scope_instrument_windows.h"
#include "shell/program_state.h"
#include "tests/scope/window/running_window_fixture.h"
#include "tests/support/ql7_simulator_library.h"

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

class EtatDeMarche : public testing_support::FenetreEnMarcheTest {
 protected:
  static bool Allumee(TLumiere l) { return l == TLumiere::Verte || l == TLumiere::Rouge || l == TLumiere::Jaune; }
  // The generator window of output 1 opened beside the scope window, the sweep on and the
  // channels' value rows shown; null when the generator window does not open.
  TFicheGBF_QL7* GenerateurEtLignesDeValeurs(TFicheOscillo_QL7_001& f) {
    Programme().NombreFichesGBF = 0;
    if (!fenetres_->CreeGBF(1, unite)) return nullptr;
    fenetres_->ActiveFenetres(true);
    f.acquisitionX->ActiveLogiciel(true, false);
    f.appliqueOptionsValeurs(true, true, false, true);
    return fenetres_->GBF(1);
  }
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


// A general mode asked for with its button, while continuous acquisition runs (the loop serves
// the request between two frames) or while the scope is stopped.
struct TBascule {
  const char* nom;
  int de;
  int vers;
  bool enMarche;
};

void PrintTo(const TBascule& b, std::ostream* os) { *os << b.nom; }

class BasculeDeMode : public EtatDeMarche, public testing::WithParamInterface<TBascule> {
 protected:
  static TSpeedButtonWidget* BoutonMode(TFicheOscillo_QL7_001& f, int mode) {
    return mode == mgBalayage ? f.SBBalayage : mode == mgXY ? f.SBXY : f.SBSpectre;
  }
};

// What a look at the window and its unit shows at one moment.
struct TMarcheVue {
  int mode = -1;
  bool permanentEnfonce = false;
  bool monocoupActif = false;
  bool enMarche = false;      // the loop runs
  bool moteurPermanent = false;
  bool attenteDeclenchement = false;
};

TEST_P(BasculeDeMode, ContinuousModeGoesOnInTheNewModeAndItsFramesComplete) {
  const TBascule b = GetParam();
  TFicheOscillo_QL7_001& f = Prepare();
  // Every input carries the same sine: whatever channel triggers, the trigger comes.
  for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  // The controls as the control bar hands them over once the unit answers.
  f.acquisitionX->ActiveLogiciel(true, false);
  BoutonMode(f, b.de)->Click();
  ASSERT_EQ(f.DM1.modeGeneral, b.de);
  ASSERT_FALSE(f.aec);

  const auto vu = [&f, this] {
    TMarcheVue v;
    v.mode = f.DM1.modeGeneral;
    v.permanentEnfonce = f.SBModePermanent->Down();
    v.monocoupActif = f.SBMonocoup->isEnabled();
    v.enMarche = f.aec;
    v.moteurPermanent = f.acquisitionX->moteur.ModePermanent;
    v.attenteDeclenchement = unite->attenteDeclenchement;
    return v;
  };
  // The frames completed in the new mode: each one turns the record's frame over.
  int tramesApres = 0, trameVue = -1;
  bool observe = false;
  const std::function<void()> compte = [&] {
    if (!f.aec) return;
    if (observe && f.DM1.modeGeneral == b.vers && f.DM1.trame != trameVue) ++tramesApres;
    trameVue = f.DM1.trame;
    temps.clock.after(20, compte);
  };

  TMarcheVue avant, apres;
  if (b.enMarche) {
    temps.clock.after(400, [&] {
      avant = vu();
      BoutonMode(f, b.vers)->Click();
      observe = true;
      compte();
    });
    temps.clock.after(2800, [&] {
      apres = vu();
      Clic(f, f.SBModePermanent, false);
    });
    Secours(f, 12000);
    Clic(f, f.SBModePermanent, true);
    EXPECT_TRUE(avant.enMarche);
    EXPECT_EQ(avant.mode, b.de);
  } else {
    BoutonMode(f, b.vers)->Click();
    avant = vu();
    // Stopped, the switch starts nothing: the continuous button is up, single shot offered.
    EXPECT_EQ(avant.mode, b.vers);
    EXPECT_FALSE(avant.enMarche);
    EXPECT_FALSE(avant.permanentEnfonce);
    EXPECT_TRUE(avant.monocoupActif);
    EXPECT_FALSE(avant.attenteDeclenchement);
    temps.clock.after(10, [&] {
      observe = true;
      compte();
    });
    temps.clock.after(2400, [&] {
      apres = vu();
      Clic(f, f.SBModePermanent, false);
    });
    Secours(f, 12000);
    Clic(f, f.SBModePermanent, true);
  }
  EXPECT_EQ(apres.mode, b.vers);
  EXPECT_TRUE(apres.enMarche);
  EXPECT_TRUE(apres.moteurPermanent);
  EXPECT_TRUE(apres.permanentEnfonce);
  EXPECT_FALSE(apres.monocoupActif);
  EXPECT_GE(tramesApres, 2) << "frames completed in the new mode";
  if (b.vers == mgSpectre) {
    EXPECT_TRUE(f.DM1.spectreDispoDo);
  }
  // Stopped again: nothing runs, nothing waits.
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(unite->attenteDeclenchement);
  EXPECT_FALSE(f.SBModePermanent->Down());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BasculeDeMode,
    testing::Values(TBascule{"XYToSpectrumRunning", mgXY, mgSpectre, true},
                    TBascule{"SweepToSpectrumRunning", mgBalayage, mgSpectre, true},
                    TBascule{"SpectrumToSweepRunning", mgSpectre, mgBalayage, true},
                    TBascule{"XYToSpectrumStopped", mgXY, mgSpectre, false},
                    TBascule{"SweepToSpectrumStopped", mgBalayage, mgSpectre, false},
                    TBascule{"SpectrumToSweepStopped", mgSpectre, mgBalayage, false}),
    [](const testing::TestParamInfo<TBascule>& i) { return std::string(i.param.nom); });


// The spectrum's channel changed while it runs continuously: a new channel switched on before
// the old one goes off keeps the acquisition running on the new one; switching off the last
// channel ends it as a stop does (continuous up, single shot offered, nothing waits).
TEST_F(EtatDeMarche, TheRunningSpectrumGoesOnAcrossAChannelSwapAndStopsWithItsLastChannel) {
  TFicheOscillo_QL7_001& f = Prepare();
  for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  f.acquisitionX->ActiveLogiciel(true, false);
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  ASSERT_TRUE(f.CASpectre[0]);
  ASSERT_FALSE(f.CASpectre[2]);

  bool enMarcheApresEchange = false, permanentApresEchange = false, spectreApresEchange = false;
  std::vector<int> voiesApresEchange;
  temps.clock.after(400, [&] { f.SBVoiesActives[2]->Click(); });
  temps.clock.after(800, [&] {
    f.SBVoiesActives[0]->Click();
    // The spectra computed from here on are those of the new channel.
    f.DM1.spectreDispoDo = false;
  });
  temps.clock.after(2800, [&] {
    enMarcheApresEchange = f.aec;
    permanentApresEchange = f.SBModePermanent->Down() && f.acquisitionX->moteur.ModePermanent;
    spectreApresEchange = f.DM1.spectreDispoDo;
    voiesApresEchange = f.acquisitionX->moteur.CnxActifsSpectre;
    f.SBVoiesActives[2]->Click();  // the last channel off
  });
  Secours(f, 12000);
  Clic(f, f.SBModePermanent, true);

  EXPECT_TRUE(enMarcheApresEchange);
  EXPECT_TRUE(permanentApresEchange);
  EXPECT_TRUE(spectreApresEchange);
  EXPECT_EQ(voiesApresEchange, std::vector<int>{2});
  const TEtatVu fin = Vu(f);
  EXPECT_FALSE(f.aec);
  EXPECT_FALSE(f.acquisitionX->moteur.ModePermanent);
  EXPECT_FALSE(fin.permanentEnfonce);
  EXPECT_TRUE(fin.monocoupActif);
  EXPECT_FALSE(unite->attenteDeclenchement);
  EXPECT_EQ(fin.lumiere, TLumiere::Eteinte) << Nom(fin.lumiere);
}

// Pixels of the screen image in one colour (a channel's trace).
int PixelsDe(const QImage& image, QRgb couleur) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == (couleur & 0xFFFFFFu);
  return n;
}

// A sensitivity chosen while the continuous sweep waits for a trigger that no longer comes: the
// loop leaves its frame, the new sensitivity is the window's and the record's at once, the
// screen no longer shows the last frame at the old sensitivity, and the sweep goes on waiting.
TEST_F(EtatDeMarche, ASensitivityChosenWhileTheSweepWaitsTakesEffectAtOnce) {
  TFicheOscillo_QL7_001& f = Prepare();
  f.acquisitionX->ActiveLogiciel(true, false);
  sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  ASSERT_EQ(f.TypeDecl, 1);
  const int avant = f.idxSensCAOsc[0];
  const int nouvelle = avant > 0 ? avant - 1 : avant + 1;
  ASSERT_LT(static_cast<std::size_t>(nouvelle), f.sbSens[0].size());
  const float attendue = unite->SensibsUt[0][static_cast<std::size_t>(nouvelle)];
  ASSERT_NE(attendue, f.sensX[0]);
  const QRgb couleur = qRgb(platform::RedOf(f.clsV[0]), platform::GreenOf(f.clsV[0]), platform::BlueOf(f.clsV[0]));
  const auto trace = [&] { return PixelsDe(f.acquisitionX->ecranGDI.iEcran, couleur); };
  bool attendait = false, attendEncore = false;
  int traceAvant = 0, traceApres = -1;
  float sensFenetre = 0, sensEnregistrement = 0;
  int index = -1;
  // Frames of the sine, then channel 0 held at -1 V: the threshold at 0 V never comes again.
  temps.clock.after(600, [&] { sim.QL7Sim_FixeSignal(0, QL7SIM_CONTINU, 0.0, 0.0, 0.0, -1.0); });
  temps.clock.after(1200, [&] {
    attendait = unite->attenteDeclenchement;
    traceAvant = trace();
    Clic(f, f.sbSens[0][static_cast<std::size_t>(nouvelle)], true);
  });
  temps.clock.after(2400, [&] {
    attendEncore = f.aec && unite->attenteDeclenchement;
    sensFenetre = f.sensX[0];
    index = f.idxSensCAOsc[0];
    traceApres = trace();
    const int r = f.CnxDansVM[0];
    if (r >= 0 && static_cast<std::size_t>(r) < f.DM1.VM.size())
      sensEnregistrement = f.DM1.VM[static_cast<std::size_t>(r)].sensVM;
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 8000);
  Clic(f, f.SBModePermanent, true);
  EXPECT_TRUE(attendait);
  EXPECT_GT(traceAvant, 100) << "the last frame of the sine is on the screen";
  EXPECT_TRUE(attendEncore);
  EXPECT_EQ(index, nouvelle);
  EXPECT_FLOAT_EQ(sensFenetre, attendue);
  EXPECT_FLOAT_EQ(sensEnregistrement, attendue);
  // Only the level mark, drawn in the trigger channel's colour, may remain.
  EXPECT_LT(traceApres * 3, traceAvant) << "the frame drawn at the old sensitivity is still on the screen ("
                                        << traceApres << " of " << traceAvant << " pixels)";
  EXPECT_FALSE(f.aec);
}

// The spectrum on the automatic trigger type, chosen before the spectrum or while it runs on
// the level: its frames come, the first one untriggered, then the unit triggers on the level
// that the last frame's extremes of the trigger channel give (EA0's 2 V sine, whose automatic
// level lies near its top), and every frame gives a spectrum.
struct TSpectreAuto {
  const char* nom;
  bool autoAvantLeSpectre;
};

void PrintTo(const TSpectreAuto& c, std::ostream* os) { *os << c.nom; }

class SpectreEnDeclenchementAuto : public EtatDeMarche, public testing::WithParamInterface<TSpectreAuto> {};

TEST_P(SpectreEnDeclenchementAuto, ItsFramesComeAndTheUnitTriggersOnTheFramesLevel) {
  const TSpectreAuto c = GetParam();
  TFicheOscillo_QL7_001& f = Prepare();
  for (int k = 0; k < 4; ++k) sim.QL7Sim_FixeSignal(k, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  f.acquisitionX->ActiveLogiciel(true, false);
  ASSERT_EQ(f.TypeDecl, 1);
  if (c.autoAvantLeSpectre) {
    temps.clock.after(300, [&] { Clic(f, f.SBSynchroAuto, true); });
    temps.clock.after(600, [&] { f.SBSpectre->Click(); });
  } else {
    f.SBSpectre->Click();
    temps.clock.after(1500, [&] { Clic(f, f.SBSynchroAuto, true); });
  }
  // Spectra computed from 2.5 s on, well after the trigger type and the mode are set.
  bool spectreAvant = true, spectreApres = false, enMarche = false;
  int modeDeclUnite = -1, typeDecl = -1;
  float niveau = 0, niveauAttendu = 0;
  temps.clock.after(2500, [&] {
    spectreAvant = f.DM1.spectreDispoDo && f.DM1.modeGeneral == mgSpectre;
    f.DM1.spectreDispoDo = false;
  });
  // Between two frames as while a frame comes, the record holds the last frame's spectrum, which
  // the screen draws: EA0's line at 200 Hz.
  int avecLaRaie = 0, releves = 0;
  std::string vues;
  for (int t = 3000; t < 6000; t += 250)
    temps.clock.after(t, [&] {
      const TVoieMesureeSpectre& vms = f.DM1.VMS[0];
      const auto nb = std::min<std::size_t>(vms.SPAmpl.size(), static_cast<std::size_t>(std::max(f.DM1.nbEchDo, 0)));
      std::size_t pic = 0;
      for (std::size_t k = 1; k < nb; ++k)
        if (vms.SPAmpl[k] > vms.SPAmpl[pic]) pic = k;
      const double raie = nb > 0 ? vms.SPAmpl[pic] : 0.0;
      const double frequence = static_cast<double>(pic) * f.DM1.pasFDo;
      ++releves;
      if (std::abs(frequence - 200.0) <= f.DM1.pasFDo && std::abs(raie - 2.0) <= 0.2) ++avecLaRaie;
      vues += std::to_string(raie) + " V at " + std::to_string(frequence) + " Hz; ";
    });
  temps.clock.after(6000, [&] {
    enMarche = f.aec;
    spectreApres = f.DM1.spectreDispoDo;
    modeDeclUnite = unite->modeDecl;
    typeDecl = f.TypeDecl;
    niveau = unite->USeuilDecl;
    const TVoieMesureeSpectre& vms = f.DM1.VMS[0];
    niveauAttendu = NiveauSynchroAuto(f.acquisitionX->moteur.optionSynchroAuto, vms.VMS1Max, vms.VMS1Min,
                                      vms.sensVMS, unite->filtreUSeuilAuto(), 0.0f);
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 12000);
  Clic(f, f.SBModePermanent, true);
  EXPECT_TRUE(spectreAvant) << "no spectrum came 2.5 s after the start";
  EXPECT_TRUE(enMarche);
  EXPECT_TRUE(spectreApres) << "no spectrum came between 2.5 and 6 s";
  EXPECT_EQ(typeDecl, 3);
  EXPECT_EQ(modeDeclUnite, 1) << "the unit triggers on the level once a frame gave it";
  EXPECT_GT(niveau, 1.0f);
  EXPECT_NEAR(niveau, niveauAttendu, 0.02f);
  EXPECT_EQ(avecLaRaie, releves) << "the spectrum's line at 200 Hz came and went: " << vues;
  EXPECT_FALSE(f.aec);
}

INSTANTIATE_TEST_SUITE_P(Cas, SpectreEnDeclenchementAuto,
                         testing::Values(TSpectreAuto{"AutoChosenInTheSweepBeforeTheSpectrum", true},
                                         TSpectreAuto{"AutoChosenWhileTheSpectrumRuns", false}),
                         [](const testing::TestParamInfo<TSpectreAuto>& i) { return std::string(i.param.nom); });

// Output 1 (looped back onto EA0) switched off, while the sweep runs and while it is stopped: the
// screen is erased, and EA0's value rows, which were the erased frame's, go blank; nothing
// triggers on the silent EA0 to give new ones.
TEST_F(EtatDeMarche, TheValueRowsGoBlankWithTheFrameThatAGeneratorSwitchErases) {
  TFicheOscillo_QL7_001& f = Prepare();
  TFicheGBF_QL7* generateur = GenerateurEtLignesDeValeurs(f);
  ASSERT_NE(generateur, nullptr);
  TFicheGBF_QL7& g = *generateur;
  const auto bascule = [&g](bool marche) {
    g.SBtMarcheArret->setDown(marche);
    g.SBtMarcheArretClick(g.SBtMarcheArret);
  };
  const auto efficaceEA0 = [&f] {
    const int s = f.CnxDansVM[0];
    return s >= 0 && s < static_cast<int>(f.DM1.VM.size()) ? f.DM1.VM[static_cast<std::size_t>(s)].sVCA[0]
                                                             : QStringLiteral("(no series)");
  };
  for (const bool enMarche : {true, false}) {
    SCOPED_TRACE(enMarche ? "during the sweep" : "stopped");
    bascule(true);
    ASSERT_EQ(unite->modeEmissionPm[1], TCentrale::kEmissionPeriodique);
    QString avant, apres;
    temps.clock.after(1000, [&] {
      avant = efficaceEA0();
      if (enMarche) bascule(false);
      else Clic(f, f.SBModePermanent, false);
    });
    if (enMarche) temps.clock.after(3000, [&] {
      apres = efficaceEA0();
      Clic(f, f.SBModePermanent, false);
    });
    Secours(f, 8000);
    Clic(f, f.SBModePermanent, true);
    ASSERT_FALSE(f.aec);
    if (!enMarche) {
      bascule(false);
      apres = efficaceEA0();
    }
    EXPECT_EQ(unite->modeEmissionPm[1], TCentrale::kEmissionArret);
    EXPECT_FALSE(avant.isEmpty()) << "no RMS value while output 1 was on";
    EXPECT_TRUE(apres.isEmpty()) << "EA0's RMS row still shows " << apres.toStdString();
  }
}

// Output 1 turned from its sine to a DC level while the sweep runs on the level (0 V, rising):
// the loop serves the new mode, the screen is erased and EA0's value rows with it; the flat EA0
// gives no new frame to fill them.
TEST_F(EtatDeMarche, TheValueRowsGoBlankWithTheFrameThatANewGeneratorModeErases) {
  TFicheOscillo_QL7_001& f = Prepare();
  TFicheGBF_QL7* generateur = GenerateurEtLignesDeValeurs(f);
  ASSERT_NE(generateur, nullptr);
  TFicheGBF_QL7& g = *generateur;
  g.SBtMarcheArret->setDown(true);
  g.SBtMarcheArretClick(g.SBtMarcheArret);
  ASSERT_EQ(unite->modeEmissionPm[1], TCentrale::kEmissionPeriodique);
  ASSERT_EQ(f.TypeDecl, 1);
  const auto lignesEA0 = [&f] {
    const int s = f.CnxDansVM[0];
    return s >= 0 && s < static_cast<int>(f.DM1.VM.size()) ? f.DM1.VM[static_cast<std::size_t>(s)].sVCA
                                                             : decltype(f.DM1.VM[0].sVCA){};
  };
  QString avant, apres;
  temps.clock.after(1000, [&] {
    avant = lignesEA0()[0];
    g.SBUContinue->setDown(true);
    g.SBtMarcheArretClick(g.SBUContinue);
  });
  temps.clock.after(3000, [&] {
    for (const QString& t : lignesEA0()) apres += t;
    Clic(f, f.SBModePermanent, false);
  });
  Secours(f, 8000);
  Clic(f, f.SBModePermanent, true);
  ASSERT_FALSE(f.aec);
  EXPECT_EQ(unite->modeEmissionPm[1], TCentrale::kEmissionContinu);
  EXPECT_FALSE(avant.isEmpty()) << "no RMS value while output 1 gave its sine";
  EXPECT_TRUE(apres.isEmpty()) << "EA0's rows still show " << apres.toStdString();
}

}  // namespace
