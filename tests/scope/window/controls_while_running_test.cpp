// Front-panel controls used while the scope window's acquisition loop runs over the simulated
// QL7, each as the window's shared handler receives it: the time-base vernier expands the
// running sweep, a legend makes its channel the phase reference, a spectrum channel switched
// on or off lays the spectrum out again, a new trigger channel takes the level in its sensor's
// unit and range, the analysers' start button turns into the stop button for a run, and a
// generator window opened with nothing stored shows its values and keeps them at a first touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/catalogue.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/display/scope_window_look.h"
#include "scope/window/trigger_settings.h"
#include "tests/scope/acquisition/recording_measurement_window.h"
#include "tests/scope/window/running_window_fixture.h"

namespace {

using testing_support::FenetreEnMarcheTest;

class ReglagesEnMarche : public FenetreEnMarcheTest {
 protected:
  // The window ready for a continuous sweep of the same sine on every input.
  TFicheOscillo_QL7_001& PrepareSinus() {
    TFicheOscillo_QL7_001& f = Prepare();
    for (int c = 0; c < 4; ++c) sim.QL7Sim_FixeSignal(c, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
    f.acquisitionX->ActiveLogiciel(true, false);
    return f;
  }
  // Runs the continuous acquisition; `pendant` acts at `t` ms, `vu` looks at `t + 1200` ms,
  // then the acquisition is stopped with its button.
  void EnMarche(TFicheOscillo_QL7_001& f, int t, const std::function<void()>& pendant,
                const std::function<void()>& vu) {
    bool enCours = false;
    temps.clock.after(t, [&] {
      enCours = f.aec;
      pendant();
    });
    temps.clock.after(t + 1200, [&] {
      vu();
      Clic(f, f.SBModePermanent, false);
    });
    Secours(f, t + 8000);
    Clic(f, f.SBModePermanent, true);
    EXPECT_TRUE(enCours) << "the loop ran when the control was used";
    EXPECT_FALSE(f.aec);
  }
};

// ---- Time-base vernier ---------------------------------------------------------------------------

struct TVernierVu {
  bool actif = false;
  double decalBalDo = 0;
  bool barreActive = false;
  long double tBalayage = 0;
  bool historiqueActif = false;
};

TEST_F(ReglagesEnMarche, TheTimeBaseVernierSwitchedDuringTheSweepExpandsItAndBack) {
  TFicheOscillo_QL7_001& f = PrepareSinus();
  // The vernier's factor chosen while it is off: the sweep stays as it is.
  const float facteur = 2.5f;
  f.appliqueDecalBal(facteur);
  ASSERT_FALSE(f.DecalBalActif);
  ASSERT_DOUBLE_EQ(f.DM1.decalBalDo, 1.0);
  const long double sansVernier = f.baseTemps.tBalayage;
  ASSERT_GT(sansVernier, 0);
  const auto vu = [&f] {
    return TVernierVu{f.DecalBalActif, f.DM1.decalBalDo, f.TBDecalBAL->isEnabled(),
                      f.baseTemps.tBalayage, f.historiqueO.reglagesO[0].RDecalBalActif};
  };
  for (const bool enfonce : {true, false}) {
    SCOPED_TRACE(enfonce ? "switched on" : "switched off");
    TVernierVu apres;
    EnMarche(f, 400, [&] { Clic(f, f.SBDecalBal, enfonce); }, [&] { apres = vu(); });
    const double attendu = enfonce ? facteur : 1.0;
    EXPECT_EQ(apres.actif, enfonce);
    EXPECT_DOUBLE_EQ(apres.decalBalDo, attendu);
    EXPECT_EQ(apres.barreActive, enfonce);
    // The sweep shows the screen's width of time divided by the vernier's factor.
    EXPECT_NEAR(static_cast<double>(apres.tBalayage), static_cast<double>(sansVernier) / attendu,
                1e-9 * static_cast<double>(sansVernier));
    EXPECT_EQ(apres.historiqueActif, enfonce) << "the settings stored after the change";
  }
}

// ---- Phase reference from the legends ----------------------------------------------------------

struct TPhasesVues {
  QString texte0, texte1;
  float phase0 = 0, phase1 = 0;
  int reference = -1;
};

class ReferencePhase : public ReglagesEnMarche, public ::testing::WithParamInterface<bool> {};

TEST_P(ReferencePhase, AClickOnALegendMakesItsChannelTheReference) {
  const bool enMarche = GetParam();
  TFicheOscillo_QL7_001& f = Prepare();
  const double dephasage = 1.0;  // radians: input 1 leads input 0
  sim.QL7Sim_FixeSignal(0, QL7SIM_SINUS, 2.0, 200.0, 0.0, 0.0);
  sim.QL7Sim_FixeSignal(1, QL7SIM_SINUS, 2.0, 200.0, dephasage, 0.0);
  f.acquisitionX->ActiveLogiciel(true, false);
  Clic(f, f.SBVoiesActives[1], true);
  f.appliqueOptionsValeurs(false, false, true, false);
  ASSERT_EQ(f.barre().options.optionModeSpectre2, 1);
  ASSERT_EQ(f.canalRefPhaseBalXY, 0);
  const auto vu = [&f] {
    TPhasesVues v;
    const TVoieMesuree& s0 = f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[0])];
    const TVoieMesuree& s1 = f.DM1.VM[static_cast<std::size_t>(f.CnxDansVM[1])];
    v.texte0 = s0.sVCA[2];
    v.texte1 = s1.sVCA[2];
    v.phase0 = s0.phaseRel;
    v.phase1 = s1.phaseRel;
    v.reference = f.canalRefPhaseBalXY;
    return v;
  };
  TPhasesVues avant, aussitot, apres;
  const auto clic = [&] {
    avant = vu();
    f.Changements(f.iLegendes[1]);
    aussitot = vu();
  };
  if (enMarche) {
    EnMarche(f, 800, clic, [&] { apres = vu(); });
  } else {
    // One frame, then the click on the stopped scope.
    f.SBMonocoupClick(f.SBMonocoup);
    clic();
    apres = aussitot;
  }
  EXPECT_EQ(avant.texte0, QStringLiteral("0 (REF)"));
  ASSERT_GT(std::abs(avant.phase1), 0.5f) << avant.texte1.toStdString();
  for (const TPhasesVues* v : {&aussitot, &apres}) {
    EXPECT_EQ(v->reference, 1);
    EXPECT_EQ(v->texte1, QStringLiteral("0 (REF)"));
    EXPECT_NE(v->texte0, avant.texte0);
    // Channel 0 is now measured against channel 1: the opposite of its former phase.
    EXPECT_NEAR(v->phase0, -avant.phase1, 0.05) << v->texte0.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Marche, ReferencePhase, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "Running" : "Stopped"); });

// ---- Spectrum channels -------------------------------------------------------------------------

class VoiesDuSpectre : public ReglagesEnMarche, public ::testing::WithParamInterface<bool> {};

TEST_P(VoiesDuSpectre, AChannelSwitchedOnOrOffLaysTheSpectrumOutAgain) {
  const bool enMarche = GetParam();
  TFicheOscillo_QL7_001& f = PrepareSinus();
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  ASSERT_TRUE(f.CASpectre[0]);
  ASSERT_FALSE(f.CASpectre[1]);
  ASSERT_TRUE(f.SignauxAffSpec[0] && f.SignauxAffSpec[1]);
  // One spectrum with its signal: no common norm to choose.
  ASSERT_EQ(f.nbCourbesSpecD, 1);
  ASSERT_FALSE(f.SBNormeCOM->isEnabled());
  for (const bool allume : {true, false}) {
    SCOPED_TRACE(allume ? "on" : "off");
    int courbes = -1;
    bool normeCommune = !allume;
    const auto vu = [&] {
      courbes = f.nbCourbesSpecD;
      normeCommune = f.SBNormeCOM->isEnabled();
    };
    if (enMarche) {
      EnMarche(f, 400, [&] { Clic(f, f.SBVoiesActives[1], allume); }, vu);
    } else {
      Clic(f, f.SBVoiesActives[1], allume);
      vu();
    }
    EXPECT_EQ(f.CASpectre[1], allume);
    EXPECT_EQ(courbes, allume ? 2 : 1);
    EXPECT_EQ(normeCommune, allume);
  }
}

// ---- Spectra memorised with "add the curves" -----------------------------------------------------

// The spectrum memorised with "add the curves" down, then the spectrum taken again at the same
// or at another resolution and memorised: the same resolution adds its spectrum to the stored
// one; another replaces it, since the stored spectra share one frequency step (the former spectrum
// was kept and read on the new step).
class AjoutSpectres : public ReglagesEnMarche, public ::testing::WithParamInterface<bool> {};

TEST_P(AjoutSpectres, OnlyASpectrumOfTheStoredResolutionIsAdded) {
  const bool autreResolution = GetParam();
  TFenetreMesuresEnregistreuse mesures;
  LieFenetreMesures(&mesures);
  TFicheOscillo_QL7_001& f = PrepareSinus();
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  // The spectra run a while; the continuous button then stops them.
  const auto spectres = [&] { EnMarche(f, 400, [] {}, [] {}); };
  spectres();
  Clic(f, f.SBAjouterCourbes_, true);
  f.SBMemoriser->Click();
  const int n = mesures.dm2.nbVMS;
  ASSERT_GT(n, 0);
  const int stockee = mesures.dm2.idxResSpectreDo;
  int autre = -1;
  for (std::size_t i = 0; i < f.SBResSpec.size() && autre < 0; ++i)
    if (f.SBResSpec[i] != nullptr && !f.SBResSpec[i]->isHidden() && f.SBResSpec[i]->isEnabled() &&
        static_cast<int>(i) != stockee)
      autre = static_cast<int>(i);
  ASSERT_GE(autre, 0);
  if (autreResolution) Clic(f, f.SBResSpec[static_cast<std::size_t>(autre)], true);
  spectres();
  f.SBMemoriser->Click();
  LieFenetreMesures(nullptr);
  EXPECT_EQ(mesures.dm2.idxResSpectreDo, f.DM1.idxResSpectreDo);
  EXPECT_EQ(mesures.dm2.nbVMS, autreResolution ? n : 2 * n);
}

INSTANTIATE_TEST_SUITE_P(Resolution, AjoutSpectres, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "Another" : "TheSame"); });

// The pixels of the screen shown that differ from its background layer: the curves and marks.
int PixelsSurLeFond(const TFicheOscillo_QL7_001& f) {
  const QImage ecran = f.iEcran->Picture.convertToFormat(QImage::Format_RGB32);
  const QImage fond = f.bmEcran0X.convertToFormat(QImage::Format_RGB32);
  if (ecran.size() != fond.size()) return -1;
  int n = 0;
  for (int y = 0; y < ecran.height(); ++y)
    for (int x = 0; x < ecran.width(); ++x) n += ecran.pixel(x, y) != fond.pixel(x, y);
  return n;
}

// A channel switched on or off while the spectrum runs: the spectrum on the screen, which is the
// former channels', is taken off at once, and the next complete frame's spectrum is drawn.
TEST_F(ReglagesEnMarche, AChannelSwitchedDuringTheSpectrumHidesTheFormerCurvesUntilTheNewSpectrum) {
  TFicheOscillo_QL7_001& f = PrepareSinus();
  f.SBSpectre->Click();
  ASSERT_EQ(f.DM1.modeGeneral, mgSpectre);
  const TMoteurAcquisition& moteur = f.acquisitionX->moteur;
  for (const bool allume : {true, false}) {
    SCOPED_TRACE(allume ? "on" : "off");
    int avant = -1, cachees = -1, apres = -1;
    bool dessineesAvant = false, dessineesApres = false;
    const int t = 600;
    // Watched every 5 ms between the click and the look at the end.
    for (int ms = t + 1; ms < t + 1200; ms += 5)
      temps.clock.after(ms, [&] {
        if (!moteur.DessinerCourbesModeSpectre && cachees < 0) cachees = PixelsSurLeFond(f);
      });
    EnMarche(
        f, t,
        [&] {
          dessineesAvant = moteur.DessinerCourbesModeSpectre;
          avant = PixelsSurLeFond(f);
          Clic(f, f.SBVoiesActives[1], allume);
        },
        [&] {
          dessineesApres = moteur.DessinerCourbesModeSpectre;
          apres = PixelsSurLeFond(f);
        });
    EXPECT_TRUE(dessineesAvant);
    EXPECT_GT(avant, 500) << "the spectrum was on the screen";
    ASSERT_GE(cachees, 0) << "the curves were never taken off";
    EXPECT_LT(10 * cachees, avant) << "the former spectrum stayed on the screen";
    EXPECT_TRUE(dessineesApres);
    EXPECT_GT(apres, 10 * cachees) << "the new spectrum was not drawn";
    EXPECT_EQ(f.CASpectre[1], allume);
  }
}

INSTANTIATE_TEST_SUITE_P(Marche, VoiesDuSpectre, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "Running" : "Stopped"); });

// ---- Trigger channel with another sensor ---------------------------------------------------------

struct TCasSynchro {
  const char* nom;
  bool attente;  // channel 0 never reaches the level: the sweep waits for its trigger
};

void PrintTo(const TCasSynchro& c, std::ostream* os) { *os << c.nom; }

class VoieDeSynchro : public ReglagesEnMarche, public ::testing::WithParamInterface<TCasSynchro> {};

TEST_P(VoieDeSynchro, TheLevelFollowsTheNewTriggerChannelsSensor) {
  const TCasSynchro cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareSinus();
  if (cas.attente) sim.QL7Sim_FixeSignal(0, QL7SIM_CONTINU, 0.0, 0.0, 0.0, -1.0);
  // An ammeter (0.02 A a volt) on connector 2: channel 2 measures amperes.
  const double gain = 0.02;
  sim.QL7Sim_FixeCodeCapteur(2, 38);
  f.detectionCapteurs(true);
  Clic(f, f.SBVoiesActives[2], true);
  const int entree = unite->VoiesRDesCanaux[2];
  ASSERT_DOUBLE_EQ(unite->VoiesX[static_cast<std::size_t>(entree)].cap.a[0], gain);
  // Channel 2 on its most sensitive range, channel 0's level as high as its range goes.
  const std::size_t sensible = f.sbSens[2].size() - 1;
  Clic(f, f.sbSens[2][sensible], true);
  f.changeUSeuil(1000.0f, true);
  const float niveau = unite->USeuilDecl;
  const auto calibre = [this](int e) {
    const int k = std::clamp(unite->VoiesX[static_cast<std::size_t>(e)].idxCalibreEA, 0,
                             static_cast<int>(unite->calibresEAStandard.size()) - 1);
    return unite->calibresEAStandard[static_cast<std::size_t>(k)];
  };
  // Held within 0.9 of the new channel's range and of its screen's span, that span in amperes
  // turned into volts at the input by the sensor's law.
  const double ecran = f.sensX[2] * 0.9 * f.EcranO->nbDivVO / gain;
  const double limite = std::min(0.9 * calibre(entree), ecran);
  ASSERT_LT(limite, niveau) << "the new channel's range holds the level: nothing to show";
  ASSERT_TRUE(f.EditUSeuilDecl->text().endsWith(QStringLiteral("V")));

  bool attendait = false;
  float u = 0, v = 0;
  QString texte;
  EnMarche(
      f, 600,
      [&] {
        attendait = unite->attenteDeclenchement;
        Clic(f, f.SBVoiesSynchro[2], true);
      },
      [&] {
        u = unite->USeuilDecl;
        v = unite->vSeuilDecl;
        texte = f.EditUSeuilDecl->text();
      });
  if (cas.attente) EXPECT_TRUE(attendait);
  EXPECT_EQ(f.declenchement.canalSynchro, 2);
  EXPECT_FLOAT_EQ(u, static_cast<float>(limite)) << "the level kept within the new channel's range";
  EXPECT_NEAR(v, gain * u, 1e-6) << "the level in the sensor's quantity";
  EXPECT_TRUE(texte.endsWith(QStringLiteral("A"))) << texte.toStdString();
  EXPECT_EQ(texte, TexteSeuil(*unite));
}

INSTANTIATE_TEST_SUITE_P(Moments, VoieDeSynchro,
                         ::testing::Values(TCasSynchro{"WhileTheSweepWaits", true},
                                           TCasSynchro{"WhileFramesAreRecorded", false}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- The analysers' start button -------------------------------------------------------------------

struct TCasAnalyse {
  const char* nom;
  int mode;
};

void PrintTo(const TCasAnalyse& c, std::ostream* os) { *os << c.nom; }

class BoutonDemarrer : public ReglagesEnMarche, public ::testing::WithParamInterface<TCasAnalyse> {
 protected:
  // The captions come from the text catalogue.
  void SetUp() override {
    ReglagesEnMarche::SetUp();
    InitialiseTextesUI();
  }
  void TearDown() override {
    ReglagesEnMarche::TearDown();
    InitialiseTextesUI();
  }
};

TEST_P(BoutonDemarrer, ShowsTheStopCaptionDuringARunAndTheStartCaptionAfterIt) {
  const TCasAnalyse cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareSinus();
  (cas.mode == mgBode ? f.SBBode : f.SBZ)->Click();
  ASSERT_EQ(f.DM1.modeGeneral, cas.mode);
  if (cas.mode == mgBode) Clic(f, f.SBVoiesActives[1], true);
  const QString demarrer = f.SBMonocoup->Caption;
  EXPECT_EQ(demarrer, QStringLiteral("Déclencher"));
  const QImage faceDemarrer = f.SBMonocoup->Glyph;
  bool enCours = false;
  QString pendant;
  QImage facePendant;
  temps.clock.after(300, [&] {
    enCours = f.aec;
    pendant = f.SBMonocoup->Caption;
    facePendant = f.SBMonocoup->Glyph;
    f.SBMonocoupClick(f.SBMonocoup);  // the stop
  });
  f.SBMonocoupClick(f.SBMonocoup);
  EXPECT_TRUE(enCours);
  EXPECT_EQ(pendant, QStringLiteral("Arrêter"));
  EXPECT_NE(facePendant, faceDemarrer);
  EXPECT_FALSE(f.aec);
  EXPECT_EQ(f.SBMonocoup->Caption, demarrer);
}

// The buttons' faces painted again during a run (the full repaint, or the mode panel's) keep the
// stop caption and face on the start button; after the run they give the start caption back.
TEST_P(BoutonDemarrer, ARepaintDuringARunKeepsTheStopCaption) {
  const TCasAnalyse cas = GetParam();
  TFicheOscillo_QL7_001& f = PrepareSinus();
  (cas.mode == mgBode ? f.SBBode : f.SBZ)->Click();
  ASSERT_EQ(f.DM1.modeGeneral, cas.mode);
  if (cas.mode == mgBode) Clic(f, f.SBVoiesActives[1], true);
  const QString demarrer = f.SBMonocoup->Caption;
  const std::pair<const char*, void (*)(TFicheOscillo_QL7_001&)> repeints[] = {
      {"every button", [](TFicheOscillo_QL7_001& w) { w.dessineTousSB(); }},
      {"the mode panel", [](TFicheOscillo_QL7_001& w) { dessineTousSBPanelMode_(w); }}};
  for (const auto& r : repeints) {
    SCOPED_TRACE(r.first);
    const auto repeint = r.second;
    bool enCours = false;
    QString avant, apres;
    QImage faceAvant, faceApres;
    temps.clock.after(300, [&] {
      enCours = f.aec;
      avant = f.SBMonocoup->Caption;
      faceAvant = f.SBMonocoup->Glyph;
      repeint(f);
      apres = f.SBMonocoup->Caption;
      faceApres = f.SBMonocoup->Glyph;
      f.SBMonocoupClick(f.SBMonocoup);  // the stop
    });
    f.SBMonocoupClick(f.SBMonocoup);
    ASSERT_TRUE(enCours);
    ASSERT_EQ(avant, QStringLiteral("Arrêter"));
    EXPECT_EQ(apres, avant);
    EXPECT_EQ(faceApres, faceAvant);
    ASSERT_FALSE(f.aec);
    repeint(f);
    EXPECT_EQ(f.SBMonocoup->Caption, demarrer);
  }
}

INSTANTIATE_TEST_SUITE_P(Analyses, BoutonDemarrer,
                         ::testing::Values(TCasAnalyse{"Bode", mgBode}, TCasAnalyse{"Impedance", mgZ}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- The generator's first values -----------------------------------------------------------------

// A value of the generator window: its edit, what the window writes into it, the value in the
// unit object, and the bar a user touches first.
struct TValeurGBF {
  const char* nom;
  TEditPm* TFicheGBF_QL7::*edit;
  void (*ecrit)(TFicheGBF_QL7&);
  double (*valeur)(TCentrale&);
  void (*touche)(TFicheGBF_QL7&);
};

const TValeurGBF kValeursGBF[] = {
    {"frequency", &TFicheGBF_QL7::EditFreq, [](TFicheGBF_QL7& g) { g.EcritEditFreq(); },
     [](TCentrale& u) { return static_cast<double>(u.uPer[1]->freq); },
     [](TFicheGBF_QL7& g) { g.TBFreqGrosChange(g.TBFreqFin); }},
    {"amplitude", &TFicheGBF_QL7::EditAmpl, [](TFicheGBF_QL7& g) { g.EcritEditAmpl(); },
     [](TCentrale& u) { return static_cast<double>(u.uPer[1]->Ampl); },
     [](TFicheGBF_QL7& g) { g.TBFreqGrosChange(g.TBAmplX); }},
    {"burst frequency", &TFicheGBF_QL7::EditFreqSalve, [](TFicheGBF_QL7& g) { g.EcritEditFreqSalve(); },
     [](TCentrale& u) { return static_cast<double>(u.uSalve[1]->freq); },
     [](TFicheGBF_QL7& g) { g.TBFreqSalveGrosChange(g.TBFreqSalveFin); }},
    {"burst amplitude", &TFicheGBF_QL7::EditAmplSalve, [](TFicheGBF_QL7& g) { g.EcritEditAmplSalve(); },
     [](TCentrale& u) { return static_cast<double>(u.uSalve[1]->Ampl); },
     [](TFicheGBF_QL7& g) { g.TBFreqSalveGrosChange(g.TBAmplSalve); }},
    {"carrier frequency", &TFicheGBF_QL7::EditFreqPor, [](TFicheGBF_QL7& g) { g.EcritEditFreqPor(); },
     [](TCentrale& u) { return static_cast<double>(u.uPorteuse[1]->freq); },
     [](TFicheGBF_QL7& g) { g.TBFreqPorGrosChange(g.TBFreqPorFin); }},
    {"carrier amplitude", &TFicheGBF_QL7::EditAmplPor, [](TFicheGBF_QL7& g) { g.EcritEditAmplPor(); },
     [](TCentrale& u) { return static_cast<double>(u.uPorteuse[1]->Ampl); },
     [](TFicheGBF_QL7& g) { g.TBFreqPorGrosChange(g.TBAmplPor); }},
    {"pulse frequency", &TFicheGBF_QL7::EditFreqImpulsions, [](TFicheGBF_QL7& g) { g.EcritEditFreqImpulsions(); },
     [](TCentrale& u) { return static_cast<double>(u.uImp[1]->freq); },
     [](TFicheGBF_QL7& g) { g.TBFreqImpulsionsGrosChange(g.TBFreqImpulsionsFin); }},
    {"pulse level", &TFicheGBF_QL7::EditNiveauImpulsions, [](TFicheGBF_QL7& g) { g.EcritEditNiveauImpulsions(3); },
     [](TCentrale& u) { return static_cast<double>(u.uImp[1]->Niveau); },
     [](TFicheGBF_QL7& g) { g.TBFreqImpulsionsGrosChange(g.TBNiveauImpulsionsX); }},
};

// Nothing stored for the output (the start-up settings of a generator left in DC): the window
// shows the values it starts from, and a first touch of a bar, while the scope runs, moves a value
// by no more than the bar's step.
TEST_F(ReglagesEnMarche, AGeneratorOpenedWithNothingStoredShowsItsValuesAndKeepsThem) {
  TFicheOscillo_QL7_001& f = PrepareSinus();
  ASSERT_TRUE(fenetres_->CreeGBF(1, unite));
  TFicheGBF_QL7& g = *fenetres_->GBF(1);
  fenetres_->AppliqueReglageGBF(1, QStringLiteral("RNM"));
  std::vector<double> avant;
  for (const TValeurGBF& v : kValeursGBF) {
    SCOPED_TRACE(v.nom);
    const QString montre = (g.*v.edit)->text();
    EXPECT_FALSE(montre.trimmed().isEmpty());
    v.ecrit(g);
    EXPECT_EQ(montre, (g.*v.edit)->text()) << "the edit shows the value of the output";
    avant.push_back(v.valeur(*unite));
    EXPECT_GT(avant.back(), 0);
  }
  const TuSalve& salve = *unite->uSalve[1];
  EXPECT_EQ(g.LabelMaxPerSalve->text(), FormateNombre(4, 4, salve.periodeMax) + QStringLiteral("s"));
  EXPECT_EQ(g.TBPerSalveGrosX->maximum(), platform::Trunc32(static_cast<double>(salve.periodeMax) * salve.diviPer));

  std::vector<double> apres;
  EnMarche(f, 400, [&] {
    for (const TValeurGBF& v : kValeursGBF) {
      v.touche(g);
      apres.push_back(v.valeur(*unite));
    }
  }, [] {});
  ASSERT_EQ(apres.size(), avant.size());
  for (std::size_t i = 0; i < avant.size(); ++i)
    EXPECT_NEAR(apres[i], avant[i], 0.006 * avant[i]) << kValeursGBF[i].nom;
}

// Burst mode works its period's limits out again for the carrier of the moment.
TEST_F(ReglagesEnMarche, BurstModeSetsThePeriodsLimitsForItsCarrier) {
  Prepare();
  ASSERT_TRUE(fenetres_->CreeGBF(1, unite));
  TFicheGBF_QL7& g = *fenetres_->GBF(1);
  TuSalve& s = *unite->uSalve[1];
  const QString maxAvant = g.LabelMaxPerSalve->text();
  // A carrier ten times slower than the one the limits were worked out for.
  s.freq /= 10;
  s.perPor = 1.0 / s.freq;
  g.setModeEmission(TCentrale::kEmissionSalves, false);
  EXPECT_EQ(g.LabelMinPerSalveX->text(), FormateNombre(4, 4, s.periodeMin) + QStringLiteral("s"));
  EXPECT_EQ(g.LabelMaxPerSalve->text(), FormateNombre(4, 4, s.periodeMax) + QStringLiteral("s"));
  EXPECT_NE(g.LabelMaxPerSalve->text(), maxAvant);
  EXPECT_EQ(g.TBPerSalveGrosX->maximum(), platform::Trunc32(static_cast<double>(s.periodeMax) * s.diviPer));
  EXPECT_EQ(g.EditPerSalveX->text(), FormateNombre(4, 4, s.periode) + QStringLiteral("s"));
}

// A continuous sweep started while a generator window's fade step lets the messages run (the
// start timer due then, or the button clicked) runs inside that step. The fade goes on beside the
// sweep, the window hidden (or shown) within the fade's time, not once the sweep is stopped.
TEST_F(ReglagesEnMarche, AGeneratorWindowsFadeGoesOnDuringASweepStartedInOneOfItsSteps) {
  TFicheOscillo_QL7_001& f = PrepareSinus();
  ASSERT_TRUE(fenetres_->CreeGBF(1, unite));
  TFicheGBF_QL7& g = *fenetres_->GBF(1);
  Programme().EffetsFenetres = true;
  g.show();
  for (const bool cacher : {true, false}) {
    SCOPED_TRACE(cacher ? "fade-out" : "fade-in");
    if (cacher) {
      g.CacheAvecFondu();
    } else {
      g.MontreAvecFondu();
    }
    struct {
      bool aec = false, visible = false, enCours = true;
      int alpha = -1, sens = 2;
    } vu;
    // The sweep, started by the step's message processing; looked at after ten fade steps'
    // time and more, then stopped.
    temps.clock.after(0, [&] {
      temps.clock.after(300, [&] {
        vu = {f.aec, g.isVisible(), g.TimerAB->Actif(), g.AlphaBlendValue, Programme().SensFondu};
        Clic(f, f.SBModePermanent, false);
      });
      Secours(f, 8000);
      Clic(f, f.SBModePermanent, true);
    });
    temps.clock.advanceMs(g.TimerAB->Intervalle());
    g.TimerAB->Verifie();
    EXPECT_FALSE(f.aec);
    ASSERT_TRUE(vu.aec) << "the sweep ran inside the fade step";
    EXPECT_FALSE(vu.enCours) << "the fade stood still at " << vu.alpha;
    EXPECT_EQ(vu.alpha, cacher ? 0 : 255);
    EXPECT_EQ(vu.visible, !cacher);
    EXPECT_EQ(vu.sens, 0);
    // The step that the sweep ran in, ended at last, leaves the window as the fade did.
    EXPECT_EQ(g.isVisible(), !cacher);
    EXPECT_FALSE(g.TimerAB->Actif());
  }
}

}  // namespace
